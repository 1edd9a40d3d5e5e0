#pragma once
// Type 3: a turret that stands on the ground and fires one beam straight up, on for two
// seconds and off for two, from a first switch that depends on where it stands.
#include "game/events/eventObject.h"
#include "game/events/laserBeam.h"

namespace game::events {

class LaserBlock : public EventObject {
 public:
  static constexpr int kType = 3;
  static constexpr float kWidth = 35, kHeight = 46, kDensity = 5;
  static constexpr float kGlowSize = 56;
  static constexpr float kFireBelowY = 320;  // fires only while higher up than this

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;

  // The switching timer's call: flips on and off and re-arms, while the event is active.
  void toggle();
  // One firing step: the ray, the beam and both glows.
  void shootLaser(DroneInterface* drone);

  // Delay of the first switch for a turret placed at x.
  static double firstSwitchMs(float x) { return 1100 + 2.0 * x; }

  bool on = false;
  bool justSwitched = false;  // set by each switch, cleared by the next update
  engine::Ref turret;         // the sprite
  laser::ShapeRef beam, endGlow, muzzleGlow;
  engine::Vec2 lastEnd;       // where the last ray ended

 private:
  engine::Timer timer_;
};

}  // namespace game::events
