/*
 * Gives WindPipeEvent its upward constants: y grows downwards, so both offsets are negative.
 */
#include "game/events/WindPipe.h"

namespace game::events {

const WindPipeSpec WindPipe::kSpec{
    .type = kType,
    .turn = 0,
    .columnOffsetY = -200,
    .gravityScale = -3,
    .windOffsetY = -55,
};

}  // namespace game::events
