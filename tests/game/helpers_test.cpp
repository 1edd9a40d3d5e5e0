// The global helpers of the entry module: the edge cases other modules lean on.
#include "main/helpers.h"

#include <gtest/gtest.h>

#include <ctime>

using global::json;

TEST(FormatTime, CutsHundredthsAndPadsMinutes) {
  struct Case {
    double ms;
    const char* shown;
  };
  // For 61019 ms, 61 whole seconds give 1 minute and 1 second, and the remaining 19 ms are cut to
  // 01 hundredths. Minutes below ten get a leading space, which keeps the width equal up to 99
  // minutes.
  const Case cases[] = {
      {0, " 0:00.00"},
      {59999, " 0:59.99"},  // one ms short of a minute: hundredths cut, not rounded
      {60000, " 1:00.00"},
      {61005, " 1:01.00"},
      {61019, " 1:01.01"},
      {599999, " 9:59.99"},
      {600000, "10:00.00"},
      {7200000, "120:00.00"},  // minutes are not capped
      {1234.9, " 0:01.23"},
  };
  for (const Case& c : cases) EXPECT_EQ(global::formatTime(c.ms), c.shown) << c.ms;
}

TEST(Rgb, ReadsSevenCharacterHexInEitherCase) {
  auto c = global::rgb("#ff8000");
  EXPECT_FLOAT_EQ(c.r, 1);
  // Each pair of hex digits is divided by 255, so 0x80 gives 128/255, slightly more than one half.
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255);
  EXPECT_FLOAT_EQ(c.b, 0);
  auto w = global::rgb("#FFFFFF");
  EXPECT_FLOAT_EQ(w.r, 1);
  EXPECT_FLOAT_EQ(w.g, 1);
  EXPECT_FLOAT_EQ(w.b, 1);
  auto a = global::rgba("#28d0c6");
  EXPECT_FLOAT_EQ(a[0], 0x28 / 255.0f);
  EXPECT_FLOAT_EQ(a[1], 0xd0 / 255.0f);
  EXPECT_FLOAT_EQ(a[2], 0xc6 / 255.0f);
  // The hex form carries no alpha, so rgba fills in 1.
  EXPECT_FLOAT_EQ(a[3], 1);
}

TEST(Rgb, RefusesAnythingButSevenCharactersWithTheHexMessage) {
  // The last entry has the right length but digits that are not hex, so the length check alone is
  // not enough.
  for (const char* bad : {"ffffff", "#fff", "", "#ffffff0", "#gg0000"}) {
    // Both functions must refuse the same input with the same text.
    for (int which = 0; which < 2; ++which) {
      try {
        if (which == 0)
          global::rgb(bad);
        else
          global::rgba(bad);
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test as well.
        ADD_FAILURE() << "accepted " << bad;
      } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The hex value must be passed in the form of #XXXXXX") << bad;
      }
    }
  }
}

TEST(MergeTables, MergesRecordsDeeplyAndListsByPosition) {
  json a = {{"x", 1}, {"inner", {{"keep", 1}, {"over", 1}}}, {"events", {{{"id", 3}, {"x", 10}}, {{"id", 4}}}}};
  json b = {{"y", 2}, {"inner", {{"over", 2}}}, {"events", {{{"x", 99}}}}};
  // The merge changes its first argument in place and returns a reference to it, not a copy.
  json& r = global::mergeTables(a, b);
  EXPECT_EQ(&r, &a);
  EXPECT_EQ(a["x"], 1);
  EXPECT_EQ(a["y"], 2);
  EXPECT_EQ(a["inner"], json({{"keep", 1}, {"over", 2}}));
  // placement 1 of b overwrites the fields of placement 1 of a, placement 2 stays
  EXPECT_EQ(a["events"][0], json({{"id", 3}, {"x", 99}}));
  EXPECT_EQ(a["events"][1], json({{"id", 4}}));
}

TEST(MergeTables, ValueReplacesRecordAndNonRecordsLeaveAUnchanged) {
  json a = {{"k", {{"deep", 1}}}};
  global::mergeTables(a, json{{"k", 5}});
  EXPECT_EQ(a["k"], 5);
  json keep = {{"a", 1}};
  global::mergeTables(keep, json(7));
  EXPECT_EQ(keep, json({{"a", 1}}));
  // A target that is not a record is left alone too; it does not turn into one.
  json scalar = 3;
  global::mergeTables(scalar, json{{"a", 1}});
  EXPECT_EQ(scalar, 3);
}

TEST(Split, CutsAtEveryOccurrenceAndKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(global::split("hvx://abc", "://"), (V{"hvx", "abc"}));
  EXPECT_EQ(global::split("no separator", "://"), (V{"no separator"}));
  EXPECT_EQ(global::split("a://b://c", "://"), (V{"a", "b", "c"}));
  // One separator always gives two pieces, even if both are empty, and empty input still gives one
  // piece.
  EXPECT_EQ(global::split("://", "://"), (V{"", ""}));
  EXPECT_EQ(global::split("", "://"), (V{""}));
  // When a list is passed, the pieces are appended and its earlier entries stay.
  V list{"first"};
  global::split("x.y", ".", list);  // matched literally
  EXPECT_EQ(list, (V{"first", "x", "y"}));
  // An empty separator matches everywhere and could never move forward, so it is refused.
  EXPECT_THROW(global::split("abc", ""), std::invalid_argument);
}

