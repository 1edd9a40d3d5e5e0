// Stage-wide effects over the virtual clock: shake, counter, big message, reward curtain.
#include "game/cameraShake.h"
#include "startup_fixture.h"

#include <cmath>

using startuptest::StartupTest;

// Each new point lies at (1 - damping) times the previous amplitude. From 5 with damping 0.4 that
// gives 3, 1.8, 1.08, 0.648, 0.389, 0.233 and 0.14; the next would be 0.084, below a tenth, so the
// shake ends after 7 points.
TEST(CameraShake, AmplitudeDecaysByDampingAtEachNewPointUntilBelowATenth) {
  engine::seedRandom(7);
  game::cameraShake::Shake s;
  s.shake(5, 1000, 0.4f);
  std::vector<float> amplitudes;
  int frames = 0;
  std::optional<engine::Vec2> last;
  // The frame limit keeps a shake that never ends from hanging the test; the isShaking check after
  // the loop would then fail.
  while (s.isShaking && frames < 1000) {
    s.update();
    ++frames;
    // shakePos keeps its value while the stage moves towards it, so a point is recorded only when
    // it differs from the last one. Its distance from the origin is the amplitude, whatever the
    // direction.
    if (s.shakePos && (!last || s.shakePos->x != last->x || s.shakePos->y != last->y)) {
      amplitudes.push_back(std::hypot(s.shakePos->x, s.shakePos->y));
      last = s.shakePos;
    }
  }
  ASSERT_GE(amplitudes.size(), 4u);
  EXPECT_NEAR(amplitudes[0], 3, 1e-4);
  EXPECT_NEAR(amplitudes[1], 1.8, 1e-4);
  EXPECT_NEAR(amplitudes[2], 1.08, 1e-4);
  for (size_t i = 1; i < amplitudes.size(); ++i)
    EXPECT_NEAR(amplitudes[i] / amplitudes[i - 1], 0.6, 1e-3);
  EXPECT_GE(amplitudes.back(), 0.1f);
  EXPECT_LT(amplitudes.back() * 0.6f, 0.1f);
  // With speed 1000 a new point comes every second frame; then one more to end.
  EXPECT_EQ(frames, 2 * static_cast<int>(amplitudes.size()) + 1);
  EXPECT_FALSE(s.isShaking);
  EXPECT_EQ(s.amount, 0);
}

TEST(CameraShake, DefaultShakeFollowsTwoPercentPerFrame) {
  game::cameraShake::Shake s;
  s.shake();
  EXPECT_EQ(s.amount, 3);
  EXPECT_EQ(s.speed, 20);
  EXPECT_FLOAT_EQ(s.damping, 0.2f);
  s.update();  // picks the first point
  ASSERT_TRUE(s.shakePos);
  auto p = *s.shakePos;
  // The first update chose the point and this one starts the movement. From rest, speed 20 covers
  // 0.02 of the way to the point.
  s.update();
  EXPECT_NEAR(s.target.x, p.x * 0.02f, 1e-5);
  EXPECT_NEAR(s.target.y, p.y * 0.02f, 1e-5);
}

// `value` is the running state that stepSparksCounter() changes, and the return value is the
// number to show. Each step adds a tenth of what is left: 0 + 100, then 100 + 90, then 190 + 81 =
// 271. Such a glide alone would creep towards 1000 without a clean landing, hence the final jump.
TEST(SparkCounter, GlidesTenPercentAndLandsExactly) {
  float value = 0;
  std::vector<long long> shown;
  // Ends at the first step that shows the exact balance, or after 200 steps if that never comes;
  // the check on the last value then fails.
  for (int i = 0; i < 200 && (shown.empty() || shown.back() != 1000); ++i)
    shown.push_back(global::stepSparksCounter(value, 1000));
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[0], 100);
  EXPECT_EQ(shown[1], 190);
  EXPECT_EQ(shown[2], 271);
  EXPECT_EQ(shown.back(), 1000);
  EXPECT_LT(shown[shown.size() - 2], 999);  // the last step jumps to the balance
}

