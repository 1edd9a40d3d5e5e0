/*
 * Checks the easing curves as pure functions, then runs tweens against the 60 Hz test clock and
 * reads the properties between ticks. Times are chosen to fall on whole frames (50 ms is 3, 100 ms
 * is 6, 250 ms is 15), so values halfway can be worked out by hand. A tween can end by completing,
 * by its handle, through its target or through its owner; the tests compare values before and
 * after further ticks to show that it has really stopped.
 */
#include <engine/display.h>
#include <engine/time.h>
#include <engine/tween.h>
#include <support/runtime_fixture.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using testsupport::RuntimeTest;

class Tweens : public RuntimeTest {};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneAndNamesRoundTrip) {
  // ContinuousLoop serves as the last enumerator here and in the tween test below; an easing added
  // after it would go unchecked until both bounds are moved.
  for (int i = 0; i <= static_cast<int>(Easing::ContinuousLoop); ++i) {
    const Easing e = static_cast<Easing>(i);
    const std::string name = easingName(e);
    ASSERT_EQ(easingByName(name), e) << name;
    EXPECT_FLOAT_EQ(ease(e, 0), 0) << name;
    // ContinuousLoop goes out and comes back, so it ends at 0 where the others reach 1.
    EXPECT_NEAR(ease(e, 1), e == Easing::ContinuousLoop ? 0 : 1, 1e-6) << name;
  }
  EXPECT_FALSE(easingByName("outQuadratic").has_value());
}

