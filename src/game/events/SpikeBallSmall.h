#pragma once
// Type 25: the small buzz saw, 35 across, turning on 3 degrees a frame, without an eye.
#include "game/events/buzzSaw.h"

namespace game::events {

class SpikeBallSmall : public BuzzSaw {
 public:
  static constexpr int kType = 25;
  static const BuzzSawSpec kSpec;
  SpikeBallSmall() : BuzzSaw(kSpec) {}
};

}  // namespace game::events
