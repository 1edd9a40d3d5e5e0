#pragma once
// Type 26: a heavy-falling police car that comes out of a cloud. It drives to the left; below
// y 320 the cloud puffs up again at its start, and below y 380 the car is back there, at
// rest and upright, hidden by the cloud until it fades.
#include "game/events/propEvent.h"

namespace game::events {

class SuperPoliceCar : public PropEvent {
 public:
  static constexpr int kType = 26;
  static constexpr float kPuffY = 320, kResetY = 380;
  static constexpr float kCloudWidth = 185, kCloudHeight = 154;
  SuperPoliceCar() { id = kType; }

  float topSpeed = 210;
  std::shared_ptr<engine::Shape> cloud;  // with a group only

  void update(const DroneRef& drone) override;
  // The cloud at the start point, from opaque to gone; without a cloud nothing.
  void spawnPuff();

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
  void built(const EventInitParams& params) override;
};

}  // namespace game::events
