// The screens as scenes over the real start-up: what they show, where they lead, what they pay
// and store, and that nothing of their timeline outlives them.
#include "game/confettiCannon.h"
#include "game/hovixUI.h"
#include "game/levelSelect.h"
#include "game/needHelpScreen.h"
#include "game/scoreView2.h"
#include "game/settingsButton.h"
#include "game/titleScreen.h"
#include "screens_fixture.h"

#include <engine/time.h>

#include <cstdio>

using nlohmann::json;
using screenstest::ScreensTest;

using screenstest::printed;

// ---- level select ---------------------------------------------------------------------------------

TEST_F(ScreensTest, LevelSelectFreshGame) {
  start();
  G().currentLevel = 0;
  enter("game.levelSelect");
  auto& ls = scene<game::levelSelect::LevelSelectScene>("game.levelSelect");
  EXPECT_EQ(ls.playButton().getLabel(), "PLAY 1");
  EXPECT_EQ(ls.starTotalText().text, "0 / 120");
  const auto& b = ls.buttons();
  EXPECT_FALSE(b[0].locked);
  EXPECT_EQ(b[0].button->getLabel(), "1");
  // Buttons are stored from index 0, so level n is b[n - 1]. With no records level 1 alone is
  // open; a locked button has an empty label and a faint lock in place of its number.
  for (int n = 2; n <= 40; ++n) {
    EXPECT_TRUE(b[n - 1].locked) << n;
    EXPECT_EQ(b[n - 1].button->getLabel(), "") << n;
    ASSERT_TRUE(b[n - 1].lock) << n;
    EXPECT_TRUE(b[n - 1].lock->isVisible);
    EXPECT_FLOAT_EQ(b[n - 1].lock->alpha, 0.25f);
  }
  // More buttons are built than the 40 levels need: 41 to 54 exist but stay hidden.
  for (int n = 41; n <= 54; ++n) EXPECT_FALSE(b[n - 1].button->isVisible) << n;
  ASSERT_TRUE(G().hasOnBack());

  // A locked level: no sound, nothing changes.
  const std::string out = printed([&] { tap(*b[1].button); });
  EXPECT_EQ(out.find("buttonSmall"), std::string::npos);
  EXPECT_EQ(ls.selected(), 1);
}

TEST_F(ScreensTest, LevelSelectRecordsDotsSelectionAndBack) {
  start();
  record(1, 3);
  record(2, 1);
  G().currentLevel = 0;
  enter("game.levelSelect");
  auto& ls = scene<game::levelSelect::LevelSelectScene>("game.levelSelect");
  const auto& b = ls.buttons();
  EXPECT_TRUE(b[0].c3->isVisible);
  EXPECT_FLOAT_EQ(b[0].button->text->fill.color.b, global::rgb("#ffe333").b);  // yellow at 3
  EXPECT_TRUE(b[1].c1->isVisible);
  EXPECT_FALSE(b[1].c2->isVisible);
  // Levels 1 and 2 have records, so level 3 is preselected; the total adds the records up, 3 + 1 =
  // 4.
  EXPECT_EQ(ls.selected(), 3);  // the first level without a record
  EXPECT_EQ(ls.starTotalText().text, "4 / 120");

  const std::string out = printed([&] { tap(*b[1].button); });
  EXPECT_NE(out.find("SOUND EVENT: buttonSmall"), std::string::npos);
  EXPECT_EQ(ls.selected(), 2);
  EXPECT_EQ(ls.playButton().getLabel(), "PLAY 2");
  EXPECT_FLOAT_EQ(ls.ring().x, b[1].button->x);

  // The back key does the level select's back action: the title, onBack cleared.
  engine::postKey(engine::KeyPhase::Down, "back", true);
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_FALSE(G().hasOnBack());
}

