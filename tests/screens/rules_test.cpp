// The screens' rules as plain functions: unlocks and selection, awards, the offer's answers.
#include "game/hovixUI.h"
#include "game/levelSelect.h"
#include "game/needHelpScreen.h"
#include "game/scoreView2.h"
#include "game/titleScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ls = game::levelSelect;
namespace sv = game::scoreView2;
using nlohmann::json;

namespace {

// One entry per level. -1 means never recorded, which differs from 0, a level recorded without a
// star.
std::vector<int> noRecords(int n = 40) { return std::vector<int>(n, -1); }

// Gives level numbers counted from 1 and skips hidden buttons, so buttons beyond the stage's
// levels do not show up as locked.
std::vector<int> lockedLevels(const std::vector<ls::ButtonState>& b) {
  std::vector<int> out;
  for (int n = 1; n <= static_cast<int>(b.size()); ++n)
    if (b[n - 1].visible && b[n - 1].locked) out.push_back(n);
  return out;
}

}  // namespace

TEST(LevelSelectWalk, FreshGameOpensOnlyLevelOneAndSelectsIt) {
  std::vector<ls::ButtonState> b;
  int selected = 1;
  // walk() fills b and reads and writes selected. The third argument is the level just played, 0
  // when coming from elsewhere; the fourth opens every level.
  ls::walk(b, noRecords(), 0, false, selected);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(ls::playLabel(selected), "PLAY 1");
  EXPECT_FALSE(b[0].locked);
  std::vector<int> expected;
  for (int n = 2; n <= 40; ++n) expected.push_back(n);
  EXPECT_EQ(lockedLevels(b), expected);
  // There are more buttons than the 40 levels, and the surplus ones must be hidden.
  for (int n = 41; n <= ls::kButtons; ++n) EXPECT_FALSE(b[n - 1].visible) << n;
  EXPECT_EQ(ls::starTotal(0, 40), "0 / 120");
}

TEST(LevelSelectWalk, UnlockAndSelectionTable) {
  // The stars of unlisted levels stay at -1. open and locked name just the levels worth checking,
  // not all of them.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> records;  // level, stars
    int currentLevel;
    bool unlock;
    int selectedBefore;
    std::vector<int> open;    // levels that must be open
    std::vector<int> locked;  // levels that must be locked
    int selected;
  };
  // A record opens its own level and the next, and level 1 is open from the start. Coming from
  // elsewhere, the selection goes to the furthest open level without a record: a record on level 5
  // opens 6 and selects it. Coming back from a level selects that level, even when a later one is
  // open.
  const std::vector<Case> cases = {
      {"only level 5 recorded", {{5, 2}}, 0, false, 1, {1, 5, 6}, {2, 3, 4, 7, 40}, 6},
      {"one death in level 1, back from the level", {{1, 0}}, 1, false, 1, {1, 2}, {3}, 1},
      {"one death in level 1, from the title", {{1, 0}}, 0, false, 1, {1, 2}, {3}, 2},
      {"a record opens the next level", {{1, 3}, {2, 1}}, 0, false, 1, {1, 2, 3}, {4}, 3},
      {"coming back selects the level played", {{1, 3}, {2, 1}, {3, 0}}, 2, false, 4, {4}, {5}, 2},
      {"unlock mode opens everything", {}, 0, true, 1, {1, 2, 20, 40}, {}, 40},
  };
  for (const Case& c : cases) {
    std::vector<int> stars = noRecords();
    for (auto [level, s] : c.records) stars[level - 1] = s;
    std::vector<ls::ButtonState> b;
    int selected = c.selectedBefore;
    ls::walk(b, stars, c.currentLevel, c.unlock, selected);
    for (int n : c.open) EXPECT_FALSE(b[n - 1].locked) << c.what << ": level " << n;
    for (int n : c.locked) EXPECT_TRUE(b[n - 1].locked) << c.what << ": level " << n;
    EXPECT_EQ(selected, c.selected) << c.what;
  }
}

