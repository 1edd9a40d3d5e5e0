/*
 * Fills in the constants for type 25; an eye scale of 0 makes BuzzSaw::init skip the eye.
 */
#include "game/events/SpikeBallSmall.h"

namespace game::events {

const BuzzSawSpec SpikeBallSmall::kSpec{kType, "spikesmall", 35, 3, 0};

}  // namespace game::events
