#pragma once
// Type 4: a saucer that hovers until the drone comes within 300 units on either side, then
// chases it for 6000 ms and flies off to the left for 4000 ms, in turn, for ever, trailing
// fire.
#include <engine/particles.h>

#include "game/events/propEvent.h"

namespace game::events {

class Ufo : public EventObject {
 public:
  static constexpr int kType = 4;
  static constexpr float kWidth = 112, kHeight = 45;
  static constexpr float kWakeDistance = 300;
  static constexpr double kChaseMs = 6000, kLeaveMs = 4000;

  enum class Side { None, Left, Right };

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  // Inactive; removes the saucer and stops the fire.
  void destroy() override;

  // Starts a flight away; when it ends the chase starts again.
  void timeToLeave();

  engine::Ref saucer;
  engine::EmitterRef fire;
  bool awake = false;
  bool leaving = false;
  Side lastPush = Side::None;
};

}  // namespace game::events