// With a record everywhere there is no open level left to move to, so the selection made before
// stands.
TEST(LevelSelectWalk, EveryLevelRecordedKeepsTheSelection) {
  std::vector<int> stars(40, 1);
  std::vector<ls::ButtonState> b;
  int selected = 17;
  ls::walk(b, stars, 0, false, selected);
  EXPECT_EQ(selected, 17);
  EXPECT_TRUE(lockedLevels(b).empty());
}

TEST(LevelSelectWalk, ALockedLevelIsNeverSelected) {
  std::vector<ls::ButtonState> b;
  int selected = 1;
  ls::walk(b, noRecords(), 7, false, selected);  // the level asked for is locked
  // Level 7 has no record and neither has level 6, so it is locked and the selection falls on
  // level 1, the one open level.
  EXPECT_EQ(selected, 1);
  // Three ways to be refused: locked, below the first level, and beyond the last of the 40.
  EXPECT_FALSE(ls::selectable(b, 7));
  EXPECT_FALSE(ls::selectable(b, 0));
  EXPECT_FALSE(ls::selectable(b, 55));
}

TEST(LevelSelectRules, StarTotalAndPlayTarget) {
  // The second number is three stars for each level, 40 * 3 = 120.
  EXPECT_EQ(ls::starTotal(17, 40), "17 / 120");
  EXPECT_EQ(ls::playTarget(json{{"cutscene", "WORLD 1 - LEVEL 1"}}), "game.cutScene");
  EXPECT_EQ(ls::playTarget(json{{"level", "1/1"}}), "game.loadLevel");
  EXPECT_EQ(ls::playTarget(json{{"cutscene", nullptr}}), "game.loadLevel");
}

TEST(ResultAward, SparksOfTheRunAndTheAward) {
  struct Case {
    const char* what;
    json result;
    long long run;
    long long award;
  };
  // The award is the run's sparks plus 20 for each star: 37 + 2 * 20 = 77. A featured level not
  // yet cleared counts its sparks four times, 55 * 4 = 220. Other player levels give a flat 20,
  // whatever was collected, so three stars on a cleared one make 20 + 60 = 80.
  const std::vector<Case> cases = {
      {"built-in, 2 stars and 37 sparks", {{"bonus", 2}, {"sparks", 37}}, 37, 77},
      {"built-in, no stars", {{"bonus", 0}, {"sparks", 12}}, 12, 12},
      {"featured, not cleared, 1 star",
       {{"bonus", 1}, {"sparks", 55}, {"playerLevel", true},
        {"level", {{"featured", true}, {"cleared", false}}}},
       220, 240},
      {"featured, cleared before",
       {{"bonus", 3}, {"sparks", 55}, {"playerLevel", true},
        {"level", {{"featured", true}, {"cleared", true}}}},
       20, 80},
      {"published, not featured",
       {{"bonus", 0}, {"sparks", 9}, {"playerLevel", true}, {"level", json::object()}}, 20, 20},
  };
  for (const Case& c : cases) {
    const long long run = sv::runSparks(c.result);
    EXPECT_EQ(run, c.run) << c.what;
    EXPECT_EQ(sv::award(run, c.result.value("bonus", 0)), c.award) << c.what;
  }
}

TEST(ResultAward, NextLevelAlwaysToTheShopUntilLevelForty) {
  struct Case {
    int level;
    const char* label;
    const char* target;
  };
  // Level 39 still leads on and level 40 is the first that does not; anything above 40 is treated
  // like 40.
  for (const Case& c : {Case{1, "NEXT LEVEL", "game.cutScene"}, Case{39, "NEXT LEVEL", "game.cutScene"},
                        Case{40, "OK!", "game.titleScreen"}, Case{41, "OK!", "game.titleScreen"}}) {
    EXPECT_EQ(sv::nextLabel(c.level), c.label) << c.level;
    EXPECT_EQ(sv::nextTarget(c.level), c.target) << c.level;
  }
  EXPECT_EQ(sv::backTarget(false), "game.levelSelect");
  EXPECT_EQ(sv::backTarget(true), "game.playerLevelSelect2");
}

