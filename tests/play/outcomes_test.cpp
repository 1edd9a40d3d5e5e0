// How runs end: deaths and the strong-drone offer, the goal, pause and time, restarts,
// the fall rescue, the monster, culling; under the virtual clock.
#include "support/play_fixture.h"

#include <engine/physics.h>

using nlohmann::json;
using playtest::PlayTest;

namespace {

// Shared steps for ending a run. They act on whatever run is showing when they are called, so a
// test can call them again after a restart without passing the new scene in.
class Outcomes : public PlayTest {
 protected:
  // Spends the drone's health and waits for the death to play out (3000 + 600 ms).
  void dieByHealth() {
    // A fatal assertion leaves only this helper, not the test that called it. It keeps the lines
    // below from using a null scene.
    auto* s = scene();
    ASSERT_NE(s, nullptr);
    // Writing the health does not end the run by itself; a later frame finds the zero and
    // schedules the death.
    s->drone->health = 0;
    // The extra 100 ms lets the timers at 3000 and 600 ms fire and the next scene come up before
    // the caller looks.
    runFor(3000 + 600 + 100);
  }
  // Puts the drone past the goal line.
  void crossGoal() {
    // Needs a showing run whose level has a goal, since both the scene and goalX are dereferenced
    // unchecked.
    auto* s = scene();
    s->drone->body()->setPosition(*s->goalX + 20, 150);
    ticks(2);
  }
  // Touch 7 is never ended here, so the input stays held until the test posts Ended with the same
  // id.
  void holdRight() { engine::postTouch(engine::TouchPhase::Began, 7, 420, 160); }
};

TEST_F(Outcomes, ThreeDeathsOfferTheStrongDroneAndAGoalStartsTheCountAgain) {
  const json p = params("flight");
  auto* first = start(p);
  dieByHealth();
  EXPECT_EQ(G().deathCount, 1);
  EXPECT_EQ(showing(), "game.playButtons");
  ASSERT_NE(scene(), nullptr);
  // The wait took 3700 ms, so the old run's frame count would be far higher; a low number proves
  // that a new run was built.
  EXPECT_LT(scene()->run.frame, 20) << "a fresh scene";
  (void)first;
  // The first death of a stage level without a record stores one without stars.
  EXPECT_EQ(stored("1_1"), (json{{"parts", 2}, {"ropes", 0}, {"bonus", 0}}));
  dieByHealth();
  EXPECT_EQ(G().deathCount, 2);
  EXPECT_EQ(showing(), "game.playButtons");
  dieByHealth();
  EXPECT_EQ(G().deathCount, 3);
  // The third death opens the offer in place of a fresh run, and the level's id goes along in the
  // parameters.
  EXPECT_EQ(showing(), "game.needHelpScreen");
  EXPECT_EQ(paramsOf("game.needHelpScreen")["id"], "1_1");
  EXPECT_EQ(engine::getScene("game.playButtons"), nullptr) << "the run's scene is gone";

  // Two deaths, then a goal: the count starts again.
  G().deathCount = 0;
  // The count lives in G(), not in the scene, so it outlasts every run and had to be set back by
  // hand before this part.
  start(p);
  dieByHealth();
  dieByHealth();
  ASSERT_EQ(G().deathCount, 2);
  crossGoal();
  // The count is cleared on crossing the line, before the 3600 ms that lead to the score view.
  EXPECT_EQ(G().deathCount, 0);
  runFor(3600);
  EXPECT_EQ(showing(), "game.scoreView2");
}

TEST_F(Outcomes, PlayerLevelsRestartOnEveryDeathAndStoreNothingThen) {
  start(params("flight", {{"id", "s_Ab3dE6gH9k"}, {"isEditor", true}}));
  // Four rounds go one past the third death, at which a stage level would show the offer.
  for (int i = 1; i <= 4; ++i) {
    dieByHealth();
    EXPECT_EQ(showing(), "game.playButtons") << i;
  }
  EXPECT_EQ(G().deathCount, 4);
  // Both keys are checked: the level's own, and 1_1, which the fixture's table carries unless a
  // test overrides it.
  EXPECT_TRUE(stored("s_Ab3dE6gH9k").is_null());
  EXPECT_TRUE(stored("1_1").is_null());
}

TEST_F(Outcomes, AFivesecondPauseIsLeftOutOfAFinishButKeptByADeath) {
  auto* s = start(params("flight"));
  holdRight();
  // One frame lets the held touch start the run clock before t0 is taken.
  ticks(1);
  const double t0 = engine::now();
  runFor(1000);
  s->pause();
  EXPECT_TRUE(s->run.paused);
  EXPECT_TRUE(engine::physics::world().paused());
  ASSERT_TRUE(s->overlay);
  runFor(5000);
  s->resume();
  runFor(600);
  EXPECT_FALSE(s->run.paused);
  crossGoal();
  // Paused from the tap until PLAY's 500 ms fade has ended.
  const double flown = engine::now() - t0 - 5500;
  runFor(3600);
  ASSERT_EQ(showing(), "game.scoreView2");
  const json r = paramsOf("game.scoreView2");
  // About 1100 ms remain: 1000 before the pause, 100 after the fade, and the few frames of
  // crossGoal. The tolerance of 120 covers frame steps but is far below the 5500 that a counted
  // pause would add.
  EXPECT_NEAR(r["level"]["time"].get<double>(), flown, 120);
  EXPECT_EQ(r["level"]["id"], "1_1");
  EXPECT_EQ(r["playerLevel"], false);
  EXPECT_EQ(r["noAds"], false);

  // The same pause before a death by health stays in the time.
  G().deathCount = 0;
  s = start(params("flight"));
  holdRight();
  ticks(1);
  const double t1 = engine::now();
  s->pause();
  runFor(5000);
  s->resume();
  runFor(600);
  s->drone->health = 0;
  ticks(1);
  const double died = engine::now() - t1;
  // The time is written when the death is noticed, one frame after health reaches zero, so the old
  // scene can still be read here. It comes to roughly 5600 ms, pause included.
  EXPECT_NEAR(s->levelParams["time"].get<double>(), died, 40);
  EXPECT_GT(s->levelParams["time"].get<double>(), 5000);
}

TEST_F(Outcomes, PausingDuringTheDeathDelayDoesNotStopTheDeath) {
  auto* s = start(params("flight"));
  s->drone->health = 0;
  ticks(2);
  // The death is already scheduled at this point, and the overlay must not hold its timer back:
  // the 3700 ms below are enough without a resume.
  s->pause();
  runFor(3000 + 700);
  EXPECT_EQ(G().deathCount, 1);
  EXPECT_EQ(showing(), "game.playButtons");
  ASSERT_NE(scene(), nullptr);
  EXPECT_FALSE(scene()->run.dead) << "the next run";
}

TEST_F(Outcomes, ATearDownDuringTheDeathDelayDoesNotEndTheNextRun) {
  auto* s = start(params("flight"));
  s->drone->health = 0;
  ticks(2);
  ASSERT_TRUE(s->run.dying);
  s->restart();  // RESTART from the overlay: 600 ms, then a fresh run
  runFor(700);
  auto* next = scene();
  ASSERT_NE(next, nullptr);
  ASSERT_FALSE(next->run.dying);
  // Together with the 700 ms above this passes the moment the first run's death was due, so a
  // timer that outlived its run would fire here and hit the new one.
  runFor(3500);
  EXPECT_EQ(scene(), next) << "still the same run";
  EXPECT_FALSE(next->run.dead);
  EXPECT_EQ(G().deathCount, 0);
  EXPECT_EQ(next->levelParams["time"], 0) << "RESTART adds no time";
  EXPECT_TRUE(stored("1_1").is_null()) << "and stores nothing";
}

TEST_F(Outcomes, TheStrongDroneSurvivesItsFirstFallAndDiesAtTheSecond) {
  // Skin 1 asks for the strong drone. Building the run uses it up and sets it back to 0, so the
  // next attempt flies the normal one.
  G().skin = 1;
  auto* s = start(params("open"));
  EXPECT_TRUE(s->run.strongDrone);
  EXPECT_EQ(s->run.rescuesLeft, 1);
  EXPECT_EQ(*G().skin, 0) << "the offer lasts one attempt";
  EXPECT_EQ(s->drone->record().name, G().ninjaDrone.name);
  // Falls out of the level (no ground here): lifted.
  int frames = 0;
  while (!s->run.rescuing && frames++ < 600) engine::tick();
  // The loop above gives up after 600 frames, so a rescue that never comes fails here instead of
  // hanging the test.
  ASSERT_TRUE(s->run.rescuing);
  EXPECT_EQ(s->run.rescuesLeft, 0);
  // y grows downwards, so negative gravity is what lifts the drone. It has to be back at 7 once
  // the rescue is over, or the run would go on upside down.
  EXPECT_LT(engine::physics::world().gravity().y, 0);
  runFor(1050);
  EXPECT_FALSE(s->run.rescuing);
  EXPECT_FLOAT_EQ(engine::physics::world().gravity().y, 7);
  EXPECT_FALSE(s->run.dead);
  // The second fall kills it.
  frames = 0;
  while (!s->run.dead && frames++ < 900) engine::tick();
  EXPECT_TRUE(s->run.dead);
  // Only the second fall counts as a death; the rescued one leaves the count alone.
  EXPECT_EQ(G().deathCount, 1);
}

TEST_F(Outcomes, AFallWithoutRescueDiesAtOnceAndAddsItsTime) {
  auto* s = start(params("open"));
  holdRight();  // a tap starts the clock
  ticks(1);
  // Ending the touch does not stop the run clock, which is why the fall below still adds time.
  engine::postTouch(engine::TouchPhase::Ended, 7, 420, 160);
  int frames = 0;
  while (!s->run.dead && frames++ < 600) engine::tick();
  ASSERT_TRUE(s->run.dead);
  // The death line lies 30 below the bottom of the screen, so the drone is out of sight before it
  // dies.
  EXPECT_GT(s->drone->getY(), global::screen.bottom + 30);
  EXPECT_GT(s->levelParams["time"].get<double>(), 0);
}

TEST_F(Outcomes, AfterTheGoalPauseOpensNoOverlayAndTheWorldRuns) {
  auto* s = start(params("flight"));
  holdRight();
  ticks(2);
  crossGoal();
  ASSERT_TRUE(s->run.won);
  EXPECT_FALSE(s->drone->controllable);
  EXPECT_FALSE(G().hasOnBack() && s->run.paused);
  G().callOnBack();  // the back key
  EXPECT_FALSE(s->run.paused);
  EXPECT_FALSE(s->overlay);
  EXPECT_FALSE(engine::physics::world().paused());
  // The world is neither paused nor back at its usual speed: the slow step set by the goal
  // survives the back key.
  EXPECT_EQ(engine::physics::world().timeStep(), game::playButtons::kGoalSlowStep);
}

TEST_F(Outcomes, TheMonsterCatchesADroneWithinReach) {
  auto* s = start(params("tap"));
  ASSERT_TRUE(s->monster);
  // Placing the monster 300 behind the drone makes the catch happen on the next frame, without
  // waiting for a chase.
  s->monster->x = s->drone->getX() - 300;
  const double before = s->levelParams["time"].get<double>();
  ticks(1);
  EXPECT_FALSE(s->drone->controllable);
  ASSERT_TRUE(s->deathCover);
  // The two waits bracket the death: not yet after 3900 ms, done by 4100.
  runFor(3900);
  EXPECT_FALSE(s->run.dead);
  runFor(200);
  // If the next run has already replaced this one, s must not be read any more. The comparison
  // comes first and short-circuits, and the check of the time below is guarded in the same way.
  EXPECT_TRUE(scene() != s || s->run.dead);
  EXPECT_EQ(G().deathCount, 1);
  if (scene() == s) {
    EXPECT_EQ(s->levelParams["time"].get<double>(), before) << "no time";
  }
}

TEST_F(Outcomes, TerrainFarFromTheDroneIsHiddenEveryTwelfthFrame) {
  auto* s = start(params("flight"));
  // The order matters: the ground is first and the block second, and the positions below are
  // chosen around the block's ends at 560 and 620.
  ASSERT_EQ(s->terrain.size(), 2u);
  auto ground = s->terrain[0], block = s->terrain[1];  // -400..1200 and 560..620
  s->drone->body()->setPosition(1000, 150);
  // Culling runs on every twelfth frame, so twelve ticks include one pass wherever the counter
  // stands. At x 1000 the block ends 1000 - 620 = 380 behind and stays; at 1100 it is 480 behind
  // and goes. Ahead, 560 - 200 = 360 stays and 860 goes.
  ticks(12);
  EXPECT_TRUE(ground->shape->isVisible);
  EXPECT_TRUE(block->shape->isVisible) << "its right end is 380 behind";
  s->drone->body()->setPosition(1100, 150);
  ticks(12);
  EXPECT_FALSE(block->shape->isVisible) << "480 behind";
  s->drone->body()->setPosition(200, 150);
  ticks(12);
  EXPECT_TRUE(block->shape->isVisible) << "its left end 360 ahead";
  s->drone->body()->setPosition(-300, 150);
  ticks(12);
  EXPECT_FALSE(block->shape->isVisible) << "its left end 860 ahead";

  // Player levels are never culled.
  s->tearDown();
  ticks(1);
  s = start(params("flight", {{"isEditor", true}, {"id", "s_Ab3dE6gH9k"}}));
  s->drone->body()->setPosition(-300, 150);
  // Two culling passes at x -300, the same place that hid the block in the stage level.
  ticks(24);
  EXPECT_TRUE(s->terrain[1]->shape->isVisible);
}

TEST_F(Outcomes, ExitAndTheEditorsBackArrowLeadWhereTheyShould) {
  auto* s = start(params("flight"));
  s->pause();
  s->exit();
  ticks(2);
  EXPECT_EQ(showing(), "game.levelSelect");
  EXPECT_FALSE(G().hasOnBack());

  s = start(params("flight", {{"id", "editor"}, {"isEditor", true}}));
  ASSERT_TRUE(s->backArrow);
  EXPECT_FALSE(s->pauseButton->isVisible);
  // The same exit() leads elsewhere for an editor level: to the player levels' browser, not to the
  // level select.
  s->exit();
  ticks(2);
  EXPECT_EQ(showing(), "game.playerLevelSelect2");

  s = start(params("flight", {{"id", "editor"}, {"isEditor", true}}));
  runFor(1300);
  engine::TouchEvent e;
  e.phase = engine::TouchPhase::Ended;
  // The handler is called directly with a finished touch, so the arrow's place on the screen plays
  // no part.
  s->backArrow->onTouch(e);
  ticks(2);
  EXPECT_EQ(showing(), "game.editor.editor");
  EXPECT_EQ(paramsOf("game.editor.editor")["id"], "editor");
}

TEST_F(Outcomes, EveryTimerAndListenerOfARunEndsWithIt) {
  // Timers that do not belong to the run may already be active, so the end is compared with this
  // count and not with zero.
  const int before = engine::activeTimerCount();
  auto* s = start(params("flight"));
  s->drone->health = 0;
  ticks(2);  // the death is scheduled
  // Shows that there is something to clean up; without it the equality at the end could hold for a
  // run that never set a timer.
  EXPECT_GT(engine::activeTimerCount(), before);
  s->tearDown();
  ticks(2);
  EXPECT_EQ(engine::activeTimerCount(), before);
  EXPECT_EQ(engine::physics::world().bodyCount(), 0);
  EXPECT_EQ(engine::getScene("game.playButtons"), nullptr);
}

}  // namespace

