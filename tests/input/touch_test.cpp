/*
 * Drives touch, mouse and key input through the engine runtime and checks who gets each event, in
 * what order and when delivery stops. Tests post touches or feed SDL events, run a tick, and then
 * read what the handlers left in a log or a counter. Handlers answer true to take an event and
 * false to let it go on to the next object. Many handlers keep a reference to the log or to locals
 * of the test, so they must not run after the test body has ended.
 */
#include <engine/display.h>
#include <engine/input.h>
#include <engine/runtime.h>
#include <support/runtime_fixture.h>

#include <SDL.h>

#include <string>
#include <vector>

using namespace engine;
using testsupport::RuntimeTest;

namespace {

// A rect that logs the touches it gets into `log` and answers `handles`.
std::shared_ptr<Shape> touchable(Group* parent, const std::string& name, float x, float y,
                                 float w, float h, std::vector<std::string>& log,
                                 bool handles = true) {
  // x and y are the centre of the rect, not its corner: one at 50, 50 of size 40 covers 30 to 70
  // both ways.
  auto r = newRect(parent, x, y, w, h);
  r->name = name;
  // The handler runs long after this function has returned, so name and handles are copied in; the
  // log is held by reference and has to outlive the rect.
  r->onTouch = [&log, name, handles](const TouchEvent& e) {
    // Indexed by the number of the phase, so the order of these words must match the order of
    // TouchPhase.
    const char* phase[] = {"began", "moved", "ended", "cancelled"};
    log.push_back(name + " " + phase[static_cast<int>(e.phase)]);
    return handles;
  };
  return r;
}

// Both phases are queued before the one tick, so a tap on a logging rect leaves two entries.
void tap(long id, float x, float y) {
  postTouch(TouchPhase::Began, id, x, y);
  postTouch(TouchPhase::Ended, id, x, y);
  tick();
}

}  // namespace

class Touch : public RuntimeTest {
 protected:
  // gtest makes a new fixture object for each test, so the log starts empty every time.
  std::vector<std::string> log;
};

TEST_F(Touch, TopmostHandlerFirstAndTrueStopsTheDelivery) {
  auto back = touchable(&stage(), "back", 100, 100, 100, 100, log);
  auto group = newGroup(&stage());
  // The point 100, 100 lies on both rects. Answering false here is what lets the touch travel on
  // to the group and then to the rect behind.
  auto front = touchable(group.get(), "front", 100, 100, 40, 40, log, false);
  // Tells whether the event names the group as its target while the group's handler runs, rather
  // than the child that was hit first.
  group->onTouch = [&](const TouchEvent& e) {
    log.push_back(std::string("group ") + (e.target == group.get() ? "self" : "other"));
    return false;
  };
  postTouch(TouchPhase::Began, 1, 100, 100);
  tick();
  // front (child, on top) passes it on, then its group, then the rect behind them takes it.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "group self", "back began"}));
  log.clear();
  front->onTouch = [&](const TouchEvent&) { log.push_back("front stops"); return true; };
  // A new id starts a new touch; touch 1 was never ended. With front now answering true, neither
  // the group nor back may log.
  postTouch(TouchPhase::Began, 2, 100, 100);
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"front stops"}));
}

TEST_F(Touch, HiddenObjectsTakeTouchesOnlyWhenHitTestable) {
  struct Case {
    bool visible;
    float alpha;
    bool hitTestable;
    bool groupVisible;
    bool expected;
  };
  // The first five rows vary the rect itself: isVisible false or alpha 0 blocks touches unless
  // isHitTestable is set. In the last row the rect is visible but its group is not, and that
  // blocks it as well.
  const std::vector<Case> cases = {
      {true, 1, false, true, true},   {false, 1, false, true, false},
      {true, 0, false, true, false},  {false, 1, true, true, true},
      {true, 0, true, true, true},    {true, 1, false, false, false},
  };
  for (const Case& c : cases) {
    RuntimeTest::SetUp();
    // Entries from the row before would make this row look touched, as only emptiness is tested
    // below.
    log.clear();
    auto g = newGroup(&stage());
    g->isVisible = c.groupVisible;
    auto r = touchable(g.get(), "r", 50, 50, 20, 20, log);
    r->isVisible = c.visible;
    r->alpha = c.alpha;
    r->isHitTestable = c.hitTestable;
    tap(1, 50, 50);
    EXPECT_EQ(!log.empty(), c.expected) << c.visible << c.alpha << c.hitTestable << c.groupVisible;
  }
}

