#pragma once
// Smooths a saved path with a Catmull-Rom spline and draws it as one line.
#include "game/positionRecorder.h"

#include <engine/display.h>

#include <memory>
#include <vector>

namespace game::linedrawer {

using Point = positionRecorder::Point;

constexpr size_t kMaxDrawnPoints = 4000;

// Lists of fewer than 3 points come back unchanged; steps below 1 count as 1.
std::vector<Point> smooth(const std::vector<Point>& points, int steps = 5);

// A line from (startX, startY) through the path smoothed at 8 steps per segment (at most
// the first 4000 smoothed points); null when there are no points.
std::shared_ptr<engine::PathShape> drawLine(const std::vector<Point>& points, float startX,
                                            float startY);

}  // namespace game::linedrawer
