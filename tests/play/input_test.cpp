// Building a run and reading touches and keys.
#include "support/play_fixture.h"

#include <engine/dump.h>
#include <engine/services.h>

#include <algorithm>

using playtest::PlayTest;

namespace {

// One row of the steering rule: the four inputs, a tap's leftover value, and the result expected.
struct SteerCase {
  float pending;
  bool left, right, inverted, controllable;
  float value;
};

class SteerTable : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteerTable, Value) {
  const SteerCase& c = GetParam();
  EXPECT_FLOAT_EQ(game::playButtons::steeringValue(c.pending, c.left, c.right, c.inverted, c.controllable),
                  c.value);
}

// The rows fix an order of precedence. Without control the result is 0, even with both sides held.
// Both held gives the marker -99, which inversion leaves alone. One held side gives -1 or 1 and
// beats a pending tap, so 0.4 with right held is 1. Only then does the pending value count, and
// inversion flips its sign as it does for a held side: -0.4 becomes 0.4.
INSTANTIATE_TEST_SUITE_P(Rule, SteerTable,
                         ::testing::Values(SteerCase{0, true, true, false, true, -99},
                                           SteerCase{0, true, true, true, true, -99},  // never inverted
                                           SteerCase{0, true, false, false, true, -1},
                                           SteerCase{0, true, false, true, true, 1},
                                           SteerCase{0, false, true, true, true, -1},
                                           SteerCase{0.4f, false, false, false, true, 0.4f},
                                           SteerCase{-0.4f, false, false, true, true, 0.4f},
                                           SteerCase{0.4f, false, true, false, true, 1},
                                           SteerCase{0, true, true, false, false, 0}));

TEST_F(PlayTest, BuildsTheRunFromTheLevelFile) {
  auto* s = start(params("flight"));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->drone);
  EXPECT_NEAR(s->drone->getX(), 200, 1);
  EXPECT_EQ(s->built.sparks.size(), 7u);
  EXPECT_EQ(s->terrain.size(), 2u);
  // The goal is optional, so its presence is asserted before it is read.
  ASSERT_TRUE(s->goalX);
  EXPECT_FLOAT_EQ(*s->goalX, 900);
  EXPECT_EQ(s->levelParams["time"], 0);
  EXPECT_TRUE(s->levelParams["colorConfig"].is_object()) << "the seventh editor colours, kept";
  EXPECT_EQ(s->levelParams["colorConfig"], G().editorColors[6]);
  EXPECT_TRUE(G().hasOnBack()) << "the back key pauses";
  const auto& calls = engine::analytics().calls();
  ASSERT_FALSE(calls.empty());
  // The event must be the last call recorded, so anything logged after it while the run is built
  // would break this check.
  EXPECT_EQ(calls.back().name, "logEvent");
  EXPECT_EQ(calls.back().args["name"], "play") << "every run built logs it";
  // The camera sits the drone 174 units from the left edge.
  EXPECT_NEAR(s->worldGroup->x, -200 + 240 - 66, 2);
}

// A finger is known by its id and belongs to the zone it first touched; where it moves or lifts
// later does not change that. Posted touches take effect on the following tick, so a tick comes
// before the checks.
TEST_F(PlayTest, ZonesSteerTheMiddleStripDoesNotAndAFingerKeepsItsSide) {
  auto* s = start(params("flight"));
  engine::postTouch(engine::TouchPhase::Began, 1, 240, 160);  // the middle strip
  engine::tick();
  EXPECT_FALSE(s->run.leftHeld || s->run.rightHeld);
  // A start of 0 means the clock has not begun; a touch in the middle strip must not set it off.
  EXPECT_EQ(s->run.clockStart, 0) << "no clock";
  EXPECT_FLOAT_EQ(s->run.lastSteering, 0);
  engine::postTouch(engine::TouchPhase::Ended, 1, 240, 160);

  engine::postTouch(engine::TouchPhase::Began, 2, 420, 160);  // right zone
  engine::tick();
  EXPECT_TRUE(s->run.rightHeld);
  EXPECT_GT(s->run.clockStart, 0);
  EXPECT_FLOAT_EQ(s->rightHint->alpha, 1);
  engine::postTouch(engine::TouchPhase::Moved, 2, 60, 160);  // slides onto the left zone
  engine::tick();
  EXPECT_FLOAT_EQ(s->run.lastSteering, 1) << "keeps steering right";
  // A second finger lands on the left while finger 2, now also at x = 60, still counts as right,
  // so both sides are held.
  engine::postTouch(engine::TouchPhase::Began, 3, 60, 200);
  engine::tick();
  EXPECT_FLOAT_EQ(s->run.lastSteering, -99) << "both held";
  // Changed in the middle of a run: the setting is read as steering is worked out, not once at the
  // start.
  G().invertedControls = true;
  engine::tick();
  EXPECT_FLOAT_EQ(s->run.lastSteering, -99) << "both held, also inverted";
  // Lifting finger 2 frees the right side although it is over the left zone. Finger 3 keeps the
  // left held, which is -1, and inversion makes that 1.
  engine::postTouch(engine::TouchPhase::Ended, 2, 60, 160);  // lifted over the other zone
  engine::tick();
  EXPECT_FALSE(s->run.rightHeld);
  EXPECT_FLOAT_EQ(s->run.lastSteering, 1) << "left held with inverted controls";
  EXPECT_FLOAT_EQ(s->rightHint->alpha, 0.4f);
}

