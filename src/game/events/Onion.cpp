/*
 * Supplies the ball's PropSpec and marks its body with the kDynamic type.
 */
#include "game/events/Onion.h"

#include "game/collision.h"

namespace game::events {

PropSpec Onion::spec() { return {"onion", 120, 120}; }

void Onion::setUp(engine::physics::Body& body) { body.type = collision::type::kDynamic; }

}  // namespace game::events
