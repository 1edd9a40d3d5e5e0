// The small play helpers: monster, autopilot, path recorder, Douglas-Peucker, the line
// drawer and the speech bubble.
#include "game/autopilot.h"
#include "game/linedrawer.h"
#include "game/monster.h"
#include "game/positionRecorder.h"
#include "game/speechBubble.h"
#include "support/drone_fixture.h"

#include <cmath>

using game::positionRecorder::Point;

namespace {

// Covers both ways the monster moves: its own step per frame, and the pull that keeps it from
// falling too far behind the given x.
TEST(Monster, AdvancesBobsAndKeepsUp) {
  auto m = game::monster::newMonster("assets/levels/1", 1.5f);
  EXPECT_EQ(m->image->fill.image, "assets/levels/1/monster.png");
  EXPECT_FLOAT_EQ(m->x, -900);
  m->x = 1000;
  m->update(2000);
  EXPECT_NEAR(m->x, 1001.7, 1e-4) << "x / 10000 + speed per frame";
  // The bob follows the x already advanced in this update, and swings 30 either side of 150, so
  // between 120 and 180.
  EXPECT_NEAR(m->y, std::sin(m->x / 100) * 30 + 150, 1e-4);
  m->update(1001.7f + 1500 + 1.7f);
  // The target is at 1001.7 + 1501.7 = 2503.4, which leaves the monster more than 1200 behind, so
  // it is set to 2503.4 - 1200 = 1303.4.
  EXPECT_NEAR(m->x, 1001.7f + 1500 + 1.7f - 1200, 1e-3) << "pulled to 1200 behind";
}

class HelperTest : public dronetest::DroneTest {};

TEST_F(HelperTest, ThrustsRightUnlessAWallIsNearOrTheDroneIsHigh) {
  auto pilot = game::autopilot::newAutopilot();
  make(200, 150);
  EXPECT_EQ(pilot->update(*drone), 1) << "open space at y 150";
  drone->body()->setPosition(200, 80);
  // y grows downwards, so 80 is higher up than 150.
  EXPECT_EQ(pilot->update(*drone), 0) << "open space at y 80";
  // Back at the height that gave thrust before, so that the wall alone can explain the 0.
  drone->body()->setPosition(200, 150);
  ground(260, 150, 20, 200);  // a wall 50 ahead
  EXPECT_EQ(pilot->update(*drone), 0);
}

TEST_F(HelperTest, RecorderSamplesAtItsRateAndStopsAt1000) {
  auto r = game::positionRecorder::newRecorder(10);
  // 60 ticks make one second. The sampling interval need not line up with the frames, so 9 points
  // are as valid as 10.
  for (int i = 0; i < 60; ++i) {
    r.update(1.7f * i, -2.2f);
    engine::tick();
  }
  // One second: one point per 100 ms at most.
  EXPECT_LE(r.path.size(), 10u);
  EXPECT_GE(r.path.size(), 9u);
  // -2.2 becomes -3: rounding goes down, not towards zero.
  EXPECT_EQ(r.path.front(), (Point{0, -3}));  // rounded down
  // The frame limit keeps the test from hanging if the path never fills up; 1000 points at 10 per
  // second need about 6000 ticks.
  for (int i = 0; i < 20000 && r.path.size() < 1000; ++i) {
    r.update(0, 0);
    engine::tick();
  }
  // After a full second a new sample would be due, so the cap alone can keep the size at 1000.
  runFor(1000);
  r.update(5, 5);
  EXPECT_EQ(r.path.size(), 1000u);
}

struct DpCase {
  const char* what;
  std::vector<Point> in;
  double tolerance;
  std::vector<Point> out;
};

class DpTable : public ::testing::TestWithParam<DpCase> {};

TEST_P(DpTable, Reduces) {
  const DpCase& c = GetParam();
  EXPECT_EQ(game::positionRecorder::dpReduction(c.in, c.tolerance), c.out) << c.what;
}

// A point stays when it lies further from the chord than the tolerance. The peak is 20 from the
// line between its neighbours, more than 8, and is kept; the middle point of "straight" is 0 away
// and goes.
INSTANTIATE_TEST_SUITE_P(
    Table, DpTable,
    ::testing::Values(
        DpCase{"straight", {{0, 0}, {5, 0}, {10, 0}}, 8, {{0, 0}, {10, 0}}},
        DpCase{"a peak", {{0, 0}, {5, 20}, {10, 0}}, 8, {{0, 0}, {5, 20}, {10, 0}}},
        DpCase{"two points unchanged", {{0, 0}, {9, 9}}, 8, {{0, 0}, {9, 9}}},
        DpCase{"empty", {}, 8, {}},
        // Back to the start: thinned up to the last point that differs from it.
        DpCase{"a loop", {{0, 0}, {50, 0}, {50, 50}, {0, 0}}, 8, {{0, 0}, {50, 0}, {0, 0}}},
        // Every point the same: no chord to measure from, no division by zero.
        DpCase{"all equal", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 8, {{3, 3}, {3, 3}}},
        DpCase{"repeated points", {{0, 0}, {0, 0}, {20, 30}, {20, 30}, {40, 0}}, 1,
               {{0, 0}, {20, 30}, {40, 0}}}));

TEST(DouglasPeucker, OutOfRangeIndicesAndZeroLengthLinesAreSafe) {
  using namespace game::positionRecorder;
  const std::vector<Point> pts{{0, 0}, {5, 20}, {10, 0}};
  std::vector<int> kept;
  // In turn: a first index below 0, a last index equal to the size, indices in reverse order, and
  // an empty path. Each must leave `kept` untouched.
  douglaspeucker(pts, -1, 2, 1, kept);
  douglaspeucker(pts, 0, 3, 1, kept);
  douglaspeucker(pts, 2, 0, 1, kept);
  douglaspeucker({}, 0, 0, 1, kept);
  EXPECT_TRUE(kept.empty());
  // A line of zero length gives 0, even though the point is about 3.6 away from it.
  EXPECT_EQ(dPointLine({3, 4}, {1, 1}, {1, 1}), 0);
  EXPECT_NEAR(dPointLine({5, 20}, {0, 0}, {10, 0}), 20, 1e-9);
}

TEST(LineDrawer, SmoothPassesThroughThePoints) {
  using game::linedrawer::smooth;
  const std::vector<Point> three{{0, 0}, {10, 20}, {30, 5}};
  const auto s = smooth(three, 8);
  // Two segments of 8 steps plus the end point make 17, which puts the middle input point at index
  // 8.
  ASSERT_EQ(s.size(), 17u);
  EXPECT_EQ(s.front(), three[0]);
  EXPECT_EQ(s[8], three[1]);
  EXPECT_EQ(s.back(), three[2]);
  // Two points come back as they are, with no steps added between them.
  EXPECT_EQ(smooth({{1, 1}, {2, 2}}, 8).size(), 2u);
  EXPECT_EQ(smooth(three, 0).size(), 3u) << "steps below 1 count as 1";
}

TEST(LineDrawer, DrawLineStartsAtTheStartAndStopsAt4000) {
  using game::linedrawer::drawLine;
  EXPECT_EQ(drawLine({}, 0, 0), nullptr);
  std::vector<Point> long_;
  for (int i = 0; i < 700; ++i) long_.push_back({static_cast<float>(i * 3), static_cast<float>(i % 7)});
  auto line = drawLine(long_, -5, 9);
  ASSERT_TRUE(line);
  // The given start comes first, followed by at most 4000 points of the smoothed path, so index 1
  // is the path's own first point.
  ASSERT_EQ(line->points.size(), 4001u);
  EXPECT_FLOAT_EQ(line->points[0].x, -5);
  EXPECT_FLOAT_EQ(line->points[0].y, 9);
  EXPECT_FLOAT_EQ(line->points[1].x, 0);
}

TEST(SpeechBubble, WrapWidthFollowsTheTextLength) {
  auto a = game::speechBubble::newSpeechBubble(std::string(19, 'a'));
  auto b = game::speechBubble::newSpeechBubble(std::string(20, 'a'));
  // The width changes between 19 and 20 characters, so both sides of the limit are checked.
  EXPECT_FLOAT_EQ(a->text->wrapWidth, 70);
  EXPECT_FLOAT_EQ(b->text->wrapWidth, 90);
  // Box around the text, pointer under its lower edge.
  EXPECT_FLOAT_EQ(a->box->width, a->text->measuredWidth + 22);
  // Half the height is the box's lower edge, measured from its centre; the pointer sits 6 below
  // that.
  EXPECT_FLOAT_EQ(a->pointer->y, a->box->height / 2 + 6);
  EXPECT_EQ(a->numChildren(), 3);
  EXPECT_EQ(a->children()[1], a->text);
}

}  // namespace