TEST_F(StartupTest, SparkCounterFollowsTheBalanceEveryFrame) {
  preset({{"totalSparks", 500}});
  start();
  // This is the label's text before any frame has run, not a step of the glide. The counter starts
  // from zero, so the first frame shows a tenth of 500, which is 50.
  EXPECT_EQ(global::layers.global_takenText->text, "30");
  ticks(1);
  EXPECT_EQ(global::layers.global_takenText->text, "50");
  ticks(120);
  EXPECT_EQ(global::layers.global_takenText->text, "500");
}

TEST_F(StartupTest, SecondBigMessageKeepsItsFullTime) {
  start();
  auto text = global::layers.bigMessageText;
  global::bigMessage("FIRST");
  EXPECT_EQ(text->xScale, 5);
  EXPECT_EQ(text->yScale, 4);
  // The second message begins 500 ms into the first. The check 1000 ms later is 1500 ms after the
  // first began, past the moment its fade would have ended, so the text is still visible only if
  // the second call dropped the first one's transitions.
  runFor(500);
  global::bigMessage("+20", 240, 30);
  EXPECT_EQ(text->text, "+20");
  EXPECT_EQ(text->y, 30);
  // The first message's fade would have hidden it 1200 ms after it began.
  runFor(1000);
  EXPECT_TRUE(text->isVisible);
  EXPECT_FLOAT_EQ(text->alpha, 1);
  EXPECT_FLOAT_EQ(text->xScale, 1);
  // 1250 ms after the second message began: its own 1200 ms have now run out.
  runFor(250);
  EXPECT_FALSE(text->isVisible);
  EXPECT_EQ(text->parent()->children().back(), text);  // raised above the iris
}

TEST_F(StartupTest, BigMessageDefaultsAndShakesTheStage) {
  start();
  ticks(60);
  global::bigMessage();
  EXPECT_EQ(global::layers.bigMessageText->text, "BIG MESSAGE TEXT");
  EXPECT_EQ(global::layers.bigMessageText->x, 240);
  EXPECT_EQ(global::layers.bigMessageText->y, 160);
  // The shake does not start with the message itself but follows within the next 120 ms.
  EXPECT_FALSE(global::stageShake().isShaking);
  runFor(120);
  EXPECT_TRUE(global::stageShake().isShaking);
  EXPECT_FLOAT_EQ(global::stageShake().speed, 1000);
}

TEST_F(StartupTest, GetMoreSparksPaysAHundredAt3300ms) {
  start();
  ticks(60);
  const long long before = G().SPARKS;
  engine::TouchEvent began, ended;
  began.phase = engine::TouchPhase::Began;
  ended.phase = engine::TouchPhase::Ended;
  G().getMoreSparks(began);
  // The times below are counted from the Ended tap that follows. On this clock the curtain lifts
  // at 2950 ms and the sparks are paid at 3300 ms.
  const double t0 = engine::now();
  G().getMoreSparks(ended);
  EXPECT_FALSE(engine::sceneLayer()->isVisible);  // the curtain is up
  EXPECT_FALSE(global::layers.menuBackdrop->isVisible);
  EXPECT_TRUE(global::layers.adsText->isVisible);
  EXPECT_EQ(global::layers.adsText->text, "HERE YOU GO!");
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0);
  G().getMoreSparks(ended);  // busy: a second end pays nothing more
  while (engine::now() < t0 + 3300 - 20) engine::tick();
  // The payment is bracketed by a check about 20 ms before it is due and another about 20 ms
  // after, which leaves room for the length of a frame.
  EXPECT_EQ(G().SPARKS, before);
  EXPECT_TRUE(engine::sceneLayer()->isVisible);  // lifted 2950 ms after the tap
  EXPECT_TRUE(global::layers.menuBackdrop->isVisible);
  EXPECT_FALSE(global::layers.adsText->isVisible);
  EXPECT_FLOAT_EQ(engine::musicVolume(), global::MUSIC_VOLUME);
  while (engine::now() < t0 + 3300 + 20) engine::tick();
  EXPECT_EQ(G().SPARKS, before + 100);
  // The payment goes to the running balance and to the save box alike, so both have to show the
  // same sum.
  EXPECT_EQ(G().save().retrieve("totalSparks"), before + 100);
  EXPECT_EQ(global::layers.bigMessageText->text, "+ 100");
  EXPECT_TRUE(global::cannon->isActive);
  // Waits long enough for a second payment to arrive, had the tap made during the curtain started
  // one.
  runFor(4000);
  EXPECT_EQ(G().SPARKS, before + 100);
}

