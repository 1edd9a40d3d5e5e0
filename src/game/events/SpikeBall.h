#pragma once
// Type 13: the big buzz saw, 80 across, turning back 3 degrees a frame, with an eye.
#include "game/events/buzzSaw.h"

namespace game::events {

class SpikeBall : public BuzzSaw {
 public:
  static constexpr int kType = 13;
  static const BuzzSawSpec kSpec;
  SpikeBall() : BuzzSaw(kSpec) {}
};

}  // namespace game::events
