// The remix variant end to end inside one process: its start-up, the continue offer with its
// countdown on the virtual clock, the run's end with its records and leaderboards, and the play
// scene's remix outcomes.
#include <engine/services.h>

#include "game/game.h"
#include "game/playButtons.h"
#include "game/remix/remixContinue.h"
#include "game/remix/remixEnd.h"
#include "game/sound.h"
#include "screens/screens_fixture.h"

using nlohmann::json;
namespace rc = game::remix::remixContinue;
namespace re = game::remix::remixEnd;

namespace {

// Fixture that starts the remix game over a chosen save box and then gives access to its two remix
// scenes. offer() and runEnd() look the scene up on each call, so a test has to enter that scene
// first and should not hold on to the result after a scene change.
class RemixScreens : public screenstest::ScreensTest {
 protected:
  // Start-up over a box as an earlier run left it; the run's level comes up first.
  void startAt(const json& box = json::object()) {
    preset(box);
    start();
    // A few ticks let the play scene come up before a test inspects it or enters another scene.
    ticks(3);
  }
  rc::RemixContinue& offer() { return scene<rc::RemixContinue>(rc::kSceneName); }
  re::RemixEnd& runEnd() { return scene<re::RemixEnd>(re::kSceneName); }
  // Finds the first score submitted to the given leaderboard; null means that none was, which the
  // logged-out case relies on.
  const engine::ServiceCall* submission(const std::string& board) {
    for (const auto& c : engine::gameServices().calls())
      if (c.name == "submitScore" && c.args.value("leaderboard", "") == board) return &c;
    return nullptr;
  }
};

}  // namespace

// With an empty box the run takes its defaults: level 1, shown as run id "1_1", and a first
// continue price of 100.
TEST_F(RemixScreens, StartUpBeginsARunOnLevelOneInSilhouette) {
  startAt();
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
  EXPECT_EQ(dump()["run"]["id"], "1_1");
  EXPECT_TRUE(G().SILHOUETTE_MODE);
  EXPECT_EQ(G().REMIX_CONTINUE_COST, 100);
  EXPECT_EQ(std::string(game::saveBoxName()), "zephyrgalaremix");
  EXPECT_FLOAT_EQ(global::CAMERA_LERP, 0.1f);
  EXPECT_FALSE(global::layers.global_back) << "remix builds draw no menu backdrop";
  // The level saves the run as it is built.
  EXPECT_EQ(G().save().retrieve("remixGame")["currentLevel"], 1);
}

// The stored values differ from those of a new run, such as a price of 200 instead of 100, so a
// field that start-up failed to read would show up here.
TEST_F(RemixScreens, StartUpRestoresASavedRun) {
  startAt({{"remixGame",
            {{"REMIX_SPARKS", 30},
             {"REMIX_SPARKS_MINUS", 100},
             {"REMIX_CONTINUE_COST", 200},
             {"REMIX_ADS", 1},
             {"currentLevel", 7},
             {"REMIX_TIME", 65000}}}});
  EXPECT_EQ(G().currentLevel, 7);
  EXPECT_EQ(*G().REMIX_SPARKS, 30);
  EXPECT_EQ(G().REMIX_SPARKS_MINUS, 100);
  EXPECT_EQ(G().REMIX_CONTINUE_COST, 200);
  EXPECT_EQ(G().REMIX_ADS, 1);
  EXPECT_DOUBLE_EQ(G().REMIX_TIME, 65000);
  EXPECT_EQ(dump()["run"]["id"], "1_7");
}

// The remix table is requested by argument. The size and count are asserted before indexing,
// because element 0 of an empty list must not be read.
TEST_F(RemixScreens, RemixSoundTable) {
  game::sound::SoundTable t = game::sound::buildSoundEvents(true);
  EXPECT_EQ(t.count("win"), 0u);
  ASSERT_EQ(t["confettiCannon"].size(), 1u);
  EXPECT_EQ(t["confettiCannon"][0].src, "applause.mp3");
  for (const char* e : {"remixContinueCountdown", "remixGameOver", "remixButton",
                        "remixGameOverText", "remixGameOverButton", "remixGameOverCount"}) {
    ASSERT_EQ(t.count(e), 1u) << e;
    EXPECT_EQ(t[e][0].haptic, "light") << e;
  }
}

