#include "game/events/CrateBig.h"

namespace game::events {

PropSpec CrateBig::spec() { return {"crateBig", 60, 60}; }

void CrateBig::setUp(engine::physics::Body& body) {
  body.type = "dynamic";
  body.fields["snd"] = std::string("wood");
}

}  // namespace game::events
