/*
 * Checks the scene manager by the order in which it calls a scene's create, show, hide and
 * destroy. Logged scenes write those calls to the shared g_log; the tests queue changes, run
 * frames with tick() and then compare the log, the current names and the views. A change is
 * carried out at a safe point of a frame, not inside the call that asks for it, so a check placed
 * before tick() sees the old state.
 */
#include <engine/display.h>
#include <engine/runtime.h>
#include <engine/scene.h>
#include <engine/time.h>
#include <support/runtime_fixture.h>

#include <string>
#include <vector>

using namespace engine;
using testsupport::RuntimeTest;

namespace {

// One list for all scenes and the tests' own lambdas, so that entries from different sources keep
// their order.
std::vector<std::string> g_log;

// Logs its phases; `onShowDid` runs in show(Did), a callback of the manager.
class Logged : public Scene {
 public:
  std::function<void(Logged&)> onShowDid;
  int frames = 0;

  void create(const SceneParams& p) override {
    // Without a tag the line ends in a space, as in "c create ", and expected texts must keep it.
    g_log.push_back(name() + " create " + p.data.value("tag", ""));
    newRect(&view(), 0, 0, 10, 10);
  }
  void show(ScenePhase phase, const SceneParams& p) override {
    g_log.push_back(name() + " show " + (phase == ScenePhase::Will ? "will " : "did ") +
                    p.data.value("tag", ""));
    // Bound to showLife() and added anew at each Will phase: it has to end with the showing, or a
    // scene shown twice would count each frame twice.
    if (phase == ScenePhase::Will) addFrameListener(showLife(), [this] { ++frames; });
    if (phase == ScenePhase::Did && onShowDid) onShowDid(*this);
  }
  void hide(ScenePhase phase) override {
    g_log.push_back(name() + " hide " + (phase == ScenePhase::Will ? "will" : "did"));
  }
  void destroy() override { g_log.push_back(name() + " destroy"); }
};

SceneParams tagged(const std::string& tag) {
  SceneParams p;
  p.data["tag"] = tag;
  return p;
}

// The defaults make a change without a transition. The time is in milliseconds: 200 make 12 frames
// of a 60 Hz clock.
SceneChange to(const std::string& tag, SceneEffect effect = SceneEffect::None, double time = 0) {
  SceneChange c;
  c.params = tagged(tag);
  c.effect = effect;
  c.time = time;
  return c;
}

}  // namespace

class Scenes : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_log.clear();
    for (const char* n : {"a", "b", "c"}) registerScene(n, [] { return std::make_shared<Logged>(); });
  }
  // The scene must exist and be a Logged: getScene() gives null after a removal, and the cast is
  // not checked at run time.
  static Logged& scene(const std::string& n) { return *static_cast<Logged*>(getScene(n)); }
};

TEST_F(Scenes, PhasesRunInOrderAtTheSafePointOfTheFrame) {
  ASSERT_TRUE(gotoScene("a", to("1")));
  EXPECT_TRUE(g_log.empty());  // queued, not carried out inside the call
  EXPECT_EQ(getSceneName(), "");
  tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a create 1", "a show will 1", "a show did 1"}));
  g_log.clear();
  gotoScene("b", to("2"));
  tick();
  // The new scene is made before the old one is told to hide, and both Will phases come before
  // either Did.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b create 2", "a hide will", "b show will 2",
                                             "a hide did", "b show did 2"}));
  EXPECT_EQ(getSceneName(), "b");
  EXPECT_EQ(getPreviousSceneName(), "a");
  EXPECT_FALSE(scene("a").view().isVisible);
  EXPECT_TRUE(scene("b").view().isVisible);
}

TEST_F(Scenes, AChangesBeforeRunsAfterTheChangesQueuedEarlierAndBeforeItsSceneIsMade) {
  gotoScene("a", to("1"));
  SceneChange c = to("2");
  c.before = [] { g_log.push_back("before b"); };
  gotoScene("b", c);
  EXPECT_TRUE(g_log.empty()) << "queued with its change";
  tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a create 1", "a show will 1", "a show did 1",
                                             "before b", "b create 2", "a hide will",
                                             "b show will 2", "a hide did", "b show did 2"}));
}

TEST_F(Scenes, AHiddenSceneIsKeptUntilRemovedAndItsShowLifeEnds) {
  gotoScene("a", to("1"));
  tick();
  Logged& a = scene("a");
  const Life viewLife = a.view().children()[0]->life();
  gotoScene("b", to("2"));
  ticks(5);
  // Read after the change to b was carried out, so a later rise could only come from a listener
  // that outlived the hiding.
  const int framesWhileHidden = a.frames;
  ticks(5);
  EXPECT_EQ(a.frames, framesWhileHidden);  // its per-frame handler ended with hide(will)
  ASSERT_EQ(getScene("a"), &a);
  EXPECT_TRUE(viewLife.alive());
  g_log.clear();
  gotoScene("a", to("3"));  // back again: no second create
  tick();
  EXPECT_EQ(g_log.front(), "b hide will");
  EXPECT_EQ(g_log.back(), "a show did 3");
  removeScene("b");
  tick();
  EXPECT_EQ(g_log.back(), "b destroy");
  EXPECT_EQ(getScene("b"), nullptr);
}

