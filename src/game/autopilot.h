#pragma once
// A steering source that flies right and up until a wall is near. Made for every run and
// never asked in this build; kept for tools that want a hands-off flight.
#include "game/hovix.h"

#include <engine/display.h>

#include <memory>

namespace game::autopilot {

class Autopilot : public engine::Group {
 public:
  // The steering value for the drone's update: 0 before a terrain wall within 80 units
  // ahead, 1 (right and up) when the drone is lower than y 100, else 0.
  float update(const hovix::Drone& drone) const;
};

std::shared_ptr<Autopilot> newAutopilot();

}  // namespace game::autopilot
