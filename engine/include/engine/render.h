#pragma once
// Draws the display tree with a batched OpenGL ES 2 renderer.
#include <engine/display.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// Images are decoded when first drawn and let go once nothing has drawn them for about five
// seconds (they are decoded again when drawn again).

// Which rows of each pixel column of an image are drawn, so that a caller can draw only
// what shows: per column, the first row with any coverage (`top`), one past the last
// (`bottom`), and the longest run of opaque rows (`opaqueTop` up to `opaqueBottom`; the two
// are equal when no pixel of the column is opaque). Pixels of the loaded variant, `factor`
// of them per content unit.
struct ImageColumns {
  int width = 0, height = 0;
  float factor = 1;
  std::vector<uint16_t> top, bottom, opaqueTop, opaqueBottom;
};
// nullptr when the image cannot be had (missing, or no window open). Valid until the next
// frame ends.
const ImageColumns* imageColumns(const std::string& path);

// An image drawn from display objects when first needed, then used like a file by its name
// (masks, fills, meshes). `build` makes the content, in units, with the image's top-left
// corner at (0, 0); it is drawn at `density` pixels per unit (0: the density file images are
// loaded at now; an image drawn at the density it is shown at is sampled one texel per
// pixel, the cheapest there is), into a transparent texture whose coverage comes from what was
// drawn (an added light adds colour but no coverage). A `tint` with alpha above 0 is laid over what
// was drawn and only there: every pixel moves that far towards the tint colour, keeping its
// coverage. Like a file, the texture is let go when unused and drawn again when needed; defining a
// name again replaces it.
struct ImageRecipe {
  float width = 0, height = 0;
  std::function<GroupRef()> build;
  Color tint{1, 1, 1, 0};
  float density = 0;
};
void defineImage(const std::string& name, ImageRecipe recipe);
bool imageDefined(const std::string& name);
// Lets the texture of an image go now (a defined image keeps its recipe).
void releaseImage(const std::string& name);

// On a software rasteriser the scene is drawn at no more than this many pixels per content
// unit and scaled up to the window once; 0 (the default) draws at the window's resolution.
void setSoftwarePixelLimit(float pixelsPerUnit);
// Pixels per content unit the scene is drawn at (images load their variant for it, text is
// laid out at it).
float renderScale();
// The GL driver rasterises on the CPU (known once a window is open).
bool softwareRenderer();

// Frame statistics of the last renderFrame, for benchmarks and tests.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int objectsDrawn = 0;
  int objectsCulled = 0;
  int targetWidth = 0, targetHeight = 0;  // pixels the scene was drawn into
  size_t imageBytes = 0;                  // image textures held after the frame
  // Files the frame read that were queued to be decoded ahead on worker threads (when the
  // frame first missed one; a file no worker had begun is decoded by the frame itself).
  int imagesReadAhead = 0;
  int imagesQueued = 0;  // files the frame queued to be decoded ahead
  // Pixels of the pictures at the bottom of the frame that later opaque draws hide, which the
  // CPU rasteriser's fast path was not given to fill.
  long pixelsLeftOut = 0;
  // Draws of repeated images at two texels a pixel from a half-size image of the same blends
  // (the CPU rasteriser samples that nearest, a quarter cheaper).
  int halfImageDraws = 0;
};
RenderStats lastRenderStats();

// Bytes of texture memory the renderer holds now (images, texts, its frame target).
std::size_t textureMemory();

}  // namespace engine
