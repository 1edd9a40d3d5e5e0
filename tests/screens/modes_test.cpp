// Settings, consent, the after-intro pause, the speed-run screens, the credits and the mode
// chooser over the real start-up: what they store, what they start, where they lead.
#include "game/Vungle.h"
#include "game/afterIntroScreen.h"
#include "game/consent/consentScreen.h"
#include "game/creditsScreen.h"
#include "game/levelModeSelect.h"
#include "game/scoreSpeedView.h"
#include "game/settingsScreen.h"
#include "game/speedRunScreen.h"
#include "screens_fixture.h"

#include <engine/audio.h>
#include <engine/dialogs.h>
#include <engine/system.h>

#include <algorithm>
#include <cstdio>

using nlohmann::json;
using screenstest::printed;
using screenstest::ScreensTest;

namespace {

bool has(const std::string& out, const std::string& what) {
  return out.find(what) != std::string::npos;
}

class ModesTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::setUrlOpener([this](const std::string& url) {
      urls.push_back(url);
      return url.rfind("social://", 0) != 0 || socialAppInstalled;
    });
  }
  void TearDown() override {
    // The opener holds this fixture's this pointer, so it is cleared before the fixture goes away;
    // left in place, a later link would call into a destroyed object.
    engine::setUrlOpener({});
    ScreensTest::TearDown();
  }
  // What the save box holds on disk now.
  json onDisk(const std::string& key) {
    // A new box is built over the same name and folder on each call, so the answer does not come
    // from the game's own box object.
    engine::SaveBox box(game::saveBoxName(), dir_);
    return box.retrieve(key);
  }
  // Spreads n stars from level 1 upwards, three to a level with the rest on the last one: stars(8)
  // records 3, 3 and 2, stars(60) fills levels 1 to 20. Zero records nothing.
  void stars(int n) {
    for (int level = 1; n > 0; ++level, n -= 3) record(level, std::min(3, n));
  }
  // Fails when no back action took the call. The ticks give the scene change its frames before the
  // caller reads the scene name. A failed ASSERT_TRUE leaves only this helper, not the test that
  // called it.
  void back() { ASSERT_TRUE(G().callOnBack()); ticks(3); }
  // Addresses in the order they were asked for, including refused ones. SetUp does not empty the
  // list.
  std::vector<std::string> urls;
  bool socialAppInstalled = false;
};

namespace ss = game::settingsScreen;
namespace cs = game::consent::consentScreen;
namespace sr = game::speedRunScreen;
namespace sv = game::scoreSpeedView;

}  // namespace

// ---- settings ------------------------------------------------------------------------------------

TEST(SettingsRows, PlacesOnEachPlatform) {
  // The first three fields are the input to placeRow, the rest is the place expected from it.
  struct Case {
    const char* key;
    bool stored;
    const char* platform;
    bool visible;
    float y, left, top;
  };
  // The place depends on the stored value and on the platform. On linux a switch that is off sits
  // 5 units further left, 70 against 75; on android it is 55 against 60, with a top of 5. Android
  // hides the haptics row, and invertedControls moves up from 249 to 217.
  const Case cases[] = {
      {"musicOn", true, "linux", true, 74, 75, 0},
      {"musicOn", false, "linux", true, 74, 70, 0},
      {"hapticsOn", true, "linux", true, 179, 75, 0},
      {"hapticsOn", true, "android", false, 179, 60, 5},
      {"sideCharsOn", false, "android", true, 182, 55, 5},
      {"invertedControls", true, "android", true, 217, 60, 5},
      {"invertedControls", false, "linux", true, 249, 70, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.platform);
    const auto& rows = ss::rows();
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const ss::Row& r) { return std::string(r.key) == c.key; });
    // Has to be an ASSERT: the next line dereferences row, which must not be the end iterator.
    ASSERT_NE(row, rows.end());
    const ss::RowPlace p = ss::placeRow(*row, c.stored, c.platform);
    EXPECT_EQ(p.visible, c.visible);
    EXPECT_FLOAT_EQ(p.y, c.y);
    EXPECT_FLOAT_EQ(p.switchLeft, c.left);
    EXPECT_FLOAT_EQ(p.switchTop, c.top);
  }
}

