#pragma once
// Type 14: a big propeller pinned in place, turning at a fixed speed.
#include "game/events/eventObject.h"

namespace game::events {

class BigPropeller : public EventObject {
 public:
  static constexpr int kType = 14;
  static constexpr float kWidth = 40, kHeight = 198;
  static constexpr float kLinearDamping = 1000, kAngularDamping = 0.4f;
  static constexpr float kSpin = 150;  // degrees per second
  static constexpr float kEyeScale = 1.7f;

  BigPropeller() { id = kType; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;

  engine::Ref blade;  // the sprite
};

}  // namespace game::events
