#pragma once
// What later opaque draws cover of the scene target, pixel by pixel, and the cut of image
// rectangles down to the rows they leave seen. Mesa's CPU rasteriser fills the rectangles at
// the bottom of a frame on its fast path, which has no depth test: every pixel it is given is
// filled, hidden or not, so the rows nothing will show are better not given. Pure CPU work.
#include <cstdint>
#include <vector>

#include "gl_context.h"

namespace engine::render_detail {

struct OutlineEdge {
  double x0, y0, x1, y1;
};

class CoverMask {
 public:
  // Target pixels, row 0 at the top; every pixel uncovered.
  void reset(int width, int height);
  // Marks the pixels whose centres lie inside the outline (target pixels, y down: edges in
  // any order, each shape's taken round one way) by more than a small margin, so that no
  // rounding of the rasteriser's own can leave one of them unfilled. Where shapes of opposite
  // windings overlap, nothing is marked.
  void addOutline(const std::vector<OutlineEdge>& outline);
  void addTriangle(const float (&x)[3], const float (&y)[3]);
  // An axis-aligned rectangle, corners either way round, by the same margin.
  void addRect(double x0, double y0, double x1, double y1);
  // Whether pixels x0 .. x1 - 1 of the row are all covered.
  bool covered(int row, int x0, int x1) const;
  bool empty() const { return !any_; }
  bool full() const;  // every pixel covered
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_ = 0, h_ = 0;
  bool any_ = false;
  std::vector<uint8_t> cells_;
};

// Content units to target pixels (y down), as the frame maps them.
inline float pixelX(const FrameSpec& f, float x) { return (x - f.originX) * f.scale; }
inline float pixelY(const FrameSpec& f, float y) { return (y - f.originY) * f.yScale(); }

// Marks what the triangles of `verts`/`idx` cover: the outline of their shapes, which leaves out
// each edge two triangles of one winding share from either side (by where their corners are),
// so that inner edges leave no seam.
void coverTriangles(CoverMask& mask, const FrameSpec& f, const std::vector<Vertex>& verts,
                    const std::vector<uint16_t>& idx);

// Whether every triangle of `verts`/`idx` belongs to a quad as the renderer emits an image
// rectangle (corners in order round it, axis-aligned, triangles 0 1 2 and 0 2 3).
bool onlyAxisQuads(const std::vector<Vertex>& verts, const std::vector<uint16_t>& idx);

// Cuts the image rectangles among `verts`/`idx` — quads as the renderer makes them (corners
// in order round the rectangle, triangles 0 1 2 and 0 2 3), axis-aligned, their image mapped
// along the axes — so that none keeps a run of `minRun` or more rows that `mask` covers
// across its whole width, nor the rows outside the target. Every pixel left samples the image
// where it did. Other triangles stay as they are. Returns how many pixels were left out.
long cutCoveredRows(std::vector<Vertex>& verts, std::vector<uint16_t>& idx, const CoverMask& mask,
                    const FrameSpec& f, int minRun);

}  // namespace engine::render_detail
