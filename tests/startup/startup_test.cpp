// Start-up: the first scene, the deep link, the back key, the stage layers.
#include "startup_fixture.h"

using nlohmann::json;
using startuptest::StartupTest;

namespace {
// A scene that remembers what it was entered with.
struct Recorder : engine::Scene {
  // Shared by all Recorder scenes and kept from one test to the next, so a test clears it before
  // it counts entries.
  static inline std::vector<std::pair<std::string, json>> entries;
  void show(engine::ScenePhase phase, const engine::SceneParams& p) override {
    // A scene is shown in more than one phase; recording just Will gives one entry for each time
    // it is entered.
    if (phase == engine::ScenePhase::Will) entries.emplace_back(name(), p.data);
  }
};
// Puts a Recorder in place of the named scene, so that the real one is not built. Call it before
// that scene is entered.
void record(const std::string& name) {
  engine::registerScene(name, [] { return std::make_shared<Recorder>(); });
}
}  // namespace

TEST_F(StartupTest, FirstSceneOverCountryConsentAndIntro) {
  struct Case {
    const char* country;
    bool consentStored, introFinished;
    const char* scene;
  };
  // Consent is asked first, and only for the country inside the union: DE without it leads to the
  // consent screen whether or not the intro is finished. In the other rows the intro alone decides
  // between the play scene and the title.
  const Case cases[] = {
      {"DE", false, false, "game.consent.consentScreen"},
      {"DE", false, true, "game.consent.consentScreen"},
      {"DE", true, false, "game.playButtons"},
      {"DE", true, true, "game.titleScreen"},
      {"US", false, false, "game.playButtons"},
      {"US", false, true, "game.titleScreen"},
      {"US", true, false, "game.playButtons"},
      {"US", true, true, "game.titleScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + (c.consentStored ? " consent" : "") +
                 (c.introFinished ? " intro" : ""));
    // The framework has already run SetUp() for this test, so each case first undoes the previous
    // set-up and then builds a fresh engine and save folder. The framework's own TearDown() closes
    // the last one.
    TearDown();
    SetUp();
    // Has to follow SetUp(), which sets the country to US, and come before start(), which reads it
    // to choose the scene.
    engine::setLocaleCountry(c.country);
    json values = {{"finishedIntro", c.introFinished}};
    // The key is left out, not stored as false, when consent was not given, as in a box where the
    // question was never answered.
    if (c.consentStored) values["consent"] = true;
    preset(values);
    Recorder::entries.clear();
    record(c.scene);
    start();
    ticks(2);
    EXPECT_EQ(dump()["startup"]["firstScene"], c.scene);
    // Exactly one scene was entered. The ASSERT also guards the indexing below, since the list
    // could be empty.
    ASSERT_EQ(Recorder::entries.size(), 1u);
    EXPECT_EQ(Recorder::entries[0].first, c.scene);
    if (std::string(c.scene) == "game.playButtons") {
      // The play scene receives the intro level's whole table as its entry data.
      EXPECT_EQ(Recorder::entries[0].second, G().introLevel);
    }
  }
}

TEST_F(StartupTest, DeepLinkNeedsAnObjectIdAfterTheScheme) {
  struct Case {
    const char* url;
    // No value means that the text is not a usable level link, and nothing is opened for it.
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {"hvx://Ab3dE6gH9k", "Ab3dE6gH9k"},
      {"hvx://Ab3dE6gH9k://more", "Ab3dE6gH9k"},  // the piece up to the next "://"
      {"ab://", std::nullopt},                    // five characters: nothing
      {"hvx://", std::nullopt},                   // empty id
      {"", std::nullopt},
      {"hvx://abc/../x", std::nullopt},           // not an object id
      {"hvx://abc def", std::nullopt},
      {"no-scheme-here", std::nullopt},
  };
  // A missing scheme, an empty id and an id with a dot, slash or space all give no value. For a
  // text with two separators, the id is what stands between the first and the second.
  for (const Case& c : cases) EXPECT_EQ(global::levelLinkId(c.url), c.id) << c.url;
}

TEST_F(StartupTest, DeepLinkClearsOnBackAndOpensTheDownload) {
  record("game.loadLevelFromServer");
  Recorder::entries.clear();
  start();
  // The back action is tied to the life of this owner, so the owner has to last as long as the
  // action should work.
  engine::Owner screen;
  int backs = 0;
  for (const char* url : {"", "ab://", "hvx://Ab3dE6gH9k"}) {
    // Set again for every link, because openLevelLink() clears the action even when the text holds
    // no link. The counter shows that the action is dropped without being called.
    G().setOnBack(screen.life(), [&](const engine::TouchEvent&) { ++backs; });
    global::openLevelLink(url);
    EXPECT_FALSE(G().hasOnBack()) << url;
  }
  ticks(2);
  // Of the three links only the last carries an id, so there is one entry in all.
  ASSERT_EQ(Recorder::entries.size(), 1u);
  EXPECT_EQ(Recorder::entries[0].first, "game.loadLevelFromServer");
  EXPECT_EQ(Recorder::entries[0].second, (json{{"objectId", "Ab3dE6gH9k"}}));
  EXPECT_EQ(backs, 0);
}

