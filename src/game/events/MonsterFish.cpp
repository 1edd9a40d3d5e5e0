/*
 * Floats a creature without gravity until the drone's lead test passes, then launches it once;
 * triggered prevents a second leap.
 */
#include "game/events/MonsterFish.h"

#include <engine/random.h>

#include "main/globals.h"

namespace game::events {

// The spread is wide, from -350 to just short of -550: r = 0.25 yields -400, or -480 in remix.
float MonsterFish::leapSpeed(double r, bool remix) {
  return static_cast<float>((-350 - r * 200) * (remix ? 1.2 : 1.0));
}

void MonsterFish::init(const EventInitParams& p) {
  if (!build(p, {"monsterFish", kWidth, kHeight})) return;
  if (engine::physics::Body* b = body()) b->setGravityScale(0);
  if (wantsEyes()) {
    addEye(-3.5f, -87);
    setForcedBlink(true);
  }
  active = true;
}

void MonsterFish::update(const DroneRef& drone) {
  if (!active || !drone || !monster) return;
  if (!triggered && leadOver(*drone) < kTriggerLead) {
    triggered = true;
    playSound("monsterFish");
    if (engine::physics::Body* b = body()) {
      b->setGravityScale(kGravityAfter);
      b->setLinearVelocity(0, leapSpeed(engine::random(), global::REMIX));
    }
    wake();
  }
  if (triggered) ++tick;
  followBody(*drone);
}

}  // namespace game::events
