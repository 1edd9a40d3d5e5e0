/*
 * Feeds scripted touches to buttons, scroll views and switches on a stage and checks their
 * callbacks, looks and positions. The helpers post one touch phase and then tick once, so the
 * distance between two steps is also the finger's speed per frame; resting ticks before a release
 * are what prevent coasting. Scroll positions are content offsets: 0 at the start, negative
 * further on, down to the view's size minus the content's.
 */
#include <engine/widgets.h>

#include "support/runtime_fixture.h"

#include <vector>

using namespace engine;

namespace {

struct Step {
  TouchPhase phase;
  float x, y;
};

class Widgets : public testsupport::RuntimeTest {
 protected:
  // One finger through the steps, one tick each.
  static void touch(const std::vector<Step>& steps, long id = 1) {
    // The tick belongs inside the loop: posted together, the steps would share one frame and the
    // scroll tests would lose their finger speed.
    for (const Step& s : steps) {
      postTouch(s.phase, id, s.x, s.y);
      tick();
    }
  }
  static void tap(float x, float y) {
    touch({{TouchPhase::Began, x, y}, {TouchPhase::Ended, x, y}});
  }
};

// Short names so that a whole gesture fits on one line of a table.
constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Cancelled;

}  // namespace

// ---- button ---------------------------------------------------------------------------------

TEST_F(Widgets, ButtonActsOnlyWhenTheTouchBeganAndEndedOnIt) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int releases;
  } cases[] = {
      {"tap", {{B, 240, 160}, {E, 242, 161}}, 1},
      {"slid off", {{B, 240, 160}, {M, 400, 160}, {E, 400, 160}}, 0},
      {"off and back", {{B, 240, 160}, {M, 400, 160}, {M, 250, 165}, {E, 250, 165}}, 1},
      {"began elsewhere", {{B, 20, 20}, {M, 240, 160}, {E, 240, 160}}, 0},
      {"cancelled", {{B, 240, 160}, {C, 240, 160}}, 0},
  };
  for (const Case& c : cases) {
    int presses = 0, releases = 0;
    ButtonOptions o;
    o.x = 240;
    o.y = 160;
    o.onPress = [&](const TouchEvent&) { ++presses; };
    o.onRelease = [&](const TouchEvent&) { ++releases; };
    auto b = newButton(&stage(), o);
    touch(c.steps);
    EXPECT_EQ(releases, c.releases) << c.what;
    // A first step at x = 240 marks the gestures that begin on the button. Sliding off and back
    // gives no second press, and the cancelled touch counts as a press without a release.
    EXPECT_EQ(presses, c.steps.front().x == 240 ? 1 : 0) << c.what;
    EXPECT_FALSE(b->pressed()) << c.what;
    // Removed so that the next case's touches meet just their own button.
    b->removeSelf();
  }
}

TEST_F(Widgets, ButtonShowsItsPressedLookOnlyWhileTheFingerIsOnIt) {
  ButtonOptions o;
  o.x = 100;
  o.y = 100;
  o.shape = ButtonOptions::Shape::RoundedRect;
  o.cornerRadius = 25;
  o.fill = {0, 1, 1, 0.5f};
  o.pressedFill = {0, 0, 0, 0.5f};
  o.strokeWidth = 3;
  o.label = "PLAY";
  o.fontSize = 30;
  auto b = newButton(&stage(), o);
  EXPECT_EQ(b->face->kind, Kind::RoundedRect);
  EXPECT_EQ(b->face->strokeWidth, 3);
  EXPECT_EQ(b->text->text, "PLAY");
  touch({{B, 100, 100}});
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->face->fill.color.r, 0);
  touch({{M, 300, 300}});
  EXPECT_FALSE(b->pressed());
  // Green tells the two looks apart: 1 in fill, 0 in pressedFill.
  EXPECT_EQ(b->face->fill.color.g, 1);
  touch({{M, 100, 100}});
  EXPECT_TRUE(b->pressed());
  touch({{E, 100, 100}});
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->face->fill.color.g, 1);
}

