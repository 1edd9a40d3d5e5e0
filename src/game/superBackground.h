#pragma once
// The layered parallax picture behind menus, levels and the editor: static pictures, scrolling
// strips of two tiles each, and an optional tint on top.
#include "game/game.h"

#include <engine/display.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::superBackground {

// The set is GAME's `backgroundSet` record (game/game.h): tint, trail alpha and layers; a layer
// with speed 0 is a static picture, any other a strip moving `speed` times the scroll step.
using BackgroundLayer = game::BackgroundLayer;
using BackgroundSet = game::BackgroundSet;

constexpr float kTileWidth = 660;

// A scrolling layer: two tiles side by side that take turns in front.
struct Layer {
  std::shared_ptr<engine::Shape> l1, l2;
  float speed = 0;
  // Moves both tiles by the step times the speed and wraps them.
  void update(float step);
};

class SuperBackground : public engine::Group {
 public:
  std::vector<Layer> layers;  // the scrolling ones, in the set's order
  float last = 0;  // position of the previous update
  float diff = 0;  // the last movement
  std::shared_ptr<engine::Shape> tint;

  // A position that grows as the view moves right; nothing without one.
  void update(std::optional<float> position);
  void destroy();
};

using SuperBackgroundRef = std::shared_ptr<SuperBackground>;

SuperBackgroundRef newSuperBackground(const BackgroundSet& set);

// Where a tile at x belongs once wrapped, for the visible left edge `left`: a tile at or past
// -330 + left goes round to the right end, one at or past 990 + left to the left end (for tiles
// `width` wide: half a width left of the edge, one and a half right of it), by whole turns of two
// tile widths so the pair keeps covering the view after a step of any size.
float wrapTile(float x, float left, float width = kTileWidth);

// "add" and the other blend names; anything else is normal.
engine::BlendMode blendModeByName(const std::string& name);

}  // namespace game::superBackground
