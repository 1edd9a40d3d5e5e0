/*
 * Holds the data that turns the shared SpringEvent into type 35.
 */
#include "game/events/Spring.h"

namespace game::events {

// The coil, trigger and launch points all lie on the positive x side, the way the force points.
const SpringSpec Spring::kSpec{
    .type = kType,
    .coilRest = {11, 0},
    .coilRotation = 0,
    .coilXScale = 1,
    .horizontal = true,
    .coilOut = 30,
    .coilBackMs = 50,
    .restFirst = true,
    .trigger = {15, 0},
    .launch = {20, 0},
    .force = {25, 0},
    .angularImpulse = 0,
    .selectionOffsetX = 8,
    .selectionOffsetY = std::nullopt,
};

}  // namespace game::events
