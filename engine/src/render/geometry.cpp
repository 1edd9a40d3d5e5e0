/*
 * Builds the points of circles and rounded rectangles, and turns point lists into triangles,
 * either filling the shape or running a band along its line. Filling cleans the points into a
 * ring, takes the winding from the signed area, then cuts off one corner at a time through linked
 * neighbours, with a grid to limit the search for points in the way. Stroking needs no such
 * search: it sets a pair of points at each corner and joins successive pairs. Nothing is kept
 * between calls, and the output arguments are emptied before they are filled.
 */
#include "render/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::render_detail {
namespace {

constexpr float kPi = 3.14159265358979f;

// Twice the signed area of abc: (0,0), (1,0), (0,1) gives 1, and swapping two of the points flips
// the sign.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Inside or on the edge of triangle abc, whose winding has positive cross.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

float signedArea(const std::vector<Vec2>& pts) {
  double s = 0;
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n];
    // The products are taken in double, since for a small shape far from the origin they nearly
    // cancel and float would lose the difference. A unit square sums to 2, halved to 1.
    s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(s * 0.5);
}

std::vector<uint32_t> triangulate(const std::vector<Vec2>& pts) {
  std::vector<uint32_t> tris;
  const size_t n0 = pts.size();
  if (n0 < 3) return tris;

  // Work on a ring of indices, without points repeating their neighbour.
  std::vector<uint32_t> ring;
  ring.reserve(n0);
  for (uint32_t i = 0; i < n0; ++i) {
    if (!ring.empty()) {
      const Vec2 p = pts[ring.back()];
      // Compares with the last point kept, not the last one read, so a run of near-equal points
      // leaves just its first.
      if (std::fabs(p.x - pts[i].x) < 1e-6f && std::fabs(p.y - pts[i].y) < 1e-6f) continue;
    }
    ring.push_back(i);
  }
  // An outline that ends by repeating its start would otherwise keep a zero-length edge across the
  // seam.
  while (ring.size() > 1) {
    const Vec2 a = pts[ring.front()], b = pts[ring.back()];
    if (std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f) ring.pop_back();
    else break;
  }
  if (ring.size() < 3) return tris;

  std::vector<Vec2> ringPts;
  ringPts.reserve(ring.size());
  for (uint32_t i : ring) ringPts.push_back(pts[i]);
  // Multiplying by this makes a convex corner's turn positive for either winding, so the clipping
  // below needs one set of tests.
  const float sign = signedArea(ringPts) < 0 ? -1.0f : 1.0f;
  if (sign == 0) return tris;

  const int n = static_cast<int>(ring.size());
  std::vector<int> prev(n), next(n);
  for (int i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  // Scale tolerance to the polygon's size so big terrain and tiny icons behave alike.
  float minX = ringPts[0].x, maxX = minX, minY = ringPts[0].y, maxY = minY;
  for (const Vec2& p : ringPts) {
    minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
  }
  const float extent = std::max(maxX - minX, maxY - minY);
  // A cross product is an area, so the tolerance grows with the square of the size: an extent of
  // 1000 gives 0.001.
  const float eps = extent * extent * 1e-9f;

  auto turn = [&](int i) {
    return sign * cross(ringPts[prev[i]], ringPts[i], ringPts[next[i]]);
  };
  // Reflex corners are the only ones that can lie inside an ear; a grid over the bounds
  // finds those near a candidate without scanning them all (long terrain has thousands).
  // About one cell per four corners, shaped like the bounds (terrain is long and low).
  const float spanX = std::max(maxX - minX, 1e-6f), spanY = std::max(maxY - minY, 1e-6f);
  const float wanted = std::max(1.0f, n / 4.0f);
  // With 400 corners in bounds of 1000 by 10, wanted is 100, which gives 100 columns and then one
  // row.
  const int cellsX = std::clamp(static_cast<int>(std::sqrt(wanted * spanX / spanY)), 1, n);
  const int cellsY = std::clamp(static_cast<int>(wanted / cellsX), 1, n);
  const float cellW = spanX / cellsX, cellH = spanY / cellsY;
  // A point on the far edge computes to cellsX, one past the end; the clamp puts it in the last
  // cell.
  auto cellX = [&](float x) { return std::clamp(static_cast<int>((x - minX) / cellW), 0, cellsX - 1); };
  auto cellY = [&](float y) { return std::clamp(static_cast<int>((y - minY) / cellH), 0, cellsY - 1); };
  std::vector<std::vector<int>> grid(static_cast<size_t>(cellsX) * cellsY);
  std::vector<char> reflex(n, 0);
  auto addReflex = [&](int i) {
    reflex[i] = 1;
    // Entries are not taken out again: a corner that is clipped or turns convex stays listed, and
    // isEar skips it by its flags.
    grid[static_cast<size_t>(cellY(ringPts[i].y)) * cellsX + cellX(ringPts[i].x)].push_back(i);
  };
  for (int i = 0; i < n; ++i)
    if (turn(i) <= eps) addReflex(i);
  std::vector<char> alive(n, 1);

  auto isEar = [&](int i) {
    const int pi = prev[i], ni = next[i];
    Vec2 a = ringPts[pi], b = ringPts[i], c = ringPts[ni];
    // inTriangle needs positive winding, so a ring running the other way has its outer corners
    // exchanged.
    if (sign < 0) std::swap(a, c);
    const float bx0 = std::min({a.x, b.x, c.x}), bx1 = std::max({a.x, b.x, c.x});
    const float by0 = std::min({a.y, b.y, c.y}), by1 = std::max({a.y, b.y, c.y});
    const int cx0 = cellX(bx0), cx1 = cellX(bx1), cy0 = cellY(by0), cy1 = cellY(by1);
    for (int gy = cy0; gy <= cy1; ++gy)
      for (int gx = cx0; gx <= cx1; ++gx)
        for (int r : grid[static_cast<size_t>(gy) * cellsX + gx]) {
          if (!alive[r] || !reflex[r] || r == pi || r == i || r == ni) continue;
          const Vec2 p = ringPts[r];
          if (p.x < bx0 || p.x > bx1 || p.y < by0 || p.y > by1) continue;
          // A reflex point sitting exactly on a corner of the ear is a touching vertex.
          if ((p.x == a.x && p.y == a.y) || (p.x == c.x && p.y == c.y)) continue;
          if (inTriangle(p, a, b, c)) return false;
        }
    return true;
  };

  int remaining = n;
  int cur = 0;
  int sinceEar = 0;
  tris.reserve(static_cast<size_t>(n - 2) * 3);
  // Only the neighbours' links change. Ring positions stay fixed, so indices held in the grid and
  // the flags remain valid.
  auto removeVertex = [&](int i) {
    alive[i] = 0;
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
    --remaining;
  };
  while (remaining > 3) {
    const int t = cur;
    const float tv = turn(t);
    bool clipped = false;
    if (std::fabs(tv) <= eps) {
      // A straight (or folded back) corner adds no area: drop it.
      const int p = prev[t];
      removeVertex(t);
      // Steps back to the previous corner, whose turn has just changed and which may now be an
      // ear.
      cur = p;
      clipped = true;
    } else if (tv > 0 && isEar(t)) {
      tris.push_back(ring[prev[t]]);
      tris.push_back(ring[t]);
      tris.push_back(ring[next[t]]);
      const int p = prev[t];
      removeVertex(t);
      cur = p;
      clipped = true;
    }
    if (clipped) {
      sinceEar = 0;
      // Removing a corner alters the turn of its two neighbours alone, so no other reflex flag
      // needs working out again.
      for (int k : {cur, next[cur]}) {
        const bool r = turn(k) <= eps;
        if (r && !reflex[k]) addReflex(k);
        reflex[k] = r ? 1 : 0;
      }
      continue;
    }
    cur = next[cur];
    // The count restarts at each removal, so passing `remaining` means a full round of the ring
    // found nothing to clip.
    if (++sinceEar > remaining) {
      // No ear left: the outline crosses itself. Clip anyway so drawing ends.
      if (turn(cur) > 0) {
        tris.push_back(ring[prev[cur]]);
        tris.push_back(ring[cur]);
        tris.push_back(ring[next[cur]]);
      }
      const int p = prev[cur];
      // Removed even when no triangle was emitted: the ring must shrink here or the loop would not
      // end.
      removeVertex(cur);
      cur = p;
      sinceEar = 0;
    }
  }
  // A three-cornered ring skips the loop and comes straight here; a flat remainder yields no
  // triangle.
  if (remaining == 3 && std::fabs(turn(cur)) > eps) {
    tris.push_back(ring[prev[cur]]);
    tris.push_back(ring[cur]);
    tris.push_back(ring[next[cur]]);
  }
  return tris;
}

int segmentsForRadius(float radiusPixels) {
  // About one segment per 3 pixels of circumference keeps edges smooth.
  const int n = static_cast<int>(std::ceil(2 * kPi * std::max(radiusPixels, 0.0f) / 3.0f));
  // A radius of 30 pixels gives 63 segments; a radius of 5 works out at 11 and is raised to 12.
  return std::clamp(n, 12, 256);
}

void circleOutline(float cx, float cy, float r, int segments, std::vector<Vec2>& out) {
  out.clear();
  out.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    // The angle stops one step short of the full turn, so the first point is not repeated at the
    // end.
    const float a = 2 * kPi * i / segments;
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

void roundedRectOutline(float x0, float y0, float w, float h, float radius, int segmentsPerCorner,
                        std::vector<Vec2>& out) {
  out.clear();
  // Arcs may not overlap: a 10 by 4 rectangle asked for radius 5 gets 2, making its short ends
  // half circles.
  const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0 || segmentsPerCorner < 1) {
    out = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    return;
  }
  // Corners clockwise on screen from the top right; each arc spans 90 degrees.
  const Vec2 centres[4] = {{x0 + w - r, y0 + r}, {x0 + w - r, y0 + h - r}, {x0 + r, y0 + h - r},
                           {x0 + r, y0 + r}};
  const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= segmentsPerCorner; ++i) {
      // Both ends of the arc are included, so 4 segments give 5 points a corner, and the straight
      // sides arise between one arc's end and the next one's start.
      const float a = starts[c] + (kPi / 2) * i / segmentsPerCorner;
      out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
    }
}