TEST(IndexOf, FindsFirstPositionOrMinusOneAndNamesTheWrongType) {
  // Positions count from 1, so a result must be lowered by one before it is used as a C++ index.
  EXPECT_EQ(global::indexOf(json{"a", "b", "a"}, "a"), 1);
  EXPECT_EQ(global::indexOf(json{"a", "b"}, "b"), 2);
  EXPECT_EQ(global::indexOf(json{"a", "b"}, "z"), -1);
  EXPECT_EQ(global::indexOf(json::array(), 1), -1);
  EXPECT_EQ(global::indexOf(std::vector<int>{4, 5, 6}, 6), 3);
  struct Bad {
    json arg;
    const char* type;
  };
  // Each value that is not a list is named in the message by the type word given here, null as
  // "nil".
  for (const Bad& b : {Bad{json(), "nil"}, Bad{json(3), "number"}, Bad{json("x"), "string"},
                       Bad{json(true), "boolean"}}) {
    try {
      global::indexOf(b.arg, 1);
      ADD_FAILURE() << "accepted " << b.type;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("table.indexOf expects table for first argument, ") + b.type + " given");
    }
  }
}

TEST(ReverseCopy, ReversesAndLeavesTheOriginal) {
  std::vector<int> v{1, 2, 3};
  EXPECT_EQ(global::reverseCopy(v), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(global::reverseCopy(std::vector<int>{}).empty());
  // JSON lists are accepted as well as vectors.
  EXPECT_EQ(global::reverseCopy(json{1, "a"}), (json{"a", 1}));
}

TEST(Clamp, HighWinsWhenBoundsCross) {
  EXPECT_EQ(global::clamp(5, 0, 10), 5);
  EXPECT_EQ(global::clamp(-1, 0, 10), 0);
  EXPECT_EQ(global::clamp(11, 0, 10), 10);
  // The upper bound is applied last: max(5, 10) = 10, then min(10, 0) = 0. The other order would
  // give 10.
  EXPECT_EQ(global::clamp(5, 10, 0), 0);
  EXPECT_EQ(global::clamp(-5, 10, 0), 0);
}

TEST(RoundToDecimals, RoundsHalfUpIncludingNegatives) {
  EXPECT_DOUBLE_EQ(global::roundToDecimals(2.5), 3);
  // Halves go towards positive infinity: floor(-2.5 + 0.5) = -2, whereas std::round would give -3.
  EXPECT_DOUBLE_EQ(global::roundToDecimals(-2.5), -2);
  EXPECT_DOUBLE_EQ(global::roundToDecimals(1.2345, 2), 1.23);
  EXPECT_DOUBLE_EQ(global::roundToDecimals(1.235, 1), 1.2);
  // Negative decimals round to the left of the point: 1250 / 100 = 12.5, which becomes 13 and then
  // 1300.
  EXPECT_DOUBLE_EQ(global::roundToDecimals(1250, -2), 1300);
}

TEST(MakeTimeStamp, GivesLocalMidnightOfTheFirstDate) {
  // The expected value comes from mktime in local time, so the test holds in whatever zone it
  // runs. tm_year counts from 1900, tm_mon from 0 (2 is March), and tm_isdst = -1 lets the library
  // work out daylight saving.
  std::tm tm{};
  tm.tm_year = 2017 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 9;
  tm.tm_isdst = -1;
  long long midnight = std::mktime(&tm);
  // The time of day and the Z are ignored: 14:22 still gives midnight of that date, in the local
  // zone.
  EXPECT_EQ(global::makeTimeStamp("2017-03-09T14:22:01.123Z"), midnight);
  EXPECT_EQ(global::makeTimeStamp("created 2017-3-9 late"), midnight);
  EXPECT_EQ(global::makeTimeStamp("2017-03-10T00:00:00Z").value() - midnight, 86400);
  EXPECT_FALSE(global::makeTimeStamp("no date here").has_value());
  EXPECT_FALSE(global::makeTimeStamp("2017-03").has_value());
  // A year too large for an int gives no value rather than a wrapped date.
  EXPECT_FALSE(global::makeTimeStamp("99999999999999-1-1").has_value());
}

TEST(Palette, NamesResolveAndTransparentIsWhite) {
  EXPECT_EQ(global::color.byName("mainBack"), "#ffff00");
  EXPECT_EQ(global::color.byName("delete"), "#ca2711");
  EXPECT_EQ(global::color.byName("transparent"), "#ffffff");
  // byName returns an optional, so a name without a colour is empty and has to be tested before
  // use.
  EXPECT_FALSE(global::color.byName("levelpack1").has_value());
  EXPECT_EQ(global::color.levelpack2.back, "#efd526");
  EXPECT_EQ(global::font.main, "Hand Drawn Shapes");
  EXPECT_FALSE(global::font.cornerRadius.has_value());
  EXPECT_EQ(global::RENDER_PROFILE.thrusterParticles, 0);
  EXPECT_FALSE(global::RENDER_PROFILE.sparkGlow);
  EXPECT_EQ(global::RENDER_PROFILE.trailLength, 20);
}
