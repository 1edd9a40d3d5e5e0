/*
 * Fills in the constants that make the shared BuzzSaw code act as type 13.
 */
#include "game/events/SpikeBall.h"

namespace game::events {

const BuzzSawSpec SpikeBall::kSpec{kType, "spikeBall", 80, -3, 1.4f};

}  // namespace game::events
