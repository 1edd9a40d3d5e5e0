/*
 * Holds a weightless creature in place until the drone's lead test passes, then launches it once
 * and counts frames in tick to time the spin.
 */
#include "game/events/Monster.h"

#include <engine/random.h>

#include "main/globals.h"

namespace game::events {

// Draws give -325 to just short of -375, and remix makes that a fifth faster: r = 0.5 yields -350,
// or -420 in remix.
float Monster::leapSpeed(double r, bool remix) {
  return static_cast<float>((-325 - r * 50) * (remix ? 1.2 : 1.0));
}

void Monster::init(const EventInitParams& p) {
  if (!build(p, {"monster", kWidth, kHeight})) return;
  // Without gravity the body floats until update restores its weight for the fall.
  if (engine::physics::Body* b = body()) b->setGravityScale(0);
  if (wantsEyes()) {
    addEye(-29, -19, 1.1f);
    addEye(28, -18.5f);
    setForcedBlink(true);
  }
  active = true;
}

void Monster::update(const DroneRef& drone) {
  if (!active || !drone || !monster) return;
  followBody(*drone);
  engine::physics::Body* b = body();
  if (!triggered && leadOver(*drone) < kTriggerLead) {
    triggered = true;
    playSound("monster");
    if (b) {
      b->setGravityScale(kGravityAfter);
      b->setLinearVelocity(0, leapSpeed(engine::random(), global::REMIX));
    }
    wake();
  }
  if (triggered) {
    // The leap starts straight up; the spin comes in its 6th to 19th frames.
    if (tick > 5 && tick < 20 && b) b->applyTorque(kSpinTorque);
    ++tick;
  }
}

}  // namespace game::events
