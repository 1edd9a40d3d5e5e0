#pragma once
// Delaunay triangulation (Bowyer-Watson with a super triangle).
#include <engine/display.h>

#include <array>
#include <vector>

namespace game::Triangulator {

// Sorts `points` by x (stable) in place and returns the triangles, each three
// positions (0-based) in the sorted list.
std::vector<std::array<int, 3>> triangulate(std::vector<engine::Vec2>& points);

}  // namespace game::Triangulator