TEST_F(StartupTest, LaunchLinkWinsOverTheFirstScene) {
  record("game.loadLevelFromServer");
  record("game.playButtons");
  Recorder::entries.clear();
  start("hvx://Ab3dE6gH9k");
  ticks(2);
  // "firstScene" reports what the save box and the country led to, not what was shown: the link's
  // scene is the only one entered.
  EXPECT_EQ(dump()["startup"]["firstScene"], "game.playButtons");
  ASSERT_EQ(Recorder::entries.size(), 1u);
  EXPECT_EQ(Recorder::entries[0].first, "game.loadLevelFromServer");
}

TEST_F(StartupTest, AppOpenEventWithALinkOpensItAndCountsNoPlay) {
  record("game.loadLevelFromServer");
  Recorder::entries.clear();
  start();
  engine::postAppEvent({engine::AppEventType::Start, ""});
  // Posted events wait in a queue until the next tick, so the number of plays is read after it.
  ticks(1);
  EXPECT_EQ(G().getPlays(), 1);
  engine::postAppEvent({engine::AppEventType::Open, "hvx://Q1w2E3r4T5"});
  // An Open or a Resume that brings a link opens the level and leaves the number of plays at 1.
  // The Resume without a link further down counts as a play and makes it 2.
  engine::postAppEvent({engine::AppEventType::Resume, "hvx://Q1w2E3r4T5"});
  ticks(3);
  EXPECT_EQ(G().getPlays(), 1);
  // Two links were posted, so there may be more than one entry; the check looks at the last.
  ASSERT_GE(Recorder::entries.size(), 1u);
  EXPECT_EQ(Recorder::entries.back().second["objectId"], "Q1w2E3r4T5");
  engine::postAppEvent({engine::AppEventType::Resume, ""});
  ticks(1);
  EXPECT_EQ(G().getPlays(), 2);
}

TEST_F(StartupTest, BackKeyIsAlwaysConsumedAndCallsOnBackWhenSet) {
  start();
  engine::KeyEvent back{engine::KeyPhase::Down, "back", 4};
  EXPECT_TRUE(global::onGlobalKey(back));  // nothing set: consumed all the same
  int calls = 0;
  engine::Owner screen;
  G().setOnBack(screen.life(), [&](const engine::TouchEvent& e) {
    // The back key calls the action with an Ended touch, so a handler written for the release of a
    // back button serves the key as well.
    EXPECT_EQ(e.phase, engine::TouchPhase::Ended);
    ++calls;
  });
  EXPECT_TRUE(global::onGlobalKey(back));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(global::onGlobalKey({engine::KeyPhase::Up, "back", 4}));  // key-down only
  EXPECT_EQ(calls, 1);
  // Escape runs the same action but is not reported as consumed, unlike "back", which returns true
  // even when no action is set.
  EXPECT_FALSE(global::onGlobalKey({engine::KeyPhase::Down, "escape", 27}));  // desktop back key
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(global::onGlobalKey({engine::KeyPhase::Down, "5", 53}));  // a digit is no back key
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(global::onGlobalKey({engine::KeyPhase::Down, "menu", 0}));
  screen.release();  // the screen went: its back action is never called
  EXPECT_TRUE(global::onGlobalKey(back));
  EXPECT_EQ(calls, 2);
}

TEST_F(StartupTest, StageLayersStackAroundTheSceneLayer) {
  start();
  auto& st = engine::stage();
  // Position in the stage's list of children: a higher index is drawn further in front, so "less
  // than" below means "behind".
  auto at = [&](const engine::Ref& r) { return st.indexOf(r.get()); };
  const int scenes = st.indexOf(engine::sceneLayer().get());
  ASSERT_GE(scenes, 0);
  ASSERT_TRUE(global::layers.menuBackdrop);
  EXPECT_LT(at(global::layers.menuBackdrop), at(global::layers.global_back));
  EXPECT_FLOAT_EQ(global::layers.menuBackdrop->xScale, 1.05f);
  EXPECT_FLOAT_EQ(global::layers.menuBackdrop->y, -20);
  EXPECT_LT(at(global::layers.global_back), scenes);
  EXPECT_LT(at(global::layers.global_back), at(global::layers.global_scrollBack));
  // The confetti pool lies at the very back, while the group that holds the flying pieces is in
  // front of the scenes.
  EXPECT_EQ(at(global::cannon->cache), 0);
  EXPECT_GT(at(global::cannon->group), scenes);
  EXPECT_LT(at(global::cannon->group), at(global::char1->group));
  EXPECT_LT(at(global::char2->group), at(global::layers.flashRect));
  EXPECT_LT(at(global::layers.flashRect), at(global::layers.adsText));
  EXPECT_LT(at(global::layers.bigMessageText), at(global::layers.global_takenText));
  EXPECT_LT(at(global::layers.global_takenText), at(global::layers.global_takenIcon));
  // The iris is the last child, so when it closes it covers everything else on the stage, texts
  // and counter included.
  EXPECT_EQ(at(global::layers.irisRect), st.numChildren() - 1);
  EXPECT_EQ(global::cannon->cache->numChildren(), 250);
  // A 960 x 640 window is not taller than the content: no letterbox bars.
  EXPECT_FALSE(G().topBar);
  EXPECT_FALSE(G().bottomBar);
  // The iris opens from the centre and is gone once open (the intro run, once its level
  // is built, opens its own 300 ms later: 1000 ms in all).
  EXPECT_TRUE(global::layers.irisRect->isVisible);
  runFor(1100);
  EXPECT_FALSE(global::layers.irisRect->isVisible);
  EXPECT_FLOAT_EQ(global::layers.irisRect->maskScaleX, 3);
}

