#pragma once
// Samples the drone's flight path at a fixed rate and thins it with Douglas-Peucker, for
// saving a path with a level result.
#include <engine/display.h>

#include <vector>

namespace game::positionRecorder {

struct Point {
  float x = 0, y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

constexpr size_t kMaxPoints = 1000;

class Recorder {
 public:
  explicit Recorder(double samplesPerSecond);
  // Appends (floor x, floor y) when a sampling interval has passed and the path holds
  // fewer than 1000 points.
  void update(float x, float y);

  std::vector<Point> path;
  double lastSample = -1e18;
  double interval = 0;  // ms between samples
};

Recorder newRecorder(double samplesPerSecond);

// The perpendicular distance of p from the line through a and b; 0 for a line of zero
// length (a equal to b).
double dPointLine(const Point& p, const Point& a, const Point& b);

// Keeps, between first and last (both included), every point farther than `tolerance`
// from the chord, recursively. Indices outside the list, or first >= last, keep nothing.
void douglaspeucker(const std::vector<Point>& points, int first, int last, double tolerance,
                    std::vector<int>& kept);

// The thinned path; lists of fewer than 3 points come back unchanged.
std::vector<Point> dpReduction(const std::vector<Point>& points, double tolerance);

}  // namespace game::positionRecorder
