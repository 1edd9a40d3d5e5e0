/*
 * Builds frame tables for evenly spaced sheets and converts a table into the engine's integer
 * sheet, keeping the frames in order.
 */
#include "game/spriteSheetData.h"

#include <cmath>
#include <cstdio>

namespace game {

SpriteSheetData gridFrames(const std::string& prefix, int firstNumber, int count, float size,
                           int columns, float gap, int (*cellOf)(int k, int count)) {
  SpriteSheetData data;
  data.frames.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    // cellOf lets the order on the picture differ from the animation order, while the file numbers
    // still follow k.
    const int c = cellOf(k, count);
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.png", prefix.c_str(), firstNumber + k - 1);
    FrameRecord f;
    f.name = name;
    f.spriteColorRect = {0, 0, size, size};
    // With size 64, gap 2 and 4 columns, cell 5 is column 1, row 1, and lies at 2 + 66 = 68 both
    // ways.
    f.textureRect = {gap + (size + gap) * static_cast<float>(c % columns),
                     gap + (size + gap) * static_cast<float>(c / columns), size, size};
    f.spriteSourceSize = {size, size};
    data.frames.push_back(std::move(f));
  }
  return data;
}

engine::SpriteSheet sheetFor(const SpriteSheetData& data, const std::string& image) {
  engine::SpriteSheet sheet;
  sheet.image = image;
  sheet.numFrames = static_cast<int>(data.frames.size());
  for (const FrameRecord& f : data.frames)
    sheet.frames.push_back({static_cast<int>(std::lround(f.textureRect.x)),
                            static_cast<int>(std::lround(f.textureRect.y)),
                            static_cast<int>(std::lround(f.textureRect.width)),
                            static_cast<int>(std::lround(f.textureRect.height))});
  // An empty table has no front frame to read, so the frame size keeps its defaults.
  if (!data.frames.empty()) {
    sheet.frameWidth = static_cast<int>(std::lround(data.frames.front().spriteSourceSize.width));
    sheet.frameHeight = static_cast<int>(std::lround(data.frames.front().spriteSourceSize.height));
  }
  return sheet;
}

}  // namespace game
