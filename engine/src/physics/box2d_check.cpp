// The tests Box2D makes of a polygon when it is set and when a dynamic body weighs it, made
// here first with the same float operations in metres: a piece that fails them would stop the
// program inside Box2D (an assertion), so it never gets there.
#include <box2d/box2d.h>

#include "internal.h"

namespace engine::physics {
namespace {

// b2PolygonShape::Set: welds points closer than half the linear slop, wraps the hull, and
// needs at least three hull points, edges of some length and an area above epsilon.
bool setTakes(const b2Vec2* vertices, int count, b2Vec2* hullOut, int& hullCount) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 ps[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const b2Vec2 v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    bool unique = true;
    for (int j = 0; j < n; ++j) {
      if (b2DistanceSquared(v, ps[j]) < ((0.5f * b2_linearSlop) * (0.5f * b2_linearSlop))) {
        unique = false;
        break;
      }
    }
    if (unique) ps[n++] = v;
  }
  if (n < 3) return false;

  int i0 = 0;
  float x0 = ps[0].x;
  for (int i = 1; i < n; ++i) {
    const float x = ps[i].x;
    if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
      i0 = i;
      x0 = x;
    }
  }
  int hull[b2_maxPolygonVertices];
  int m = 0;
  int ih = i0;
  for (;;) {
    if (m >= b2_maxPolygonVertices) return false;  // Box2D asserts here
    hull[m] = ih;
    int ie = 0;
    for (int j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      const b2Vec2 r = ps[ie] - ps[hull[m]];
      const b2Vec2 v = ps[j] - ps[hull[m]];
      const float c = b2Cross(r, v);
      if (c < 0.0f) ie = j;
      if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  if (m < 3) return false;

  for (int i = 0; i < m; ++i) hullOut[i] = ps[hull[i]];
  hullCount = m;
  for (int i = 0; i < m; ++i) {
    const b2Vec2 edge = hullOut[i + 1 < m ? i + 1 : 0] - hullOut[i];
    if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon)) return false;
  }

  // The centroid's area, as Box2D sums it.
  const b2Vec2 s = hullOut[0];
  float area = 0.0f;
  for (int i = 0; i < m; ++i) {
    const b2Vec2 p1 = hullOut[0] - s;
    const b2Vec2 p2 = hullOut[i] - s;
    const b2Vec2 p3 = i + 1 < m ? hullOut[i + 1] - s : hullOut[0] - s;
    const float d = b2Cross(p2 - p1, p3 - p1);
    area += 0.5f * d;
  }
  return area > b2_epsilon;
}

// b2PolygonShape::ComputeMass, which a body with density runs: its own sum of the area.
bool massTakes(const b2Vec2* v, int m) {
  const b2Vec2 s = v[0];
  float area = 0.0f;
  for (int i = 0; i < m; ++i) {
    const b2Vec2 e1 = v[i] - s;
    const b2Vec2 e2 = i + 1 < m ? v[i + 1] - s : v[0] - s;
    area += 0.5f * b2Cross(e1, e2);
  }
  return area > b2_epsilon;
}

}  // namespace

bool box2dTakes(const b2Vec2* vertices, int count, bool weighed) {
  b2Vec2 hull[b2_maxPolygonVertices];
  int m = 0;
  return setTakes(vertices, count, hull, m) && (!weighed || massTakes(hull, m));
}

bool box2dTakesPiece(const std::vector<Vec2>& piece, bool weighed) {
  if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t k = 0; k < piece.size(); ++k) v[k] = toB2(piece[k].x, piece[k].y);
  return box2dTakes(v, static_cast<int>(piece.size()), weighed);
}

}  // namespace engine::physics
