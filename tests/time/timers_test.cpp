/*
 * Drives the runtime's fixed-step clock by hand and checks what happens in which frame: timers,
 * frame listeners, physics steps, scene changes and sprite playback, along with the seeded random
 * generator. A tick is 1/60 s, about 16.67 ms, so the expected frame numbers follow from the
 * delays. Callbacks are tied to an Owner's life and end when it is released. The random tests use
 * plain TEST because they need no clock.
 */
#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/scene.h>
#include <engine/tween.h>
#include <engine/time.h>
#include <support/runtime_fixture.h>

#include <string>
#include <vector>

using namespace engine;
using testsupport::RuntimeTest;

class Timers : public RuntimeTest {};

TEST_F(Timers, ClockAdvancesExactlyOneSixtiethOfASecondPerTick) {
  EXPECT_EQ(frameNumber(), 0);
  EXPECT_DOUBLE_EQ(now(), 0);
  ticks(60);
  EXPECT_EQ(frameNumber(), 60);
  EXPECT_DOUBLE_EQ(now(), 1000);
  // 21,600 ticks in total are 360 s, or 360,000 ms. A clock that kept adding a rounded 16.67 ms
  // would have wandered off by now.
  ticks(6 * 60 * 60 - 60);  // an hour's worth of minutes does not drift
  EXPECT_DOUBLE_EQ(now(), 6 * 60 * 1000.0);
}

TEST_F(Timers, FiresAtTheFirstFrameThatReachesItsTime) {
  struct Case {
    double delay;
    long frame;  // the frame it fires in, started at frame 0
  };
  // The frame is the delay divided by 16.67 ms, rounded up, but at least 1: 16 ms fits in frame 1,
  // 17 ms needs frame 2, 100 ms is exactly 6 frames and 101 ms spills into the seventh.
  const std::vector<Case> cases = {{0, 1}, {1, 1}, {16, 1}, {17, 2}, {100, 6}, {101, 7}, {1000, 60}};
  for (const Case& c : cases) {
    // The expected frames count from 0, so the runtime has to be set up afresh for each case,
    // after the 80 ticks of the one before.
    RuntimeTest::SetUp();
    Owner owner;
    long firedAt = -1;
    startTimer(owner.life(), c.delay, [&] { firedAt = frameNumber(); });
    ticks(80);
    EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
  }
}

TEST_F(Timers, ARepeatingTimerFiresItsCountAndStops) {
  Owner owner;
  std::vector<long> frames;
  // 50 ms is 3 frames. Forty ticks would leave room for 13 firings, so stopping after 9 shows that
  // the count of 3 ends it.
  Timer t = startTimer(owner.life(), 50, [&] { frames.push_back(frameNumber()); }, 3);
  ticks(40);
  EXPECT_EQ(frames, (std::vector<long>{3, 6, 9}));
  EXPECT_FALSE(t.active());
  EXPECT_EQ(t.count(), 3);
}

TEST_F(Timers, ForeverRepeatsUntilCancelledAndShortDelaysFireOncePerFrame) {
  Owner owner;
  int fired = 0;
  Timer t = startTimer(owner.life(), 5, [&] { ++fired; }, kForever);
  // Ten ticks span about 167 ms, or 33 periods of 5 ms, yet the callback runs once per tick.
  ticks(10);
  EXPECT_EQ(fired, 10);  // never more than once a frame, and no backlog builds
  t.cancel();
  ticks(10);
  EXPECT_EQ(fired, 10);
  EXPECT_EQ(activeTimerCount(), 0);
}

TEST_F(Timers, DueTimersFireEarliestFirstThenInStartOrder) {
  Owner owner;
  std::string order;
  startTimer(owner.life(), 30, [&] { order += 'a'; });
  startTimer(owner.life(), 20, [&] { order += 'b'; });
  startTimer(owner.life(), 30, [&] { order += 'c'; });
  // Both delays fall between frame 1 (16.7 ms) and frame 2, so the order comes from the due times,
  // with start order breaking the tie between a and c.
  ticks(2);  // all three are due in frame 2 (33.3 ms)
  EXPECT_EQ(order, "bac");
}

