/*
 * Holds the data that turns the shared SpringEvent into type 38.
 */
#include "game/events/SpringDown.h"

namespace game::events {

// Offsets and force lie on y alone, where positive is down, so horizontal is false.
const SpringSpec SpringDown::kSpec{
    .type = kType,
    .coilRest = {0, 11},
    .coilRotation = 90,
    .coilXScale = 1,
    .horizontal = false,
    .coilOut = 30,
    .coilBackMs = 50,
    .restFirst = false,
    .trigger = {0, 17},
    .launch = {0, 20},
    .force = {0, 15},
    .angularImpulse = 0,
    .selectionOffsetX = std::nullopt,
    .selectionOffsetY = 8,
};

}  // namespace game::events