// The number drops by one each second, so 5150 ms shows 10 - 5 = 5. The 0 stays up for about a
// second more, and the run's end takes over between 10900 and 11200 ms.
TEST_F(RemixScreens, CountdownFromTenToZeroOverElevenSeconds) {
  startAt({{"remixGame", {{"currentLevel", 4}}}});
  enter(rc::kSceneName, {{"progress", 7.5}});
  EXPECT_FALSE(G().save().has("remixGame")) << "the offer drops the saved run";
  struct Probe {
    double at;  // ms after the offer appeared
    const char* shown;
  } probes[] = {{500, "10"}, {1150, "9"}, {5150, "5"}, {10150, "0"}, {10900, "0"}};
  const double shownAt = engine::now();
  for (const Probe& p : probes) {
    // runFor() takes a duration, so each wait is worked out from the moment the offer appeared.
    // Chaining fixed waits would let small overshoots add up and push a probe past its second.
    runFor(shownAt + p.at - engine::now());
    EXPECT_EQ(offer().countText().text, p.shown) << p.at << " ms";
    EXPECT_EQ(engine::getSceneName(), rc::kSceneName) << p.at << " ms";
  }
  runFor(shownAt + 11200 - engine::now());
  EXPECT_EQ(engine::getSceneName(), re::kSceneName);
  EXPECT_EQ(engine::getScene(rc::kSceneName), nullptr) << "removed as it handed over";
}

// The balance joins the sparks banked by earlier runs with those of this run: 70 + 30 = 100,
// exactly the default price.
TEST_F(RemixScreens, PaidContinueWithTheBalanceExactlyThePrice) {
  startAt({{"remixSparks", 70}, {"remixGame", {{"currentLevel", 4}, {"REMIX_SPARKS", 30}}}});
  enter(rc::kSceneName, {{"progress", 7.5}});
  EXPECT_EQ(offer().balanceText().text, "100");
  EXPECT_FLOAT_EQ(offer().paidButton().alpha, 1);
  EXPECT_EQ(offer().notEnoughText(), nullptr);
  tap(offer().paidButton());
  ticks(3);
  EXPECT_EQ(G().REMIX_SPARKS_MINUS, 100);
  EXPECT_EQ(G().REMIX_CONTINUE_COST, 200);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
  EXPECT_EQ(dump()["run"]["id"], "1_4") << "the same level again";
}

// 69 + 30 = 99, one below the price of 100. The button stays on screen at alpha 0.2, and tapping
// it must neither charge anything nor leave the offer.
TEST_F(RemixScreens, OneSparkShortGreysThePaidContinue) {
  startAt({{"remixSparks", 69}, {"remixGame", {{"currentLevel", 4}, {"REMIX_SPARKS", 30}}}});
  enter(rc::kSceneName, {{"progress", 7.5}});
  EXPECT_FLOAT_EQ(offer().paidButton().alpha, 0.2f);
  ASSERT_NE(offer().notEnoughText(), nullptr);
  EXPECT_EQ(offer().notEnoughText()->text, "NOT ENOUGH!");
  tap(offer().paidButton());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), rc::kSceneName) << "a greyed button ignores the tap";
  EXPECT_EQ(G().REMIX_SPARKS_MINUS, 0);
}

TEST_F(RemixScreens, FreeContinueOnlyOncePerRun) {
  startAt({{"remixGame", {{"currentLevel", 3}}}});
  enter(rc::kSceneName, {{"progress", 5}});
  ASSERT_FLOAT_EQ(offer().freeButton().alpha, 1);
  tap(offer().freeButton());
  // The free continue is marked as used at the tap itself, while the return to the level is
  // checked only after the wait below.
  EXPECT_EQ(G().REMIX_ADS, 1);
  EXPECT_FLOAT_EQ(offer().skipButton().alpha, 0.1f);
  runFor(600);
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
  // The next offer of the same run: the free one is spent.
  enter(rc::kSceneName, {{"progress", 5}});
  // The second offer belongs to the same run, since nothing restarted the game in between;
  // REMIX_ADS is still 1, and that is what greys the button.
  EXPECT_FLOAT_EQ(offer().freeButton().alpha, 0.2f);
  ASSERT_NE(offer().maxFreeText(), nullptr);
  EXPECT_EQ(offer().maxFreeText()->text, "MAX 1 FREE PER GAME");
  tap(offer().freeButton());
  EXPECT_EQ(G().REMIX_ADS, 1);
}

