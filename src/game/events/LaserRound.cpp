/*
 * Fires two opposite rays from a fixed block and draws them as one beam. init creates the shapes
 * and arms the timer, and toggle flips the state and plays the sound. update has shootLaser place
 * everything before the shapes are shown, so they never appear at an old position. Unlike the
 * other lasers here, x and y keep their init values, because the body is static.
 */
#include "game/events/LaserRound.h"

#include <engine/log.h>

#include <cmath>
#include <cstdio>

#include "game/events/eventEye.h"
#include "game/levelCreator.h"
#include "main/helpers.h"

namespace game::events {

using laser::restack;
using laser::show;

void LaserRound::init(const EventInitParams& p) {
  keepGroup(p);
  id = kType;
  x = p.x;
  y = p.y;
  auto b = levelCreator::addSpecial("roundLaser", kWidth, kHeight,
                                    engine::physics::BodyType::Static, p.main.get());
  if (!b) {
    engine::logf(engine::LogLevel::Info, "events",
                 "LaserRound: no block body; the laser stays out of the run");
    return;
  }
  block = b;
  sprite = block;
  placeAt(*block, x, y);
  upperGlow = laser::newGlow(kGlowSize, x, y, false);
  lowerGlow = laser::newGlow(kGlowSize, x, y, false);
  upperMuzzle = laser::newGlow(kGlowSize, x, y, false);
  lowerMuzzle = laser::newGlow(kGlowSize, x, y, false);
  beam = laser::newBeam(x, y);
  // Both ends start at the block's centre, so they hold a usable point before the first shot.
  hit1 = hit2 = {x, y};
  if (engine::Group* g = group()) {
    restack(g, {beam, block});
    if (!silhouetteMode()) {
      eye = eventEye::newEye(10, x, y);
      g->insert(eye);
    }
  }
  timer_ = startTimer(firstSwitchMs(x), [this] { toggle(); });
  active = true;
}

void LaserRound::toggle() {
  // Once destroy has cleared active, a late call neither flips the state nor arms another timer.
  if (!active) return;
  on = !on;
  if (on && inEarshot(storedDrone().get(), x)) playSound("laserOn");
  timer_ = startTimer(laser::kSwitchMs, [this] { toggle(); });
}

void LaserRound::update(const DroneRef& drone) {
  if (!active || !block) return;
  // toggle has no drone argument, so the drone is stored here for its earshot test.
  ropling = drone;
  engine::Group* g = group();
  restack(g, {beam, block, upperGlow, lowerGlow, upperMuzzle, lowerMuzzle});
  if (eye) {
    eye->x = x;
    eye->y = y;
    if (drone) eye->update(drone->getX(), drone->getY());
    restack(g, {eye});
  }
  laser::flicker(*beam);
  const bool firing = on;
  if (firing) shootLaser(drone.get());
  show({beam.get(), upperGlow.get(), lowerGlow.get(), upperMuzzle.get(), lowerMuzzle.get()},
       firing);
}

void LaserRound::shootLaser(DroneInterface* drone) {
  const engine::Vec2 upEnd{x, global::screen.top - 80};
  // The rays start 30 units from the centre, beyond the block's half height of 25, so they begin
  // outside it.
  const laser::RayEnd up = laser::castRay({x, y - 30}, upEnd);
  laser::hurtOnBodyPart(up, drone);
  // The third point replaces the ray's end on a miss, so over a gap the beam is drawn down to y =
  // 500 whatever the screen's bottom is.
  const laser::RayEnd down =
      laser::castRay({x, y + 30}, {x, global::screen.bottom}, {x, kLowerMissY});
  laser::hurtOnBodyPart(down, drone);
  hit1 = up.point;
  hit2 = down.point;
  beam->x = x;
  // The beam is centred between the two ends and stretched to their distance. Ends at y = 40 and y
  // = 280 put it at y = 160 with a length of 240, so it is off the block's centre when one side is
  // longer.
  beam->y = (hit1.y + hit2.y) / 2;
  beam->yScale = laser::distance(hit1, hit2) / laser::kBeamLength;
  beam->rotation = 0;
  laser::glowAt(*lowerGlow, hit2, 0.9f, 0.1f);
  laser::glowAt(*upperGlow, hit1, 0.9f, 0.1f);
  laser::glowAt(*upperMuzzle, {x, y - 24}, 0, 0);
  laser::glowAt(*lowerMuzzle, {x, y + 24}, 0, 0);
}

void LaserRound::destroy() {
  endTimers();
  active = false;
  // The null test lets destroy run after an init that found no body, and without an eye in
  // silhouette mode.
  for (const engine::Ref& o :
       {engine::Ref(beam), block, engine::Ref(upperGlow), engine::Ref(lowerGlow),
        engine::Ref(upperMuzzle), engine::Ref(lowerMuzzle), engine::Ref(eye)})
    if (o) o->removeSelf();
  if (eye) eye->destroy();
}

}  // namespace game::events
