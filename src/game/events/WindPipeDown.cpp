/*
 * Gives WindPipeEvent the constants of WindPipe with the signs reversed and a half turn.
 */
#include "game/events/WindPipeDown.h"

namespace game::events {

const WindPipeSpec WindPipeDown::kSpec{
    .type = kType,
    .turn = 180,
    .columnOffsetY = 200,
    .gravityScale = 3,
    .windOffsetY = 55,
};

}  // namespace game::events
