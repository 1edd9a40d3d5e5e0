#pragma once
// Type 20: a plank lying flat.
#include "game/events/propEvent.h"

namespace game::events {

class Planka2 : public PropEvent {
 public:
  static constexpr int kType = 20;
  Planka2() { id = kType; }

 protected:
  PropSpec spec() override;
};

}  // namespace game::events