TEST_F(StartupTest, DumpCarriesGameStateAndTheWholeSaveBox) {
  start();
  ticks(1);
  json d = dump();
  for (const char* k : {"currentStage", "currentLevel", "SPARKS", "deathCount", "droneIndex",
                        "skin", "loggedIntoGC", "onBack"})
    EXPECT_TRUE(d["game"].contains(k)) << k;
  // The dump has to equal the box as a whole, so a key added to the save box appears in the dump
  // with no change here.
  EXPECT_EQ(d["save"], G().save().contents());
  EXPECT_EQ(d["save"]["sideCharsOn"], false);
}

TEST(ScreenRecord, CommonWindows) {
  struct Case {
    int w, h;
    global::ScreenRect want;
  };
  // The wanted values are left, top, right and bottom in content units, then width and height in
  // window pixels. At 1136 x 640 the scale is 2, so 568 units are visible; the 88 beyond 480 are
  // split into 44 on each side. At 1024 x 768 the scale is 1024 / 480, so 360 units fit in height,
  // 20 more than 320 at the top and at the bottom.
  const Case cases[] = {
      {1136, 640, {-44, 0, 524, 320, 1136, 640}},
      {960, 640, {0, 0, 480, 320, 960, 640}},
      {1024, 768, {0, -20, 480, 340, 1024, 768}},
  };
  for (const Case& c : cases) {
    auto vp = engine::viewportFor(c.w, c.h);
    // Both axes use the same scale factor, since the content is never stretched.
    auto s =
        global::computeScreen(vp.originX, vp.originY, vp.contentScaleFactor, vp.contentScaleFactor);
    EXPECT_NEAR(s.left, c.want.left, 1e-3) << c.w;
    EXPECT_NEAR(s.top, c.want.top, 1e-3) << c.w;
    EXPECT_NEAR(s.right, c.want.right, 1e-3) << c.w;
    EXPECT_NEAR(s.bottom, c.want.bottom, 1e-3) << c.w;
    EXPECT_NEAR(s.width, c.want.width, 0.05) << c.w;
    EXPECT_NEAR(s.height, c.want.height, 0.05) << c.w;
  }
}

TEST_F(StartupTest, TallWindowGetsInvisibleLetterboxBars) {
  engine::WindowOptions w;
  w.headless = true;
  w.width = 1024;
  w.height = 768;
  // The window has to be open before start(), because the screen edges and the bars are worked out
  // from its size. A machine that cannot open one skips the test.
  if (!engine::openWindow(w)) GTEST_SKIP() << "no offscreen GL here";
  start();
  EXPECT_NEAR(global::screen.top, -20, 1e-3);
  ASSERT_TRUE(G().topBar);
  ASSERT_TRUE(G().bottomBar);
  for (const auto& bar : {G().topBar, G().bottomBar}) {
    EXPECT_FALSE(bar->isVisible);
    EXPECT_EQ(bar->alpha, 0);
    EXPECT_FLOAT_EQ(bar->width, 580);
    // The visible height is 360 units and the content's is 320, so each bar gets half of the 40
    // left over.
    EXPECT_NEAR(bar->height, 20, 1e-3);
  }
  // The bars fill exactly the strips outside the content: -20 to 0 above it and 320 to 340 below.
  // A bar reaching further in would cover part of the game if it were shown.
  EXPECT_NEAR(G().topBar->contentBounds().yMin, -20, 1e-3);
  EXPECT_NEAR(G().topBar->contentBounds().yMax, 0, 1e-3);
  EXPECT_NEAR(G().bottomBar->contentBounds().yMin, 320, 1e-3);
  EXPECT_NEAR(G().bottomBar->contentBounds().yMax, 340, 1e-3);
  // The counter keeps to the visible corner.
  EXPECT_NEAR(global::layers.global_takenText->y, -20 + 14, 1e-3);
  engine::closeWindow();
}