TEST_F(ModesTest, SettingsShowTheStoredValuesAndStoreEachChangeAtOnce) {
  // The preset mixes true and false, so the loop below flips switches in both directions.
  preset({{"finishedIntro", true}, {"musicOn", false}, {"sideCharsOn", true},
          {"invertedControls", false}});
  start();
  enter(ss::kSceneName);
  auto& s = scene<ss::SettingsScreen>(ss::kSceneName);
  // Each row: the switch shows the stored value; a tap flips it and it is on disk at once.
  for (const ss::Row& r : ss::rows()) {
    SCOPED_TRACE(r.key);
    engine::Switch* sw = s.toggle(r.key);
    ASSERT_NE(sw, nullptr);
    // Taken before the tap, because the state expected afterwards is its negation.
    const bool stored = G().getSetting(r.key) == true;
    EXPECT_EQ(sw->isOn(), stored);
    tap(*sw);
    EXPECT_EQ(sw->isOn(), !stored);
    EXPECT_EQ(onDisk(r.key), json(!stored));
  }
  // It was preset to false and the loop tapped its switch once. The game's own field has to follow
  // the stored setting without a restart.
  EXPECT_TRUE(G().invertedControls);
  // The settings without a switch keep their values.
  EXPECT_EQ(onDisk("bloodOn"), json(true));
  EXPECT_EQ(onDisk("extraBloodOn"), json(false));
}

TEST_F(ModesTest, MusicSwitchMutesWithoutStoppingAndSoundSwitchOrder) {
  preset({{"finishedIntro", true}});
  start();
  // Music has to be running first, or volume 0 with musicPlaying() still true could not tell
  // muting from stopping.
  global::playMusic("assets/sounds/title.mp3");
  enter(ss::kSceneName);
  auto& s = scene<ss::SettingsScreen>(ss::kSceneName);
  tap(*s.toggle("musicOn"));
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0);
  EXPECT_TRUE(engine::musicPlaying());
  tap(*s.toggle("musicOn"));
  EXPECT_FLOAT_EQ(engine::musicVolume(), global::MUSIC_VOLUME);

  // Switching sound off logs the change but no click, while switching it on logs both. The order
  // matters: the click has to come after the change, when sound is on again.
  std::string out = printed([&] { tap(*s.toggle("soundOn")); });  // off
  EXPECT_TRUE(has(out, "SOUND EVENT: settingsChange"));
  EXPECT_FALSE(has(out, "SOUND EVENT: button"));
  out = printed([&] { tap(*s.toggle("soundOn")); });  // on: the change, then the click
  const auto change = out.find("SOUND EVENT: settingsChange");
  const auto click = out.find("SOUND EVENT: button");
  // Both must be found before they are compared. npos is the largest size_t, so a missing click
  // would otherwise let the EXPECT_LT pass.
  ASSERT_NE(change, std::string::npos);
  ASSERT_NE(click, std::string::npos);
  EXPECT_LT(change, click);
}

TEST_F(ModesTest, PrivacyOnlyAfterAnAnswerAndTheBackKeyStillLeadsToTheTitle) {
  preset({{"finishedIntro", true}});
  start();
  enter(ss::kSceneName);
  EXPECT_FALSE(scene<ss::SettingsScreen>(ss::kSceneName).privacyLink().isVisible);
  // Removing the scene makes the next enter() build it again, so the link is looked at afresh once
  // an answer exists. The title is entered in between to leave settings first.
  engine::removeScene(ss::kSceneName);
  enter("game.titleScreen");

  // A refusal is used on purpose: the link depends on there being an answer, not on the answer
  // being yes.
  G().saveConsent(false);
  enter(ss::kSceneName);
  // Looked up again, since the earlier scene object was removed.
  auto& s = scene<ss::SettingsScreen>(ss::kSceneName);
  ASSERT_TRUE(s.privacyLink().isVisible);
  tap(s.privacyLink());
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), cs::kSceneName);
  EXPECT_NE(engine::getScene(ss::kSceneName), nullptr);  // kept in memory
  // The consent screen sets no back action of its own, so the one from settings is still in force.
  // It leads to the title, not back to settings.
  back();
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_FALSE(G().hasOnBack());
}

