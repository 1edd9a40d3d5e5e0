#pragma once
// Type 5: a small rock, one of seven shapes picked at random, without damping.
#include "game/events/propEvent.h"

namespace game::events {

class AsteroidSmall : public PropEvent {
 public:
  static constexpr int kType = 5;
  static constexpr int kKinds = 7;
  AsteroidSmall() { id = kType; }

  int kind = 0;  // 1..7: which rock ("meteoritSmall<kind>")

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
};

}  // namespace game::events