TEST_F(ScreensTest, LevelSelectPlayStoresTheLevelAndFollowsTheCutsceneText) {
  // Without the text PLAY skips the shop.
  start("", [](game::GameData& d) { d.stages[0][0].erase("cutscene"); });
  G().currentLevel = 0;
  enter("game.levelSelect");
  auto& ls = scene<game::levelSelect::LevelSelectScene>("game.levelSelect");
  // Level 5 differs from the selected level 1, so the 1 read back below proves that PLAY wrote the
  // selection into currentLevel.
  G().currentLevel = 5;
  G().currentStage = 1;
  tap(ls.playButton());
  ticks(2);
  EXPECT_EQ(G().currentLevel, 1);
  EXPECT_EQ(G().currentStage, 1);
  EXPECT_EQ(engine::getSceneName(), "game.loadLevel");
  EXPECT_TRUE(G().hasOnBack());  // the level select's back action stays
}

// ---- title ------------------------------------------------------------------------------------------

TEST_F(ScreensTest, TitleSetsCurrentLevelAndRebuildsOnEveryVisit) {
  start();
  G().currentLevel = 12;
  enter("game.titleScreen");
  // Held as a pointer because the scene is removed when left; it must not be used after that and
  // is fetched again for the second visit.
  auto* title = &scene<game::titleScreen::TitleScreen>("game.titleScreen");
  EXPECT_EQ(G().currentLevel, 0);
  ticks(30);
  EXPECT_GE(title->frameCounter(), 30);
  EXPECT_NE(title->logo().xScale, 1.1f);

  tap(*title->control("play"));
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.levelSelect");
  EXPECT_EQ(engine::getScene("game.titleScreen"), nullptr);  // removed when left

  enter("game.titleScreen");
  title = &scene<game::titleScreen::TitleScreen>("game.titleScreen");
  // A rebuilt scene has counted at most the two ticks of enter; one kept from the first visit
  // would stand at 30 or more.
  EXPECT_LE(title->frameCounter(), 2);
  // Turns a threshold into an equality: a rotation of 344.6 gives 345 and passes, 10 gives 0 and
  // fails.
  EXPECT_FLOAT_EQ(title->drone().rotation > 344 ? 345 : 0, 345);
}

TEST_F(ScreensTest, TitleRefusesTargetsThisBuildDoesNotContain) {
  start();
  enter("game.titleScreen");
  auto& title = scene<game::titleScreen::TitleScreen>("game.titleScreen");
  for (const char* hidden : {"+ sparks", "PLAY INTRO", "LEVELPACK 2", "LP2"}) {
    ASSERT_NE(title.control(hidden), nullptr) << hidden;
    EXPECT_FALSE(title.control(hidden)->isVisible) << hidden;
  }
  // A hidden control takes no touch.
  tap(*title.control("LP2"));
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  // Asked for anyway, a missing scene is refused and the title stays.
  EXPECT_FALSE(title.goTo("game.levelSelect2", nullptr, true));
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  ASSERT_NE(engine::getScene("game.titleScreen"), nullptr);
  // The handlers that no control carries still lead to their screens when called.
  EXPECT_TRUE(title.speedRun());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.speedRunScreen");
  // The speed run has left the title, which removes that scene, so mode() is called on a newly
  // fetched one and not through the old reference.
  enter("game.titleScreen");
  EXPECT_TRUE(scene<game::titleScreen::TitleScreen>("game.titleScreen").mode());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.levelModeSelect");
}

// ---- result -----------------------------------------------------------------------------------------

namespace {
// Builds the parameters of a result for a built-in level. The id has the form of the stored record
// keys: index 3 gives "1_3".
json builtIn(int stars, int sparks, int index) {
  return {{"bonus", stars}, {"sparks", sparks},
          {"level", {{"index", index}, {"id", "1_" + std::to_string(index)}}}};
}
}  // namespace