TEST_F(Widgets, EmbossedLabelFollowsRelabelling) {
  ButtonOptions o;
  o.label = "PLAY";
  o.emboss = true;
  auto b = newButton(&stage(), o);
  ASSERT_TRUE(b->highlight && b->shadow);
  // Lower indexes are drawn first, so the shadow lies beneath the text. With y growing downwards,
  // the highlight sits slightly below the text and the shadow slightly above it.
  EXPECT_LT(b->indexOf(b->shadow.get()), b->indexOf(b->text.get()));
  EXPECT_GT(b->highlight->y, b->text->y);
  EXPECT_LT(b->shadow->y, b->text->y);
  // The label is drawn three times, so a change has to reach all three texts or the old one would
  // show behind the new.
  b->setLabel("PLAY 7");
  EXPECT_EQ(b->highlight->text, "PLAY 7");
  EXPECT_EQ(b->shadow->text, "PLAY 7");
  EXPECT_EQ(b->getLabel(), "PLAY 7");
}

TEST_F(Widgets, ButtonMayRemoveItselfFromItsCallback) {
  int releases = 0;
  ButtonOptions o;
  o.left = 0;
  o.top = 0;
  o.width = 100;
  o.height = 40;
  // Declared ahead of the callback, which captures it by reference and runs after it has been
  // assigned. The callback drops the test's own reference while the touch is still being handled.
  std::shared_ptr<Button> b;
  o.onRelease = [&](const TouchEvent&) {
    ++releases;
    b->removeSelf();
    b.reset();
  };
  b = newButton(&stage(), o);
  EXPECT_EQ(b->x, 50);  // placed by its edges
  tap(50, 20);
  // The second tap lands where the button stood and must find nothing.
  tap(50, 20);
  EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, ButtonEventCallbackSeesEveryPhaseAndCanTakeIt) {
  std::vector<TouchPhase> seen;
  int releases = 0;
  ButtonOptions o;
  o.x = 240;
  o.y = 160;
  o.onEvent = [&](const TouchEvent& e) {
    seen.push_back(e.phase);
    // Returning true takes the event before the button's own handling. The first two phases return
    // false and pass through.
    return e.phase == TouchPhase::Ended;  // swallow the end: no release
  };
  o.onRelease = [&](const TouchEvent&) { ++releases; };
  auto b = newButton(&stage(), o);
  touch({{B, 240, 160}, {M, 241, 160}, {E, 241, 160}});
  EXPECT_EQ(seen, (std::vector<TouchPhase>{B, M, E}));
  EXPECT_EQ(releases, 0);
}

// ---- scroll view ----------------------------------------------------------------------------

namespace {

// A 200 by 200 view centred on (240, 160), so it covers 140 to 340 across and 60 to 260 down. With
// the default height the content can move to 200 - 1000 = -800.
std::shared_ptr<ScrollView> verticalList(float scrollHeight = 1000) {
  ScrollViewOptions o;
  o.x = 240;
  o.y = 160;
  o.width = 200;
  o.height = 200;
  o.scrollHeight = scrollHeight;
  o.horizontalScrollDisabled = true;
  o.background = Color{1, 1, 1, 0.15f};
  return newScrollView(&stage(), o);
}

}  // namespace

TEST_F(Widgets, ScrollViewFollowsTheFingerThenCoastsAndStops) {
  auto v = verticalList();
  touch({{B, 240, 240}, {M, 250, 220}, {M, 250, 200}, {M, 260, 180}});
  EXPECT_FLOAT_EQ(v->getContentPosition().y, -60);
  EXPECT_FLOAT_EQ(v->getContentPosition().x, 0) << "horizontal scrolling is off";
  touch({{E, 260, 160}});
  const float released = v->getContentPosition().y;
  // The movement that arrives with the end of the touch counts too: from 240 to 160 makes -80.
  EXPECT_FLOAT_EQ(released, -80);
  EXPECT_TRUE(v->moving());
  // At 60 ticks a second that is 1200 units a second; the test asks for half, leaving room for
  // smoothing.
  EXPECT_LT(v->velocity().y, -600);  // 20 units a frame
  ticks(10);
  EXPECT_LT(v->getContentPosition().y, released - 50) << "momentum carries on";
  ticks(300);
  EXPECT_FALSE(v->moving());
  const float rest = v->getContentPosition().y;
  EXPECT_GE(rest, -800);
  ticks(30);
  EXPECT_EQ(v->getContentPosition().y, rest);
}

