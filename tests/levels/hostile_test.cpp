// Level files made to hurt: each is refused with a reason, or built and played a while, and
// none may stop the program (the physics solver aborts on what it cannot take).
#include <engine/physics.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/bodyseparator.h"
#include "game/levelCreator.h"

using namespace game;
using engine::physics::world;

namespace {

// Puts the body after one valid level element, so a case built with it can be refused only for
// what the body holds. The last two cases write their whole text themselves.
std::string level(const std::string& body) {
  return "<svg><level goal=\"900\" width=\"1000\"/>" + body + "</svg>";
}

// Calls one with 0 to n - 1 and joins the results; an n of 0 gives an empty string.
std::string repeat(int n, const std::function<std::string(int)>& one) {
  std::string s;
  for (int i = 0; i < n; ++i) s += one(i);
  return s;
}

// Starts at y 0, above the terrain that the cases begin at y 200, and has a mass, so the steps
// have something in motion near the odd shapes.
const std::string kFallingBox =
    "<rect x=\"100\" y=\"0\" width=\"20\" height=\"20\" mass=\"5\" "
    "style=\"fill:#ff0000;opacity:1\"/>";

TEST(HostileLevelFiles, AreRefusedOrBuiltWithoutAnAbort) {
  struct Case {
    const char* what;
    std::string text;
    // Only a part of the reason, looked up with find, so the wording around it may change.
    const char* refusal;  // empty: built
    // Counts drawn outlines only: a case may build its box and still expect 0 because its path was
    // left out.
    size_t terrain;       // display polygons built
  };
  const Case cases[] = {
      {"a sound level", level(kFallingBox + "<path d=\"M 0 200 L 400 200 L 400 300 L 0 300 Z\"/>"),
       "", 1},
      {"a terrain point at 1e38 next to a falling box",
       level(kFallingBox + "<path d=\"M 0 200 L 1e38 200 L 400 300 L 0 300 Z\"/>"), "", 0},
      {"the thin triangle far out",
       level(kFallingBox + "<path d=\"M 999990 0 L 1000000 0.5 L 999995 0.3 Z\"/>"), "", 0},
      {"a box a billion units out",
       level("<rect x=\"1e9\" y=\"0\" width=\"20\" height=\"20\" mass=\"5\" style=\"opacity:1\"/>"),
       "", 0},
      {"a file of 2 MB",
       level("<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" text=\"" + std::string(2u << 20, 'a') +
             "\"/>"),
       "bytes", 0},
      {"51 events",
       level(repeat(51,
                    [](int i) {
                      return "<rect x=\"" + std::to_string(i) +
                             "\" y=\"0\" width=\"10\" height=\"10\" event=\"3\"/>";
                    })),
       "51 events", 0},
      {"10,000 boxes",
       level(repeat(10000,
                    [](int i) {
                      return "<rect x=\"" + std::to_string(i) +
                             "\" y=\"0\" width=\"1\" height=\"1\" isSpark=\"1\"/>";
                    })),
       "10000 rects", 0},
      {"a 200,000-point outline",
       level("<path d=\"M 0 0 " +
             repeat(200000,
                    [](int i) {
                      // The remainders keep the coordinates small, so size is all that is wrong.
                      // At up to ten characters a point this comes to just under 2 MB, and the
                      // refusal names bytes, not points.
                      return "L " + std::to_string(i % 997) + " " + std::to_string(i % 991) + " ";
                    }) +
             "Z\"/>"),
       "bytes", 0},
      {"a 5,000-point outline",
       level("<path d=\"M 0 0 " +
             repeat(5000,
                    [](int i) {
                      // Far fewer bytes than the case above, so here the number of points decides.
                      // The M point counts too: 1 + 5,000 = 5001.
                      return "L " + std::to_string(i % 97) + " " + std::to_string(i % 91) + " ";
                    }) +
             "Z\"/>"),
       "5001 points", 0},
      {"501 paths",
       level(repeat(
           501, [](int i) { return "<path d=\"M 0 " + std::to_string(i) + " L 5 5 L 0 9 Z\"/>"; })),
       "paths", 0},
      {"no level element", "<svg><rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></svg>",
       "no <level>", 0},
      {"not XML", "<svg><level", "not readable XML", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pugi::xml_document doc;
    std::string why;
    // On success doc holds the parsed file; on failure why holds the reason.
    const bool read = levelCreator::readLevelFile(c.text, doc, why);
    if (std::string(c.refusal).empty()) {
      ASSERT_TRUE(read) << why;
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
      // A refused file is never handed to the builder; the loop goes on with the next case.
      continue;
    }
    // The world is shared by all cases, so bodies left by one would take part in the next.
    world().clear();
    world().setGravity(0, 7);
    world().start();
    engine::GroupRef group = engine::newGroup();
    const nlohmann::json cc = {{"tile", "tile1.png"}, {"c1", "#808080"}, {"c2", "#ff8000"}};
    const BuiltLevel built = levelCreator::create(*group, doc.child("svg"), false, &cc);
    EXPECT_EQ(built.displayPolys.size(), c.terrain);
    // 120 steps of a sixtieth are two seconds of play. An abort in the solver would end the whole
    // program, so getting past this loop is itself the check.
    for (int i = 0; i < 120; ++i) world().step(1.0 / 60);
    world().clear();
  }
}

// The checks the builder, the linter and the player-level check share.
TEST(HostileLevelFiles, TheSplitRefusesWhatTheSolverCannotTake) {
  struct Case {
    const char* what;
    std::vector<Point> outline;
    int failure;
  };
  const Case cases[] = {
      {"a square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, kSplitOk},
      {"a point at 1e38", {{0, 0}, {1e38f, 0}, {100, 100}}, kSplitOutOfRange},
      {"a point just past the bound", {{0, 0}, {100001, 0}, {100, 100}}, kSplitOutOfRange},
      {"the thin triangle far out",
       {{999990, 0}, {1000000, 0.5f}, {999995, 0.3f}},
       kSplitOutOfRange},
      {"1,001 points",
       [] {
         std::vector<Point> v;
         // The last angle is 1000 * 0.00627 = 6.27, just short of a full turn of about 6.283, so
         // the outline doesn't overlap itself. Its coordinates stay within 100, which leaves the
         // number of points as the one thing to refuse.
         for (int i = 0; i < 1001; ++i)
           v.push_back({100 * std::cos(i * 0.00627f), 100 * std::sin(i * 0.00627f)});
         return v;
       }(),
       kSplitOutOfRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(solverSplit(c.outline).failure, c.failure) << c.what;
    // Holds for kSplitOk as well: each code used here must have a text other than the fallback.
    EXPECT_STRNE(splitFailureText(c.failure), "unknown failure") << c.what;
  }
}

}  // namespace
