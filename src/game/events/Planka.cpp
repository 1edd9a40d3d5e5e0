/*
 * Adds only its own PropSpec; the behaviour comes from PropEvent.
 */
#include "game/events/Planka.h"

namespace game::events {

PropSpec Planka::spec() { return {"planka", 10, 45}; }

}  // namespace game::events
