/*
 * Mirrors Flipper's numbers: x values and rotation change sign, y offsets stay the same.
 */
#include "game/events/FlipperRight.h"

namespace game::events {

const FlipperSpec FlipperRight::kSpec{
    .type = kType,
    .key = "flipper_right",
    .kickSpeedX = -160,
    .kickedRotation = 50,
    .kickedOffset = {6, -18},
    .eyeOffset = {22, -3},
};

}  // namespace game::events
