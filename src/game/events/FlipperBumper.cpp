/*
 * Pushes a touching body away from the bumper's centre and plays a brief swell. init builds a
 * static trigger body and its eye, and collision does the throwing. update keeps the eye in place
 * and stores the drone for collision to use later. Without a body, init returns before setting
 * active.
 */
#include "game/events/FlipperBumper.h"

#include <engine/log.h>
#include <engine/tween.h>

#include <algorithm>
#include <cstdio>

#include "game/events/eventContact.h"
#include "game/levelCreator.h"

namespace game::events {

void FlipperBumper::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  auto b = levelCreator::addSpecial("flipperBumper", kSize, kSize,
                                    engine::physics::BodyType::Static, p.main.get());
  if (!b) {
    engine::logf(engine::LogLevel::Info, "events",
                 "FlipperBumper: no bumper body; the bumper stays out of the run");
    return;
  }
  bumper = b;
  sprite = bumper;
  placeAt(*bumper, x, y);
  makeTrigger(*bumper->body);
  eye = contact::eyeIn(group(), x, y, kEyeScale);
  // Starting the gate at now means a touch in the first 300 ms swells the bumper but throws
  // nothing.
  soundTimer = engine::now();
  active = true;
}

void FlipperBumper::collision(const engine::physics::Collision& report) {
  const contact::Party b = contact::other(report, bumper.get());
  if (!b) return;
  const double t = engine::now();
  if (t - soundTimer > kGateMs) {
    const DroneRef drone = storedDrone();
    const bool isDrone = contact::isDroneMainBody(drone.get(), b.object.get());
    if (drone && inEarshot(drone.get(), x)) playSound("bumper", !isDrone);
    soundTimer = t;
    const engine::Vec2 at = b.position();
    // Speed grows with the offset from the centre, and each axis is clamped separately. A body 12
    // right and 40 below gets 120 across and 300 down, since 400 is over the limit.
    contact::setVelocity(b, std::clamp((at.x - x) * kSpeedFactor, -kMaxSpeed, kMaxSpeed),
                         std::clamp((at.y - y) * kSpeedFactor, -kMaxSpeed, kMaxSpeed));
  }
  // The swell is a look only: the body keeps its size.
  bumper->xScale = bumper->yScale = kSwellScale;
  // This runs for gated touches too, so the swell can repeat without a throw.
  engine::TweenOptions back;
  back.time = kSwellBackMs;
  back.delay = kSwellHoldMs;
  back.easing = engine::Easing::Linear;
  back.owner = life();
  engine::tweenTo(bumper, {{"xScale", 1.0f}, {"yScale", 1.0f}}, back);
}

void FlipperBumper::update(const DroneRef& drone) {
  ropling = drone;
  if (!active || !eye) return;
  eye->x = x;
  eye->y = y - 1;
  contact::lookAtDrone(eye.get(), drone.get());
}

void FlipperBumper::destroy() { endTimers(); }

}  // namespace game::events
