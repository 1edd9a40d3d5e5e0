/*
 * Waits for the drone to come near, then gives its body one sideways push and holds off further
 * pushes until the drone has backed away.
 */
#include "game/events/Blob.h"

#include <engine/random.h>

namespace game::events {

void Blob::init(const EventInitParams& p) {
  if (!build(p, {"blob", kWidth, kHeight})) return;
  if (engine::physics::Body* b = body()) b->setAngularDamping(1);
  if (wantsEyes()) addEye(0, -5.5f);
  active = true;
}

void Blob::update(const DroneRef& drone) {
  if (!active || !drone || !monster) return;
  // Two limits keep one approach to one hop: a lead of 79 fires, 100 changes nothing, and 121 arms
  // it again.
  if (!triggered && leadOver(*drone) < kTriggerLead) {
    triggered = true;
    playSound("blob");
    // Pushed 20 units above its centre, so it hops left and turns.
    if (engine::physics::Body* b = body())
      b->applyLinearImpulse(-0.1f, static_cast<float>(-0.05 * engine::random()), monster->x,
                            monster->y - 20);
  }
  if (triggered) {
    if (leadOver(*drone) > kRearmLead) triggered = false;
    ++tick;
  }
  followBody(*drone);
}

void Blob::destroy() {
  Creature::destroy();
  if (eye) eye->destroy();
}

}  // namespace game::events
