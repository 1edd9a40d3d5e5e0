/*
 * Describes a 30 by 30 crate with a dynamic body that carries the wood sound.
 */
#include "game/events/CrateSmall.h"

#include "game/bodyFields.h"
#include "game/collision.h"

namespace game::events {

PropSpec CrateSmall::spec() { return {"crateSmall", 30, 30}; }

void CrateSmall::setUp(engine::physics::Body& body) {
  body.type = collision::type::kDynamic;
  fields(body).snd = "wood";
}

}  // namespace game::events