TEST_F(ModesTest, SettingsBackArrow) {
  preset({{"finishedIntro", true}});
  start();
  enter(ss::kSceneName);
  // The back action is set on entering and must be gone after leaving by the arrow too, or the
  // back key on the title would still run it.
  ASSERT_TRUE(G().hasOnBack());
  const std::string out =
      printed([&] { tap(scene<ss::SettingsScreen>(ss::kSceneName).backButton()); });
  ticks(3);
  EXPECT_TRUE(has(out, "SOUND EVENT: back"));
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_FALSE(G().hasOnBack());
}

// ---- consent ---------------------------------------------------------------------------------------

TEST_F(ModesTest, ConsentAnswerIsStoredOnceStartsTheAdsWithItAndGoesOn) {
  // Two answers crossed with the intro done or not: the intro alone decides the next scene, the
  // answer only what is stored and passed to the ads.
  struct Case {
    bool introFinished, yes;
    const char* next;
  };
  const Case cases[] = {
      {false, true, "game.playButtons"},
      {false, false, "game.playButtons"},
      {true, true, "game.titleScreen"},
      {true, false, "game.titleScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yes ? "yes" : "no") + (c.introFinished ? " intro done" : ""));
    // Each case needs a game without a stored answer, so the fixture is renewed by hand. The
    // framework has already run SetUp before the loop, hence TearDown first; the last case is
    // taken down by the framework.
    TearDown();
    SetUp();
    // Must come before start(), which picks the first scene: with this country and no stored
    // answer that is the consent screen.
    engine::setLocaleCountry("DE");
    if (c.introFinished) preset({{"finishedIntro", true}});
    start();
    ticks(3);
    ASSERT_EQ(engine::getSceneName(), cs::kSceneName);
    auto& s = scene<cs::ConsentScreen>(cs::kSceneName);
    // The checks compare against this count, so they do not depend on the counter being zero here.
    const int starts = global::VUNGLE->starts();
    // The cast gives both arms of the conditional one common type, so a single tap() call serves
    // either text.
    tap(c.yes ? static_cast<const engine::DisplayObject&>(s.yesText()) : s.noText());
    EXPECT_EQ(onDisk("consent"), json(c.yes));
    EXPECT_EQ(global::VUNGLE->starts(), starts + 1);
    EXPECT_EQ(global::VUNGLE->lastConsent(), c.yes);
    EXPECT_TRUE(s.answered());
    // A second tap while the next scene comes changes nothing.
    EXPECT_FALSE(s.answer(!c.yes));
    // The second call passed the opposite answer and returned false, so the first answer stays on
    // disk and the ads are not started again.
    EXPECT_EQ(onDisk("consent"), json(c.yes));
    EXPECT_EQ(global::VUNGLE->starts(), starts + 1);
    ticks(3);
    EXPECT_EQ(engine::getSceneName(), c.next);
    if (std::string(c.next) == "game.playButtons") {
      // The intro level itself must have been handed to the play scene; its id is compared because
      // the scene name alone would not show which level it got.
      EXPECT_EQ(engine::getScene("game.playButtons")->params().data.value("id", ""),
                G().introLevel.value("id", ""));
    }
    EXPECT_FALSE(G().needsToAskForConsent());
    // What the next start would choose: with the answer stored, consent is out of the way and only
    // the intro decides between the title and play.
    EXPECT_EQ(global::chooseFirstScene(G().needsToAskForConsent(), G().getIntroFinished()),
              c.introFinished ? "game.titleScreen" : "game.playButtons");
  }
}

TEST_F(ModesTest, EveryAnswerControlAnswersAndTheDeclinePictureDoesNot) {
  engine::setLocaleCountry("DE");
  start();
  ticks(3);
  auto& s = scene<cs::ConsentScreen>(cs::kSceneName);
  // The picture looks like part of the choice but must leave the question open; the go text, in
  // contrast, counts as a yes.
  tap(s.declinePicture());
  EXPECT_FALSE(s.answered());
  tap(s.goText());
  EXPECT_TRUE(s.answered());
  EXPECT_EQ(onDisk("consent"), json(true));
}

TEST_F(ModesTest, LearnMoreOpensThePolicyAndLeavesTheQuestionOpen) {
  engine::setLocaleCountry("DE");
  start();
  ticks(3);
  auto& s = scene<cs::ConsentScreen>(cs::kSceneName);
  tap(s.learnMoreText());
  tap(s.ageText());
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], cs::privacyUrl(engine::platformName()));
  // The policy address depends on the platform, so the check above passes the name of the running
  // one.
  EXPECT_NE(cs::privacyUrl("android"), cs::privacyUrl("ios"));
  EXPECT_FALSE(s.answered());
  // Null means no answer has been stored, which is different from a stored false.
  EXPECT_TRUE(onDisk("consent").is_null());
  EXPECT_EQ(engine::getSceneName(), cs::kSceneName);
}

