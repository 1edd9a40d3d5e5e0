#pragma once
// Type 22: a static block that fires up and down at once, one beam through both rays, on
// for two seconds and off for two.
#include "game/events/eventObject.h"
#include "game/events/laserBeam.h"

namespace game::events {

class LaserRound : public EventObject {
 public:
  static constexpr int kType = 22;
  static constexpr float kWidth = 36, kHeight = 50;
  static constexpr float kGlowSize = 40;
  static constexpr float kLowerMissY = 500;  // the lower ray's end when it meets nothing

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;

  void toggle();
  void shootLaser(DroneInterface* drone);

  static double firstSwitchMs(float x) { return laser::staggeredFirstSwitchMs(x); }

  bool on = false;
  engine::Ref block;  // the sprite
  laser::ShapeRef beam;
  laser::ShapeRef upperGlow, lowerGlow, upperMuzzle, lowerMuzzle;
  engine::Vec2 hit1, hit2;  // ends of the last upper and lower rays

 private:
  engine::Timer timer_;
};

}  // namespace game::events
