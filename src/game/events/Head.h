#pragma once
// Type 32: a light statue head.
#include "game/events/propEvent.h"

namespace game::events {

class Head : public PropEvent {
 public:
  static constexpr int kType = 32;
  Head() { id = kType; }

 protected:
  PropSpec spec() override;
};

}  // namespace game::events
