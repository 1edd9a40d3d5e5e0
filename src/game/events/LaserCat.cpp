/*
 * Fires a slanting pair of beams from a cat that physics can move. The timer drives toggle, which
 * flips the state and plays the sound; update follows the body and calls shootLaser while firing.
 * The shapes exist only when there is a group, so toggle and update both test hasBeams before
 * touching them.
 */
#include "game/events/LaserCat.h"

#include <engine/log.h>

#include <cmath>
#include <cstdio>

#include "game/levelCreator.h"
#include "main/helpers.h"

namespace game::events {

using laser::restack;
using laser::show;

void LaserCat::init(const EventInitParams& p) {
  keepGroup(p);
  id = kType;
  x = p.x;
  y = p.y;
  auto c = levelCreator::addSpecial("lasercat", kWidth, kHeight, engine::physics::BodyType::Dynamic,
                                    p.main.get(), kDensity);
  if (!c) {
    engine::logf(engine::LogLevel::Info, "events",
                 "LaserCat: no cat body; the laser stays out of the run");
    return;
  }
  cat = c;
  sprite = cat;
  if (cat->body) {
    cat->body->setFixedRotation(true);
    markNoLaser(*cat->body);
  }
  placeAt(*cat, x, y);
  hit1 = hit2 = {x, y};
  if (engine::Group* g = group()) {
    endGlow = laser::newGlow(kEndGlowSize, x - 8, y - 8, true);
    eyeGlow = laser::newGlow(kEyeGlowSize, x - 8, y - 8, true);
    beam1 = laser::newBeam(x, y);
    beam2 = laser::newBeam(x, y);
    restack(g, {beam1, beam2, cat, endGlow, eyeGlow});
  }
  // The timer is armed even without a group, but then the first toggle returns without re-arming
  // and the switching ends.
  timer_ = startTimer(firstSwitchMs(x), [this] { toggle(); });
  active = true;
}

void LaserCat::toggle() {
  if (!active || !hasBeams()) return;
  on = !on;
  if (on && inEarshot(storedDrone().get(), x)) playSound("catLaserOn");
  timer_ = startTimer(laser::kSwitchMs, [this] { toggle(); });
}

void LaserCat::update(const DroneRef& drone) {
  ropling = drone;
  if (!active || !hasBeams() || !cat) return;
  x = cat->x;
  y = cat->y;
  restack(group(), {cat, beam1, beam2, endGlow, eyeGlow});
  laser::flicker(*beam1);
  laser::flicker(*beam2);
  const bool firing = y < global::screen.bottom && on;
  if (firing) {
    shootLaser(drone.get());
    eyeGlow->x = x - 12;
    eyeGlow->y = y - 8;
  }
  show({beam1.get(), beam2.get(), endGlow.get(), eyeGlow.get()}, firing);
}

void LaserCat::shootLaser(DroneInterface* drone) {
  // Returning here also skips the damage, the stored ray ends and the end glow.
  if (y > kRayBelowY) return;  // the beams stay where they were
  const engine::Vec2 at{x, y};
  // The limit applies to each axis, so the reach is a square: an end 390 left and 390 up still
  // counts, though it is about 550 away.
  const auto nearEnough = [&](engine::Vec2 e) {
    return std::fabs(e.x - x) <= kBeamReach && std::fabs(e.y - y) <= kBeamReach;
  };
  // The target height is fixed at -100, so the slope changes with the cat's height. A cat at (300,
  // 250) casts from (286, 239) towards (80, -100).
  const laser::RayEnd ray1 = laser::castRay({x - 14, y - 11}, {x - 220, -100});
  laser::hurtOnBodyPart(ray1, drone);
  const engine::Vec2 e1 = ray1.point;
  const float scale = laser::distance(e1, at) / laser::kBeamLength - 0.2f;
  const float rotation = laser::beamRotation(at, e1);
  // An end out of reach leaves the beam as last placed, while the damage above and the end glow
  // below still follow the ray.
  if (nearEnough(e1)) {
    // This is the midpoint between cat and ray end, shifted by (-4.5, -3). With the cat at x = 300
    // and the end at x = 100, the beam sits at 195.5 instead of 200.
    beam1->x = (e1.x - 12 + x - 3) / 2 + 3;
    beam1->y = (e1.y - 14 + y + 2) / 2 + 3;
    beam1->yScale = scale;
    beam1->rotation = rotation;
  }
  // The second ray decides only whether the second beam is moved; it is placed from the
  // first ray's end and hurts nothing.
  const laser::RayEnd ray2 = laser::castRay({x - 14, y - 17}, {x - 200, -100});
  const engine::Vec2 e2 = ray2.point;
  if (nearEnough(e2)) {
    // Here the shift from the midpoint is (-12, -4.5), which sets the second beam beside the first
    // with the same length and angle.
    beam2->x = (e1.x - 30 + x) / 2 + 3;
    beam2->y = (e1.y - 15 + y) / 2 + 3;
    beam2->yScale = scale;
    beam2->rotation = rotation;
  }
  hit1 = e1;
  hit2 = e2;
  endGlow->x = e1.x - 3;
  endGlow->y = e1.y + 1;
}

void LaserCat::destroy() {
  endTimers();
  active = false;
  for (const engine::Ref& o :
       {engine::Ref(beam1), engine::Ref(beam2), engine::Ref(endGlow), engine::Ref(eyeGlow), cat})
    if (o) o->removeSelf();
}

}  // namespace game::events
