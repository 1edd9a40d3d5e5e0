/*
 * Builds the frame table in reverse: of 11, k 0 gives 11.
 */
#include "game/diamond.h"

namespace game::diamond {

SpriteSheetData getSpriteSheetData() {
  return gridFrames("diamond", 5, kFrameCount, kFrameSize, 3, 2,
                    [](int k, int count) { return count - k; });
}

}  // namespace game::diamond
