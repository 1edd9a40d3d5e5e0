#pragma once
// Type 18: a tall fish monster that floats with its eye shut until the drone comes within
// 50 units (or passes it), then leaps straight up and falls.
#include "game/events/creature.h"

namespace game::events {

class MonsterFish : public Creature {
 public:
  static constexpr int kType = 18;
  static constexpr float kWidth = 48, kHeight = 212;
  static constexpr float kTriggerLead = 50;
  static constexpr float kGravityAfter = 1.5f;
  MonsterFish() { id = kType; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;

  // The leap's upward speed (negative: up) for a uniform draw r in [0, 1).
  static float leapSpeed(double r, bool remix);
};

}  // namespace game::events
