#pragma once
// Dresses a terrain polygon's edges with textured strips and corner caps.
#include "game/levelCreator.h"

#include <engine/display.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace game::polyDecorator {

// The same orientation rule as the body separator's (clockwise on screen).
std::vector<engine::Vec2> reverseIfClockWise(const std::vector<engine::Vec2>& pts);

// Lays the strips and corners of `poly` into `group` and gives the polygon its
// decorations; (cx, cy) is the centre of the polygon's bounds in level coordinates.
// Missing fields of colorConfig (tile, top, corner, edgeHeight, cornerHeight) are
// filled in the record itself. In the silhouette look strips and corners are black.
void decorate(float cx, float cy, const std::vector<float>& points, engine::Group& group,
              TerrainPolygon& poly, nlohmann::json& colorConfig);

}  // namespace game::polyDecorator
