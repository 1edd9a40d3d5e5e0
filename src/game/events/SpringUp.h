#pragma once
// Type 37: a spring that shoots whatever touches it upwards.
#include "game/events/springBase.h"

namespace game::events {

class SpringUp : public SpringEvent {
 public:
  static constexpr int kType = 37;
  static const SpringSpec kSpec;
  SpringUp() : SpringEvent(kSpec) {}
};

}  // namespace game::events
