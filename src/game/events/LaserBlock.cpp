/*
 * Runs an upward laser from a turret that physics can move. init builds the body and shapes and
 * arms the timer, and toggle only flips the state. Each update copies the body's position, then
 * either has shootLaser cast the ray and place the shapes, or hides them.
 */
#include "game/events/LaserBlock.h"

#include <engine/log.h>

#include <cstdio>

#include "game/events/eventEye.h"
#include "game/levelCreator.h"
#include "main/helpers.h"

namespace game::events {

using laser::restack;
using laser::show;

void LaserBlock::init(const EventInitParams& p) {
  keepGroup(p);
  id = kType;
  x = p.x;
  y = p.y;
  auto t = levelCreator::addSpecial("turretBase", kWidth, kHeight,
                                    engine::physics::BodyType::Dynamic, p.main.get(), kDensity);
  if (!t) {
    engine::logf(engine::LogLevel::Info, "events",
                 "LaserBlock: no turret body; the laser stays out of the run");
    return;
  }
  turret = t;
  sprite = turret;
  // The ray is cast straight up from x and y whatever the body's angle, so the turret has to stay
  // upright.
  if (turret->body) turret->body->setFixedRotation(true);
  placeAt(*turret, x, y);
  endGlow = laser::newGlow(kGlowSize, x, y, false);
  muzzleGlow = laser::newGlow(kGlowSize, x, y, false);
  beam = laser::newBeam(x, y);
  if (engine::Group* g = group()) {
    restack(g, {beam, turret});
    if (!silhouetteMode()) {
      eye = eventEye::newEye(10, x, y + 5);
      g->insert(eye);
    }
  }
  // A turret at x = 450 first switches after 1100 + 900 = 2000 ms, so turrets at different x fire
  // out of step.
  timer_ = startTimer(firstSwitchMs(x), [this] { toggle(); });
  active = true;
}

void LaserBlock::toggle() {
  if (!active) return;
  on = !on;
  justSwitched = true;
  timer_ = startTimer(laser::kSwitchMs, [this] { toggle(); });
}

void LaserBlock::update(const DroneRef& drone) {
  if (!active || !turret) return;
  x = turret->x;
  y = turret->y;
  if (eye) {
    eye->x = eye->startX = x;
    eye->y = eye->startY = y + 5;
    if (drone) eye->update(drone->getX(), drone->getY());
  }
  restack(group(), {beam, turret, endGlow, muzzleGlow, eye});
  laser::flicker(*beam);
  // Smaller y is higher on the screen. Below the line the timer goes on switching, but nothing is
  // cast and the shapes stay hidden.
  if (y < kFireBelowY && on) {
    shootLaser(drone.get());
    show({beam.get(), endGlow.get(), muzzleGlow.get()}, true);
    if (justSwitched && inEarshot(drone.get(), x)) playSound("laserOn");
    justSwitched = false;
  } else {
    // Clearing the flag here too keeps a switch made below the line from sounding later, when the
    // turret rises above it.
    justSwitched = false;
    show({beam.get(), endGlow.get(), muzzleGlow.get()}, false);
  }
}

void LaserBlock::shootLaser(DroneInterface* drone) {
  const engine::Vec2 top{x, global::screen.top - 70};
  const laser::RayEnd ray = laser::castRay({x, y - 20}, top);
  laser::hurtOnBodyPart(ray, drone);
  lastEnd = ray.point;
  laser::placeBeam(*beam, {x, y}, ray.point);
  laser::glowAt(*endGlow, ray.point, 0.9f, 0.1f);
  laser::glowAt(*muzzleGlow, {turret->x, turret->y - 21}, 0.7f, 0.2f);
}

void LaserBlock::destroy() {
  endTimers();
  active = false;
  // The null test covers a turret whose init stopped early and an eye left out in silhouette mode.
  for (const engine::Ref& o :
       {engine::Ref(beam), turret, engine::Ref(endGlow), engine::Ref(muzzleGlow), engine::Ref(eye)})
    if (o) o->removeSelf();
  if (eye) eye->destroy();
}

}  // namespace game::events
