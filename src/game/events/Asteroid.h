#pragma once
// Type 2: a big rock, slowed a little by damping.
#include "game/events/propEvent.h"

namespace game::events {

class Asteroid : public PropEvent {
 public:
  static constexpr int kType = 2;
  Asteroid() { id = kType; }

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
};

}  // namespace game::events
