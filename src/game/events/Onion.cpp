#include "game/events/Onion.h"

namespace game::events {

PropSpec Onion::spec() { return {"onion", 120, 120}; }

void Onion::setUp(engine::physics::Body& body) { body.type = "dynamic"; }

}  // namespace game::events