TEST_F(ScreensTest, ResultPaysAtOnceAndRevealsTheStarsInTurn) {
  start();
  G().SPARKS = 100;
  G().currentLevel = 3;
  enter("game.scoreView2", builtIn(2, 37, 3));
  auto& r = scene<game::scoreView2::ScoreView2>("game.scoreView2");
  // The pay is the collected sparks plus 20 a star, added on entering: 100 + 37 + 2 * 20 = 177. It
  // is in the save box before the first star is revealed.
  EXPECT_EQ(G().SPARKS, 177);
  EXPECT_EQ(G().save().retrieve("totalSparks"), 177);
  EXPECT_EQ(r.titleText().text, "LEVEL 3");
  EXPECT_EQ(r.nextButton().getLabel(), "NEXT LEVEL");
  EXPECT_FALSE(r.balanceText().isVisible);

  // The times fall between the reveals: the first star is full by 700 ms, the second by 1100, and
  // at 1500 the third stays at 0.3 because two stars were earned.
  runFor(700);
  EXPECT_FLOAT_EQ(r.star(0)->alpha, 1);
  EXPECT_NE(r.star(1)->alpha, 1);
  int bursts = 0;
  for (const auto& c : r.view().children()) bursts += c->kind == engine::Kind::Emitter;
  EXPECT_EQ(bursts, 1);  // at the first star, inside the screen
  runFor(400);
  EXPECT_FLOAT_EQ(r.star(1)->alpha, 1);
  runFor(400);
  EXPECT_FLOAT_EQ(r.star(2)->alpha, 0.3f);
  runFor(200);  // 1700 ms
  EXPECT_TRUE(r.balanceText().isVisible);
  EXPECT_TRUE(r.collectedText().isVisible);
  EXPECT_EQ(r.collectedText().text, "2 / 3 COLLECTED");
  EXPECT_GT(global::cannon->inFlight(), 0);
  runFor(1500);
  // The counter shows the collected sparks alone, without the 40 for the stars; the balance holds
  // both.
  EXPECT_EQ(r.counterText().text, "  +37");
  EXPECT_EQ(r.balanceText().text, "177 TOTAL");
  EXPECT_FLOAT_EQ(r.restartButton().x, 160);
  EXPECT_FLOAT_EQ(r.nextButton().x, 320);
  EXPECT_FLOAT_EQ(r.backButton().x, global::screen.left + 32);
}

TEST_F(ScreensTest, ResultLeftByBackDuringTheRevealRunsNothingMore) {
  start();
  G().SPARKS = 0;
  enter("game.scoreView2", builtIn(3, 10, 2));
  EXPECT_EQ(G().SPARKS, 70);  // paid before the back key
  runFor(800);
  auto* r = &scene<game::scoreView2::ScoreView2>("game.scoreView2");
  EXPECT_FLOAT_EQ(r->star(0)->alpha, 1);
  engine::postKey(engine::KeyPhase::Down, "back", true);
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.levelSelect");
  EXPECT_EQ(engine::getScene("game.scoreView2"), nullptr);
  // Runs well past 1600 ms, when the confetti was due. A timer that survived the scene would log
  // its sound or launch confetti in this time.
  const std::string out = printed([&] { runFor(3000); });
  EXPECT_EQ(out.find("getOrb"), std::string::npos);  // no later reveal
  EXPECT_EQ(global::cannon->inFlight(), 0);          // no confetti of 1600 ms
  EXPECT_EQ(G().SPARKS, 70);
}

TEST_F(ScreensTest, ResultAfterLevelFortyLeadsToTheTitle) {
  start();
  G().currentLevel = 40;
  enter("game.scoreView2", builtIn(1, 5, 40));
  auto& r = scene<game::scoreView2::ScoreView2>("game.scoreView2");
  EXPECT_EQ(r.nextButton().getLabel(), "OK!");
  r.nextLevel();
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
}

