/*
 * Replaces Car's PropSpec with its own and overrides nothing else.
 */
#include "game/events/PoliceCar.h"

namespace game::events {

PropSpec PoliceCar::spec() { return {"police", 157, 71}; }

}  // namespace game::events
