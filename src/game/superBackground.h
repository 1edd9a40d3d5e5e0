#pragma once
// The layered parallax picture behind menus, levels and the editor: static pictures, scrolling
// strips of two tiles each, and an optional tint on top.
#include <engine/display.h>
#include <engine/layer_stack.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"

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

// How the children are drawn when pre-composed: each picture takes the places of some of
// the children (the static picture, or a strip's two tiles) and shows an image made once per
// look (layers folded together, the tint folded in), cut each frame to what shows.
struct Picture {
  // The image for a density (pixels per unit of the background's space): made once per look
  // and density.
  std::function<std::string(float density)> imageAt;
  std::vector<std::shared_ptr<engine::Shape>> places;
  std::shared_ptr<engine::Mesh> mesh;
  bool hides = true;  // its opaque pixels cover the pictures behind it
};

class SuperBackground : public engine::Group {
 public:
  std::vector<Layer> layers;  // the scrolling ones, in the set's order
  float last = 0;             // position of the previous update
  float diff = 0;             // the last movement
  std::shared_ptr<engine::Shape> tint;

  // Draws the same picture as the children with each pixel shaded about once: the static
  // pictures, the light layers lying on them and the tint made into one image, each strip
  // tinted in its own image, and every picture cut to what the nearer ones leave showing.
  // The light layers folded in keep the place they had when the background was made (their
  // drift is the one thing that goes). False draws the children as they stand.
  bool precomposed = true;
  std::vector<Picture> pictures;   // back to front
  std::vector<engine::Ref> drawn;  // what is drawn when pre-composed
  float density = 0;               // the pictures' images are made for this one

  // A position that grows as the view moves right; nothing without one.
  void update(std::optional<float> position);
  void destroy();

  void willDraw(const DrawView& view) override;
  const std::vector<engine::Ref>& drawnChildren() const override;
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
