// The makers' tools: the debug overlay, the event test screen, the small utilities and the text
// test. This program is the player's build, so the tests register the debug build's screens
// themselves.
#include <engine/dialogs.h>
#include <engine/physics.h>

#include <fstream>

#include "game/debug.h"
#include "game/eventDebugSelect.h"
#include "game/playButtons.h"
#include "game/radlib.h"
#include "game/textTest.h"
#include "screens_fixture.h"

using nlohmann::json;
namespace eds = game::eventDebugSelect;

namespace {
// Adds the two debug screens to a started game; the plain rule functions are tested with TEST and
// need no game.
class DebugTools : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    screenstest::ScreensTest::SetUp();
    start();
    eds::registerScene();
    game::textTest::registerScene();
    ticks(2);
  }
  eds::EventDebugSelect& picker() { return scene<eds::EventDebugSelect>(eds::kSceneName); }
};
}  // namespace

TEST(DebugOverlayRules, FrameRate) {
  // total is a sum of per-frame rates. 1200 over 10 frames is 120 and is capped at 60; 599 over 10
  // is 59.9 and is cut to 59; with no frames the answer is 60 without a division.
  struct Case {
    double total;
    int frames;
    int shown;
  } cases[] = {{600, 10, 60}, {1200, 10, 60}, {300, 10, 30}, {599, 10, 59}, {0, 0, 60}};
  for (const Case& c : cases) EXPECT_EQ(game::debug::shownFrameRate(c.total, c.frames), c.shown);
  // A sample is 1000 / dt, so 8 ms give 125: the cap belongs to shownFrameRate, not here. A dt of
  // zero or less yields no sample, and v is then left unchecked.
  struct Sample {
    double dt;
    bool counts;
    double value;
  } samples[] = {{16.6667, true, 60}, {0, false, 0}, {-5, false, 0}, {8, true, 125}};
  for (const Sample& s : samples) {
    double v = 0;
    EXPECT_EQ(game::debug::frameSample(s.dt, v), s.counts) << s.dt;
    if (s.counts) {
      EXPECT_NEAR(v, s.value, 1e-3);
    }
  }
}

TEST_F(DebugTools, OverlaySurvivesAFrameWithoutTime) {
  auto d = game::debug::newDebug();
  engine::stage().insert(d);
  // Made and updated within one tick of the clock: dt is 0.
  d->update();
  d->update();
  EXPECT_EQ(d->dt, 0);
  EXPECT_EQ(d->fpsText->text, "60");
  // The first window starts with one frame counted and nothing summed; from the second on
  // the 60 Hz ticks average exactly 60.
  for (int i = 0; i < 70; ++i) {
    // Updating before the tick means that the first pass still sees no elapsed time; each later
    // one sees one tick.
    d->update();
    engine::tick();
  }
  EXPECT_EQ(d->fpsText->text, "60") << "60 Hz ticks, and never above 60";
  // rfind with position 0 can match only at the start, which tests the label and leaves the
  // changing figure out.
  EXPECT_EQ(d->textureMemory->text.rfind("TEXTURE MEMORY:", 0), 0u);
  EXPECT_EQ(d->audioChannels->text.rfind("AUDIO CHANNELS:", 0), 0u);
  d->statics = 3;
  d->totalStatics = 9;
  d->update();
  EXPECT_EQ(d->staticPolysRendered->text, "STATIC POLYGONS: 3 / 9");
  EXPECT_EQ(d->eventsRendered->text, "EVENTS RENDERED: 0 / 0");
}

TEST_F(DebugTools, PhysicsButtonTogglesTheOutlines) {
  auto d = game::debug::newDebug();
  engine::stage().insert(d);
  tap(*d->physicsButton);
  EXPECT_EQ(d->debugMode, 1);
  // The draw mode belongs to the shared physics world and not to the overlay, so the second tap
  // also has to put it back to Off.
  EXPECT_EQ(engine::physics::world().drawMode(), engine::physics::DrawMode::Hybrid);
  tap(*d->physicsButton);
  EXPECT_EQ(d->debugMode, 0);
  EXPECT_EQ(engine::physics::world().drawMode(), engine::physics::DrawMode::Off);
}

