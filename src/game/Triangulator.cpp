/*
 * Adds the points one at a time to a growing set of triangles, which starts as one huge triangle.
 * Each new point removes the triangles whose circumcircle holds it, and the edges left around the
 * hole are joined to the point. Sorting by x first lets finished triangles be passed over, and the
 * corners returned are indices into that sorted list.
 */
#include "game/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace game::Triangulator {
namespace {

constexpr double kFlat = 0.0001;

struct Tri {
  int a, b, c;
  bool done = false;
  bool hasCircle = false;
  double cx = 0, cy = 0, r2 = 0, r = 0;
};

// The centre is where the perpendicular bisectors of edges a-b and b-c cross. A level edge has an
// upright bisector with no slope, so it gets its own branch: (0,0), (4,0), (0,3) gives centre (2,
// 1.5) and r2 6.25.
void circle(Tri& t, const std::vector<engine::Vec2>& p) {
  const double x1 = p[t.a].x, y1 = p[t.a].y, x2 = p[t.b].x, y2 = p[t.b].y, x3 = p[t.c].x, y3 = p[t.c].y;
  double xc, yc;
  if (std::abs(y1 - y2) < kFlat) {  // first edge horizontal
    const double m2 = -(x3 - x2) / (y3 - y2);
    xc = (x1 + x2) / 2;
    yc = m2 * (xc - (x2 + x3) / 2) + (y2 + y3) / 2;
  } else if (std::abs(y2 - y3) < kFlat) {  // second edge horizontal
    const double m1 = -(x2 - x1) / (y2 - y1);
    xc = (x2 + x3) / 2;
    yc = m1 * (xc - (x1 + x2) / 2) + (y1 + y2) / 2;
  } else {
    const double m1 = -(x2 - x1) / (y2 - y1), m2 = -(x3 - x2) / (y3 - y2);
    const double mx1 = (x1 + x2) / 2, my1 = (y1 + y2) / 2, mx2 = (x2 + x3) / 2, my2 = (y2 + y3) / 2;
    xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
    yc = m1 * (xc - mx1) + my1;
  }
  t.cx = xc;
  t.cy = yc;
  t.r2 = (x2 - xc) * (x2 - xc) + (y2 - yc) * (y2 - yc);
  t.r = std::sqrt(t.r2);
  t.hasCircle = true;
}

}  // namespace

std::vector<std::array<int, 3>> triangulate(std::vector<engine::Vec2>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const engine::Vec2& a, const engine::Vec2& b) { return a.x < b.x; });
  const int n = static_cast<int>(points.size());
  std::vector<engine::Vec2> p = points;
  p.push_back({-10000, -10000});
  p.push_back({10000, 0});
  p.push_back({0, 10000});
  std::vector<Tri> tris{{n, n + 1, n + 2}};
  for (int i = 0; i < n; ++i) {
    std::vector<std::array<int, 2>> edges;
    std::vector<Tri> keep;
    for (Tri& t : tris) {
      bool inside = false;
      const bool degenerate = std::abs(p[t.a].y - p[t.b].y) < kFlat && std::abs(p[t.b].y - p[t.c].y) < kFlat;
      if (!t.done && !degenerate) {
        if (!t.hasCircle) circle(t, p);
        // The points come in rising x, so once one lies right of the circle no later one can fall
        // inside, and the triangle is final.
        if (p[i].x > t.cx + t.r) {
          t.done = true;
        } else {
          const double dx = p[i].x - t.cx, dy = p[i].y - t.cy;
          inside = dx * dx + dy * dy <= t.r2;
        }
      }
      if (inside) {
        edges.push_back({t.a, t.b});
        edges.push_back({t.b, t.c});
        edges.push_back({t.c, t.a});
      } else {
        keep.push_back(t);
      }
    }
    // An edge shared by two removed triangles (met in both directions) is inside the hole.
    std::vector<bool> dropped(edges.size(), false);
    for (size_t a = 0; a < edges.size(); ++a)
      for (size_t b = a + 1; b < edges.size(); ++b)
        if (edges[a][0] == edges[b][1] && edges[a][1] == edges[b][0]) dropped[a] = dropped[b] = true;
    for (size_t e = 0; e < edges.size(); ++e)
      if (!dropped[e]) keep.push_back({i, edges[e][0], edges[e][1]});
    tris = std::move(keep);
  }
  std::vector<std::array<int, 3>> out;
  // Triangles that still touch one of the three added corners, numbered n to n + 2, are left out;
  // fewer than three points therefore give an empty list.
  for (const Tri& t : tris)
    if (t.a < n && t.b < n && t.c < n) out.push_back({t.a, t.b, t.c});
  return out;
}

}  // namespace game::Triangulator
