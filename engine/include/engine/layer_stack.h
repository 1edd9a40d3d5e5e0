#pragma once
// Draws a stack of pictures (parallax layers, a backdrop and the strips in front of it) so that
// each pixel is drawn about once: what a nearer picture's opaque pixels hide is not drawn, and
// opaque pixels are drawn without blending.
#include <engine/display.h>
#include <engine/render.h>

#include <memory>
#include <vector>

namespace engine {

struct StackRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One picture of the stack: copies of one image (tiles side by side) in the stack's space.
struct StackLayer {
  std::shared_ptr<Mesh> mesh;             // receives the quads; its `image` is the picture
  std::vector<StackRect> places;          // where each copy of the image lies
  const ImageColumns* columns = nullptr;  // the image's columns; none: drawn whole, hides nothing
  bool hides = true;  // its opaque pixels cover what lies behind (normal blend at full alpha)
};

// Fills each layer's mesh (back to front order in `layers`) with quads that cover the part of
// its copies that shows in `view`, in columns `columnPixels` target pixels wide (edges on
// multiples of it, so that columns line up with the rasteriser's tiles). A column of a layer
// is left out where nearer layers' opaque pixels cover it; within what is drawn, rows that are
// opaque across the whole column are marked opaque, the rest of its coverage is drawn
// blended, and rows without coverage are left out. Bilinear sampling is allowed for: a pixel
// counts as opaque only when its neighbours are too.
//
// Every quad costs the rasteriser about as much as a few hundred pixels, in each tile it
// touches: wide columns and few quads are cheaper than a tight fit.
void cutLayerStack(std::vector<StackLayer>& layers, const Group::DrawView& view,
                   float columnPixels);

}  // namespace engine
