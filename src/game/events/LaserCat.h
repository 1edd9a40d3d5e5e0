#pragma once
// Type 30: a cat that fires two beams up and to the left from its eye, on for two seconds
// and off for two. Its own body is laser-proof.
#include "game/events/eventObject.h"
#include "game/events/laserBeam.h"

namespace game::events {

class LaserCat : public EventObject {
 public:
  static constexpr int kType = 30;
  static constexpr float kWidth = 47, kHeight = 45, kDensity = 0.02f;
  static constexpr float kEndGlowSize = 70, kEyeGlowSize = 50;
  static constexpr float kRayBelowY = 320;  // no rays are cast while lower than this
  static constexpr float kBeamReach = 400;  // a beam is placed only to an end this near

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;

  void toggle();
  void shootLaser(DroneInterface* drone);

  static double firstSwitchMs(float x) { return laser::staggeredFirstSwitchMs(x); }

  bool on = false;
  engine::Ref cat;  // the sprite
  laser::ShapeRef beam1, beam2, endGlow, eyeGlow;  // only with a group
  engine::Vec2 hit1, hit2;  // ends of the last two rays

 private:
  bool hasBeams() const { return beam1 != nullptr; }
  engine::Timer timer_;
};

}  // namespace game::events
