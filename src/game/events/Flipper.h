#pragma once
// Type 27: a pinball flipper that kicks whatever lands on it up and to the right.
#include "game/events/flipperBase.h"

namespace game::events {

class Flipper : public FlipperEvent {
 public:
  static constexpr int kType = 27;
  static const FlipperSpec kSpec;
  Flipper() : FlipperEvent(kSpec) {}
};

}  // namespace game::events
