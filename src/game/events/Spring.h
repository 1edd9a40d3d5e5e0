#pragma once
// Type 35: a spring that shoots whatever touches it to the right.
#include "game/events/springBase.h"

namespace game::events {

class Spring : public SpringEvent {
 public:
  static constexpr int kType = 35;
  static const SpringSpec kSpec;
  Spring() : SpringEvent(kSpec) {}
};

}  // namespace game::events
