#pragma once
// What the window and the renderer share inside the engine.
#include <SDL.h>
#include <engine/display.h>
#include <engine/render.h>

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
bool softwareGL();   // the driver rasterises on the CPU (llvmpipe, softpipe, SwiftShader)

// ---- Textures (premultiplied RGBA, clamp to edge, linear) -----------------------
struct Texture {
  unsigned id = 0;
  int pixelWidth = 0, pixelHeight = 0;
  float factor = 1;          // pixels per content unit at natural size (image variant)
  bool translucent = false;  // some pixel is not opaque: masks read alpha, else luminance
};

// One pass over packed RGBA rows, in memory order: premultiplies colour by alpha (when
// asked), measures where each pixel column is drawn (rows, top row 0: see ImageColumns; when
// given) and tells whether any pixel is translucent.
bool scanPixels(uint8_t* rgba, int w, int h, bool premultiply, ImageColumns* columns);
// The cached texture of an image under the asset root; nullptr when missing (logged once).
const Texture* imageTexture(const std::string& path);
const Texture& whiteTexture();
// Bytes held by live textures (and the frame's own target).
std::size_t textureMemoryInUse();
// Premultiplied RGBA bytes; may leave them reordered (red and blue swapped).
unsigned uploadTexture(uint8_t* rgba, int w, int h);
void deleteTexture(unsigned id);
void dropImageTextures();
// The tree a frame draws, while it draws it (nullptr after): the files it names are decoded
// ahead once the frame first misses an image.
void setFrameRoot(const Group* root);
int imagesReadAhead();  // files taken decoded ahead since the last ageImageCache
int imagesQueued();     // files queued to be decoded ahead since the last ageImageCache
// Lets go of image textures that have not been drawn for a while; once per frame.
void ageImageCache();
size_t imageTextureBytes();  // what the image textures hold now
// Draws a recipe into a new texture (render.cpp); the texture id is 0 when that failed.
void bakeImage(const ImageRecipe& recipe, Texture& texture, ImageColumns& columns);
// Converts any surface to premultiplied RGBA bytes; false on failure.
bool surfaceToRGBA(SDL_Surface* s, std::vector<uint8_t>& out, int& w, int& h, bool& translucent);

// ---- Batching --------------------------------------------------------------------
struct Vertex {
  float x, y;  // content units
  float u, v;
  uint32_t color;                // premultiplied RGBA bytes
  uint8_t wrapX = 0, wrapY = 0;  // 0 clamp, 1 repeat, 2 mirrored repeat (done in the shader)
  uint8_t unused[2] = {0, 0};
};
uint8_t wrapCode(WrapMode m);

struct MaskSlot {
  unsigned texture = 0;
  float m[6] = {1, 0, 0,
                0, 1, 0};  // content point -> mask uv: u = m0 x + m1 y + m2, v = m3 x + m4 y + m5
  bool luminance = false;
};

struct ScissorRect {
  bool on = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // content units
};

struct DrawState {
  unsigned texture = 0;
  BlendMode blend = BlendMode::Normal;
  bool opaque = false;  // every pixel drawn is opaque: drawn without blending
  bool atop = false;    // lays colour over what is there, keeping its coverage (baked tints)
  int maskCount = 0;
  MaskSlot masks[2];
  ScissorRect scissor;
};

// The pixels a frame is drawn into and how content units map onto them.
struct FrameSpec {
  int pixelWidth = 1, pixelHeight = 1;
  float originX = 0, originY = 0;  // content point at the target's top-left corner
  float scale = 1;                 // target pixels per content unit
  float scaleY = 0;                // down, when it differs (0: `scale`)
  float yScale() const { return scaleY > 0 ? scaleY : scale; }
};

// Starts a frame into the scene target.
void beginFrame(const FrameSpec& frame, Color clear);
// Makes room for `nv` vertices and `ni` indices under `state` for a draw covering `box`:
// in the latest batch of that state when nothing drawn since overlaps the box, else in a new
// batch. Returns the index of the first new vertex in its batch. A single reservation holds
// at most kMaxBatchVertices vertices.
constexpr size_t kMaxBatchVertices = 65535;
struct DrawBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // content units
};
uint16_t reserve(const DrawState& state, size_t nv, size_t ni, const DrawBox& box, Vertex*& verts,
                 uint16_t*& idx);
// Ends the frame; `present` copies the scene target to the window (scaled to its drawable
// size when the scene was drawn smaller) and swaps.
void endFrame(bool present, int windowWidth, int windowHeight);
// The last frame as the window shows it, `w` x `h` pixels (scaled up from the scene target
// as the present does), top row first.
bool readScene(std::vector<uint8_t>& rgba, int w, int h);

// Draws in between go into a new transparent texture of w x h pixels whose row 0 is the top of
// the content (as uploaded images are); `frame` places the content. The frame being drawn is
// put aside and comes back at endBake, which returns the texture (0 on failure) and, when
// asked, its pixels (premultiplied, top row first).
struct BakeTarget {
  unsigned fbo = 0, texture = 0;
  int width = 0, height = 0;
  FrameSpec saved;
  bool savedFlip = false, savedDepthTest = false;
  unsigned savedFbo = 0;
};
bool beginBake(BakeTarget& target, const FrameSpec& frame);
unsigned endBake(BakeTarget& target, std::vector<uint8_t>* pixels);
struct BatchStats {
  int drawCalls = 0, triangles = 0;
  long pixelsLeftOut = 0;  // of the bottom batches, hidden under later opaque ones
  int halfImageDraws = 0;  // draws from half images of repeated images
};
BatchStats batchStats();

uint32_t packColor(float r, float g, float b, float a);  // premultiplies

}  // namespace engine::render_detail
