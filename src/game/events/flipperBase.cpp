/*
 * Turns a touch on a static body into a set velocity, upward and to one side, followed by a brief
 * tilted pose. collision() sets the velocity at once but leaves the pose to a timer, and update()
 * later restores the rest pose. Both read soundTimer, so one clock drives the gate and the return
 * to rest.
 */
#include "game/events/flipperBase.h"

#include <engine/log.h>

#include <algorithm>
#include <cstdio>

#include "game/events/eventContact.h"
#include "game/levelCreator.h"

namespace game::events {

void FlipperEvent::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  auto f = levelCreator::addSpecial(spec_.key, kWidth, kHeight, engine::physics::BodyType::Static,
                                    p.main.get());
  if (!f) {
    engine::logf(engine::LogLevel::Info, "events",
                 "Flipper: no %s body; the flipper stays out of the run", spec_.key);
    return;
  }
  flipper = f;
  sprite = flipper;
  placeAt(*flipper, x, y);
  makeTrigger(*flipper->body);
  startX = x;
  startY = y;
  soundTimer = engine::now();
  eye = contact::eyeIn(group(), x + spec_.eyeOffset.x, y + spec_.eyeOffset.y);
  active = true;
}

bool FlipperEvent::kicked() const { return flipper && flipper->rotation != 0; }

void FlipperEvent::pose(float rotation, float px, float py) {
  if (!flipper || flipper->removed()) return;
  flipper->rotation = rotation;
  if (flipper->body) flipper->body->setRotation(rotation);
  placeAt(*flipper, px, py);
}

void FlipperEvent::collision(const engine::physics::Collision& report) {
  const contact::Party b = contact::other(report, flipper.get());
  if (!b) return;
  const double t = engine::now();
  if (t - soundTimer <= kGateMs) return;
  const DroneRef drone = storedDrone();
  if (drone && inEarshot(drone.get(), x)) playSound("flipper");
  // The clock restarts before the from-below test, so a touch from below also shuts the gate for
  // 300 ms.
  soundTimer = t;
  const engine::Vec2 at = b.position();
  if (at.y - kBelowTolerance >= flipper->y) return;  // from below: no kick
  // With a kickSpeedX of 100, landing 10 units right of the centre gives 180; 30 units right gives
  // 340, cut to 300.
  const float vx =
      std::clamp(spec_.kickSpeedX + (at.x - flipper->x) * kOffsetFactor, -kMaxSpeedX, kMaxSpeedX);
  const float vy = std::clamp(kKickSpeedY, -kMaxSpeedY, kMaxSpeedY);
  contact::setVelocity(b, vx, vy);
  // A pose change inside a report is not allowed: the kicked pose waits for a timer.
  startTimer(kPoseDelayMs, [this] {
    pose(spec_.kickedRotation, startX + spec_.kickedOffset.x, startY + spec_.kickedOffset.y);
  });
}

void FlipperEvent::update(const DroneRef& drone) {
  ropling = drone;
  if (!active) return;
  contact::lookAtDrone(eye.get(), drone.get());
  // The clock counts from the touch and the pose comes about 100 ms in, so it shows for roughly
  // 150 ms.
  if (engine::now() - soundTimer > kRestAfterMs && kicked()) pose(0, startX, startY);
}

void FlipperEvent::destroy() { endTimers(); }

}  // namespace game::events
