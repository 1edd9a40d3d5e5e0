#include "game/events/CrateSmall.h"

namespace game::events {

PropSpec CrateSmall::spec() { return {"crateSmall", 30, 30}; }

void CrateSmall::setUp(engine::physics::Body& body) {
  body.type = "dynamic";
  body.fields["snd"] = std::string("wood");
}

}  // namespace game::events