TEST_F(Scenes, RemovingTheShowingSceneHidesItFirstAndEndsEverythingItOwns) {
  gotoScene("a", to("1"));
  tick();
  // Taken before the removal; a Life can still be asked once the scene and its rectangle are gone.
  const Life life = scene("a").life();
  const Life objectLife = scene("a").view().children()[0]->life();
  g_log.clear();
  removeScene("a");
  tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a hide will", "a hide did", "a destroy"}));
  EXPECT_FALSE(life.alive());
  EXPECT_FALSE(objectLife.alive());
  EXPECT_EQ(getSceneName(), "");
  // A scene that restarts itself: remove, then go to it again, builds it afresh.
  gotoScene("a", to("2"));
  tick();
  EXPECT_EQ(g_log.back(), "a show did 2");
  // The log holds six entries: three from the removal, then create, show will and show did. Third
  // from the end, index 3, is the create.
  EXPECT_EQ(g_log[g_log.size() - 3], "a create 2");
}

TEST_F(Scenes, UnknownNamesAreRefusedWithoutACrash) {
  EXPECT_FALSE(gotoScene("nowhere"));
  EXPECT_FALSE(loadScene("nowhere"));
  EXPECT_FALSE(showOverlay("nowhere"));
  removeScene("nowhere");
  tick();
  EXPECT_EQ(getSceneName(), "");
  // This name is registered, so the failure appears only when the change runs the factory and gets
  // a null scene; no scene becomes current.
  registerScene("broken", [] { return std::shared_ptr<Scene>(); });
  gotoScene("broken");
  tick();
  EXPECT_EQ(getSceneName(), "");
}

TEST_F(Scenes, AChangeAskedForInsideACallbackWaitsForTheSafePoint) {
  registerScene("chain", [] {
    auto s = std::make_shared<Logged>();
    s->onShowDid = [](Logged&) {
      gotoScene("b", to("from chain"));
      g_log.push_back("asked");
    };
    return s;
  });
  gotoScene("chain");
  Owner owner;
  addFrameListener(owner.life(), [] {
    if (frameNumber() == 2) {
      gotoScene("a", to("from listener"));
      g_log.push_back("asked in frame 2");
    }
  });
  tick();
  // Asked during chain's show(did): carried out after it returned, in the same safe point.
  const std::vector<std::string> first(g_log.begin(), g_log.begin() + 5);
  EXPECT_EQ(first, (std::vector<std::string>{"chain create ", "chain show will ",
                                             "chain show did ", "asked", "b create from chain"}));
  EXPECT_EQ(getSceneName(), "b");
  g_log.clear();
  tick();
  // Frame listeners run ahead of the safe point, so a change asked for by one is carried out in
  // the same tick.
  EXPECT_EQ(g_log.front(), "asked in frame 2");
  EXPECT_EQ(g_log[1], "a create from listener");
}

TEST_F(Scenes, LoadSceneCreatesWithoutShowing) {
  loadScene("c", tagged("early"));
  tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"c create early"}));
  EXPECT_EQ(getSceneName(), "");
  ASSERT_NE(getScene("c"), nullptr);
  EXPECT_FALSE(scene("c").view().isVisible);
}

TEST_F(Scenes, TransitionsMoveTheViewsAndLaterChangesWait) {
  gotoScene("a");
  tick();
  gotoScene("b", to("", SceneEffect::SlideLeft, 200));  // 12 frames
  gotoScene("c");
  tick();
  Group& a = scene("a").view();
  Group& b = scene("b").view();
  // The tick that starts the slide does not advance it: b waits one screen width, 480, to the
  // right.
  EXPECT_FLOAT_EQ(b.x, 480);
  EXPECT_FLOAT_EQ(a.x, 0);
  ticks(6);
  // Six of twelve frames are done, so both views have moved half of 480 to the left.
  EXPECT_NEAR(b.x, 240, 1e-3);
  EXPECT_NEAR(a.x, -240, 1e-3);
  EXPECT_TRUE(sceneTransitioning());
  EXPECT_EQ(getScene("c"), nullptr);  // waits for the slide
  ticks(6);
  EXPECT_FLOAT_EQ(b.x, 0);
  EXPECT_FALSE(a.isVisible);
  EXPECT_FLOAT_EQ(a.x, 0);  // a hidden view is put back in place
  EXPECT_EQ(getSceneName(), "c");  // carried out in the frame the slide ended
}

