/*
 * Supplies the numbers that set this flipper apart; FlipperEvent receives them through its
 * constructor.
 */
#include "game/events/Flipper.h"

namespace game::events {

const FlipperSpec Flipper::kSpec{
    .type = kType,
    .key = "flipper",
    .kickSpeedX = 160,
    .kickedRotation = -50,
    .kickedOffset = {-6, -18},
    .eyeOffset = {-22, -3},
};

}  // namespace game::events
