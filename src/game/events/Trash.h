#pragma once
// Type 6: a piece of trash, one of ten picked at random. In play it starts with a small push
// and a turn, and it ends itself once the drone has passed it by 350 units.
#include "game/events/propEvent.h"

namespace game::events {

class Trash : public PropEvent {
 public:
  static constexpr int kType = 6;
  static constexpr int kKinds = 10;
  static constexpr float kLeaveBehind = 350;  // drone this far past the piece: it goes
  Trash() { id = kType; }

  int kind = 0;  // 1..10: which piece ("trash<kind>")

  void update(const DroneRef& drone) override;

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
  void built(const EventInitParams& params) override;
};

}  // namespace game::events
