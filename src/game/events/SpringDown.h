#pragma once
// Type 38: a spring that shoots whatever touches it downwards.
#include "game/events/springBase.h"

namespace game::events {

class SpringDown : public SpringEvent {
 public:
  static constexpr int kType = 38;
  static const SpringSpec kSpec;
  SpringDown() : SpringEvent(kSpec) {}
};

}  // namespace game::events