void strokeOutline(const std::vector<Vec2>& in, float width, bool closed, StrokeMesh& out) {
  out.points.clear();
  out.indices.clear();
  if (width <= 0) return;
  std::vector<Vec2> pts;
  pts.reserve(in.size());
  for (const Vec2& p : in)
    if (pts.empty() || std::fabs(pts.back().x - p.x) > 1e-6f || std::fabs(pts.back().y - p.y) > 1e-6f)
      pts.push_back(p);
  if (closed && pts.size() > 1 && std::fabs(pts.front().x - pts.back().x) <= 1e-6f &&
      std::fabs(pts.front().y - pts.back().y) <= 1e-6f)
    pts.pop_back();
  const size_t n = pts.size();
  if (n < 2) return;
  const float hw = width * 0.5f;
  // The segment's unit direction turned a quarter: a segment along +x gives (0, 1).
  auto normal = [&](size_t i, size_t j) {
    const float dx = pts[j].x - pts[i].x, dy = pts[j].y - pts[i].y;
    const float len = std::sqrt(dx * dx + dy * dy);
    return len > 0 ? Vec2{-dy / len, dx / len} : Vec2{0, 0};
  };
  // Four closed points give five pairs, so the last quad reaches the start without wrapping its
  // indices.
  const size_t count = closed ? n + 1 : n;  // the closed ring repeats its first point
  for (size_t k = 0; k < count; ++k) {
    const size_t i = k % n;
    Vec2 nPrev, nNext;
    const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    if (hasPrev) nPrev = normal((i + n - 1) % n, i);
    if (hasNext) nNext = normal(i, (i + 1) % n);
    // An open end has one segment, whose normal serves for both sides, so the stroke is cut off
    // square at the point.
    if (!hasPrev) nPrev = nNext;
    if (!hasNext) nNext = nPrev;
    Vec2 m{nPrev.x + nNext.x, nPrev.y + nNext.y};
    const float ml = std::sqrt(m.x * m.x + m.y * m.y);
    float len = hw;
    if (ml > 1e-6f) {
      m = {m.x / ml, m.y / ml};
      const float cosHalf = m.x * nNext.x + m.y * nNext.y;
      // Sharp corners get a miter clamped to four half-widths.
      len = cosHalf > 0.25f ? hw / cosHalf : hw * 4;
    } else {
      // The line doubles back on itself and the normals cancel, leaving no direction to normalise;
      // the next segment's normal is used at plain half width.
      m = nNext;
    }
    // The order matters to the indices below: even points lie on the normal's side, odd ones
    // opposite.
    out.points.push_back({pts[i].x + m.x * len, pts[i].y + m.y * len});
    out.points.push_back({pts[i].x - m.x * len, pts[i].y - m.y * len});
  }
  for (size_t k = 0; k + 1 < count; ++k) {
    const uint32_t a = static_cast<uint32_t>(2 * k);
    // Two triangles share the diagonal a + 1 to a + 2; for k = 1 they are 2 3 4 and 3 5 4.
    out.indices.insert(out.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace engine::render_detail
