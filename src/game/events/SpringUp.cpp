/*
 * Holds the data that turns the shared SpringEvent into type 37.
 */
#include "game/events/SpringUp.h"

namespace game::events {

// SpringDown with its y signs reversed, a rotation of 270 instead of 90, and 60 instead of 50 for
// coilBackMs.
const SpringSpec SpringUp::kSpec{
    .type = kType,
    .coilRest = {0, -11},
    .coilRotation = 270,
    .coilXScale = 1,
    .horizontal = false,
    .coilOut = -30,
    .coilBackMs = 60,
    .restFirst = false,
    .trigger = {0, -17},
    .launch = {0, -20},
    .force = {0, -15},
    .angularImpulse = 0,
    .selectionOffsetX = std::nullopt,
    .selectionOffsetY = -8,
};

}  // namespace game::events
