/*
 * Adds only its own PropSpec; the behaviour comes from PropEvent.
 */
#include "game/events/Head.h"

namespace game::events {

PropSpec Head::spec() { return {"head", 30, 41, 0.02f}; }

}  // namespace game::events
