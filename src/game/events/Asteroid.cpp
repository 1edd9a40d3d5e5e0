/*
 * Describes a 100 by 50 rock whose spin and drift both fade.
 */
#include "game/events/Asteroid.h"

namespace game::events {

PropSpec Asteroid::spec() { return {"meteorit", 100, 50}; }

void Asteroid::setUp(engine::physics::Body& body) {
  body.setAngularDamping(0.5f);
  body.setLinearDamping(0.5f);
}

}  // namespace game::events
