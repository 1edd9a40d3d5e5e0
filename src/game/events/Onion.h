#pragma once
// Type 16: a big light ball. Its body goes with the level's group, not with destroy.
#include "game/events/propEvent.h"

namespace game::events {

class Onion : public PropEvent {
 public:
  static constexpr int kType = 16;
  Onion() {
    id = kType;
    removeBodyOnDestroy_ = false;
  }

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
};

}  // namespace game::events
