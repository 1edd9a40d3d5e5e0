/*
 * Drives a car left at a drawn speed and loops it: once it has fallen far enough, it goes back to
 * its placement point behind a fresh cloud.
 */
#include "game/events/SuperPoliceCar.h"

#include "game/events/Car.h"

namespace game::events {

PropSpec SuperPoliceCar::spec() { return {"police", 157, 71}; }

void SuperPoliceCar::setUp(engine::physics::Body& body) { body.setGravityScale(1.5f); }

void SuperPoliceCar::built(const EventInitParams& p) {
  topSpeed = drawTopSpeed();
  if (p.main) cloud = puff::newCloud(p.main.get(), kCloudWidth, kCloudHeight, x, y);
  spawnPuff();
}

void SuperPoliceCar::spawnPuff() {
  if (cloud) puff::show(*cloud, x, y, 1.2f, life());
}

void SuperPoliceCar::update(const DroneRef& /*drone*/) {
  engine::physics::Body* b = body();
  if (b == nullptr) return;
  // Only x is forced each frame; y keeps its speed, or gravity could not build up the fall.
  if (active) b->setLinearVelocity(-topSpeed, b->linearVelocity().y);
  if (sprite->y > kPuffY) spawnPuff();
  if (sprite->y > kResetY) {
    // placeAt moves sprite and body but leaves spin and speed, so those are cleared here, or the
    // car would start again still tumbling.
    placeAt(*sprite, x, y);
    sprite->rotation = 0;
    b->setRotation(0);
    b->setLinearVelocity(0, 0);
    b->setAngularVelocity(0);
  }
}

}  // namespace game::events
