#pragma once
// What the window and the renderer share inside the engine.
#include <engine/display.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render_detail {

SDL_Window* currentWindow();

// Called by the window once its context is current / before it goes.
bool initGL();
void shutdownGL();
bool glReady();
bool hasMinBlend();  // GL_MIN available (GLES 3 or EXT_blend_minmax)

// ---- Textures (premultiplied RGBA, clamp to edge, linear) -----------------------
struct Texture {
  unsigned id = 0;
  int pixelWidth = 0, pixelHeight = 0;
  float factor = 1;          // pixels per content unit at natural size (image variant)
  bool translucent = false;  // some pixel is not opaque: masks read alpha, else luminance
};
// The cached texture of an image under the asset root; nullptr when missing (logged once).
const Texture* imageTexture(const std::string& path);
const Texture& whiteTexture();
// Bytes held by live textures (and the frame's own target).
std::size_t textureMemoryInUse();
unsigned uploadTexture(const uint8_t* rgba, int w, int h);  // premultiplied RGBA bytes
void deleteTexture(unsigned id);
void dropImageTextures();
// Converts any surface to premultiplied RGBA bytes; false on failure.
bool surfaceToRGBA(SDL_Surface* s, std::vector<uint8_t>& out, int& w, int& h, bool& translucent);

// ---- Batching --------------------------------------------------------------------
struct Vertex {
  float x, y;  // content units
  float u, v;
  uint32_t color;  // premultiplied RGBA bytes
};

struct MaskSlot {
  unsigned texture = 0;
  float m[6] = {1, 0, 0, 0, 1, 0};  // content point -> mask uv: u = m0 x + m1 y + m2, v = m3 x + m4 y + m5
  bool luminance = false;
};

struct ScissorRect {
  bool on = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // content units
};

struct DrawState {
  unsigned texture = 0;
  BlendMode blend = BlendMode::Normal;
  WrapMode wrapX = WrapMode::Clamp, wrapY = WrapMode::Clamp;
  int maskCount = 0;
  MaskSlot masks[2];
  ScissorRect scissor;
};

// Starts a frame into the scene target of the given viewport size.
void beginFrame(int pixelWidth, int pixelHeight, float originX, float originY, float scale,
                Color clear);
// Makes room for `nv` vertices and `ni` indices under `state`, flushing first when the
// state differs or the batch is full. Returns the index of the first new vertex.
// A single reservation holds at most kMaxBatchVertices vertices.
constexpr size_t kMaxBatchVertices = 65535;
uint16_t reserve(const DrawState& state, size_t nv, size_t ni, Vertex*& verts, uint16_t*& idx);
void endFrame(bool present);
bool readScene(std::vector<uint8_t>& rgba, int& w, int& h);  // top row first

struct BatchStats {
  int drawCalls = 0, triangles = 0;
};
BatchStats batchStats();

uint32_t packColor(float r, float g, float b, float a);  // premultiplies

}  // namespace engine::render_detail
