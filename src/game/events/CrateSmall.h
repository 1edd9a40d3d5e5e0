#pragma once
// Type 10: a small wooden crate; the drone hears wood when it hits one.
#include "game/events/propEvent.h"

namespace game::events {

class CrateSmall : public PropEvent {
 public:
  static constexpr int kType = 10;
  CrateSmall() { id = kType; }

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
};

}  // namespace game::events
