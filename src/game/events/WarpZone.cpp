/*
 * Builds a turning disc with a static trigger body and a text label, and reports touches by the
 * drone to GAME's remixWarp hook. update stores the drone that collision asks for, so a touch
 * before the first update does nothing.
 */
#include "game/events/WarpZone.h"

#include <cmath>
#include <cstdio>

#include "game/collision.h"
#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"

namespace game::events {

namespace {
// A whole level prints without decimals and others in short form: 7 gives "7" and 2.5 gives "2.5".
std::string levelText(double level) {
  char buf[32];
  if (std::floor(level) == level)
    std::snprintf(buf, sizeof buf, "%.0f", level);
  else
    std::snprintf(buf, sizeof buf, "%g", level);
  return buf;
}
}  // namespace

void WarpZone::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  if (p.data) warpLevel = *p.data;
  disc = engine::newImage(nullptr, "assets/warp.png", kWidth, kHeight);
  disc->name = "warp";
  placeAt(*disc, x, y);
  engine::TextOptions t;
  t.text = "LEVEL " + levelText(warpLevel);
  t.font = global::font.main;
  t.fontSize = 11;
  t.x = x;
  t.y = y + 8;
  t.align = engine::TextAlign::Center;
  label = engine::newText(nullptr, t);
  label->fill = engine::Paint::solid({0, 0, 0, 1});
  if (engine::Group* g = group()) {
    g->insert(disc);
    g->insert(label);
  }
  engine::physics::FixtureDef f = engine::physics::FixtureDef::circle(kRadius);
  // A sensor reports touches without blocking, so the drone can fly into the disc.
  f.isSensor = true;
  auto body = engine::physics::world().addBody(disc, engine::physics::BodyType::Static, f);
  makeTrigger(*body);
  sprite = disc;
  noSilhouette = true;
  // For a level such as 12 this undoes makeTrigger, so no touch reaches collision(). showing must
  // be cleared too, because update copies it to the disc every frame and would bring it back.
  if (warpLevel > kLastShownLevel) {
    body->type.clear();
    body->collisionFunction = nullptr;
    disc->isVisible = false;
    label->isVisible = false;
    showing = false;
  }
  active = true;
}

void WarpZone::update(const DroneRef& drone) {
  ropling = drone;
  if (!disc) return;
  disc->rotation -= kTurnPerFrame;
  disc->isVisible = showing;
}

void WarpZone::collision(const engine::physics::Collision& c) {
  if (!storedDrone()) return;
  const bool bodyPart = (c.body1 && c.body1->type == collision::type::kBodyPart) ||
                        (c.body2 && c.body2->type == collision::type::kBodyPart);
  if (!bodyPart) return;
  // The hook takes a whole number, so the cast drops any fraction: 2.5 arrives as 2.
  if (global::GAME->remixWarp) global::GAME->remixWarp(static_cast<int>(warpLevel));
}

void WarpZone::destroy() {
  endTimers();
  if (disc) disc->removeSelf();
}

}  // namespace game::events
