#pragma once
// An 11-frame diamond animation, 64 x 64 frames three to a row, laid out in reverse (the
// last frame in the first cell). The ragdoll modules load it; nothing shows it.
#include "game/spriteSheetData.h"

namespace game::diamond {

constexpr int kFrameCount = 11;
constexpr float kFrameSize = 64;

// A new frame table on every call; it gives no sheet size.
SpriteSheetData getSpriteSheetData();

}  // namespace game::diamond
