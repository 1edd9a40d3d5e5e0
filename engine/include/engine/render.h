#pragma once
// Draws the display tree with a batched OpenGL ES 2 renderer.
#include <engine/display.h>

#include <cstddef>
#include <string>

namespace engine {

// Draws the tree rooted at `root` into the open window and presents it.
void renderFrame(Group& root);

// Writes what the last renderFrame drew (the whole window, letterbox included) as a PNG.
bool captureScreen(const std::string& pngPath);

// Maps a font name used by the game to a font file (relative to the asset root, or absolute).
// Texts whose font is not registered use the first registered font.
void registerFont(const std::string& name, const std::string& file);

// Lays the text out as the renderer will and stores its size in measuredWidth/Height
// (content units). The renderer does this on every draw; call it to know a size earlier.
void layoutText(Text& text);

// The natural size of an image in content units (pixels over its variant's factor);
// {0, 0} when the file is missing.
Vec2 imageSize(const std::string& path);

// Frame statistics of the last renderFrame, for benchmarks and tests.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int objectsDrawn = 0;
  int objectsCulled = 0;
};
RenderStats lastRenderStats();

// Bytes of texture memory the renderer holds now (images, texts, its frame target).
std::size_t textureMemory();

}  // namespace engine