TEST(EventTestRules, SlotsGridAndLocks) {
  // Slots count from 1 and run row by row. Columns go from 88 to 392, eight steps of 38; slot 10
  // starts the second row in the first column, and the three rows go from 102 to 178.
  EXPECT_FLOAT_EQ(eds::slotX(1), 240 - 171 + 19);
  EXPECT_FLOAT_EQ(eds::slotX(9), 240 + 171 - 19);
  EXPECT_FLOAT_EQ(eds::slotX(10), eds::slotX(1));
  EXPECT_FLOAT_EQ(eds::slotY(1), 140 - 57 + 19);
  EXPECT_FLOAT_EQ(eds::slotY(27), 140 + 57 - 19);
  // A slot is open when its number does not exceed the number of tests, so with none even slot 1
  // is shut.
  struct Case {
    int slot, tests;
    bool open;
  } cases[] = {{1, 8, true}, {8, 8, true}, {9, 8, false}, {27, 27, true}, {1, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(eds::slotOpen(c.slot, c.tests), c.open);
  EXPECT_FLOAT_EQ(eds::slotColor(2, true).r, 0x99 / 255.0f);
  EXPECT_FLOAT_EQ(eds::slotColor(3, true).r, 0x33 / 255.0f);
  // A lock scales the slot's own colour by 0.7: red 51 becomes 35.7 of 255.
  EXPECT_FLOAT_EQ(eds::slotColor(3, false).r, 0.7f * 0x33 / 255.0f);
}

TEST_F(DebugTools, EventTestScreenStartsTheSecondStagesLevelOfTheSlot) {
  const int tests = static_cast<int>(G().eventTests.size());
  ASSERT_GE(tests, 2);
  enter(eds::kSceneName);
  EXPECT_EQ(picker().selected(), 1);
  EXPECT_EQ(picker().testButton().getLabel(), "TEST #1");
  // A locked slot keeps its touch; an open one is selected at once.
  if (tests < eds::kSlots) {
    tap(picker().slot(eds::kSlots));
    EXPECT_EQ(picker().selected(), 1);
    EXPECT_EQ(picker().slot(eds::kSlots).getLabel(), "");
  }
  tap(picker().slot(2));
  EXPECT_EQ(picker().selected(), 2);
  EXPECT_EQ(picker().testButton().getLabel(), "TEST #2");
  EXPECT_FLOAT_EQ(picker().frame().x, eds::slotX(2));
  tap(picker().slot(1));
  tap(picker().testButton());
  runFor(500);
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
  EXPECT_EQ(dump()["run"]["id"], G().stageLevel(2, 1)->value("id", ""));
  EXPECT_EQ(G().currentStage, 2) << "its records go under the second stage";
  EXPECT_EQ(G().currentLevel, 1);
}

TEST_F(DebugTools, AFinishedTestLevelLeavesTheFirstStagesRecordsAlone) {
  record(1, 3);
  enter(eds::kSceneName);
  tap(picker().testButton());
  runFor(500);
  ticks(2);
  ASSERT_EQ(engine::getSceneName(), "game.playButtons");
  // The third value comes back as the bonus: 1 goes under the id of stage 2's first level while
  // 1_1 keeps its 3.
  G().saveLevel({2, std::nullopt, 1});
  EXPECT_EQ(G().save().retrieve("1_1")["bonus"], 3);
  EXPECT_EQ(G().save().retrieve(G().stageLevel(2, 1)->value("id", ""))["bonus"], 1);
}

TEST_F(DebugTools, TestbedStartsTheTestBedAndFilesNothing) {
  record(1, 3);
  enter(eds::kSceneName);
  tap(picker().testbedButton());
  runFor(500);
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
  EXPECT_EQ(dump()["run"]["id"], G().testbed.value("id", ""));
  // A copy of the whole save box, taken once the run has started, so the comparison covers only
  // what saveLevel does.
  const json before = G().save().contents();
  G().saveLevel({2, std::nullopt, 3});
  EXPECT_EQ(G().save().contents(), before);
}

TEST_F(DebugTools, RadlibUtilities) {
  const auto file = dir_ / "table.json";
  std::ofstream(file) << R"({"a": 1, "b": {"c": [1, 2]}})";
  EXPECT_EQ(game::radlib::io::parseJson(file.string())["b"]["c"][1], 2);
  // A missing file gives an empty object and a broken one gives null, so a caller can tell them
  // apart.
  EXPECT_EQ(game::radlib::io::parseJson((dir_ / "missing.json").string()), json::object());
  std::ofstream(dir_ / "broken.json") << "{not json";
  EXPECT_TRUE(game::radlib::io::parseJson((dir_ / "broken.json").string()).is_null());

  json target = {{"a", 1}, {"t", {{"x", 1}, {"y", 2}}}};
  // Nested tables are merged key by key: t keeps x, y changes from 2 to 5, and b is added.
  game::radlib::table::merge(target, {{"t", {{"y", 5}}}, {"b", 2}});
  EXPECT_EQ(target, (json{{"a", 1}, {"b", 2}, {"t", {{"x", 1}, {"y", 5}}}}));
  EXPECT_EQ(game::radlib::table::findAll(json{1, 2, 3, 4},
                                         [](const json& v) { return v.get<int>() % 2 == 0; }),
            (json{2, 4}));
  const std::string printed = screenstest::printed([] {
    game::radlib::table::print({{"k", "v"}, {"t", {{"n", 1}}}});
  });
  EXPECT_EQ(printed, "k = v\nt = [table]: \n---\nn = 1\n---\n");
  game::radlib::debug("hello");
  const auto alerts = engine::openAlerts();
  // ASSERT, because back() on an empty list is undefined.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts.back()->title->text, "DEBUG");
  EXPECT_EQ(alerts.back()->message->text, "hello");
  ASSERT_EQ(alerts.back()->buttons.size(), 1u);
  EXPECT_EQ(alerts.back()->buttons[0]->getLabel(), "OK");
}

TEST_F(DebugTools, TextTestUsesTheGamesOwnFaces) {
  enter(game::textTest::kSceneName);
  auto& t = scene<game::textTest::TextTest>(game::textTest::kSceneName);
  EXPECT_EQ(t.line->text, "Hello World");
  EXPECT_EQ(t.line->font, global::font.main);
  EXPECT_EQ(t.field->label->font, game::textTest::kBoldFont);
}

TEST_F(DebugTools, ModeChooserOffersTheLevelAdminOnlyInDebugBuilds) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    G().DEBUG = debug;
    // A scene is kept after it hides, so it must be removed, and the ticks must carry that out,
    // for create to run again with the new DEBUG value.
    engine::removeScene("game.levelModeSelect");
    ticks(2);
    enter("game.levelModeSelect");
    bool admin = false;
    for (const auto& child : engine::getScene("game.levelModeSelect")->view().children())
      admin = admin || child->name == "admin";
    EXPECT_EQ(admin, debug);
    const auto alerts = engine::openAlerts();
    EXPECT_EQ(!alerts.empty() && alerts.back()->title->text == "DDSDS", debug);
    for (const auto& a : alerts) a->dismiss();
  }
}

