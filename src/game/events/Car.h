#pragma once
// Type 8: a car that drives to the left at its top speed for ever and comes back to where it
// started whenever it falls below y 350, still falling as fast as it was.
#include "game/events/propEvent.h"

namespace game::events {

// The top speed of a vehicle, drawn once: 210 to 215 units per second.
float drawTopSpeed();

class Car : public PropEvent {
 public:
  static constexpr int kType = 8;
  static constexpr float kResetY = 350;
  Car() { id = kType; }

  float topSpeed = 210;

  void update(const DroneRef& drone) override;

 protected:
  PropSpec spec() override;
  void built(const EventInitParams& params) override;
};

}  // namespace game::events
