#pragma once
// Type 36: a spring that shoots whatever touches it to the left (the mirrored
// spring) and sets the drone spinning.
#include "game/events/springBase.h"

namespace game::events {

class SpringRight : public SpringEvent {
 public:
  static constexpr int kType = 36;
  static const SpringSpec kSpec;
  SpringRight() : SpringEvent(kSpec) {}
};

}  // namespace game::events
