#include "game/events/SpringRight.h"

namespace game::events {

const SpringSpec SpringRight::kSpec{
    .type = kType,
    .coilRest = {-11, 0},
    .coilRotation = 0,
    .coilXScale = -1,
    .horizontal = true,
    .coilOut = -30,
    .coilBackMs = 50,
    .restFirst = true,
    .trigger = {-15, 0},
    .launch = {-20, 0},
    .force = {-25, 0},
    // A visible turn that the drone's righting then settles; the full -2 spun it at up to
    // the solver's limit for seconds.
    .angularImpulse = -0.08f,
    .selectionOffsetX = -8,
    .selectionOffsetY = std::nullopt,
};

}  // namespace game::events
