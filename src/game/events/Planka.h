#pragma once
// Type 17: a plank standing on its end.
#include "game/events/propEvent.h"

namespace game::events {

class Planka : public PropEvent {
 public:
  static constexpr int kType = 17;
  Planka() { id = kType; }

 protected:
  PropSpec spec() override;
};

}  // namespace game::events