TEST_F(PlayTest, OnAMicroRoplingLevelATapSteersALittleForOneFrame) {
  auto* s = start(params("tap"));
  ASSERT_TRUE(s->built.microRopling);
  // Press and release are posted before the same tick, so no side is held when steering is worked
  // out and only the pending 0.4 remains. It is used up by that frame, and the next one reads 0.
  engine::postTouch(engine::TouchPhase::Began, 1, 400, 160);
  engine::postTouch(engine::TouchPhase::Ended, 1, 400, 160);
  engine::tick();
  EXPECT_FLOAT_EQ(s->run.lastSteering, 0.4f);
  engine::tick();
  EXPECT_FLOAT_EQ(s->run.lastSteering, 0);
  engine::postTouch(engine::TouchPhase::Began, 2, 60, 160);
  engine::postTouch(engine::TouchPhase::Ended, 2, 60, 160);
  engine::tick();
  EXPECT_FLOAT_EQ(s->run.lastSteering, -0.4f);
  engine::postTouch(engine::TouchPhase::Began, 3, 60, 160);
  // Not released this time, so the held side outranks the small tap value and stays at -1.
  ticks(3);
  EXPECT_FLOAT_EQ(s->run.lastSteering, -1) << "held steers fully";
}

TEST_F(PlayTest, TwoQuickLeftPressesDash) {
  // Frames are 16.7 ms apart: presses 2 frames apart are 33 ms apart (a dash), 3 frames
  // apart exactly 50 ms (not below 50: none), 4 frames 67 ms (none).
  struct Case {
    int gap;
    int dashes;
  };
  // A new run is started for each gap, so a press left over from the previous case cannot pair
  // with this one's.
  for (const Case& c : {Case{2, 1}, Case{3, 0}, Case{4, 0}}) {
    auto* s = start(params("flight"));
    sounds.clear();
    ticks(60);
    // With a gap of 2 the script presses at frames 1 and 3 and releases at 2 and 4. The gap runs
    // from press to press, not from release to press.
    auto sc = script("1 key down left\n2 key up left\n" + std::to_string(1 + c.gap) +
                     " key down left\n" + std::to_string(2 + c.gap) + " key up left\n");
    play(sc, 10);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "dash"), c.dashes) << "gap " << c.gap;
    EXPECT_GT(s->run.clockStart, 0) << "keys start the clock";
    // Taken down and ticked once, so that the next start does not meet a scene that is still
    // showing.
    s->tearDown();
    engine::tick();
  }
}

TEST_F(PlayTest, KeysNeverConsumeAndTheDebugKeyCyclesTheDrawing) {
  auto* s = start(params("flight"));
  engine::KeyEvent e;
  e.name = "d";
  e.nativeKeyCode = 68;
  // The handler returns false even for a key it acts on, so the event stays available to others.
  EXPECT_FALSE(s->key(e));
  EXPECT_EQ(engine::physics::world().drawMode(), engine::physics::DrawMode::Hybrid);
  e.nativeKeyCode = 2;
  // Two more presses finish the cycle begun above: Hybrid to Debug, then Debug to Off.
  s->key(e);
  s->key(e);
  EXPECT_EQ(engine::physics::world().drawMode(), engine::physics::DrawMode::Off);
}