TEST_F(Widgets, ScrollViewStopsAtItsExtent) {
  auto v = verticalList(400);  // 200 more than the view
  // A fast flick upwards: coasting would carry far past the end.
  touch({{B, 240, 250}, {M, 240, 200}, {M, 240, 150}, {E, 240, 100}});
  ticks(200);
  EXPECT_FLOAT_EQ(v->getContentPosition().y, -200);
  EXPECT_FALSE(v->moving());
}

TEST_F(Widgets, ScrollViewDraggedPastTheStartSpringsBack) {
  auto v = verticalList();
  touch({{B, 240, 100}, {M, 240, 140}, {M, 240, 180}});
  EXPECT_FLOAT_EQ(v->getContentPosition().y, 40) << "past the edge it follows at half speed";
  ticks(20);  // the finger rests: no speed left when it lets go
  touch({{E, 240, 180}});
  // The spring back takes time, so one tick after the release the content is still past the edge.
  EXPECT_GT(v->getContentPosition().y, 0);
  runFor(400);
  EXPECT_FLOAT_EQ(v->getContentPosition().y, 0);
  EXPECT_FALSE(v->moving());
}

TEST_F(Widgets, ScrollViewSlowReleaseDoesNotCoast) {
  auto v = verticalList();
  touch({{B, 240, 200}, {M, 240, 150}});
  // The 50-unit jump would count as a fast flick if the finger let go right away; the rest lets
  // that speed die down.
  ticks(30);
  touch({{E, 240, 150}});
  EXPECT_FALSE(v->moving());
  EXPECT_FLOAT_EQ(v->getContentPosition().y, -50);
}

TEST_F(Widgets, TapInsideScrollViewReachesItsButtonAndADragScrolls) {
  auto v = verticalList();
  int releases = 0;
  ButtonOptions o;
  o.x = 100;  // content units: from the view's top-left corner
  o.y = 50;
  o.width = 80;
  o.height = 40;
  o.onRelease = [&](const TouchEvent&) { ++releases; };
  auto b = newButton(v->content.get(), o);
  // The view's top-left corner is (140, 60): the button's centre is at (240, 110).
  tap(240, 110);
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(v->moving());

  // A drag that starts on the button scrolls the view and never presses it.
  touch({{B, 240, 110}, {M, 240, 104}, {M, 240, 90}, {M, 240, 70}});
  EXPECT_FALSE(b->pressed());
  EXPECT_TRUE(v->dragging());
  // The finger has gone up 40 units. Asking for just over 10 leaves open how much of it is used up
  // before the view takes the drag from the button.
  EXPECT_LT(v->getContentPosition().y, -10);
  touch({{E, 240, 70}});
  EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, ContentScrolledOutOfTheViewTakesNoTouches) {
  auto v = verticalList();
  int releases = 0;
  ButtonOptions o;
  o.x = 100;
  o.y = 250;  // below the 200-unit window at first
  o.width = 80;
  o.height = 40;
  o.onRelease = [&](const TouchEvent&) { ++releases; };
  newButton(v->content.get(), o);
  EXPECT_TRUE(v->clip);
  // The button's centre is at 60 + 250 = 310, while the view ends at 260.
  tap(240, 310);  // where the button is drawn, outside the view's clip
  EXPECT_EQ(releases, 0);
  // Moves the centre to 310 - 150 = 160, inside the view. A time of 0 skips the animation, and
  // nullopt gives no target for x.
  v->scrollToPosition(std::nullopt, -150, 0);
  tap(240, 160);
  EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, ScrollToPositionTakesItsTimeClampsAndCallsBackOnce) {
  auto v = verticalList();
  int done = 0;
  v->scrollToPosition(std::nullopt, -5000, 500, [&] { ++done; });
  runFor(250);
  const float halfway = v->getContentPosition().y;
  EXPECT_LT(halfway, -300);
  // Shows that the target is clamped before the animation begins: heading for -5000, the view
  // would already be at its limit halfway through.
  EXPECT_GT(halfway, -800);
  runFor(300);
  EXPECT_FLOAT_EQ(v->getContentPosition().y, -800);
  EXPECT_EQ(done, 1);
  ticks(10);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(v->moving());

  // A shorter extent pulls a resting view back inside it.
  v->setScrollHeight(300);
  // The new limit is 200 - 300 = -100, and it applies without a tick in between.
  EXPECT_FLOAT_EQ(v->getContentPosition().y, -100);
}

