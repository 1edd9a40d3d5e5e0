#pragma once
// Type 19: a small ragdoll on a rope in the drone's way, at 1/4.2 of the figure's full size,
// removed once the drone is well past it. It has no id and no sprite, and needs a group.
#include "game/events/eventObject.h"
#include "game/ragdollOther.h"

namespace game::events {

class Ninja : public EventObject {
 public:
  static constexpr float kScale = 4.2f;
  static constexpr float kPassedBy = 350;  // the drone this far right of it ends it

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;

  ragdollOther::RagDollRef doll;
};

}  // namespace game::events
