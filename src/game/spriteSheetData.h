#pragma once
// Frame tables of packed sprite sheets: where each frame of an animation lies on its
// picture, in content units. game.blood and game.diamond return them; sheetFor turns one
// into the engine's sprite sheet.
#include <engine/display.h>

#include <optional>
#include <string>
#include <vector>

namespace game {

struct FrameRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct FrameSize {
  float width = 0, height = 0;
};

struct FrameRecord {
  std::string name;           // the frame's file name in the sheet's source
  FrameRect spriteColorRect;  // the visible area inside the frame's own rectangle
  FrameRect textureRect;      // where the frame lies on the sheet
  FrameSize spriteSourceSize;
  bool spriteTrimmed = false;
  bool textureRotated = false;
};

struct SpriteSheetData {
  std::vector<FrameRecord> frames;  // in animation order
  std::optional<float> sheetContentWidth, sheetContentHeight;
};

// Frames of `count` untrimmed squares of `size`, laid on a grid of `columns` with a border
// and gaps of `gap`; frame k (1-based) goes into cell cellOf(k) in reading order.
SpriteSheetData gridFrames(const std::string& prefix, int firstNumber, int count, float size,
                           int columns, float gap, int (*cellOf)(int k, int count));

// The engine sheet over `image` whose frames are the table's texture rectangles.
engine::SpriteSheet sheetFor(const SpriteSheetData& data, const std::string& image);

}  // namespace game
