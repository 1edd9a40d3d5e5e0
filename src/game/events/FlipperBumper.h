#pragma once
// Type 12: a round bumper that throws whatever touches it away from its centre and swells
// for a moment at every touch. One throw per 300 ms.
#include "game/events/eventObject.h"

namespace game::events {

class FlipperBumper : public EventObject {
 public:
  static constexpr int kType = 12;
  static constexpr float kSize = 60;
  static constexpr double kGateMs = 300;
  static constexpr float kSpeedFactor = 10;  // speed per unit off the centre
  static constexpr float kMaxSpeed = 300;    // each component
  static constexpr float kSwellScale = 1.2f;
  static constexpr double kSwellHoldMs = 70, kSwellBackMs = 10;
  static constexpr float kEyeScale = 1.5f;

  FlipperBumper() { id = kType; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;
  void collision(const engine::physics::Collision& report) override;

  engine::Ref bumper;  // the sprite
  double soundTimer = 0;
};

}  // namespace game::events
