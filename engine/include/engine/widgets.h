#pragma once
// Widgets built from display objects: buttons, scroll views and on/off switches.
// Each is a Group placed by its centre (x, y), like any display object; `left` / `top` in the
// options place it by its edges instead. Touches come through the runtime's dispatch: a widget
// takes the touch focus when a touch begins on it and acts when the touch ends on it.
#include <engine/display.h>
#include <engine/input.h>
#include <engine/runtime.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class ScrollView;

// ---- button ---------------------------------------------------------------------------------

struct ButtonOptions {
  float x = 0, y = 0;
  std::optional<float> left, top;  // edges instead of the centre
  float width = 150, height = 50;

  // The look: an image (with an optional pressed image), else a shape with a label.
  std::string image, pressedImage;
  enum class Shape { Rect, RoundedRect, Circle } shape = Shape::Rect;
  float cornerRadius = 0;  // rounded rectangles
  float radius = 0;        // circles; 0 takes half the width
  Color fill{1, 1, 1, 1}, pressedFill{0, 0, 0, 0.5f};
  Color stroke{1, 1, 1, 1}, pressedStroke{1, 1, 1, 1};
  float strokeWidth = 0;

  std::string label, font;
  float fontSize = 16;
  Color labelColor{1, 1, 1, 1}, pressedLabelColor{1, 1, 1, 1};
  float labelOffsetX = 0, labelOffsetY = 0;
  bool emboss = false;  // the label pressed into the face: a light edge below, a dark one above

  // The part of the face that takes touches, as insets from its edges: for an image whose
  // drawn part is smaller than its frame. All 0: the whole face.
  float hitInsetLeft = 0, hitInsetTop = 0, hitInsetRight = 0, hitInsetBottom = 0;

  // onPress: the touch began on the button. onRelease: it ended on the button (the act of a
  // screen control). onEvent: every phase as it reaches the button, before the other two;
  // returning true takes the event (the pressed look and the other callbacks are skipped).
  std::function<void(const TouchEvent&)> onPress, onRelease;
  std::function<bool(const TouchEvent&)> onEvent;
};

class Button : public Group {
 public:
  // The drawn parts; `hitArea` takes the touches: the face itself, or a clear rectangle over
  // the part of it the options' insets leave.
  std::shared_ptr<Shape> face, hitArea;
  std::shared_ptr<Text> text;               // null for image buttons without a label
  std::shared_ptr<Text> highlight, shadow;  // embossed labels only

  void setLabel(const std::string& label);
  std::string getLabel() const;
  bool pressed() const { return pressed_; }
  // Applies the options' colours again (after a caller changed them).
  void refreshLook();

  ButtonOptions options;

 private:
  friend std::shared_ptr<Button> newButton(Group*, const ButtonOptions&);
  bool handle(const TouchEvent& e);
  void setPressed(bool on);
  bool pressed_ = false;
  bool tracking_ = false;  // a touch began on the button and has not ended
  long trackId_ = 0;
};

std::shared_ptr<Button> newButton(Group* parent, const ButtonOptions& options);

// ---- scroll view ----------------------------------------------------------------------------

struct ScrollViewOptions {
  float x = 0, y = 0;
  std::optional<float> left, top;
  float width = 200, height = 200;
  float scrollWidth = 0, scrollHeight = 0;  // the content's extent; 0 takes the view's size
  bool horizontalScrollDisabled = false, verticalScrollDisabled = false;
  std::optional<Color> background;  // none: transparent (still takes the drag)
  bool hideScrollBar = false;
  // Momentum: the share of speed kept per 60 Hz frame after the finger lets go.
  float friction = 0.95f;
};

// A clipped window onto `content`. Content coordinates start at the view's top-left corner;
// the content position is the content's offset (0, 0 at rest at the start, negative when
// scrolled right or down), kept within the scroll extent once the finger lets go.
class ScrollView : public Group {
 public:
  GroupRef content;  // put the scrolled objects here
  std::shared_ptr<Shape> background;

  Vec2 getContentPosition() const { return contentPos_; }
  // Scrolls to a content position (clamped to the extent), over `timeMs` (0: at once).
  void scrollToPosition(std::optional<float> x, std::optional<float> y, double timeMs = 400,
                        std::function<void()> onComplete = {});
  void setScrollWidth(float w);
  void setScrollHeight(float h);
  float scrollWidth() const { return scrollW_; }
  float scrollHeight() const { return scrollH_; }
  // Lets the view drag from this touch on: for handlers of objects inside the view that see the
  // finger move away (buttons do it themselves).
  void takeFocus(const TouchEvent& e);

  bool dragging() const { return dragging_; }
  bool moving() const { return frame_.active(); }
  Vec2 velocity() const { return velocity_; }  // units per second while coasting

  ScrollViewOptions options;

 private:
  friend std::shared_ptr<ScrollView> newScrollView(Group*, const ScrollViewOptions&);
  bool handle(const TouchEvent& e);
  void beginDrag(const TouchEvent& e);
  void setContentPosition(Vec2 p);
  Vec2 clamp(Vec2 p) const;
  Vec2 minPosition() const;
  void startFrames();
  void step();
  void layoutBars();

  std::shared_ptr<Shape> barX_, barY_;
  Vec2 contentPos_{0, 0};
  float scrollW_ = 0, scrollH_ = 0;
  bool dragging_ = false;
  long dragId_ = 0;
  Vec2 dragStartTouch_{}, dragStartContent_{};
  struct Sample {
    double t;
    Vec2 p;
  };
  Sample samples_[8]{};
  int sampleCount_ = 0;
  Vec2 velocity_{0, 0};
  // A running scroll (scrollToPosition or the spring back to the extent).
  bool animating_ = false;
  Vec2 animFrom_{}, animTo_{};
  double animStart_ = 0, animTime_ = 0;
  std::function<void()> animDone_;
  Subscription frame_;
};

std::shared_ptr<ScrollView> newScrollView(Group* parent, const ScrollViewOptions& options);

// The scroll view that holds `object`, if any (its nearest).
ScrollView* enclosingScrollView(const DisplayObject& object);

// ---- on/off switch --------------------------------------------------------------------------

struct SwitchOptions {
  float x = 0, y = 0;
  std::optional<float> left, top;
  bool initialSwitchState = false;
  // onPress: the touch began on it. onRelease: it ended on it, after the state flipped.
  std::function<void(const TouchEvent&)> onPress;
  std::function<void(bool isOn)> onRelease;
};

// A track with a round knob that reaches `kOverhang` past the track's end it rests at, so the
// drawn switch is `kTrackWidth + kOverhang` wide and its left edge lies `kOverhang` further
// left while it is off. `left` places that edge as drawn in the first state: switches placed
// 5 units further left when off than when on have their tracks in one line.
class Switch : public Group {
 public:
  static constexpr float kTrackWidth = 48, kTrackHeight = 22, kKnobRadius = 15, kOverhang = 5;
  bool isOn() const { return on_; }
  // Sets the state without calling back.
  void setState(bool on);

  std::shared_ptr<Shape> track, knob, hitArea;  // hitArea: the clear rectangle that takes touches
  SwitchOptions options;

 private:
  friend std::shared_ptr<Switch> newSwitch(Group*, const SwitchOptions&);
  bool handle(const TouchEvent& e);
  void draw();
  bool on_ = false;
  bool pressed_ = false;
};

std::shared_ptr<Switch> newSwitch(Group* parent, const SwitchOptions& options);

}  // namespace engine
