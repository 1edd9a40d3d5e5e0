#pragma once
// Type 7: a big monster that floats in place with its eyes shut until the drone comes
// within 120 units (or passes it), then leaps straight up, spins for 14 frames and falls.
#include "game/events/creature.h"

namespace game::events {

class Monster : public Creature {
 public:
  static constexpr int kType = 7;
  static constexpr float kWidth = 104, kHeight = 101;
  static constexpr float kTriggerLead = 120;  // body x minus drone x below this: leap
  static constexpr float kGravityAfter = 1.5f;
  static constexpr float kSpinTorque = -400;
  Monster() { id = kType; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;

  // The leap's upward speed (negative: up) for a uniform draw r in [0, 1).
  static float leapSpeed(double r, bool remix);
};

}  // namespace game::events
