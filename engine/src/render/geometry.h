#pragma once
// Outline and triangle building for the renderer: pure functions, no GL.
#include <engine/display.h>

#include <cstdint>
#include <vector>

namespace engine::render_detail {

// Triangulates a simple polygon (either winding, may be concave) by ear clipping.
// Returns indices into `pts`, three per triangle. Repeated and collinear points are
// tolerated; a self-crossing outline still terminates and yields what it can.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& pts);

// Outline points of the round shapes, `segments` chosen for the drawn pixel size.
void circleOutline(float cx, float cy, float r, int segments, std::vector<Vec2>& out);
void roundedRectOutline(float x0, float y0, float w, float h, float radius, int segmentsPerCorner,
                        std::vector<Vec2>& out);
int segmentsForRadius(float radiusPixels);

// A stroke of the given width centred on the outline, as a triangle list.
// `closed` joins the last point to the first.
struct StrokeMesh {
  std::vector<Vec2> points;
  std::vector<uint32_t> indices;
};
void strokeOutline(const std::vector<Vec2>& pts, float width, bool closed, StrokeMesh& out);

// Signed area, positive for counter-clockwise in a y-up frame (clockwise on screen).
float signedArea(const std::vector<Vec2>& pts);

}  // namespace engine::render_detail
