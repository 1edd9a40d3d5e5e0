/*
 * Describes a 60 by 60 crate with a dynamic body that carries the wood sound.
 */
#include "game/events/CrateBig.h"

#include "game/bodyFields.h"
#include "game/collision.h"

namespace game::events {

PropSpec CrateBig::spec() { return {"crateBig", 60, 60}; }

void CrateBig::setUp(engine::physics::Body& body) {
  body.type = collision::type::kDynamic;
  fields(body).snd = "wood";
}

}  // namespace game::events
