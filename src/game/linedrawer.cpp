/*
 * Turns a recorded path into a drawable line: smooth() computes the points of the curve, and
 * drawLine() puts the start point in front and limits the length.
 */
#include "game/linedrawer.h"

#include <algorithm>

namespace game::linedrawer {

std::vector<Point> smooth(const std::vector<Point>& points, int steps) {
  if (points.size() < 3) return points;
  steps = std::max(1, steps);
  const size_t n = points.size();
  std::vector<Point> out;
  out.reserve((n - 1) * static_cast<size_t>(steps) + 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    // At either end the missing neighbour is replaced by the end point itself. For x = 0, 10, 20
    // the first segment uses 0, 0, 10, 20 and stands at 4.375 halfway.
    const Point& p0 = i == 0 ? points[0] : points[i - 1];
    const Point& p1 = points[i];
    const Point& p2 = points[i + 1];
    const Point& p3 = i + 2 < n ? points[i + 2] : points[n - 1];
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps, t2 = t * t, t3 = t2 * t;
      auto cr = [&](double a0, double a1, double a2, double a3) {
        return 0.5 * (2 * a1 + (a2 - a0) * t + (2 * a0 - 5 * a1 + 4 * a2 - a3) * t2 +
                      (3 * a1 - a0 - 3 * a2 + a3) * t3);
      };
      const Point q{static_cast<float>(cr(p0.x, p1.x, p2.x, p3.x)),
                    static_cast<float>(cr(p0.y, p1.y, p2.y, p3.y))};
      if (!out.empty() && out.back() == q) continue;  // segment joints appear once
      out.push_back(q);
    }
  }
  return out;
}

std::shared_ptr<engine::PathShape> drawLine(const std::vector<Point>& points, float startX,
                                            float startY) {
  if (points.empty()) return nullptr;
  const std::vector<Point> s = smooth(points, 8);
  std::vector<engine::Vec2> line;
  line.reserve(std::min(s.size(), kMaxDrawnPoints) + 1);
  line.push_back({startX, startY});
  // At 8 steps a segment the limit is reached after about 500 segments; the rest of a longer path
  // is not drawn.
  for (size_t i = 0; i < s.size() && i < kMaxDrawnPoints; ++i) line.push_back({s[i].x, s[i].y});
  return engine::newLine(nullptr, std::move(line));
}

}  // namespace game::linedrawer
