#pragma once
// Type 31: the mirrored pinball flipper, kicking up and to the left.
#include "game/events/flipperBase.h"

namespace game::events {

class FlipperRight : public FlipperEvent {
 public:
  static constexpr int kType = 31;
  static const FlipperSpec kSpec;
  FlipperRight() : FlipperEvent(kSpec) {}
};

}  // namespace game::events