TEST_F(ScreensTest, ResultOfAPublishedLevel) {
  // Two stars pay 40 and the level itself 20, with 200 more when it is featured and not yet
  // cleared: 40 + 20 + 200 = 260, against 60 otherwise.
  struct Case {
    bool featured, cleared;
    long long paid;  // with 2 stars
    bool bonusText;
  };
  for (const Case& c : {Case{true, false, 260, true}, Case{true, true, 60, false},
                        Case{false, false, 60, false}}) {
    start();
    G().SPARKS = 0;
    // The sparks of the result must not be paid for a published level: counting them would give at
    // least 999 + 40 = 1039.
    json result = {{"bonus", 2}, {"sparks", 999}, {"playerLevel", true},
                   {"level", {{"featured", c.featured}, {"cleared", c.cleared}, {"id", "abc"}}}};
    enter("game.scoreView2", result);
    auto& r = scene<game::scoreView2::ScoreView2>("game.scoreView2");
    EXPECT_EQ(G().SPARKS, c.paid);
    ASSERT_NE(r.bonusText(), nullptr);
    EXPECT_EQ(r.bonusText()->isVisible, c.bonusText);
    EXPECT_EQ(r.star(0), nullptr);
    EXPECT_FALSE(r.nextButton().isVisible);
    runFor(1600);
    EXPECT_EQ(r.counterText().text, "  +" + std::to_string(c.paid - 40));
    runFor(700);
    // With the next button hidden, restart sits at 240, midway between the 160 and 320 used when
    // both are shown.
    EXPECT_FLOAT_EQ(r.restartButton().x, 240);
    // Every case needs a fresh start-up, so the fixture is torn down and set up by hand once the
    // scene is gone. References into the old game are dead after that; the last SetUp is matched
    // by the TearDown that the test framework runs itself.
    engine::removeScene("game.scoreView2");
    ticks(2);
    TearDown();
    SetUp();
  }
}

// ---- strong-drone offer ---------------------------------------------------------------------------

TEST_F(ScreensTest, OfferTakenGoesToTheLoadingSceneBehindTheCurtain) {
  start();
  json level = G().stages[0][19];
  enter("game.needHelpScreen", level);
  auto& nh = scene<game::needHelpScreen::NeedHelpScreen>("game.needHelpScreen");
  tap(nh.tryButton());
  // The skin is set at the tap, while the scene change waits for the curtain: still the offer
  // after about 2000 ms, the loading scene by 2300.
  EXPECT_EQ(G().skin, 1);
  EXPECT_FALSE(nh.tryButton().isVisible);
  EXPECT_FALSE(nh.noButton().isVisible);
  EXPECT_TRUE(global::layers.adsText->isVisible);
  tap(nh.noButton());  // hidden: nothing
  EXPECT_EQ(G().skin, 1);
  runFor(2000);
  EXPECT_EQ(engine::getSceneName(), "game.needHelpScreen");
  runFor(300);
  EXPECT_EQ(engine::getSceneName(), "game.loadLevel");
  EXPECT_TRUE(global::layers.adsText->isVisible);  // the curtain still covers it
}

TEST_F(ScreensTest, OfferDeclinedAndShownAgainWhereTheMarqueeStopped) {
  start();
  json level = G().stages[0][3];
  enter("game.needHelpScreen", level);
  auto& nh = scene<game::needHelpScreen::NeedHelpScreen>("game.needHelpScreen");
  ticks(60);
  const float x = nh.marquee().x;
  EXPECT_LT(x, game::needHelpScreen::kMarqueeStart);
  tap(nh.noButton());
  ticks(2);
  EXPECT_EQ(G().skin, 0);
  EXPECT_EQ(engine::getSceneName(), "game.loadLevel");
  ASSERT_NE(engine::getScene("game.needHelpScreen"), nullptr);  // kept in memory

  // The scene was kept, so nh still refers to the live object, and this second visit has to bring
  // back the button, the drone's alpha and, a little later, its scale.
  enter("game.needHelpScreen", level);
  EXPECT_TRUE(nh.tryButton().isVisible);
  // Accepts x - 8.01 up to x + 0.01: the text may have scrolled a little further left in the ticks
  // between, but must not have jumped back to kMarqueeStart.
  EXPECT_NEAR(nh.marquee().x, x - 4, 4.01);
  EXPECT_FLOAT_EQ(nh.drone().alpha, 1);
  runFor(300);
  EXPECT_NEAR(nh.drone().xScale, 1, 1e-4);
}