TEST_F(StartupTest, CurtainLeavesMusicSilentWhenItIsSwitchedOff) {
  preset({{"musicOn", false}});
  start();
  global::global_adsTime();
  // The curtain lifts after 2950 ms, and that is where the music volume is put back. It has to
  // follow the setting: restoring MUSIC_VOLUME regardless would make switched-off music audible.
  runFor(3100);
  EXPECT_TRUE(engine::sceneLayer()->isVisible);
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0);
}

TEST_F(StartupTest, IrisOutStaysClosedUntilCancelled) {
  preset({{"finishedIntro", true}});  // the title: the intro level would open its own iris
  start();
  runFor(800);
  global::roundTransitionOut(100, 50);
  auto iris = global::layers.irisRect;
  EXPECT_TRUE(iris->isVisible);
  EXPECT_EQ(iris->maskX, 100);
  runFor(700);
  // A closed iris has to stay visible, because it is what covers the stage; hiding it would show
  // the scene again. The mask stops at 0.0001, and the cancel both hides the iris and puts the
  // mask back to its open scale of 3.
  EXPECT_TRUE(iris->isVisible);
  EXPECT_NEAR(iris->maskScaleX, 0.0001f, 1e-6);
  global::roundTransitionCancel();
  EXPECT_FALSE(iris->isVisible);
  EXPECT_EQ(iris->maskScaleX, 3);
}

TEST_F(StartupTest, FlashFadesAndHides) {
  start();
  global::flash();
  EXPECT_FLOAT_EQ(global::layers.flashRect->alpha, 0.7f);
  EXPECT_TRUE(global::layers.flashRect->isVisible);
  runFor(1400);
  EXPECT_FALSE(global::layers.flashRect->isVisible);
}

TEST_F(StartupTest, BackLayerTogglesAllThreeAndPatternDrifts) {
  start();
  global::toggleBackLayer(false);
  EXPECT_FALSE(global::layers.menuBackdrop->isVisible);
  EXPECT_FALSE(global::layers.global_back->isVisible);
  EXPECT_FALSE(global::layers.global_scrollBack->isVisible);
  global::toggleBackLayer(true);
  EXPECT_TRUE(global::layers.global_scrollBack->isVisible);
  ASSERT_FALSE(global::layers.menuBackdrop->layers.empty());
  const auto& strip = global::layers.menuBackdrop->layers.front();
  // The position is copied before the steps, while `strip` refers to the live layer, so the later
  // comparison sees the movement.
  const float before = strip.l1->x;
  for (int i = 0; i < 100; ++i) global::global_backUpdate();
  EXPECT_NE(strip.l1->x, before);  // the menu backdrop drifts with the pattern
  float x = global::layers.global_scrollBack->fill.x;
  EXPECT_GT(x, -1);
  EXPECT_LE(x, 0);
  // The steps are called directly with no ticks between them, so their number is exactly 100. They
  // add up to 1.5, which is one whole pattern width and a half.
  EXPECT_NEAR(x, -0.5f, 1e-3);  // 100 steps of 0.015, wrapped into (-1, 0]
}