TEST(StrongDroneOffer, TwoWaysOut) {
  const auto take = game::needHelpScreen::answer(true);
  EXPECT_EQ(take.skin, 1);
  EXPECT_TRUE(take.curtain);
  EXPECT_FALSE(take.restartMusic);
  // Accepting waits behind the curtain before going on; declining goes on at once, without a
  // curtain, and restarts the music.
  EXPECT_EQ(take.delayMs, 2200);
  const auto decline = game::needHelpScreen::answer(false);
  EXPECT_EQ(decline.skin, 0);
  EXPECT_FALSE(decline.curtain);
  EXPECT_TRUE(decline.restartMusic);
  EXPECT_EQ(decline.delayMs, 0);
}

TEST(StrongDroneOffer, MarqueeWrapsAfterAPassOfAboutTwentyFiveSeconds) {
  float x = game::needHelpScreen::kMarqueeStart;
  int frames = 0;
  // A do loop, because x begins at the very value that ends it. The exact float comparison works
  // only if the wrap sets x to kMarqueeStart itself; a wrap that landed near it would keep the
  // loop running.
  do {
    x = game::needHelpScreen::marqueeStep(x);
    ++frames;
  } while (x != game::needHelpScreen::kMarqueeStart);
  EXPECT_EQ(frames, 1511);  // (1820 + 1200) / 2 + 1 frames: 25.2 s at 60 per second
}

TEST(TitleDrift, SwaysWithinItsRanges) {
  // The starting state gives both logo scales, the drone's height and its rotation in degrees.
  game::titleScreen::Drift d{1.1f, 1.1f, 240, 345};
  float minY = d.droneY, maxY = d.droneY, maxRot = d.droneRotation;
  float minXs = d.logoXScale, maxXs = d.logoXScale;
  // The step number is passed in along with the last state, so the extremes are gathered over 2000
  // steps. That is long enough for each value to reach both ends of its sway.
  for (long t = 0; t < 2000; ++t) {
    d = game::titleScreen::driftStep(d, t);
    minY = std::min(minY, d.droneY);
    maxY = std::max(maxY, d.droneY);
    maxRot = std::max(maxRot, d.droneRotation);
    minXs = std::min(minXs, d.logoXScale);
    maxXs = std::max(maxXs, d.logoXScale);
  }
  EXPECT_NEAR(minY, 240, 0.6);
  EXPECT_NEAR(maxY - 240, 25, 1);    // bobs up to 25 units below its start
  EXPECT_NEAR(maxRot, 351, 0.5);     // 345 up to about 351 degrees
  EXPECT_NEAR(minXs, 1.1, 0.002);
  EXPECT_NEAR(maxXs, 1.13, 0.005);
}

TEST(UiPieces, StatBarTargetsAndTileThemes) {
  namespace ui = game::hovixUI;
  // The scale times the image width gives the length of the bar: 40 units at half, 80 when full.
  EXPECT_FLOAT_EQ(ui::statFillScale(0.5f) * 2, 40);  // the fill image is 2 units wide
  EXPECT_FLOAT_EQ(ui::statCapX(0.5f), 7);
  EXPECT_FLOAT_EQ(ui::statFillScale(1) * 2, 80);
  // Theme 6 is drawn with picture 04, theme 2 with its own number; a cleared level takes the
  // variant with the _cleared ending.
  EXPECT_EQ(ui::playerLevelTheme(6, false), "assets/playerlevelselect/theme_04.png");
  EXPECT_EQ(ui::playerLevelTheme(2, true), "assets/playerlevelselect/theme_02_cleared.png");
}
