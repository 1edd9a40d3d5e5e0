// The remix run's rules as tables: the score, the continue's price and its free one, how the
// screens print numbers, the progress at a death, the score lines.
#include <gtest/gtest.h>

#include "buildSwitches.h"
#include "game/game.h"
#include "game/playRemix.h"
#include "game/remix/progressMeter.h"
#include "game/remix/remixContinue.h"
#include "game/remix/remixEnd.h"
#include "game/remix/remixStyle.h"

namespace remix = game::remix;

// The switches were already fixed by a static initialiser in remix_build.cpp, before main. The
// second fix must both return false and leave REMIX as it was.
TEST(RemixBuild, ThisProgramIsTheRemixVariantForGood) {
  EXPECT_TRUE(global::REMIX);
  global::BuildSwitches other;
  EXPECT_FALSE(global::fixBuildSwitches(other)) << "a second fix must be refused";
  EXPECT_TRUE(global::REMIX);
}

// The score is 1000 per spark plus 10000 per cleared level, which is level - 1, minus 100 per
// spark spent, and at least 0. The last row gives 2000 + 20000 - 21900 = 100, just above the
// clamp.
TEST(RemixRules, ScoreNeverBelowZero) {
  struct Case {
    long long sparks;
    int level;
    long long spent;
    long long score;
  } cases[] = {
      {0, 1, 0, 0},        // died at once
      {3, 5, 0, 43000},    // 3 x 1000 + 4 x 10000
      {0, 41, 0, 400000},  // a won run: 40 levels
      {2, 3, 300, 0},      // 2000 + 20000 - 30000 is clamped
      {2, 3, 220, 0},      // exactly 0
      {2, 3, 219, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(remix::remixEnd::score(c.sparks, c.level, c.spent), c.score)
        << c.sparks << " sparks, level " << c.level << ", spent " << c.spent;
}

// Each payment adds the current price to the sparks spent and then doubles the price. The steps
// share one Game, so their order matters: 0 + 100 = 100, then 100 + 200 = 300, then 300 + 400 =
// 700.
TEST(RemixRules, ContinuePriceDoublesAndSpendingGrows) {
  struct Step {
    long long minusAfter, costAfter;
  } steps[] = {{100, 200}, {300, 400}, {700, 800}};
  // A bare Game is enough: the rule touches two fields.
  game::Game g(nullptr, game::GameData{});
  g.REMIX_CONTINUE_COST = 100;
  g.REMIX_SPARKS_MINUS = 0;
  for (const Step& s : steps) {
    remix::remixContinue::payContinue(g);
    EXPECT_EQ(g.REMIX_SPARKS_MINUS, s.minusAfter);
    EXPECT_EQ(g.REMIX_CONTINUE_COST, s.costAfter);
  }
}

// The comparison is inclusive, and a negative balance is simply too small.
TEST(RemixRules, BalanceEqualToThePriceIsEnough) {
  struct Case {
    long long balance, cost;
    bool pays;
  } cases[] = {
      {100, 100, true}, {99, 100, false}, {101, 100, true}, {0, 100, false}, {-50, 100, false}};
  for (const Case& c : cases)
    EXPECT_EQ(remix::remixContinue::canPay(c.balance, c.cost), c.pays)
        << c.balance << " for " << c.cost;
}

TEST(RemixRules, OneFreeContinuePerRun) {
  EXPECT_TRUE(remix::remixContinue::freeOffered(0));
  EXPECT_FALSE(remix::remixContinue::freeOffered(1));
  EXPECT_FALSE(remix::remixContinue::freeOffered(2));
}

// Numbers print with up to 14 significant digits and no trailing zeros, so 5.0 gives "5" and
// rounding noise in a sum such as 7.5 + 0.1 does not show.
TEST(RemixRules, NumbersInTheirShortestForm) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{27.5, "27.5"},     {5, "5"},
               {0.26, "0.26"},     {100, "100"},
               {275000, "275000"}, {2.5 * 3 + 0.1, "7.6"},
               {0, "0"},           {1.0 / 3, "0.33333333333333"}};
  for (const Case& c : cases) EXPECT_EQ(remix::number(c.v), c.text) << c.v;
}

// Each of the 40 levels is worth 2.5 percent. The part flown adds its share of that, cut down to
// whole tenths: level 12 at 999 of 1000 gives 24.975, so 24 tenths, and 27.5 + 2.4 = 29.9.
TEST(RemixRules, ProgressAtADeath) {
  struct Case {
    int level;
    float x, goal;
    double progress;
  } cases[] = {
      {1, 0, 1000, 0},
      {1, 500, 1000, 1.2},  // floor(12.5) tenths
      {12, 999, 1000, 27.5 + 2.4},
      {2, -300, 1000, 2.5},  // left of the start: none of the level
      {40, 1000, 1000, 100},
      {3, 100, 0, 5},  // no goal: nothing of the level
  };
  // The tolerance is for sums of decimal fractions that binary doubles cannot hold exactly.
  for (const Case& c : cases)
    EXPECT_NEAR(game::playRemix::deathProgress(c.level, c.x, c.goal), c.progress, 1e-9)
        << "level " << c.level << " at " << c.x;
}

// With a progress given, the first line's points are the percent times 10000. Without one, both
// figures come from the level: level 11 has 10 cleared levels, so 25% and +100000.
TEST(RemixRules, ScoreLines) {
  struct Case {
    std::optional<double> progress;
    int level;
    long long sparks, spent;
    double time;
    bool win;
    const char* first;
    bool continues, total;
  } cases[] = {
      {27.5, 12, 3, 0, 0, false, "27.5% COMPLETED +275000", false, false},
      {5, 3, 0, 100, 0, false, "5% COMPLETED +50000", true, false},
      {std::nullopt, 11, 0, 0, 0, false, "25% COMPLETED +100000", false, false},
      {100, 41, 7, 300, 600000, true, "100% COMPLETED +1000000", true, true},
  };
  for (const Case& c : cases) {
    const auto lines =
        remix::remixEnd::scoreLines(c.progress, c.level, c.sparks, c.spent, c.time, c.win);
    EXPECT_EQ(lines[0].text, c.first);
    EXPECT_EQ(lines[1].text,
              std::to_string(c.sparks) + " SPARKS +" + std::to_string(c.sparks * 1000));
    // The continues line appears once sparks were spent, but its text is filled in either way, as
    // "CONTINUES -0" when nothing was. The total time line appears for the won run.
    EXPECT_EQ(lines[2].shown, c.continues);
    EXPECT_EQ(lines[2].text, "CONTINUES -" + std::to_string(c.spent * 100));
    EXPECT_EQ(lines[3].shown, c.total);
  }
  // The time is in milliseconds: 600000 is ten minutes.
  EXPECT_EQ(remix::remixEnd::scoreLines(100, 41, 0, 0, 600000, true)[3].text,
            "TOTAL TIME: 10:00.00");
}

// The bot moves linearly from x 12 at 0% to 148 at 100%, 1.36 units per percent, so 0.26% lies at
// 12 + 0.3536.
TEST(RemixRules, MeterBotRidesTheLine) {
  struct Case {
    double percent;
    float x;
  } cases[] = {{0, 12}, {100, 148}, {50, 80}, {0.26, 12.3536f}};
  for (const Case& c : cases)
    EXPECT_NEAR(remix::progressMeter::botX(c.percent), c.x, 1e-3) << c.percent;
}
