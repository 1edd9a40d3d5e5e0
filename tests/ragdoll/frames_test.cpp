// The blood and diamond frame tables and the splash sprite made from them.
#include "game/blood.h"
#include "game/diamond.h"

#include <engine/display.h>
#include <gtest/gtest.h>

namespace {

// One expected frame. The number in a file name runs ahead of k, by 1 for blood (k 1 is
// blood0002.png) and by 4 for diamond (k 1 is diamond0005.png).
struct FrameCase {
  const char* table;
  int k;  // 1-based
  const char* name;
  float x, y;
};

// The blood rows sample a grid with a step of 130, the 128 of a frame plus a gap of 2: frame 7
// lies at x 2 + 6 * 130 = 782, frame 8 starts the second row at y 132, and frame 22 the fourth at
// y 392. The diamond frames do not start at the top left: frame 1 lies at 68, 200 and the last at
// 2, 2.
TEST(FrameTables, FramesLieWhereTheSheetHasThem) {
  const game::SpriteSheetData blood = game::blood::getSpriteSheetData();
  const game::SpriteSheetData diamond = game::diamond::getSpriteSheetData();
  // Fatal checks, because the loop below indexes as far as frames[22] and frames[10].
  ASSERT_EQ(blood.frames.size(), 23u);
  ASSERT_EQ(diamond.frames.size(), 11u);
  const FrameCase cases[] = {
      {"blood", 1, "blood0002.png", 2, 2},      {"blood", 7, "blood0008.png", 782, 2},
      {"blood", 8, "blood0009.png", 2, 132},    {"blood", 22, "blood0023.png", 2, 392},
      {"blood", 23, "blood0024.png", 132, 392}, {"diamond", 1, "diamond0005.png", 68, 200},
      {"diamond", 3, "diamond0007.png", 134, 134}, {"diamond", 11, "diamond0015.png", 2, 2},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.k));
    const auto& t = std::string(c.table) == "blood" ? blood : diamond;
    const game::FrameRecord& f = t.frames[static_cast<size_t>(c.k - 1)];
    EXPECT_EQ(f.name, c.name);
    EXPECT_FLOAT_EQ(f.textureRect.x, c.x);
    EXPECT_FLOAT_EQ(f.textureRect.y, c.y);
  }
  for (const auto* t : {&blood, &diamond}) {
    const float size = t == &blood ? 128 : 64;
    for (const game::FrameRecord& f : t->frames) {
      EXPECT_FLOAT_EQ(f.textureRect.width, size);
      EXPECT_FLOAT_EQ(f.textureRect.height, size);
      EXPECT_FLOAT_EQ(f.spriteColorRect.x, 0);
      EXPECT_FLOAT_EQ(f.spriteColorRect.width, size);
      EXPECT_FLOAT_EQ(f.spriteSourceSize.width, size);
      EXPECT_FALSE(f.spriteTrimmed);
      EXPECT_FALSE(f.textureRotated);
    }
  }
  // Every blood frame lies inside its sheet.
  EXPECT_EQ(blood.sheetContentWidth, 912);
  EXPECT_EQ(blood.sheetContentHeight, 522);
  for (const game::FrameRecord& f : blood.frames) {
    EXPECT_LE(f.textureRect.x + f.textureRect.width, 912 - 2);
    EXPECT_LE(f.textureRect.y + f.textureRect.height, 522 - 2);
  }
  EXPECT_FALSE(diamond.sheetContentWidth.has_value());
}

TEST(FrameTables, EachCallGivesItsOwnTable) {
  game::SpriteSheetData a = game::blood::getSpriteSheetData();
  a.frames.front().name = "changed";
  EXPECT_EQ(game::blood::getSpriteSheetData().frames.front().name, "blood0002.png");
}

TEST(FrameTables, BloodSequencePlaysOnceAndStopsOnTheLastFrame) {
  const engine::SpriteSheet sheet =
      game::sheetFor(game::blood::getSpriteSheetData(), "assets/blood.png");
  ASSERT_EQ(sheet.frames.size(), 23u);
  EXPECT_EQ(sheet.frames[7].x, 2);
  EXPECT_EQ(sheet.frames[7].y, 132);
  auto splash = engine::newSprite(
      nullptr, sheet, {engine::SpriteSequence{"blood", 1, 23, {}, game::blood::kSequenceMs, 1}});
  EXPECT_FLOAT_EQ(splash->width, 128);
  std::vector<std::string> phases;
  // Set before play, so that the phase reported at the start is caught too.
  splash->onSprite = [&](const std::string& p) { phases.push_back(p); };
  splash->setSequence("blood");
  splash->play();
  // Still playing after 449 ms and done by 549, so one run lasts more than 449 ms and at most 549.
  splash->advance(449);
  EXPECT_TRUE(splash->isPlaying);
  splash->advance(100);
  EXPECT_FALSE(splash->isPlaying);
  EXPECT_EQ(splash->sheetFrame(), 23);
  // Time after the end must neither move the frame nor report another phase.
  splash->advance(1000);
  EXPECT_EQ(splash->sheetFrame(), 23);
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

}  // namespace
