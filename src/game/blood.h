#pragma once
// The 23-frame blood splash the ragdolls play when they lose a part: 128 x 128 frames,
// seven to a row with a 2-unit border and gaps, on a sheet of 912 x 522.
#include "game/spriteSheetData.h"

namespace game::blood {

constexpr int kFrameCount = 23;
constexpr float kFrameSize = 128;
constexpr float kSheetWidth = 912, kSheetHeight = 522;
// The splash animation: every frame once.
constexpr const char* kSequence = "blood";
constexpr int kSequenceMs = 450;

// A new frame table on every call.
SpriteSheetData getSpriteSheetData();

}  // namespace game::blood
