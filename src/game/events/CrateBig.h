#pragma once
// Type 11: a big wooden crate; the drone hears wood when it hits one. Its body goes with
// the level's group, not with destroy.
#include "game/events/propEvent.h"

namespace game::events {

class CrateBig : public PropEvent {
 public:
  static constexpr int kType = 11;
  CrateBig() {
    id = kType;
    removeBodyOnDestroy_ = false;
  }

 protected:
  PropSpec spec() override;
  void setUp(engine::physics::Body& body) override;
};

}  // namespace game::events
