#pragma once
// Type 15: a spike that hangs frozen until the drone passes near it, then drops and hurts
// the drone once when it strikes a body part while falling fast.
#include "game/events/eventObject.h"

namespace game::events {

class Spike : public EventObject {
 public:
  static constexpr int kType = 15;
  static constexpr float kWidth = 25, kHeight = 37;
  static constexpr float kDropDistance = 75;  // horizontal reach that lets it go
  static constexpr float kDropForceY = 9;     // the nudge that starts its fall
  static constexpr float kHurtSpeed = 200;    // units per second downwards, at least
  static constexpr float kDamage = 1;

  Spike() { id = kType; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;
  void collision(const engine::physics::Collision& report) override;

  engine::Ref spike;     // the sprite, its own trigger body
  bool killed = false;   // has hurt the drone
  bool dropped = false;  // has been let go
};

}  // namespace game::events
