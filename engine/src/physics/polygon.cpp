// Polygons made safe for Box2D: welded, convex, at most 8 vertices, with area.
#include <box2d/box2d.h>
#include <engine/physics.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Box2D merges points closer than 0.0625 units (half its linear slop at 25 units per
// metre); merging a little further keeps its own merge from ever taking a point away.
constexpr double kWeldDistance = 0.1;
// A point this close to the line through its neighbours adds nothing to a hull.
constexpr double kCollinearDistance = 0.005;
// Smaller pieces are dropped (Box2D refuses pieces of almost no area).
constexpr double kMinArea = 0.01;

struct P {
  double x, y;
};

double cross(const P& o, const P& a, const P& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double area(const std::vector<P>& pts) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const P& p = pts[i];
    const P& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::abs(a) / 2;
}

// Andrew's monotone chain; collinear points are left out.
std::vector<P> hull(std::vector<P> pts) {
  std::sort(pts.begin(), pts.end(),
            [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<P> h(2 * pts.size());
  size_t k = 0;
  auto keeps = [&](const P& o, const P& a, const P& b) {
    const double len = std::hypot(b.x - o.x, b.y - o.y);
    return cross(o, a, b) > kCollinearDistance * len;
  };
  for (const P& p : pts) {
    while (k >= 2 && !keeps(h[k - 2], h[k - 1], p)) --k;
    h[k++] = p;
  }
  const size_t lower = k + 1;
  for (size_t i = pts.size() - 1; i-- > 0;) {
    const P& p = pts[i];
    while (k >= lower && !keeps(h[k - 2], h[k - 1], p)) --k;
    h[k++] = p;
  }
  h.resize(k - 1);
  return h;
}

}  // namespace

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& in) {
  std::vector<P> pts;
  pts.reserve(in.size());
  for (const Vec2& v : in) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
    const P p{v.x, v.y};
    bool near = false;
    for (const P& q : pts) {
      const double dx = p.x - q.x, dy = p.y - q.y;
      if (dx * dx + dy * dy < kWeldDistance * kWeldDistance) {
        near = true;
        break;
      }
    }
    if (!near) pts.push_back(p);
  }
  std::vector<std::vector<Vec2>> out;
  if (pts.size() < 3) return out;
  const std::vector<P> h = hull(std::move(pts));
  if (h.size() < 3 || area(h) < kMinArea) return out;
  // Fan from the first vertex: every piece shares it and the previous piece's last.
  const size_t n = h.size();
  const size_t maxV = b2_maxPolygonVertices;
  for (size_t start = 1; start + 1 < n; start += maxV - 2) {
    std::vector<P> piece{h[0]};
    for (size_t i = start; i < n && piece.size() < maxV; ++i) piece.push_back(h[i]);
    if (piece.size() < 3 || area(piece) < kMinArea) continue;
    std::vector<Vec2> v;
    for (const P& p : piece) v.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace engine::physics
