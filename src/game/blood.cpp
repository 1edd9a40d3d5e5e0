/*
 * Lets gridFrames lay out the splash frames, then adds the sheet size; the lambda returns k - 1.
 */
#include "game/blood.h"

namespace game::blood {

SpriteSheetData getSpriteSheetData() {
  SpriteSheetData data = gridFrames("blood", 2, kFrameCount, kFrameSize, 7, 2,
                                    [](int k, int) { return k - 1; });
  data.sheetContentWidth = kSheetWidth;
  data.sheetContentHeight = kSheetHeight;
  return data;
}

}  // namespace game::blood