TEST_F(ModesTest, ReopenedFromSettingsTheScreenIsNewAndAsksAgain) {
  engine::setLocaleCountry("DE");
  preset({{"finishedIntro", true}});
  start();
  ticks(3);
  // Answers directly instead of tapping, since the first answer is only the set-up for reopening
  // the screen.
  scene<cs::ConsentScreen>(cs::kSceneName).answer(true);
  ticks(3);
  enter(ss::kSceneName);
  // Counted after the first answer, so the +1 below belongs to the second one alone.
  const int starts = global::VUNGLE->starts();
  tap(scene<ss::SettingsScreen>(ss::kSceneName).privacyLink());
  ticks(3);
  // The reopened screen must start unanswered. If it kept the earlier state, the tap on no would
  // be refused as a second answer and the stored yes would stay.
  auto& again = scene<cs::ConsentScreen>(cs::kSceneName);
  EXPECT_FALSE(again.answered());
  tap(again.noText());
  EXPECT_EQ(onDisk("consent"), json(false));
  EXPECT_EQ(global::VUNGLE->starts(), starts + 1);
  EXPECT_FALSE(global::VUNGLE->lastConsent());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
}

TEST_F(ModesTest, TheDroneSlidesInAndTheScreenSetsNoBackAction) {
  engine::setLocaleCountry("DE");
  start();
  ticks(3);
  auto& s = scene<cs::ConsentScreen>(cs::kSceneName);
  EXPECT_FALSE(G().hasOnBack());
  // Delay plus slide plus 50 ms of margin, so the drone has come to rest before its place is read.
  runFor(cs::kDroneDelayMs + cs::kDroneSlideMs + 50);
  // The resting place is measured from the left edge of the visible screen, not from zero, so it
  // holds for other screen widths.
  EXPECT_NEAR(s.drone().x, global::screen.left + 95, 0.5);
  EXPECT_FLOAT_EQ(s.drone().rotation, 10);
}

TEST(ConsentText, BodyNamesTheNetworkTwice) {
  const std::string b = cs::bodyText("NET", "Maker Ltd");
  // rfind with position 0 matches only at the start, so the comparison with 0 checks how the text
  // begins.
  EXPECT_EQ(b.rfind("Hovix is a game made by Maker Ltd that is free to use. It displays ads "
                    "through NET and its partners. They may",
                    0),
            0u);
  // The two spaces after the comma belong to the expected text.
  EXPECT_NE(b.find("experience,  you'll see ads that NET and its partners believe"),
            std::string::npos);
}

// ---- after-intro -----------------------------------------------------------------------------------

TEST_F(ModesTest, AfterIntroLeadsToTheTitleASecondAfterItAppeared) {
  preset({{"finishedIntro", true}});
  start();
  enter(game::afterIntroScreen::kSceneName);
  // Stops 100 ms before the wait is over, then runs 200 ms more to pass it by 100, so leaving too
  // early fails as well as staying too long.
  runFor(game::afterIntroScreen::kWaitMs - 100);
  EXPECT_EQ(engine::getSceneName(), game::afterIntroScreen::kSceneName);
  runFor(200);
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_TRUE(global::layers.irisRect->isVisible);
  EXPECT_NE(engine::getScene(game::afterIntroScreen::kSceneName), nullptr);
}

// ---- speed runs ------------------------------------------------------------------------------------

