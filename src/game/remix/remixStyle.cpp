/*
 * Holds the building blocks from which the remix screens are put together. newColumn maps portrait
 * coordinates onto the landscape stage, and the factories for texts, buttons and signs place their
 * objects in the units of whichever group they are given. The silhouette is the exception: it is
 * placed in stage units, so it belongs in the screen's own group and not in the column.
 */
#include "game/remix/remixStyle.h"

#include <engine/render.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/game.h"
#include "game/hovixUI.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::remix {

Column newColumn(engine::Group& parent) {
  Column c;
  c.group = engine::newGroup(&parent);
  c.group->name = "remixColumn";
  c.group->xScale = c.group->yScale = kColumnScale;
  // Portrait (160, 240) lands on the content centre (240, 160).
  c.group->x = 240 - kCentreX * kColumnScale;
  c.group->y = 160 - kCentreY * kColumnScale;
  const auto& s = global::screen;
  // Undoes the group's shift and scale to express the screen edges in column units. The group
  // stands at x 133.3, so screen edges of 0 and 480 become -200 and 520: the visible area is wider
  // than the 320 of the portrait layout. This holds while the parent itself is neither moved nor
  // scaled.
  c.left = (s.left - c.group->x) / kColumnScale;
  c.right = (s.right - c.group->x) / kColumnScale;
  c.top = (s.top - c.group->y) / kColumnScale;
  c.bottom = (s.bottom - c.group->y) / kColumnScale;
  return c;
}

// Values from 1e14 upwards come out with an exponent, as %g does once the digits run out.
std::string number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

// Adding 10 and taking the remainder again keeps the digit between 0 and 9 for negative levels
// too: -3 gives 7, and 40 gives 0.
std::string silhouetteImage(int level, bool sky) {
  if (sky) return "assets/remix/silhouette/sky.png";
  return "assets/remix/silhouette/" + std::to_string(((level % 10) + 10) % 10) + ".png";
}

std::shared_ptr<engine::Shape> newSilhouette(engine::Group& parent, const std::string& image) {
  auto pic = engine::newImage(&parent, image, 400, 580);
  pic->name = "silhouette";
  const auto& s = global::screen;
  // The larger ratio wins, so both directions are covered: 570 by 320 gives 1.425 from the width.
  // The picture is never shrunk below its own size.
  const float cover = std::max((s.right - s.left) / 400, (s.bottom - s.top) / 580);
  pic->xScale = pic->yScale = std::max(1.0f, cover);
  pic->x = 240;
  pic->y = 160;
  return pic;
}

std::shared_ptr<engine::Button> newRemixButton(engine::Group* parent, const RemixButtonSpec& spec,
                                               std::function<void(const engine::TouchEvent&)> act) {
  engine::ButtonOptions o;
  o.x = spec.x;
  o.y = spec.y;
  o.width = spec.width;
  o.height = spec.height;
  o.shape = engine::ButtonOptions::Shape::RoundedRect;
  o.cornerRadius = spec.cornerRadius;
  o.label = spec.label;
  o.font = global::font.main;
  o.fontSize = spec.fontSize;
  o.fill = {0, 0, 0, 0.1f};
  o.pressedFill = {0, 0, 0, 1};
  o.stroke = {1, 1, 1, 1};
  o.pressedStroke = {0, 0, 0, 1};
  o.strokeWidth = 2;
  o.onRelease = std::move(act);
  return engine::newButton(parent, o);
}

engine::GroupRef newSparkSign(engine::Group* parent, float x, float y) {
  auto sign = engine::newGroup(parent);
  sign->x = x;
  sign->y = y;
  auto glow = engine::newImage(sign.get(), "assets/sparkglow.png", 28, 28);
  glow->blendMode = engine::BlendMode::Add;
  glow->alpha = 0.25f;
  glow->xScale = glow->yScale = 1.2f;
  engine::newCircle(sign.get(), 0, 0, 5)->fill = engine::Paint::solid({1, 1, 1, 1});
  return sign;
}

// Outside a run's count REMIX_SPARKS may be empty and then adds 0. With 500 banked, 120 in the run
// and 50 spent, the result is 570.
long long spendableBalance(const Game& game) {
  return game.REMIX_TOTAL_SPARKS + game.REMIX_SPARKS.value_or(0) - game.REMIX_SPARKS_MINUS;
}

std::shared_ptr<engine::Text> newRemixText(engine::Group* parent, const std::string& text,
                                           float size, float x, float y) {
  auto t = hovixUI::newLabel(parent, text, size, x, y);
  t->fill = engine::Paint::solid({1, 1, 1, 1});
  return t;
}

std::shared_ptr<engine::Text> newBalance(const Column& column, long long balance) {
  const float x = column.right - 20, y = column.top + 16;
  auto t = newRemixText(column.group.get(), std::to_string(balance), 32, x, y);
  t->name = "balance";
  t->align = engine::TextAlign::Right;
  // x is the right edge of the number, so longer balances grow to the left and the sign keeps its
  // place.
  t->anchorX = 1;
  // The sign stands to the right of the number, inside the 20 units left free.
  newSparkSign(column.group.get(), x + 10, y);
  return t;
}

// Either object may be missing, so each is checked by itself.
void showStageCounter(bool visible) {
  auto& L = global::layers;
  if (L.global_takenText) L.global_takenText->isVisible = visible;
  if (L.global_takenIcon) L.global_takenIcon->isVisible = visible;
}

std::string levelLine(int level) { return "- LEVEL " + std::to_string(level) + " -"; }

}  // namespace game::remix