TEST_F(DebugTools, PhysicsOutlinesDrawOverTheRunAndOutliveIt) {
  auto d = game::debug::newDebug();
  engine::stage().insert(d);
  global::global_debug = d;  // as the debug build's start-up makes it
  enter("game.playButtons", *G().stageLevel(1, 1));
  auto* play = dynamic_cast<game::playButtons::PlayScene*>(engine::getScene("game.playButtons"));
  ASSERT_NE(play, nullptr);
  // One layer is fetched here and followed through the reload, while the scene pointer has to be
  // looked up again afterwards.
  const auto layer = engine::physics::world().debugLayer();
  EXPECT_EQ(layer->parent(), play->worldGroup.get());
  tap(*d->physicsButton);
  ticks(2);
  EXPECT_TRUE(layer->isVisible);
  EXPECT_GT(layer->numChildren(), 0) << "the level's bodies are outlined";
  play->reload();
  ticks(3);
  play = dynamic_cast<game::playButtons::PlayScene*>(engine::getScene("game.playButtons"));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(layer->parent(), play->worldGroup.get()) << "the next run takes it again";
  ticks(2);
  // No second tap was made: the draw mode outlasts the run.
  EXPECT_TRUE(layer->isVisible);
  EXPECT_GT(layer->numChildren(), 0);
  tap(*d->physicsButton);
  ticks(1);
  EXPECT_FALSE(layer->isVisible);
  // The pointer is global and would carry this overlay into later tests.
  global::global_debug.reset();
}
