/*
 * Supplies the pillar's PropSpec and marks its body with the kDynamic type.
 */
#include "game/events/Pillar.h"

#include "game/collision.h"

namespace game::events {

PropSpec Pillar::spec() { return {"pelare", 42, 75, 0.02f}; }

void Pillar::setUp(engine::physics::Body& body) { body.type = collision::type::kDynamic; }

}  // namespace game::events
