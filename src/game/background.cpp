/*
 * Builds a parallax backdrop and moves it by the change in position since the last call, not by
 * the position itself. newBackground picks the pictures, places two copies of each strip side by
 * side, applies the module settings and runs a first update; later update calls shift the layers
 * and wrap the strips round.
 */
#include "game/background.h"

#include <engine/random.h>
#include <engine/tween.h>

#include <cmath>
#include <string>

#include "game/game.h"
#include "game/superBackground.h"
#include "main/globals.h"
#include "main/helpers.h"

namespace game::background {

bool fadeIn = false;
bool introTransition = false;
double introDelay = 1100;

namespace {

constexpr float kStripWidth = 580;
constexpr float kCentreX = 240, kCentreY = 160;

std::shared_ptr<engine::Shape> picture(engine::Group* parent, const std::string& name, float w,
                                       float h, float x, float y) {
  auto image = engine::newImage(parent, "assets/back/" + name, w, h);
  image->x = x;
  image->y = y;
  return image;
}

void wrap(engine::Shape& strip) {
  strip.x = superBackground::wrapTile(strip.x, global::screen.left, kStripWidth);
}

}  // namespace

void Background::update(std::optional<float> position) {
  if (!position) return;
  // A position going from 0 to 10 gives move -10: the over strips go 5 left and the middle strips
  // 2, which makes the over layer look nearer.
  const float move = last - *position;
  last = *position;
  ++updates;
  const float left = global::screen.left;
  for (auto* strip : {over1.get(), over2.get()}) strip->x += 0.5f * move;
  for (auto* strip : {middle1.get(), middle2.get()}) strip->x += 0.2f * move;
  if (squid) {
    squid->x += 0.17f * move;
    // The height swings between 150 and 250 and follows the count of updates, not time, so calls
    // that carry a position set its pace.
    squid->y = static_cast<float>(std::sin(updates * 0.002) * 50 + 200);
    squid->rotation = static_cast<float>(std::cos(updates * 0.01) * 3 - 1.4);
    if (squid->x < -350) squid->x = 800 + left;
  }
  if (sun) {
    sun->x += 0.15f * move;
    if (sun->x < -350) sun->x = 800 + left;
  }
  for (auto* strip : {middle1.get(), middle2.get(), over1.get(), over2.get()}) wrap(*strip);
}

void Background::destroy() {
  for (auto* part : {sky.get(), middle1.get(), middle2.get(), over1.get(), over2.get()})
    part->removeSelf();
}

void Background::setVisible() {
  over1->isVisible = true;
  over2->isVisible = true;
}

BackgroundRef newBackground(std::optional<bool> ninja, int stage) {
  auto back = std::make_shared<Background>();
  std::string middle = "01middle.png", over = "01over.png";
  bool squid = false, sun = false;
  const int gameStage = global::GAME.made() ? global::GAME->currentStage : 1;  // tests draw it bare
  if (gameStage > 1 || stage == 2) {
    middle = "02middle.png";
    over = "02over.png";
    squid = true;
  } else {
    sun = true;
  }
  if (stage > 2) {
    middle = "0" + std::to_string(stage) + "middle.png";
    over = "0" + std::to_string(stage) + "over.png";
    squid = sun = false;
  }
  // This comes after the stage choice, so the ninja pictures win over it. An empty ninja matches
  // neither true nor false: it keeps the stage strips and gets no sun or squid.
  if (ninja == true) middle = "middleNinja.png", over = "01over.png";
  const bool creature = ninja == false;

  const float left = global::screen.left;
  back->sky = picture(back.get(), "sky.png", 580, 320, kCentreX, kCentreY);
  if (creature && squid)
    back->squid = picture(back.get(), "squid.png", 351, 253,
                          static_cast<float>(engine::random() * 600), 250);
  else if (creature && sun)
    back->sun = picture(back.get(), "sun.png", 200, 200, static_cast<float>(engine::random() * 500),
                        static_cast<float>(230 + engine::random() * 30));
  // The centres 290 and -290 lie 580 apart, exactly one strip width, so the two copies meet
  // without a gap.
  back->middle1 = picture(back.get(), middle, 580, 320, 290 + left, kCentreY);
  back->middle2 = picture(back.get(), middle, 580, 320, -290 + left, kCentreY);
  back->b2 = picture(back.get(), "b2.png", 580, 320, kCentreX, kCentreY);
  back->b2->alpha = 0.2f;
  back->b2->isVisible = false;
  back->over1 = picture(back.get(), over, 580, 320, 290 + left, kCentreY);
  back->over2 = picture(back.get(), over, 580, 320, -290 + left, kCentreY);

  if (fadeIn) {
    back->alpha = 0;
    engine::TweenOptions o;
    o.time = 500;
    o.delay = 300;
    engine::tweenTo(back, {{"alpha", 1}}, o);
  }
  if (introTransition) {
    for (auto* strip : {&back->middle1, &back->middle2, &back->over1, &back->over2}) {
      (*strip)->y = 400;
      engine::TweenOptions o;
      o.time = 2400;
      o.delay = introDelay;
      o.easing = engine::Easing::OutExpo;
      // The strips start at y 400 and settle at 180, 20 below the centre they hold without the
      // transition.
      engine::tweenTo(*strip, {{"y", kCentreY + 20}}, o);
    }
  }
  // With last still at 500, this first call gives a move of 500: over strips shift by 250 and
  // middle strips by 100 before wrapping.
  back->update(0);
  return back;
}

}  // namespace game::background