// ---- UI pieces ------------------------------------------------------------------------------------

TEST_F(ScreensTest, PanelStatBarAndToggleBox) {
  start();
  auto p = game::hovixUI::newPanel(320, 200, game::hovixUI::grey(0.45f));
  // The fill scale shrinks as the panel grows, so the texture keeps a tile of 140 units: 140 / 320
  // = 0.4375 across and 140 / 200 = 0.7 down.
  EXPECT_FLOAT_EQ(p->plate->fill.scaleX * 320, 140);
  EXPECT_FLOAT_EQ(p->plate->fill.scaleY * 200, 140);
  // Screws sit 8 units in from the edges, measured from the centre: 320 / 2 - 8 = 152 and 200 / 2
  // - 8 = 92.
  EXPECT_FLOAT_EQ(p->screws[0]->x, -152);
  EXPECT_FLOAT_EQ(p->screws[0]->y, -92);
  EXPECT_FLOAT_EQ(p->screws[1]->x, 152);
  EXPECT_NE(p->screws[0]->rotation, p->screws[1]->rotation);
  EXPECT_FLOAT_EQ(p->x, 200);

  auto bar = game::hovixUI::newStatsRect("HEALTH");
  engine::stage().insert(bar);
  bar->set(0.5f);
  runFor(460);
  EXPECT_NEAR(bar->overMiddle->xScale * bar->overMiddle->width, 40, 1e-3);
  EXPECT_NEAR(bar->overEnd->x, 7, 1e-3);

  // A call with the box on adds 1, one with it off adds 10, so the sum tells how often and in
  // which state it was called: a callback from the locked box would make 11.
  int calls = 0;
  auto box = game::settingsButton::create(
      [&](const game::settingsButton::SelectEvent& e) { calls += e.target->on ? 1 : 10; }, "SOUND",
      150, 30);
  box->x = 240;
  box->y = 160;
  engine::stage().insert(box);
  tapAt(240, 160);
  EXPECT_TRUE(box->on);
  EXPECT_EQ(calls, 1);
  box->locked = true;
  tapAt(240, 160);
  EXPECT_FALSE(box->on);  // still flips and redraws
  EXPECT_FLOAT_EQ(box->box->stroke.color.r, 0.2f);
  EXPECT_EQ(calls, 1);  // but does not call back
}

TEST_F(ScreensTest, PlayerLevelTiles) {
  start();
  auto cleared = game::hovixUI::newPlayerLevelButton(6, true, "12", "CAVE RUN");
  EXPECT_EQ(cleared->back->fill.image, "assets/playerlevelselect/theme_04_cleared.png");
  ASSERT_TRUE(cleared->check);
  EXPECT_FALSE(cleared->reward);
  EXPECT_FLOAT_EQ(cleared->number->fill.color.g, global::rgb("#4c7412").g);
  EXPECT_FLOAT_EQ(cleared->stroke->fill.color.r, global::rgb("#d6fe90").r);
  // An uncleared tile shows the reward in place of the check mark; 200 is the default amount,
  // which a fifth argument replaces, as the 50 below does.
  auto fresh = game::hovixUI::newPlayerLevelButton(2, false, "3", "HILLS");
  EXPECT_FALSE(fresh->check);
  ASSERT_TRUE(fresh->reward && fresh->rewardAmount);
  EXPECT_EQ(fresh->reward->text, "REWARD");
  EXPECT_EQ(fresh->rewardAmount->text, "+200");
  EXPECT_EQ(game::hovixUI::newPlayerLevelButton(1, false, "1", "A", 50)->rewardAmount->text, "+50");
}
