#pragma once
// Type 1: a propeller pinned in place and spun one way by a random torque.
#include "game/events/torquePropeller.h"

namespace game::events {

class Propeller : public TorquePropeller {
 public:
  static constexpr int kType = 1;
  Propeller();
};

}  // namespace game::events
