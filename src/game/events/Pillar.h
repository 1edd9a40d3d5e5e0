#pragma once
// Type 29: a light pillar that topples when pushed.
#include "game/events/propEvent.h"

namespace game::events {

class Pillar : public PropEvent {
 public:
  static constexpr int kType = 29;
  Pillar() { id = kType; }

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
};

}  // namespace game::events