// Skipping goes straight to the run's end, which files the records on entry. Level 12 means 11
// cleared levels, so the score is 3000 + 110000 = 113000, below the stored best of 200000, while
// the level and progress records are still written.
TEST_F(RemixScreens, SkipEndsTheRunAndFilesItsRecords) {
  startAt({{"remixBest", 200000}, {"remixGame", {{"currentLevel", 12}, {"REMIX_SPARKS", 3}}}});
  enter(rc::kSceneName, {{"progress", 27.5}});
  tap(offer().skipButton());
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), re::kSceneName);
  EXPECT_EQ(runEnd().finalScore(), 3 * 1000 + 11 * 10000);
  EXPECT_FALSE(runEnd().newBest());
  EXPECT_EQ(runEnd().titleText().text, "GAME OVER");
  EXPECT_EQ(runEnd().lineText(0).text, "27.5% COMPLETED +275000");
  const json box = G().save().contents();
  EXPECT_EQ(box["remixPlays"], 1);
  // The box held no banked sparks, so the bank now holds just the 3 of this run.
  EXPECT_EQ(box["remixSparks"], 3);
  EXPECT_EQ(box["remixBest"], 200000) << "a lower score is no record";
  EXPECT_EQ(box["remixBestLevel"], 12);
  EXPECT_EQ(box["remixProgress"], 27.5);
  EXPECT_FALSE(box.contains("remixGame"));
  // The count display reaches the score once the count is over.
  runFor(2600);
  EXPECT_EQ(runEnd().scoreText().text, std::to_string(runEnd().finalScore()));
}

// The end scene submits to both boards or to neither, depending on the login flag.
TEST_F(RemixScreens, LeaderboardsOnlyWhileLoggedIn) {
  for (bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn);
    startAt({{"remixGame", {{"currentLevel", 2}}}});
    // The services are reset after start-up and before the scene is entered, so that the search
    // looks at what the end scene submits. The login flag is set after the reset for the same
    // pass.
    engine::resetServices();
    global::loggedIntoGC = loggedIn;
    enter(re::kSceneName, {{"progress", 2.5}});
    EXPECT_EQ(submission("score") != nullptr, loggedIn);
    EXPECT_EQ(submission("progress") != nullptr, loggedIn);
    if (loggedIn) {
      // The progress board takes whole tenths of a percent: 2.5 is sent as 25.
      EXPECT_DOUBLE_EQ(submission("progress")->args["value"].get<double>(), 25);
    }
    // The scene is removed so that the next pass enters a new one under the other login state.
    engine::removeScene(re::kSceneName);
    ticks(2);
  }
}

// Level 41 is the state after clearing level 40, so the screen prints 40 while the box records 41.
// The shorter time of 600000 replaces the stored 900000, and with no earlier best in the box the
// score of 410000 is a new one.
TEST_F(RemixScreens, AWonRunEndsInTheSkyAndKeepsItsTime) {
  startAt({{"remixTotalTime", 900000}});
  G().currentLevel = 41;
  G().REMIX_TIME = 600000;
  G().REMIX_SPARKS = 10;
  enter(re::kSceneName, {{"win", true}, {"progress", 100}});
  EXPECT_EQ(runEnd().titleText().text, "YOU DID IT!");
  EXPECT_EQ(runEnd().levelText().text, "- LEVEL 40 -");
  EXPECT_FALSE(G().SILHOUETTE_MODE);
  EXPECT_TRUE(runEnd().lineText(3).isVisible);
  const json box = G().save().contents();
  EXPECT_EQ(box["remixBestLevel"], 41);
  EXPECT_EQ(box["remixTotalTime"], 600000);
  EXPECT_TRUE(runEnd().newBest());
  // The best-score text is checked late because it need not be visible when the scene opens.
  runFor(2400);
  ASSERT_NE(runEnd().newBestText(), nullptr);
  EXPECT_TRUE(runEnd().newBestText()->isVisible);
}