TEST_F(Scenes, EffectsPlaceTheScenesHalfwayWhereTheyShould) {
  struct Case {
    SceneEffect effect;
    // in is the arriving scene, out the leaving one, at half time: half of 480 by 320 is 240
    // across or 160 down.
    float inX, inY, inAlpha, outX, outY, outAlpha;
  };
  // A slide moves both views, while the From effects move only the arriving one. Fade has both at
  // alpha 0 halfway, as one goes out before the other comes in; CrossFade mixes them at 0.5.
  const std::vector<Case> cases = {
      {SceneEffect::Fade, 0, 0, 0, 0, 0, 0},
      {SceneEffect::CrossFade, 0, 0, 0.5f, 0, 0, 0.5f},
      {SceneEffect::SlideRight, -240, 0, 1, 240, 0, 1},
      {SceneEffect::SlideUp, 0, 160, 1, 0, -160, 1},
      {SceneEffect::SlideDown, 0, -160, 1, 0, 160, 1},
      {SceneEffect::FromLeft, -240, 0, 1, 0, 0, 1},
      {SceneEffect::FromRight, 240, 0, 1, 0, 0, 1},
      {SceneEffect::FromTop, 0, -160, 1, 0, 0, 1},
      {SceneEffect::FromBottom, 0, 160, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // The last case stopped halfway through its transition, and a change queued now would wait for
    // its end.
    SetUp();
    gotoScene("a");
    tick();
    gotoScene("b", to("", c.effect, 200));
    ticks(7);  // started in frame 2: six frames in, halfway
    const Group& in = scene("b").view();
    const Group& out = scene("a").view();
    const std::string what = "effect " + std::to_string(static_cast<int>(c.effect));
    EXPECT_NEAR(in.x, c.inX, 1e-3) << what;
    EXPECT_NEAR(in.y, c.inY, 1e-3) << what;
    EXPECT_NEAR(in.alpha, c.inAlpha, 1e-3) << what;
    EXPECT_NEAR(out.x, c.outX, 1e-3) << what;
    EXPECT_NEAR(out.y, c.outY, 1e-3) << what;
    EXPECT_NEAR(out.alpha, c.outAlpha, 1e-3) << what;
  }
  EXPECT_EQ(sceneEffectByName("fromTop"), SceneEffect::FromTop);
  EXPECT_FALSE(sceneEffectByName("zoomOut").has_value());
}

TEST_F(Scenes, OverlaysShowAboveAndAGotoHidesThemFirst) {
  gotoScene("a");
  tick();
  g_log.clear();
  showOverlay("b", to("o"), /*modal=*/true);
  tick();
  EXPECT_EQ(getOverlayName(), "b");
  EXPECT_EQ(getSceneName(), "a");
  // Nothing from a: the scene below an overlay is not hidden.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b create o", "b show will o", "b show did o"}));
  // A modal overlay keeps touches from the scene below.
  bool below = false;
  auto r = newRect(&scene("a").view(), 100, 100, 50, 50);
  r->onTouch = [&](const TouchEvent&) { return below = true; };
  postTouch(TouchPhase::Began, 1, 100, 100);
  tick();
  EXPECT_FALSE(below);
  g_log.clear();
  gotoScene("c");
  tick();
  EXPECT_EQ(g_log[0], "b hide will");
  EXPECT_EQ(g_log[1], "b hide did");
  EXPECT_EQ(g_log[2], "c create ");
  EXPECT_EQ(getOverlayName(), "");
  postTouch(TouchPhase::Began, 2, 100, 100);
  tick();
  EXPECT_FALSE(below);  // a is hidden now, and the barrier went with the overlay
}

TEST_F(Scenes, HideOverlayRunsItsPhasesAndKeepsTheScene) {
  gotoScene("a");
  showOverlay("b");
  tick();
  g_log.clear();
  // 100 ms make six frames, so the tick that starts the fade logs only Will; Did waits for its
  // end.
  hideOverlay(SceneEffect::Fade, 100);
  tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"b hide will"}));
  ticks(6);
  EXPECT_EQ(g_log.back(), "b hide did");
  EXPECT_EQ(getOverlayName(), "");
  EXPECT_NE(getScene("b"), nullptr);
}

TEST_F(Scenes, LiveObjectsTravelInTheParameters) {
  auto shared = std::make_shared<int>(41);
  SceneChange c;
  c.params.live = shared;
  gotoScene("a", c);
  tick();
  // The cast must name the stored type exactly, or std::any_cast throws. The comparison is by
  // pointer: the same object arrived, not another 41.
  auto got = std::any_cast<std::shared_ptr<int>>(scene("a").params().live);
  EXPECT_EQ(got, shared);
}