TEST(SpeedRunRules, ThresholdsTextsAndEntries) {
  struct Case {
    int run, stars;
    bool open;
  };
  // Each threshold is tried one star below and exactly at it: 12, 60 and 120 stars open runs 1, 2
  // and 3, and the exact number is enough.
  for (const Case& c : {Case{1, 11, false}, Case{1, 12, true}, Case{2, 59, false},
                        Case{2, 60, true}, Case{3, 119, false}, Case{3, 120, true}})
    EXPECT_EQ(sr::unlocked(c.run, c.stars), c.open) << c.run << " " << c.stars;
  EXPECT_EQ(sr::getText(2), "GET      60");
  EXPECT_EQ(sr::bestKey(3), "speed3");
  EXPECT_EQ(sr::entryScene(json{{"level", "1"}}), "game.loadLevel");
  // A cutscene key holding null counts as no cutscene, so the row goes straight to the level.
  EXPECT_EQ(sr::entryScene(json{{"cutscene", nullptr}}), "game.loadLevel");
  EXPECT_EQ(sr::entryScene(json{{"cutscene", "x"}}), "game.cutScene");

  EXPECT_EQ(sv::levelLine(1, 1), "LEVEL 1 / 1");
  // Times are in milliseconds: 59'990 is 59.99 seconds. The minutes take two columns, so ten
  // minutes fill the place of the space after TOTAL.
  EXPECT_EQ(sv::totalText(59'990), "TOTAL 0:59.99");
  EXPECT_EQ(sv::totalText(600'000), "TOTAL10:00.00");
  EXPECT_EQ(sv::nextLabel(true), "OK!");
  EXPECT_EQ(sv::nextLabel(false), "NEXT LEVEL");
}

TEST_F(ModesTest, ChooserTilesFollowStarsAndBestTimes) {
  preset({{"finishedIntro", true}, {"speed1", 83'450}});
  start();
  // Exactly the threshold of run 2, so runs 1 and 2 are open while run 3, at 120, stays locked.
  stars(60);
  enter(sr::kSceneName);
  auto& s = scene<sr::SpeedRunScreen>(sr::kSceneName);
  // Out of three a level, as the level select counts (40 levels).
  EXPECT_EQ(s.starTotal().text, "60 / 120");
  // 83'450 ms is 1 minute and 23.45 seconds. Run 2 has no stored time and shows zeros.
  EXPECT_EQ(s.tile(1).best->text, " 1:23.45");
  EXPECT_EQ(s.tile(2).best->text, " 0:00.00");
  EXPECT_FALSE(s.tile(1).locked);
  EXPECT_FALSE(s.tile(2).locked);
  ASSERT_TRUE(s.tile(3).locked);
  EXPECT_EQ(s.tile(3).play->getLabel(), "");
  EXPECT_FALSE(s.tile(3).best->isVisible);
  EXPECT_EQ(s.tile(3).get->text, "GET      120");
  EXPECT_FLOAT_EQ(s.tile(3).star->x, 0);  // no extra shift for three digits

  // A locked PLAY does nothing.
  tap(*s.tile(3).play);
  ticks(3);
  EXPECT_FALSE(G().speedrun.has_value());
  EXPECT_EQ(engine::getSceneName(), sr::kSceneName);
}

TEST_F(ModesTest, PlayStartsTheRunWithItsFirstRowAndBackEndsIt) {
  preset({{"finishedIntro", true}});
  start();
  // Twelve stars are just enough to open run 1; with fewer the PLAY tap would do nothing.
  stars(12);
  enter(sr::kSceneName);
  auto& s = scene<sr::SpeedRunScreen>(sr::kSceneName);
  const std::string out = printed([&] { tap(*s.tile(1).play); });
  EXPECT_FALSE(has(out, "SOUND EVENT: button"));
  ASSERT_TRUE(G().speedrun.has_value());
  EXPECT_EQ(G().speedrun->index, 1);
  // Runs and their levels are counted from 1, the lists from 0, so level index 1 of run 1 is
  // speedruns[0][0].
  EXPECT_EQ(G().speedrun->levelIndex, 1);
  ticks(3);
  const json& row = G().speedruns[0][0];
  const std::string target = sr::entryScene(row);
  EXPECT_EQ(engine::getSceneName(), target);
  ticks(20);
  EXPECT_EQ(engine::getScene(sr::kSceneName), nullptr);  // removed once hidden
  // The row travelled with time 0.
  auto* shown = engine::getScene(target);
  if (shown == nullptr) shown = engine::getScene("game.playButtons");  // loaded and gone on
  ASSERT_NE(shown, nullptr) << target;
  // The default of -1 makes a missing time fail instead of passing for zero.
  EXPECT_EQ(shown->params().data.value("time", -1.0), 0);
  EXPECT_EQ(shown->params().data.value("level", ""), row.value("level", ""));

  // Back from the chooser clears the run.
  engine::removeScene("game.playButtons");
  enter(sr::kSceneName);
  const std::string backOut = printed([&] { back(); });
  EXPECT_TRUE(has(backOut, "SOUND EVENT: button"));
  // Leaving the chooser ends the run, while leaving the result screen in the middle of a run keeps
  // it.
  EXPECT_FALSE(G().speedrun.has_value());
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_FALSE(G().hasOnBack());
}

TEST_F(ModesTest, RunResultEndsTheRunOnItsLastLevelAndStoresOnlyABetterTime) {
  struct Case {
    json best;  // stored before
    double total;
    bool newBest;
    double stored;
  };
  // A null best stands for no stored time, and then any total is a new best. Otherwise the total
  // must be strictly lower: 90'000 beats 95'000 but not 90'000.
  const Case cases[] = {
      {nullptr, 90'000, true, 90'000},
      {json(80'000), 90'000, false, 80'000},
      {json(90'000), 90'000, false, 90'000},  // equal is no new best
      {json(95'000), 90'000, true, 90'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best.dump());
    TearDown();
    SetUp();
    json values{{"finishedIntro", true}};
    // The key is left out for a null best, so that case starts without any speed2 value.
    if (!c.best.is_null()) values["speed2"] = c.best;
    preset(values);
    start();
    const int n = static_cast<int>(G().speedruns[1].size());
    // Level indexes count from 1, so an index equal to the number of rows is the last level. The
    // third field is the total of the run.
    G().speedrun = game::SpeedRun{2, n, c.total};
    // This is the time of the level just played. The total comes from G().speedrun, and it is the
    // total that is compared with the best.
    enter(sv::kSceneName, {{"time", 12'340}});
    auto& v = scene<sv::ScoreSpeedView>(sv::kSceneName);
    EXPECT_TRUE(v.lastLevel());
    EXPECT_EQ(v.newBest(), c.newBest);
    EXPECT_EQ(onDisk("speed2").get<double>(), c.stored);
    ASSERT_NE(v.message(), nullptr);
    EXPECT_TRUE(v.message()->isVisible);
    EXPECT_EQ(v.highscore()->text, c.newBest ? "NEW HIGHSCORE!" : "");
    EXPECT_EQ(v.nextButton().getLabel(), "OK!");
    EXPECT_EQ(v.levelTime().text, " 0:12.34");
    EXPECT_EQ(v.position().text, sv::levelLine(n, n));

    // OK: the message goes and the entries come in.
    runFor(700);
    tap(*v.okButton());
    EXPECT_FALSE(v.message()->isVisible);
    runFor(1200);
    // The resting places after the entries have moved in. The button must also be fully opaque
    // before it is tapped.
    EXPECT_FLOAT_EQ(v.levelTime().y, 115);
    EXPECT_FLOAT_EQ(v.position().y, 40);
    EXPECT_FLOAT_EQ(v.total().x, 240);
    EXPECT_FLOAT_EQ(v.nextButton().alpha, 1);
    tap(v.nextButton());
    ticks(3);
    EXPECT_EQ(engine::getSceneName(), sr::kSceneName);
    EXPECT_EQ(engine::getScene(sv::kSceneName), nullptr);
  }
}

TEST_F(ModesTest, RunResultMidRunGoesOnWithTheNextRowAndBackKeepsTheRun) {
  preset({{"finishedIntro", true}});
  start();
  // With a single row the first level would also be the last, and speedruns[0][1] below would not
  // exist.
  ASSERT_GE(G().speedruns[0].size(), 2u);
  ASSERT_TRUE(G().startSpeedRun(1));
  G().speedrun->time = 61'500;
  enter(sv::kSceneName, {{"time", 61'500}});
  auto& v = scene<sv::ScoreSpeedView>(sv::kSceneName);
  EXPECT_FALSE(v.lastLevel());
  EXPECT_EQ(v.message(), nullptr);
  EXPECT_EQ(v.total().text, "TOTAL 1:01.50");
  EXPECT_EQ(v.nextButton().getLabel(), "NEXT LEVEL");
  // An unfinished run must not leave a best time; a missing value and a zero are both accepted.
  EXPECT_TRUE(onDisk("speed1").is_null() || onDisk("speed1") == json(0));
  runFor(1100);  // the button has faded in
  tap(v.nextButton());
  EXPECT_EQ(G().speedrun->levelIndex, 2);
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), sr::entryScene(G().speedruns[0][1]));
  ticks(20);  // the loading scene passes on to play

  // Back in the middle of a run: the chooser, the run kept; PLAY there starts it afresh.
  engine::removeScene("game.playButtons");
  enter(sv::kSceneName, {{"time", 1000}});
  back();
  EXPECT_EQ(engine::getSceneName(), sr::kSceneName);
  ASSERT_TRUE(G().speedrun.has_value());
  EXPECT_EQ(G().speedrun->levelIndex, 2);
  EXPECT_TRUE(engine::musicPlaying());
  // The run was started directly, without stars. The chooser needs 12 of them before its PLAY
  // works, and it is entered again after they are recorded.
  stars(12);
  enter("game.titleScreen");
  enter(sr::kSceneName);
  tap(*scene<sr::SpeedRunScreen>(sr::kSceneName).tile(1).play);
  // PLAY begins a new run over the kept one: the level index falls from 2 to 1 and the total
  // returns to 0.
  EXPECT_EQ(G().speedrun->levelIndex, 1);
  EXPECT_EQ(G().speedrun->time, 0);
}

// ---- credits and mode select -----------------------------------------------------------------------

TEST(CreditsLinks, StoreIconsPerPlatformAndNoneOnAmazon) {
  EXPECT_NE(game::creditsScreen::storeLink(1, "android", false),
            game::creditsScreen::storeLink(1, "ios", false));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(game::creditsScreen::storeLink(i, "ios", false).has_value());
    // The third argument switches the links off for all three store icons, whatever the platform's
    // own links are.
    EXPECT_FALSE(game::creditsScreen::storeLink(i, "android", true).has_value());
  }
}

TEST_F(ModesTest, CreditsIconsOpenTheirPagesAndBackLeadsToTheTitle) {
  preset({{"finishedIntro", true}});
  start();
  enter(game::creditsScreen::kSceneName);
  auto& c = scene<game::creditsScreen::CreditsScreen>(game::creditsScreen::kSceneName);
  tap(c.icon(1));
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], *game::creditsScreen::storeLink(1, engine::platformName(), false));
  tap(c.icon(4));  // no app: the app link, then the web page
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[1].rfind("social://", 0), 0u);
  EXPECT_EQ(urls[2].rfind("https://", 0), 0u);
  // With the app link accepted there is no web fallback, so the next tap adds one address instead
  // of two.
  socialAppInstalled = true;
  tap(c.icon(4));
  EXPECT_EQ(urls.size(), 4u);

  back();
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_FALSE(G().hasOnBack());
  EXPECT_NE(engine::getScene(game::creditsScreen::kSceneName), nullptr);  // kept
}

TEST_F(ModesTest, ModeChooserLockFollowsTheStarsOnEveryShowing) {
  namespace lm = game::levelModeSelect;
  preset({{"finishedIntro", true}});
  start();
  // Recorded as 3, 3 and 2, one star short of the nine that open the player levels. Raising level
  // 3 to three stars later supplies it.
  stars(8);
  enter(lm::kSceneName);
  auto& m = scene<lm::LevelModeSelect>(lm::kSceneName);
  EXPECT_FALSE(G().hasOnBack());
  EXPECT_TRUE(m.locked());
  EXPECT_TRUE(m.veil().isVisible);
  EXPECT_EQ(m.adminButton(), nullptr);
  // While locked, the button answers with an alert and must not change the scene.
  tap(m.playerButton());
  auto alerts = engine::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title->text, "Locked");
  alerts[0]->dismiss();
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), lm::kSceneName);

  tap(m.backButton());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  record(3, 3);  // now 9 stars
  enter(lm::kSceneName);
  // m is still the same scene object, so the lock has to be worked out on each showing and not
  // just when the scene is built.
  EXPECT_FALSE(m.locked());
  EXPECT_FALSE(m.lock().isVisible);

  tap(m.standardButton());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.levelSelect");
  EXPECT_EQ(engine::getScene("game.titleScreen"), nullptr);
}
