/*
 * Adds only its own PropSpec, with Planka's two dimensions swapped.
 */
#include "game/events/Planka2.h"

namespace game::events {

PropSpec Planka2::spec() { return {"plankaLiggande", 45, 10}; }

}  // namespace game::events