TEST_F(Widgets, HorizontalCanvasScrollsAcrossOnly) {
  ScrollViewOptions o;
  o.left = 0;
  o.top = 0;
  o.width = 480;
  o.height = 320;
  o.scrollWidth = 15000;
  o.scrollHeight = 100;
  o.verticalScrollDisabled = true;
  auto v = newScrollView(&stage(), o);
  // No background colour was given; the object exists all the same, but hidden.
  EXPECT_FALSE(v->background->isVisible);
  touch({{B, 300, 100}, {M, 250, 140}, {M, 200, 180}});
  ticks(20);
  touch({{E, 200, 180}});
  EXPECT_FLOAT_EQ(v->getContentPosition().x, -100);
  // The finger also moved 80 units down, which has to be ignored.
  EXPECT_FLOAT_EQ(v->getContentPosition().y, 0);
}

// ---- switch ---------------------------------------------------------------------------------

TEST_F(Widgets, SwitchTogglesWhenReleasedOnIt) {
  std::vector<bool> changes;
  SwitchOptions o;
  o.left = 75;
  o.top = 0;
  o.initialSwitchState = true;
  o.onRelease = [&](bool on) { changes.push_back(on); };
  auto s = newSwitch(&stage(), o);
  EXPECT_TRUE(s->isOn());
  const float onKnob = s->knob->x;
  // The middle of the track. With top at 0, the knob's radius is also the height of its centre.
  const float cx = 75 + Switch::kTrackWidth / 2, cy = Switch::kKnobRadius;
  tap(cx, cy);
  EXPECT_FALSE(s->isOn());
  EXPECT_LT(s->knob->x, onKnob);
  touch({{B, cx, cy}, {M, cx + 200, cy}, {E, cx + 200, cy}});  // let go elsewhere
  EXPECT_FALSE(s->isOn());
  tap(cx, cy);
  EXPECT_TRUE(s->isOn());
  EXPECT_EQ(s->knob->x, onKnob);
  // Three gestures but two entries, because the one that let go elsewhere changed nothing.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  s->setState(false);
  EXPECT_FALSE(s->isOn());
  // setState changes the switch without calling onRelease, so code can set it without setting off
  // its own handler.
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Widgets, SwitchesPlacedByTheirDrawnEdgeKeepTheirTracksInLine) {
  // The knob of an off switch reaches past the track's left end: placed 5 units further left,
  // its track stands where an on switch's does.
  SwitchOptions on, off;
  on.left = 75;
  on.initialSwitchState = true;
  // The left option places the drawn edge, and for an off switch that is the knob at 70, with the
  // track starting at 75.
  off.left = 75 - Switch::kOverhang;
  off.initialSwitchState = false;
  auto a = newSwitch(&stage(), on);
  auto b = newSwitch(&stage(), off);
  EXPECT_FLOAT_EQ(a->track->contentBounds().xMin, 75);
  EXPECT_FLOAT_EQ(b->track->contentBounds().xMin, 75);
  EXPECT_FLOAT_EQ(b->knob->contentBounds().xMin, 70);  // the off knob's drawn edge
  // The knob at the end past the track still takes the touch.
  tap(71, Switch::kKnobRadius);
  EXPECT_TRUE(b->isOn());
}
