/*
 * Turns an outline, which may have hollows, into convex pieces and builds a physics body with one
 * fixture per piece. addNonConvexBody reads the points and calls solverSplit, which runs
 * convexSplit and then tries the pieces against the solver. convexSplit checks the range, merges
 * near-equal points, checks that the outline is simple, fixes its winding and hands it to
 * separate, which relies on all of that. A failure at any stage travels up as a code with no
 * pieces, so no body is built from part of an outline.
 */
#include "game/bodyseparator.h"

#include <engine/log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>

namespace game {
namespace {

// Slack for the cutting geometry and for merging points; segmentsMeet and isSimplePolygon compare
// exactly.
constexpr float kTol = 0.1f;

bool pointsMatch(Point a, Point b) { return std::abs(a.x - b.x) < kTol && std::abs(a.y - b.y) < kTol; }

// The line's y at p.x is within 0.1 of p.y; a near-vertical line always passes.
bool onLine(Point p, Point a, Point b) {
  if (b.x - a.x > kTol || a.x - b.x > kTol) {
    const float slope = (b.y - a.y) / (b.x - a.x);
    const float y = slope * (p.x - a.x) + a.y;
    return std::abs(y - p.y) < kTol;
  }
  return true;
}

bool onSegment(Point p, Point a, Point b) {
  // The box test bounds what onLine leaves open: on a near-vertical edge only these ranges keep a
  // far-off point out.
  const bool inX = (a.x + kTol >= p.x && p.x >= b.x - kTol) || (a.x - kTol <= p.x && p.x <= b.x + kTol);
  const bool inY = (a.y + kTol >= p.y && p.y >= b.y - kTol) || (a.y - kTol <= p.y && p.y <= b.y + kTol);
  return inX && inY && onLine(p, a, b);
}

// Twice the signed area of the three points: (0,0), (1,0), (1,1) gives 1. In the winding separate
// expects, a negative value marks a reflex corner at p2.
float turn(Point p1, Point p2, Point p3) {
  return p1.x * p2.y + p2.x * p3.y + p3.x * p1.y - p1.y * p2.x - p2.y * p3.x - p3.y * p1.x;
}

// The ray from p1 through p2, against the edge a-b.
std::optional<Point> hitRay(Point p1, Point p2, Point a, Point b) {
  const float denom = (p2.y - p1.y) * (b.x - a.x) - (p2.x - p1.x) * (b.y - a.y);
  // Parallel lines have no single crossing, and dividing by zero below would give no usable point.
  if (denom == 0) return std::nullopt;
  const float t = ((b.x - a.x) * (a.y - p1.y) - (b.y - a.y) * (a.x - p1.x)) / denom;
  const Point q{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
  // The first test asks that p2 lies between p1 and the hit, so crossings behind the corner are
  // refused.
  if (onSegment(p2, p1, q) && onSegment(q, a, b)) return q;
  return std::nullopt;
}

// Proper or touching crossing of two segments (exact arithmetic in double).
bool segmentsMeet(Point a, Point b, Point c, Point d) {
  auto orient = [](Point p, Point q, Point r) {
    const double v = (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
    return (v > 0) - (v < 0);
  };
  auto within = [](Point p, Point q, Point r) {  // r on segment p-q, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  // Ends on different sides of the other segment, both ways round, mean a crossing; the tests
  // below handle an end that lies in line with the other segment.
  if (o1 != o2 && o3 != o4) return true;
  if (o1 == 0 && within(a, b, c)) return true;
  if (o2 == 0 && within(a, b, d)) return true;
  if (o3 == 0 && within(c, d, a)) return true;
  if (o4 == 0 && within(c, d, b)) return true;
  return false;
}

std::vector<Point> mergeNeighbours(const std::vector<Point>& in) {
  std::vector<Point> out;
  // Each point is compared with the last one kept, not the last one read: at equal y, x values 0,
  // 0.06 and 0.12 keep 0 and 0.12.
  for (const Point& p : in)
    if (out.empty() || !pointsMatch(out.back(), p)) out.push_back(p);
  while (out.size() > 1 && pointsMatch(out.front(), out.back())) out.pop_back();
  return out;
}

}  // namespace

double polygonArea(const std::vector<Point>& pts) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point& p = pts[i];
    const Point& q = pts[(i + 1) % pts.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  // The sign only tells the winding, so dropping it gives the same area either way round; a 4 by 3
  // rectangle sums to 24 and returns 12.
  return std::abs(a) / 2;
}

std::vector<Point> reverseIfClockwise(const std::vector<Point>& pts) {
  if (pts.size() < 3) return pts;
  size_t e = 0;
  // The lowest y, with the larger x on a tie, is a corner where the outline cannot be hollow, so
  // the turn there shows the winding of the whole.
  for (size_t i = 1; i < pts.size(); ++i)
    if (pts[i].y < pts[e].y || (pts[i].y == pts[e].y && pts[i].x > pts[e].x)) e = i;
  const Point a = pts[(e + pts.size() - 1) % pts.size()];
  const Point b = pts[e];
  const Point c = pts[(e + 1) % pts.size()];
  const float v = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (v <= 0) return std::vector<Point>(pts.rbegin(), pts.rend());
  return pts;
}

bool isSimplePolygon(const std::vector<Point>& pts) {
  const size_t n = pts.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (pts[i].x == pts[j].x && pts[i].y == pts[j].y) return false;
  for (size_t i = 0; i < n; ++i) {
    const Point a = pts[i], b = pts[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
      // Neighbouring edges share a vertex, so segmentsMeet would reject every polygon; the first
      // and last edges are neighbours too.
      if (neighbours) continue;
      if (segmentsMeet(a, b, pts[j], pts[(j + 1) % n])) return false;
    }
  }
  // Neighbouring edges may only share their vertex: one folding back over the other
  // (a spike of zero width) is not simple either.
  for (size_t i = 0; i < n; ++i) {
    const Point a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
    const double cr = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
    const double dot = (double(b.x) - a.x) * (double(c.x) - b.x) + (double(b.y) - a.y) * (double(c.y) - b.y);
    if (cr == 0 && dot < 0) return false;
  }
  return true;
}

// Takes a simple outline in the winding reverseIfClockwise leaves. The edge into the first reflex
// corner found is extended to the nearest edge it meets and cuts the outline in two, and both
// halves are queued again until each is convex. The L-shape (0,0), (4,0), (4,2), (2,2), (2,4),
// (0,4) is cut from (2,2) to (0,2) into a 4 by 2 and a 2 by 2 rectangle.
SplitResult separate(const std::vector<Point>& oriented) {
  SplitResult res;
  std::deque<std::vector<Point>> queue{oriented};
  // Every split of a simple polygon removes a reflex vertex, so a few steps per vertex
  // always suffice; an outline that keeps splitting past this is broken.
  const size_t bound = 8 * oriented.size() + 16;
  size_t stepsTaken = 0;
  while (!queue.empty()) {
    if (++stepsTaken > bound) {
      res.pieces.clear();
      res.failure = kSplitUnbounded;
      return res;
    }
    const std::vector<Point> vec = queue.front();
    const size_t n = vec.size();
    if (n < 3) {  // a sliver left by a cut along an edge: nothing to build
      queue.pop_front();
      continue;
    }
    bool convex = true;
    for (size_t i = 0; i < n; ++i) {
      const size_t i1 = i, i2 = (i + 1) % n, i3 = (i + 2) % n;
      const Point p1 = vec[i1], p2 = vec[i2], p3 = vec[i3];
      if (!(turn(p1, p2, p3) < 0)) continue;
      convex = false;
      float minLen = std::numeric_limits<float>::max();
      size_t h = 0, k = 0;
      Point hitV{};
      for (size_t j = 0; j < n; ++j) {
        // The edges starting at p1 and p2 both touch p2, so either could win at distance zero.
        if (j == i1 || j == i2) continue;
        const size_t j1 = j, j2 = (j + 1) % n;
        if (auto v = hitRay(p1, p2, vec[j1], vec[j2])) {
          const float dx = p2.x - v->x, dy = p2.y - v->y;
          const float t = dx * dx + dy * dy;
          if (t < minLen) {
            h = j1;
            k = j2;
            hitV = *v;
            minLen = t;
          }
        }
      }
      // The pieces found so far are dropped as well, so a failed result never holds part of an
      // outline.
      if (minLen == std::numeric_limits<float>::max()) {
        res.pieces.clear();
        res.failure = kSplitNoHit;
        return res;
      }
      std::vector<Point> vec1, vec2;
      const size_t j1 = h, j2 = k;
      const Point v1 = vec[j1], v2 = vec[j2];
      // A hit on an end of the edge adds no new point, since the walk below brings that vertex in
      // and it would appear twice.
      if (!pointsMatch(hitV, v2)) vec1.push_back(hitV);
      if (!pointsMatch(hitV, v1)) vec2.push_back(hitV);
      // First half: backward from p1 to the hit edge's end.
      std::optional<size_t> prev;
      size_t idx = i1;
      for (size_t guard = 0; guard <= n; ++guard) {
        if (idx != j2) {
          vec1.push_back(vec[idx]);
        } else {
          if (!prev) {
            res.pieces.clear();
            res.failure = kSplitFirstEmpty;
            return res;
          }
          if (!onSegment(v2, vec[*prev], p1)) vec1.push_back(vec[idx]);
          break;
        }
        prev = idx;
        idx = idx == 0 ? n - 1 : idx - 1;
      }
      // The backward walk turned the winding round; turn needs the original one when this half is
      // examined.
      std::reverse(vec1.begin(), vec1.end());
      // Second half: forward from p2 to the hit edge's start.
      prev.reset();
      idx = i2;
      for (size_t guard = 0; guard <= n; ++guard) {
        if (idx != j1) {
          vec2.push_back(vec[idx]);
        } else {
          if (!prev) {
            res.pieces.clear();
            res.failure = kSplitSecondEmpty;
            return res;
          }
          if (!onSegment(v1, vec[*prev], p2)) vec2.push_back(vec[idx]);
          break;
        }
        prev = idx;
        idx = idx + 1 == n ? 0 : idx + 1;
      }
      queue.push_back(std::move(vec1));
      queue.push_back(std::move(vec2));
      queue.pop_front();
      break;
    }
    if (convex) {
      res.pieces.push_back(vec);
      queue.pop_front();
    }
  }
  return res;
}

const char* splitFailureText(int failure) {
  switch (failure) {
    case kSplitOk:
      return "no failure";
    case kSplitNoHit:
      return "no edge meets the ray from a reflex vertex";
    case kSplitFirstEmpty:
      return "the first half of a cut is empty";
    case kSplitSecondEmpty:
      return "the second half of a cut is empty";
    case kSplitNotSimple:
      return "not a simple polygon (edges cross or a point repeats)";
    case kSplitUnbounded:
      return "the split does not finish";
    case kSplitSolverRefuses:
      return "a piece too thin for the physics solver";
    case kSplitOutOfRange:
      return "points too far out or too many of them";
  }
  return "unknown failure";
}

SplitResult convexSplit(const std::vector<Point>& pts) {
  const bool inRange =
      pts.size() <= kMaxTerrainPoints && std::all_of(pts.begin(), pts.end(), [](Point p) {
        // A NaN fails this comparison too, so it is refused as out of range.
        return std::abs(p.x) <= kMaxTerrainCoordinate && std::abs(p.y) <= kMaxTerrainCoordinate;
      });
  if (!inRange) {
    SplitResult r;
    r.failure = kSplitOutOfRange;
    return r;
  }
  const std::vector<Point> clean = mergeNeighbours(pts);
  if (!isSimplePolygon(clean)) {
    SplitResult r;
    r.failure = kSplitNotSimple;
    return r;
  }
  return separate(reverseIfClockwise(clean));
}

SplitResult solverSplit(const std::vector<Point>& pts, std::optional<Point> offset, bool weighed) {
  SplitResult split = convexSplit(pts);
  if (!split.ok()) return split;
  Point d{0, 0};
  if (offset) {
    d = *offset;
  } else {
    // Without an offset the outline is moved so that its smallest x and y become 0: x values 3, 5,
    // 2 give d.x -2.
    for (size_t i = 0; i < pts.size(); ++i) {
      d.x = i == 0 ? -pts[i].x : std::max(d.x, -pts[i].x);
      d.y = i == 0 ? -pts[i].y : std::max(d.y, -pts[i].y);
    }
  }
  // The engine cleans each piece again before the solver sees it; those are what count.
  for (const std::vector<Point>& piece : split.pieces) {
    // Only this trial copy is moved; the pieces returned keep the caller's coordinates.
    std::vector<engine::Vec2> moved;
    for (const Point& p : piece) moved.push_back({p.x + d.x, p.y + d.y});
    for (const auto& part : engine::physics::convexPieces(moved)) {
      if (!engine::physics::box2dTakesPiece(part, weighed)) {
        split.pieces.clear();
        split.failure = kSplitSolverRefuses;
        return split;
      }
    }
  }
  return split;
}

NonConvexResult addNonConvexBody(const engine::Ref& object, NonConvexOptions& options,
                                 engine::physics::World& world) {
  NonConvexResult out;
  if (!options.shape || !object) return out;
  nlohmann::json& list = *options.shape;
  if (!list.is_array()) return out;
  // Held inside float range before the cast; the split refuses what is still too far out.
  auto asFloat = [](double d) { return static_cast<float>(std::clamp(d, -1e30, 1e30)); };
  auto number = [&](nlohmann::json& v) -> std::optional<float> {
    if (v.is_number()) return asFloat(v.get<double>());
    if (v.is_string()) {
      const std::string s = v.get<std::string>();
      char* end = nullptr;
      const double d = std::strtod(s.c_str(), &end);
      // Text counts when a finite number can be read from its start, so "nan" and "inf" are
      // refused.
      if (end != s.c_str() && std::isfinite(d)) {
        v = d;  // the caller's list now holds the number
        return asFloat(d);
      }
    }
    return std::nullopt;
  };
  std::vector<Point> pts;
  float minX = 1e7f, minY = 1e7f;
  // Values are read in x, y pairs: a pair with an unreadable value is skipped whole, and an odd
  // last value is ignored. A list without a usable pair ends as kSplitNotSimple.
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    auto x = number(list[i]);
    auto y = number(list[i + 1]);
    if (!x || !y) continue;
    pts.push_back({*x, *y});
    minX = std::min(minX, *x);
    minY = std::min(minY, *y);
  }
  const engine::DisplayObject::Bounds b = object->localBounds();
  // Moves the outline's smallest x to minus half the object's width: width 100 and minX 20 give
  // -70, so 20 lands at -50.
  const float dx = -(b.xMax - b.xMin) / 2 - minX;
  const float dy = -(b.yMax - b.yMin) / 2 - minY;
  const engine::physics::BodyType type = engine::physics::bodyTypeFromName(options.bodyType);
  const SplitResult split = solverSplit(
      pts, Point{dx, dy}, type == engine::physics::BodyType::Dynamic && options.density > 0);
  if (!split.ok()) {
    out.failure = split.failure;
    out.message = kSplitErrorMessage;
    engine::logf(engine::LogLevel::Warning, "terrain", "%s (code %d: %s)", kSplitErrorMessage,
                 split.failure, splitFailureText(split.failure));
    return out;
  }
  std::vector<engine::physics::FixtureDef> fixtures;
  for (const std::vector<Point>& piece : split.pieces) {
    std::vector<engine::Vec2> shape;
    // The same dx and dy as in the trial, so the body is built from the coordinates that were
    // tested.
    for (const Point& p : piece) shape.push_back({p.x + dx, p.y + dy});
    engine::physics::FixtureDef f = engine::physics::FixtureDef::polygon(std::move(shape));
    f.bounce = options.bounce;
    f.friction = options.friction;
    f.density = options.density;
    if (options.filter) f.filter = *options.filter;
    fixtures.push_back(std::move(f));
  }
  out.body = world.addBody(object, type, std::move(fixtures));
  return out;
}

}  // namespace game