namespace {

TEST_F(Outcomes, ADeathBeforeAnyInputAddsNoTime) {
  auto* s = start(params("flight"));
  runFor(2000);  // idle on the ground: the run clock has not started
  // Zero stands for a clock that has not started. No touch was posted, so the 2000 idle ms must
  // not turn up in the time.
  ASSERT_EQ(s->run.clockStart, 0);
  s->drone->health = 0;
  ticks(1);
  EXPECT_EQ(s->levelParams["time"].get<double>(), 0);
}

TEST_F(Outcomes, AnEventThatFallsOutOfTheLevelLeavesTheListAndItsTimersGo) {
  auto* s = start(params("busy"));
  ASSERT_FALSE(s->events.empty());
  const size_t before = s->events.size();
  // A weak pointer, because a shared one held here would keep the event alive and it could never
  // expire.
  std::weak_ptr<game::events::EventObject> gone = s->events.front();
  ASSERT_TRUE(s->events.front()->sprite);
  s->events.front()->sprite->y = 800;  // below y 700
  ticks(1);
  EXPECT_EQ(s->events.size(), before - 1);
  EXPECT_TRUE(gone.expired()) << "nothing of it lives on, timers included";
  // Tear-down destroys the rest.
  std::vector<std::weak_ptr<game::events::EventObject>> rest(s->events.begin(), s->events.end());
  // The weak pointers are copied out first, since the scene's own list cannot be read once it is
  // torn down.
  s->tearDown();
  ticks(1);
  for (auto& w : rest) EXPECT_TRUE(w.expired());
}

}  // namespace
