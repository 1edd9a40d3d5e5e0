#include "game/events/ReversePropeller.h"

namespace game::events {

// Everything but the torque's sign is shared with the propeller (torquePropeller.cpp).
ReversePropeller::ReversePropeller() : TorquePropeller(kType, -1) {}

}  // namespace game::events
