#pragma once
// Type 33: a snail that, once the drone is within 200 units on either side, rolls toward it
// for about 200 frames (or until the drone is more than 400 units away), then rests and
// aims again.
#include "game/events/creature.h"

namespace game::events {

class Snail : public Creature {
 public:
  static constexpr int kType = 33;
  static constexpr float kSize = 63;
  static constexpr float kTriggerDistance = 200;
  static constexpr float kGiveUpDistance = 400;
  static constexpr int kRollFrames = 200;
  Snail() { id = kType; }

  int direction = 1;  // the torque: 1 rolls right (drone to the right), -1 left

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
};

}  // namespace game::events