TEST_F(PlayTest, DumpCarriesTheDroneAndTheRun) {
  auto* s = start(params("flight"));
  ticks(5);
  const auto d = engine::dumpState();
  ASSERT_TRUE(d.contains("run"));
  const auto& r = d["run"];
  EXPECT_EQ(r["won"], false);
  EXPECT_EQ(r["dead"], false);
  EXPECT_EQ(r["paused"], false);
  // Five frames have passed but no touch or key has started the clock, so the time is still 0.
  EXPECT_EQ(r["time"], 0);
  EXPECT_NEAR(r["drone"]["x"].template get<float>(), s->drone->getX(), 1e-3);
  for (const char* k : {"y", "rotation", "health", "sparksTaken", "bonus", "controllable"})
    EXPECT_TRUE(r["drone"].contains(k)) << k;
  s->tearDown();
  // The run's section leaves the dump with the teardown itself, without waiting for a tick.
  EXPECT_FALSE(engine::dumpState().contains("run"));
}

}  // namespace

namespace {

TEST_F(PlayTest, ASpeechBubbleFollowsTheDroneOnlyWhenItsChanceComesUp) {
  auto* s = start(params("flight"));
  runFor(21000);
  EXPECT_FALSE(s->bubble) << "the chance is 0 in this build";
  s->tearDown();
  ticks(1);
  // A chance of 1 with equal shortest and longest waits takes the randomness out: the bubble is
  // due at 500 ms, so it is absent at 450 and there at 550. The values are set before the new run
  // starts.
  G().REMIX_RANDOM_SPEECHBUBBLE_CHANCE = 1;
  G().REMIX_RANDOM_SPEECHBUBBLE_MIN_TIME = G().REMIX_RANDOM_SPEECHBUBBLE_MAX_TIME = 500;
  s = start(params("flight"));
  runFor(450);
  EXPECT_FALSE(s->bubble);
  runFor(100);
  ASSERT_TRUE(s->bubble);
  // One more frame lets the bubble take its place beside the drone before the distance is
  // measured.
  ticks(1);
  EXPECT_NEAR(s->bubble->x, s->drone->getX() + 4, 3);
  runFor(10100);
  EXPECT_FALSE(s->bubble) << "gone after 10 s";
}

}  // namespace

namespace {

TEST_F(PlayTest, EnteringThePlaySceneWhileItShowsStartsAFreshRunWithTheNewTable) {
  auto* s = start(params("flight"));
  ticks(30);
  auto* again = start(params("busy"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->levelParams["level"], "test/busy");
  // The replaced run had already counted 30 frames, so a small number proves that this is a new
  // one. The old pointer is not used after the second start.
  EXPECT_LT(again->run.frame, 5);
  (void)s;
}

}  // namespace

#include "game/loadLevel.h"

namespace {

// The old run must be gone before the new one is entered, and its late cleanup must not remove its
// successor.
TEST_F(PlayTest, TheLoadingSceneReplacesARunningPlaySceneWithAFreshOne) {
  game::loadLevel::registerScene();
  auto* old = start(params("flight"));
  ASSERT_NE(old, nullptr);
  ticks(10);
  engine::SceneChange c;
  c.params.data = params("busy");
  engine::gotoScene(game::loadLevel::kSceneName, c);
  runFor(600);
  ASSERT_EQ(showing(), "game.playButtons");
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(scene()->levelParams["level"], "test/busy");
  // Waits another second, long enough for a delayed removal belonging to the old run to show
  // itself.
  runFor(1000);
  EXPECT_EQ(showing(), "game.playButtons") << "the fresh run stays";
  // And a run removed from outside while it shows does not take the next one with it.
  engine::removeScene(game::playButtons::kSceneName);
  engine::SceneChange again;
  again.params.data = params("flight");
  // Entered without a tick after the removal, so the old run's end and the new one's start meet in
  // the same frame.
  engine::gotoScene(game::playButtons::kSceneName, again);
  ticks(3);
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(scene()->levelParams["level"], "test/flight");
  // A few more frames catch a removal that only takes effect after the new scene has appeared.
  ticks(3);
  EXPECT_EQ(showing(), "game.playButtons");
}

}  // namespace