TEST(Easing, CurvesHaveTheirShape) {
  struct Case {
    Easing e;
    float t, expected;
  };
  // The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25² = 0.125; OutInQuad plays a
  // whole out-quad in its first half, so at 0.25 it is half of 0.75, 0.375; InBounce at 0.5 is 1
  // minus OutBounce, 1 - 0.765625.
  const std::vector<Case> cases = {
      {Easing::Linear, 0.25f, 0.25f},
      {Easing::InQuad, 0.5f, 0.25f},
      {Easing::OutQuad, 0.5f, 0.75f},
      {Easing::InOutQuad, 0.25f, 0.125f},
      {Easing::InCubic, 0.5f, 0.125f},
      {Easing::OutCubic, 0.5f, 0.875f},
      {Easing::InQuart, 0.5f, 0.0625f},
      {Easing::InQuint, 0.5f, 0.03125f},
      {Easing::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Easing::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Easing::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {Easing::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
      {Easing::InOutExpo, 0.5f, 0.5f},
      {Easing::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Easing::OutBounce, 0.5f, 0.765625f},
      {Easing::InBounce, 0.5f, 0.234375f},
      {Easing::ContinuousLoop, 0.5f, 1},
      {Easing::ContinuousLoop, 0.25f, 0.5f},
      {Easing::OutInQuad, 0.25f, 0.375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-5) << easingName(c.e) << " at " << c.t;
  // Back and elastic overshoot: in-back dips below 0, out-back and out-elastic pass 1.
  EXPECT_LT(ease(Easing::InBack, 0.2f), 0);
  EXPECT_GT(ease(Easing::OutBack, 0.8f), 1);
  EXPECT_GT(ease(Easing::OutElastic, 0.1f), 1);
}

TEST_F(Tweens, MovesPropertiesOverItsTimeAndCompletesOnce) {
  auto r = newRect(&stage(), 0, 0, 10, 10);
  int completed = 0;
  TweenOptions o;
  o.time = 250;  // 15 frames
  o.onComplete = [&] { ++completed; };
  // x moves 150 / 15 = 10 units per frame, which gives the 10, 70 and 150 expected below.
  tweenTo(r, {{"x", 150}, {"alpha", 0}}, o);
  tick();
  EXPECT_NEAR(r->x, 10, 1e-4);
  ticks(6);  // 7 frames
  EXPECT_NEAR(r->x, 70, 1e-3);
  ticks(8);  // frame 15: done exactly
  EXPECT_FLOAT_EQ(r->x, 150);
  EXPECT_FLOAT_EQ(r->alpha, 0);
  EXPECT_EQ(completed, 1);
  ticks(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(activeTweenCount(), 0);
}

TEST_F(Tweens, EveryEasingEndsOnItsTarget) {
  for (int i = 0; i <= static_cast<int>(Easing::ContinuousLoop); ++i) {
    const Easing e = static_cast<Easing>(i);
    auto r = newRect(&stage(), 5, 0, 10, 10);
    TweenOptions o;
    o.time = 100;
    o.easing = e;
    tweenTo(r, {{"x", 45}}, o);
    // Six frames complete the tween and the seventh is spare. The end value must be exact, even
    // for curves that only come close to 1.
    ticks(7);
    EXPECT_FLOAT_EQ(r->x, e == Easing::ContinuousLoop ? 5 : 45) << easingName(e);
    r->removeSelf();
  }
}

TEST_F(Tweens, StartValuesAreReadWhenTheDelayEnds) {
  auto r = newRect(&stage(), 0, 0, 10, 10);
  TweenOptions o;
  o.time = 100;
  o.delay = 100;
  tweenTo(r, {{"y", 100}}, o);
  ticks(3);
  r->y = 50;  // moved during the delay: the tween starts from here
  ticks(3);   // frame 6: the delay is over, progress 0
  // Had the start been read when the tween was created, y would be back at 0 here. From 50, half
  // of the remaining way gives 75 at frame 9.
  EXPECT_FLOAT_EQ(r->y, 50);
  ticks(3);
  EXPECT_NEAR(r->y, 75, 1e-3);
  ticks(3);
  EXPECT_FLOAT_EQ(r->y, 100);
}

TEST_F(Tweens, RemovingTheTargetStopsItWithoutCompleting) {
  auto r = newRect(&stage(), 0, 0, 10, 10);
  bool completed = false;
  TweenOptions o;
  o.time = 100;
  o.onComplete = [&] { completed = true; };
  Tween t = tweenTo(r, {{"x", 100}}, o);
  ticks(2);
  r->removeSelf();
  // The test still holds the rectangle, so its x can be read after it has left the stage.
  const float x = r->x;
  ticks(10);
  EXPECT_FLOAT_EQ(r->x, x);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.active());
}

TEST_F(Tweens, TheTargetMayBeFreedWhileTheTweenRuns) {
  std::weak_ptr<DisplayObject> gone;
  {
    auto r = newRect(nullptr, 0, 0, 10, 10);
    gone = r;
    tweenTo(r, {{"x", 100}}, {});
  }
  // The rectangle had no parent, so r was its one strong reference. That it has expired proves the
  // running tween does not keep its target alive.
  ASSERT_TRUE(gone.expired());
  ticks(40);  // must not touch freed memory
  EXPECT_EQ(activeTweenCount(), 0);
}

TEST_F(Tweens, CancelByHandleByTargetAndByOwner) {
  auto r = newRect(&stage(), 0, 0, 10, 10);
  auto s = newRect(&stage(), 0, 0, 10, 10);
  Owner scene;
  TweenOptions o;
  o.time = 100;
  Tween a = tweenTo(r, {{"x", 100}}, o);
  tweenTo(r, {{"y", 100}}, o);
  TweenOptions owned = o;
  owned.owner = scene.life();
  tweenTo(s, {{"x", 100}}, owned);
  float value = 0;
  Tween v = tweenValue(scene.life(), &value, 10, o);
  tick();
  // Three ways of ending: the handle stops x on r, the target call takes the y tween left on r,
  // and the owner ends both the tween on s and the one on the plain float. Five more ticks would
  // have finished them all.
  a.cancel();
  cancelTweens(*r);
  scene.release();
  const float rx = r->x, ry = r->y, sx = s->x, vv = value;
  ticks(10);
  EXPECT_FLOAT_EQ(r->x, rx);
  EXPECT_FLOAT_EQ(r->y, ry);
  EXPECT_FLOAT_EQ(s->x, sx);
  EXPECT_FLOAT_EQ(value, vv);
  EXPECT_FALSE(v.active());
}

TEST_F(Tweens, CancelOthersReplacesTheRunningTweensOnTheObject) {
  auto r = newRect(&stage(), 0, 0, 10, 10);
  TweenOptions o;
  o.time = 100;
  Tween first = tweenTo(r, {{"x", -100}}, o);
  tick();
  o.cancelOthers = true;
  // The old tween is ended by this call itself, before another tick, so the two cannot both write
  // x. The new one starts from about -16.7, where the first tick left it.
  tweenTo(r, {{"x", 100}}, o);
  EXPECT_FALSE(first.active());
  ticks(7);
  EXPECT_FLOAT_EQ(r->x, 100);
}

TEST_F(Tweens, PlainFloatsAndPause) {
  Owner owner;
  float v = 0;
  TweenOptions o;
  o.time = 100;
  // A plain float cannot tell anyone that it is gone, so the tween is tied to an owner's life.
  Tween t = tweenValue(owner.life(), &v, 60, o);
  ticks(3);
  EXPECT_NEAR(v, 30, 1e-3);
  t.pause();
  ticks(20);
  EXPECT_NEAR(v, 30, 1e-3);
  t.resume();
  ticks(3);
  EXPECT_FLOAT_EQ(v, 60);
}

TEST_F(Tweens, ACompletionMayRemoveItsOwnTargetAndStartAnotherTween) {
  auto r = newRect(&stage(), 0, 0, 10, 10);
  auto next = newRect(&stage(), 0, 0, 10, 10);
  TweenOptions o;
  o.time = 50;
  // Runs in frame 3, while the finished tween is still being handled, so both the target's removal
  // and the new tween fall in the middle of the update.
  o.onComplete = [&] {
    r->removeSelf();
    TweenOptions p;
    p.time = 50;
    tweenTo(next, {{"x", 30}}, p);
  };
  tweenTo(r, {{"x", 10}}, o);
  ticks(3);
  EXPECT_TRUE(r->removed());
  EXPECT_FLOAT_EQ(next->x, 0);  // the new tween starts in the next frame
  ticks(3);
  EXPECT_FLOAT_EQ(next->x, 30);
}

TEST_F(Tweens, UnknownPropertiesAreSkipped) {
  auto r = newRect(&stage(), 0, 0, 10, 10);
  TweenOptions o;
  o.time = 50;
  // The unknown name stands first: giving up on it would leave x unmoved.
  tweenTo(r, {{"nonsense", 5}, {"x", 20}}, o);
  ticks(3);
  EXPECT_FLOAT_EQ(r->x, 20);
}
