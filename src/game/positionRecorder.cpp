/*
 * Samples a moving position at a limited rate and thins a recorded path to the points that shape
 * it. Recorder::update gathers the samples; dpReduction, a separate step, runs Douglas-Peucker
 * over a list of points and returns the survivors in their original order.
 */
#include "game/positionRecorder.h"

#include <engine/time.h>

#include <algorithm>
#include <cmath>

namespace game::positionRecorder {

// Turns a rate into milliseconds between samples: 10 a second gives 100. A rate of 0 or less gives
// a gap so long that it is never reached in practice.
Recorder::Recorder(double samplesPerSecond)
    : interval(samplesPerSecond > 0 ? 1000.0 / samplesPerSecond : 1e18) {}

Recorder newRecorder(double samplesPerSecond) { return Recorder(samplesPerSecond); }

void Recorder::update(float x, float y) {
  const double t = engine::now();
  // Once the path holds kMaxPoints, further positions are dropped and the earlier ones stay.
  if (t - lastSample > interval && path.size() < kMaxPoints) {
    path.push_back({std::floor(x), std::floor(y)});
    lastSample = t;
  }
}

double dPointLine(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return 0;  // no line to measure from
  // The cross product is twice the triangle's area, and dividing by the base leaves the height:
  // for (5, 3) against (0, 0) to (10, 0), 30 / 10 = 3.
  const double area2 = std::abs(dx * (p.y - a.y) - dy * (p.x - a.x));
  return area2 / len;
}

// Adds only inner indices, in the order of splitting; the caller supplies both ends and sorts. The
// ends lie at distance 0, so the farthest point is strictly between them and each call gets a
// shorter range.
void douglaspeucker(const std::vector<Point>& points, int first, int last, double tolerance,
                    std::vector<int>& kept) {
  const int n = static_cast<int>(points.size());
  if (first < 0 || last >= n || first >= last) return;
  // A chord of zero length splits nothing.
  if (points[first] == points[last]) return;
  double maxDistance = 0;
  int farthest = -1;
  for (int i = first; i <= last; ++i) {
    const double d = dPointLine(points[i], points[first], points[last]);
    if (d > maxDistance) {
      maxDistance = d;
      farthest = i;
    }
  }
  if (farthest < 0 || maxDistance <= tolerance) return;
  kept.push_back(farthest);
  douglaspeucker(points, first, farthest, tolerance, kept);
  douglaspeucker(points, farthest, last, tolerance, kept);
}

std::vector<Point> dpReduction(const std::vector<Point>& points, double tolerance) {
  // Also keeps an empty path away from the index arithmetic below, where last would become -1.
  if (points.size() < 3) return points;
  int first = 0;
  int last = static_cast<int>(points.size()) - 1;
  std::vector<int> kept{first, last};
  // A path that returns to its start is thinned up to its last point that differs from
  // the start; the true last point stays kept.
  int searchLast = last;
  while (searchLast > first && points[searchLast] == points[first]) --searchLast;
  douglaspeucker(points, first, searchLast, tolerance, kept);
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  std::vector<Point> out;
  out.reserve(kept.size());
  for (int i : kept) out.push_back(points[i]);
  return out;
}

}  // namespace game::positionRecorder
