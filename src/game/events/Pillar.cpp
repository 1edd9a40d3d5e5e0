#include "game/events/Pillar.h"

namespace game::events {

PropSpec Pillar::spec() { return {"pelare", 42, 75, 0.02f}; }

void Pillar::setUp(engine::physics::Body& body) { body.type = "dynamic"; }

}  // namespace game::events