// The box starts with a used free continue and a price of 400, so the checks at the end prove that
// the new run resets both and does not merely find defaults.
TEST_F(RemixScreens, PlayAgainStartsANewRunAtLevelOne) {
  startAt({{"remixGame", {{"currentLevel", 9}, {"REMIX_ADS", 1}, {"REMIX_CONTINUE_COST", 400}}}});
  enter(re::kSceneName, {{"progress", 20}});
  runFor(3200);
  tap(runEnd().playAgainButton());
  runFor(700);
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
  EXPECT_EQ(dump()["run"]["id"], "1_1");
  EXPECT_EQ(G().REMIX_ADS, 0);
  EXPECT_EQ(G().REMIX_CONTINUE_COST, 100);
  EXPECT_TRUE(G().SILHOUETTE_MODE);
}

// A death on level 1 skips the continue offer, and from level 2 the offer comes first. Both scenes
// must receive the progress, which they show and score.
TEST_F(RemixScreens, DeathsLeadToTheOfferAboveLevelOneAndToTheEndAtIt) {
  struct Case {
    int level;
    const char* next;
  } cases[] = {{1, re::kSceneName}, {2, rc::kSceneName}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    startAt({{"remixGame", {{"currentLevel", c.level}}}});
    // The play scene is fetched again in each pass, after startAt() has built it anew.
    auto& play = scene<game::playButtons::PlayScene>("game.playButtons");
    ASSERT_TRUE(play.drone);
    play.die();
    runFor(700);
    ticks(3);
    EXPECT_EQ(engine::getSceneName(), c.next);
    EXPECT_TRUE(engine::getScene(c.next)->params().data.contains("progress"));
    engine::removeScene(c.next);
    ticks(2);
  }
}

TEST_F(RemixScreens, AGoalTakesTheRunToTheNextLevelWithItsSparks) {
  startAt({{"remixGame", {{"currentLevel", 2}, {"REMIX_SPARKS", 5}}}});
  auto& play = scene<game::playButtons::PlayScene>("game.playButtons");
  ASSERT_TRUE(play.drone);
  play.drone->sparksTaken = 4;
  // The drone is placed 20 units past the goal line, so the next ticks see the goal as reached
  // without a flight.
  play.drone->body()->setPosition(*play.goalX + 20, 150);
  ticks(2);
  // Leaves time for the finish to play out before the next level is built.
  runFor(3700);
  ticks(3);
  EXPECT_EQ(G().currentLevel, 3);
  EXPECT_EQ(G().levelCount, 1);
  // The 5 sparks the run came with and the 4 taken in this level: 5 + 4 = 9.
  EXPECT_EQ(*G().REMIX_SPARKS, 9);
  EXPECT_EQ(dump()["run"]["id"], "1_3");
}

// Earlier flights are stored under the run id of their level, here "1_1", as lists of points.
TEST_F(RemixScreens, GhostPathsOfEarlierFlightsAreDrawnUnderTheLevel) {
  const json path =
      json::array({{{"x", 220}, {"y", 180}}, {{"x", 300}, {"y", 150}}, {{"x", 420}, {"y", 160}}});
  startAt({{"1_1", {{"bonus", 0}, {"parts", 2}, {"paths", json::array({path, path})}}}});
  auto& play = scene<game::playButtons::PlayScene>("game.playButtons");
  ASSERT_TRUE(play.worldGroup);
  // Children are drawn in list order, so the ghosts have to be the first child of the world to lie
  // beneath the level.
  const auto& ghosts = play.worldGroup->children().front();
  // The cast gives null if something other than a group has come to the front of the list, and the
  // assert below stops the test there.
  auto* group = dynamic_cast<engine::Group*>(ghosts.get());
  ASSERT_NE(group, nullptr);
  // Two lines, each with a start mark (the first three paths) and an end mark.
  EXPECT_EQ(group->numChildren(), 6);
}
