#pragma once
// Type 24: a blob that hops to the left, turning, when the drone comes within 80 units (or
// passes it), and can hop again once the drone has gone back more than 120 units.
#include "game/events/creature.h"

namespace game::events {

class Blob : public Creature {
 public:
  static constexpr int kType = 24;
  static constexpr float kWidth = 54, kHeight = 45;
  static constexpr float kTriggerLead = 80;
  static constexpr float kRearmLead = 120;
  Blob() { id = kType; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  // Removes the body and ends the eye.
  void destroy() override;
};

}  // namespace game::events