TEST_F(Touch, ClippingGroupsHideTheirOverflowFromTouches) {
  auto g = newGroup(&stage());
  g->clip = true;
  g->clipX = 0;
  g->clipY = 0;
  g->clipW = 100;
  g->clipH = 100;
  touchable(g.get(), "wide", 100, 50, 200, 20, log);  // spans x 0..200
  // 150 is on the rect but past the clip width of 100, so nothing is logged. The next tap, at 50,
  // is inside both and logs its began and its ended.
  tap(1, 150, 50);
  EXPECT_TRUE(log.empty());
  tap(2, 50, 50);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Touch, FocusSendsTheLaterPhasesToItsObjectOnly) {
  auto a = touchable(&stage(), "a", 50, 50, 40, 40, log);
  auto b = touchable(&stage(), "b", 200, 50, 40, 40, log);
  a->onTouch = [&](const TouchEvent& e) {
    log.push_back("a");
    // Focus is taken while the Began is being delivered, and must already count for the Moved and
    // Ended waiting in the same tick.
    if (e.phase == TouchPhase::Began) setFocus(a, e.id);
    return true;
  };
  postTouch(TouchPhase::Began, 7, 50, 50);
  postTouch(TouchPhase::Moved, 7, 200, 50);  // over b now
  postTouch(TouchPhase::Ended, 7, 300, 300);  // over nothing
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
  EXPECT_EQ(focusOf(7), nullptr);  // ended with the touch
  log.clear();
  // Touch 8 never began and has no focus, yet its move still finds b by position.
  postTouch(TouchPhase::Moved, 8, 200, 50);  // without focus, moves are hit-tested
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"b moved"}));
}

TEST_F(Touch, FocusOnARemovedObjectFallsBackToHitTesting) {
  auto a = touchable(&stage(), "a", 50, 50, 40, 40, log);
  postTouch(TouchPhase::Began, 1, 50, 50);
  tick();
  setFocus(a, 1);
  // The touch is still focused on a when a leaves the stage. The new rect at the same place must
  // get the Ended instead of it being lost.
  a->removeSelf();
  touchable(&stage(), "b", 50, 50, 40, 40, log);
  postTouch(TouchPhase::Ended, 1, 50, 50);
  tick();
  EXPECT_EQ(log.back(), "b ended");
}

