#pragma once
// Type 34: the propeller spun the other way.
#include "game/events/torquePropeller.h"

namespace game::events {

class ReversePropeller : public TorquePropeller {
 public:
  static constexpr int kType = 34;
  ReversePropeller();
};

}  // namespace game::events
