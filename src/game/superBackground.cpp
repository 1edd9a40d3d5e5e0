#include "game/superBackground.h"

#include <cmath>

#include "main/helpers.h"

namespace game::superBackground {

namespace {

constexpr float kCentreX = 240, kCentreY = 160;

void applyLook(engine::Shape& s, const BackgroundLayer& layer) {
  if (layer.alpha) s.alpha = *layer.alpha;
  if (layer.blendMode) s.blendMode = blendModeByName(*layer.blendMode);
}

}  // namespace

engine::BlendMode blendModeByName(const std::string& name) {
  if (name == "add") return engine::BlendMode::Add;
  if (name == "multiply") return engine::BlendMode::Multiply;
  if (name == "screen") return engine::BlendMode::Screen;
  if (name == "darken") return engine::BlendMode::Darken;
  return engine::BlendMode::Normal;
}

float wrapTile(float x, float left, float width) {
  const float low = -width / 2 + left, high = width * 1.5f + left, turn = 2 * width;
  if (x <= low) return x + turn * (std::floor((low - x) / turn) + 1);
  if (x >= high) return x - turn * (std::floor((x - high) / turn) + 1);
  return x;
}

void Layer::update(float step) {
  const float left = global::screen.left;
  for (auto* tile : {l1.get(), l2.get()}) tile->x = wrapTile(tile->x + step * speed, left);
}

void SuperBackground::update(std::optional<float> position) {
  if (!position) return;
  diff = last - *position;
  for (Layer& layer : layers) layer.update(diff);
  last = *position;
}

void SuperBackground::destroy() {
  for (Layer& layer : layers) {
    layer.l1->removeSelf();
    layer.l2->removeSelf();
  }
  layers.clear();
}

SuperBackgroundRef newSuperBackground(const BackgroundSet& set) {
  auto back = std::make_shared<SuperBackground>();
  const float left = global::screen.left;
  // Images are drawn clamped to their edges (the engine's default for image fills).
  for (const BackgroundLayer& layer : set.layers) {
    if (layer.speed == 0) {
      auto picture = engine::newImage(back.get(), layer.image, 693, 320);
      picture->x = kCentreX;
      picture->y = kCentreY;
      applyLook(*picture, layer);
      continue;
    }
    Layer strip;
    strip.speed = layer.speed;
    strip.l1 = engine::newImage(back.get(), layer.image, kTileWidth, layer.height);
    strip.l2 = engine::newImage(back.get(), layer.image, kTileWidth, layer.height);
    strip.l1->x = kTileWidth / 2 + left;
    strip.l2->x = -kTileWidth / 2 + left;
    for (auto* tile : {strip.l1.get(), strip.l2.get()}) {
      tile->y = kCentreY + layer.y;
      applyLook(*tile, layer);
    }
    back->layers.push_back(std::move(strip));
  }
  if (set.tintAlpha != 0) {
    back->tint = engine::newRect(back.get(), kCentreX, kCentreY, 693, 380);
    back->tint->fill = engine::Paint::solid(global::rgb(set.tintColor));
    back->tint->alpha = set.tintAlpha;
  }
  return back;
}

}  // namespace game::superBackground