TEST_F(Touch, StageListenersHearEveryTouchWithItsStartPoint) {
  touchable(&stage(), "zone", 50, 50, 40, 40, log);
  Owner owner;
  std::vector<TouchEvent> heard;
  addTouchListener(owner.life(), [&](const TouchEvent& e) { heard.push_back(e); return false; });
  postTouch(TouchPhase::Began, 3, 50, 50);
  postTouch(TouchPhase::Moved, 3, 120, 60);
  postTouch(TouchPhase::Ended, 3, 130, 70);
  tick();
  ASSERT_EQ(heard.size(), 3u);  // the zone handled all three; the stage still hears them
  EXPECT_EQ(heard[2].phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(heard[2].x, 130);
  EXPECT_FLOAT_EQ(heard[2].xStart, 50);
  EXPECT_FLOAT_EQ(heard[2].yStart, 50);
  // Releasing the owner ends the listener tied to its life, so the tap that follows must leave the
  // count at three.
  owner.release();
  tap(4, 50, 50);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Touch, AHandlerThatRemovesObjectsBelowItIsSafe) {
  auto below = touchable(&stage(), "below", 50, 50, 40, 40, log);
  auto above = newRect(&stage(), 50, 50, 40, 40);
  // above was added last, so it is asked first. It answers false, which would pass the touch on to
  // below, but below has just been removed and must not be called. The Ended of the tap then finds
  // neither rect.
  above->onTouch = [&](const TouchEvent&) {
    below->removeSelf();
    above->removeSelf();
    return false;
  };
  tap(1, 50, 50);
  EXPECT_TRUE(log.empty());
}

TEST_F(Touch, MouseIsOneTouchAndFingerMadeMouseEventsAreIgnored) {
  auto zone = touchable(&stage(), "zone", 240, 160, 480, 320, log);
  // Halves both coordinates, so the press at 200, 100 reaches the stage at 100, 50, inside the
  // zone's 0 to 480 by 0 to 320.
  const auto identity = [](float x, float y) { return Vec2{x / 2, y / 2}; };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 200;
  e.button.y = 100;
  feedSdlEvent(e, identity);
  // SDL_Event is a union: the motion fields share storage with the button fields, which is why
  // each step fills in its own fields again before feeding.
  e.type = SDL_MOUSEMOTION;
  e.motion.which = 0;
  e.motion.x = 220;
  e.motion.y = 120;
  feedSdlEvent(e, identity);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 220;
  e.button.y = 120;
  feedSdlEvent(e, identity);
  // The same gesture as SDL reports it for a finger: mouse events from the touch mouse id.
  SDL_Event f{};
  f.type = SDL_MOUSEBUTTONDOWN;
  f.button.which = SDL_TOUCH_MOUSEID;
  f.button.button = SDL_BUTTON_LEFT;
  feedSdlEvent(f, identity);
  f.type = SDL_MOUSEBUTTONUP;
  feedSdlEvent(f, identity);
  // And finger events that SDL makes from the mouse.
  SDL_Event g{};
  g.type = SDL_FINGERDOWN;
  g.tfinger.touchId = SDL_MOUSE_TOUCHID;
  feedSdlEvent(g, identity);
  tick();
  // Three entries only, so none of the three converted events got through as a second touch.
  EXPECT_EQ(log, (std::vector<std::string>{"zone began", "zone moved", "zone ended"}));
}

TEST_F(Touch, RawSdlListenersMayTakeAnEvent) {
  Owner owner;
  int raw = 0;
  // Raw listeners see both events, but the key down is taken here. Only the key up reaches the key
  // listener, hence raw 2 and keys 1.
  addSdlEventListener(owner.life(), [&](const SDL_Event& e) {
    ++raw;
    return e.type == SDL_KEYDOWN;  // a text field takes the keyboard
  });
  int keys = 0;
  addKeyListener(owner.life(), [&](const KeyEvent&) { ++keys; return true; });
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  feedSdlEvent(e, [](float x, float y) { return Vec2{x, y}; });
  e.type = SDL_KEYUP;
  feedSdlEvent(e, [](float x, float y) { return Vec2{x, y}; });
  tick();
  EXPECT_EQ(raw, 2);
  EXPECT_EQ(keys, 1);
}

TEST_F(Touch, AnObjectOnlyItsGroupHoldsMayRemoveItselfFromItsHandler) {
  int calls = 0;
  {
    auto button = newRect(&stage(), 50, 50, 40, 40);
    // A plain pointer, because a counted reference inside the object's own handler would keep the
    // object alive and defeat the test.
    DisplayObject* self = button.get();
    button->onTouch = [self, &calls](const TouchEvent&) {
      // Counted before the removal; after removeSelf the handler uses none of its captures.
      ++calls;
      self->removeSelf();  // the stage held the last reference
      return true;
    };
  }
  // The tap also posts an Ended, but by then the button is gone, so the handler runs once.
  tap(1, 50, 50);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stage().numChildren(), 0);
}
