#include "game/events/Propeller.h"

namespace game::events {

// Everything but the torque's sign is shared with the reverse propeller (torquePropeller.cpp).
Propeller::Propeller() : TorquePropeller(kType, 1) {}

}  // namespace game::events