TEST_F(Timers, ReleasingTheOwnerEndsTheTimer) {
  Owner owner;
  int fired = 0;
  startTimer(owner.life(), 100, [&] { ++fired; }, kForever);
  ticks(6);
  EXPECT_EQ(fired, 1);
  owner.release();
  ticks(30);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, ACallbackThatReleasesItsOwnOwnerOrCancelsAnotherIsSafe) {
  auto owner = std::make_unique<Owner>();
  int mine = 0, other = 0;
  Timer second;
  // Both timers are due in frame 1 and this one was started first, so it cancels the second before
  // that one has its turn. The reset stands last because nothing captured may be needed after it.
  startTimer(owner->life(), 10, [&] {
    ++mine;
    second.cancel();
    owner.reset();  // the owner, and the timer's own state with it, go mid-callback
  }, kForever);
  Owner keep;
  second = startTimer(keep.life(), 10, [&] { ++other; });
  ticks(5);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(Timers, PauseKeepsTheTimeLeft) {
  Owner owner;
  long firedAt = -1;
  Timer t = startTimer(owner.life(), 100, [&] { firedAt = frameNumber(); });
  ticks(3);  // 50 ms in, 50 left
  t.pause();
  EXPECT_TRUE(t.paused());
  // These ticks run well past frame 6, where the timer would have fired without the pause.
  ticks(30);
  EXPECT_EQ(firedAt, -1);
  t.resume();  // frame 33: due at 33 * 16.67 + 50 = frame 36
  ticks(10);
  EXPECT_EQ(firedAt, 36);
}

TEST_F(Timers, ATimerStartedInsideATimerWaitsForALaterFrame) {
  Owner owner;
  std::vector<long> frames;
  startTimer(owner.life(), 0, [&] {
    frames.push_back(frameNumber());
    // If a zero delay could fire in the same frame, a callback that keeps starting such timers
    // would never let the frame end.
    startTimer(owner.life(), 0, [&] { frames.push_back(frameNumber()); });
  });
  ticks(3);
  EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

TEST_F(Timers, FrameOrderIsInputListenersPhysicsTimersTweensThenScenes) {
  Owner owner;
  std::string order;
  // The registrations are made in a different order from the expected one, so the result cannot
  // simply mirror them.
  startTimer(owner.life(), 0, [&] { order += "timer "; });
  addPhysicsStep(owner.life(), [&] { order += "physics "; });
  addFrameListener(owner.life(), [&] { order += "frame "; });
  addKeyListener(owner.life(), [&](const KeyEvent&) { order += "key "; return false; });
  float v = 0;
  TweenOptions quick;
  quick.time = 0;
  quick.onComplete = [&] { order += "tween "; };
  tweenValue(owner.life(), &v, 1, quick);
  struct Shown : Scene {
    // A local class cannot use the enclosing function's local variables, so the factory hands it a
    // pointer before the scene is shown.
    std::string* order;
    void show(ScenePhase p, const SceneParams&) override {
      if (p == ScenePhase::Will) *order += "scene ";
    }
  };
  registerScene("s", [&] {
    auto s = std::make_shared<Shown>();
    s->order = &order;
    return s;
  });
  gotoScene("s");
  postKey(KeyPhase::Down, "space");
  tick();
  EXPECT_EQ(order, "key frame physics timer tween scene ");
}

TEST_F(Timers, FrameListenersEndWithTheirOwnerOrTheirSubscription) {
  Owner a, b;
  int na = 0, nb = 0;
  // The returned subscription is dropped here, and the listener still runs until its owner is
  // released.
  addFrameListener(a.life(), [&] { ++na; });
  Subscription sb = addFrameListener(b.life(), [&] { ++nb; });
  ticks(2);
  a.release();
  sb.remove();
  ticks(2);
  EXPECT_EQ(na, 2);
  EXPECT_EQ(nb, 2);
  EXPECT_FALSE(sb.active());
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  seedRandom(42);
  std::vector<double> first;
  for (int i = 0; i < 100; ++i) first.push_back(engine::random());
  seedRandom(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::random(), first[i]);

  seedRandom(7);
  // Slots 1 to 6 are used. The ASSERTs on n come before the increment, so a value out of range
  // ends the test instead of writing outside the vector.
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const double r = engine::random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    const long n = engine::random(6);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 6);
    ++seen[n];
    const long mn = engine::random(-3, 3);
    ASSERT_GE(mn, -3);
    ASSERT_LE(mn, 3);
  }
  // An even spread would give about 1167 per value, and the fixed seed makes the outcome
  // repeatable.
  for (int v = 1; v <= 6; ++v) EXPECT_GT(seen[v], 1000) << v;  // roughly uniform
  EXPECT_EQ(engine::random(5, 5), 5);
}

TEST(Random, EmptyIntervalsGiveTheirLowerEnd) {
  EXPECT_EQ(engine::random(0), 1);
  EXPECT_EQ(engine::random(4, 2), 4);
}

TEST(Random, StateCanBeSetAsideAndRestored) {
  seedRandom(3);
  // One draw first, so that the saved state is not simply that of a fresh seed.
  engine::random();
  const RandomState saved = randomState();
  const double a = engine::random(), b = engine::random();
  setRandomState(saved);
  EXPECT_EQ(engine::random(), a);
  EXPECT_EQ(engine::random(), b);
}

TEST_F(Timers, SpritesOnTheStagePlayWithTheClock) {
  SpriteSheet sheet;
  sheet.frameWidth = sheet.frameHeight = 8;
  sheet.numFrames = 4;
  SpriteSequence run;
  run.name = "run";
  run.start = 1;
  run.count = 4;
  run.time = 200;  // 50 ms a frame: 3 ticks each
  run.loopCount = 1;
  auto onStage = newSprite(&stage(), sheet, {run});
  auto offStage = newSprite(nullptr, sheet, {run});
  std::vector<std::string> phases;
  for (auto* s : {onStage.get(), offStage.get()}) {
    s->setSequence("run");
    s->play();
  }
  onStage->onSprite = [&](const std::string& p) {
    phases.push_back(p);
    onStage->removeSelf();  // a callback may change the tree
  };
  ticks(6);
  // Six ticks are 100 ms, two sprite frames on from frame 1. The sprite without a parent stays at
  // 1 although it was told to play.
  EXPECT_EQ(onStage->frame, 3);
  EXPECT_EQ(offStage->frame, 1);
  ticks(6);
  EXPECT_EQ(phases, (std::vector<std::string>{"ended"}));
}
