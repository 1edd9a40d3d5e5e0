/*
 * Builds buttons, scroll views and switches from groups and shapes, and runs their touch handling.
 * Each factory lays out the children, hangs a touch callback on one of them and inserts the widget
 * into its parent last. The handle() methods turn touch phases into state, and a button dragged
 * inside a scroll view hands its touch over through takeFocus(). After the finger lifts, a scroll
 * view moves on through a frame listener, which step() removes once nothing is left to do.
 */
#include <engine/time.h>
#include <engine/widgets.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far a finger may move on a button inside a scroll view before the view takes it over.
constexpr float kDragSlop = 8;
// Speeds (units per second) below this do not coast.
constexpr float kMinCoastSpeed = 20;
constexpr double kSpringBackMs = 300;
constexpr double kVelocityWindowMs = 100;

// Centre from the options: the edges win when given.
void place(DisplayObject& o, float x, float y, const std::optional<float>& left,
           const std::optional<float>& top, float w, float h) {
  // Each axis is decided on its own: left = 10 with a width of 100 puts the centre at 60, whatever
  // x says.
  o.x = left ? *left + w / 2 : x;
  o.y = top ? *top + h / 2 : y;
}

bool inside(const DisplayObject& o, float x, float y) {
  const DisplayObject::Bounds b = o.contentBounds();
  return x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
}

float easeOutQuad(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

ScrollView* enclosingScrollView(const DisplayObject& object) {
  // Walks upwards from the parent, so of nested scroll views the innermost one wins.
  for (Group* g = object.parent(); g != nullptr; g = g->parent())
    if (auto* sv = dynamic_cast<ScrollView*>(g)) return sv;
  return nullptr;
}

// ---- button ---------------------------------------------------------------------------------

std::shared_ptr<Button> newButton(Group* parent, const ButtonOptions& o) {
  auto b = std::make_shared<Button>();
  b->options = o;
  place(*b, o.x, o.y, o.left, o.top, o.width, o.height);
  if (!o.image.empty()) {
    b->face = newImage(b.get(), o.image, o.width, o.height);
  } else if (o.shape == ButtonOptions::Shape::Circle) {
    b->face = newCircle(b.get(), 0, 0, o.radius > 0 ? o.radius : o.width / 2);
  } else if (o.shape == ButtonOptions::Shape::RoundedRect) {
    b->face = newRoundedRect(b.get(), 0, 0, o.width, o.height, o.cornerRadius);
  } else {
    b->face = newRect(b.get(), 0, 0, o.width, o.height);
  }
  b->face->name = "face";
  // A shape button gets a text even when its label is empty, so setLabel() has something to change
  // later. An image button without a label gets none, and setLabel() then only stores the string.
  if (!o.label.empty() || o.image.empty()) {
    TextOptions t;
    t.text = o.label;
    t.font = o.font;
    t.fontSize = o.fontSize;
    t.x = o.labelOffsetX;
    t.y = o.labelOffsetY;
    t.align = TextAlign::Center;
    if (o.emboss) {
      t.x = o.labelOffsetX + 1;
      t.y = o.labelOffsetY + 1;
      b->highlight = newText(b.get(), t);
      b->highlight->fill = Paint::solid({1, 1, 1, 0.6f});
      t.x = o.labelOffsetX - 1;
      t.y = o.labelOffsetY - 1;
      b->shadow = newText(b.get(), t);
      b->shadow->fill = Paint::solid({0, 0, 0, 0.6f});
      t.x = o.labelOffsetX;
      t.y = o.labelOffsetY;
    }
    b->text = newText(b.get(), t);
    b->text->name = "label";
  }
  b->hitArea = b->face;
  const float insetX = o.hitInsetLeft + o.hitInsetRight, insetY = o.hitInsetTop + o.hitInsetBottom;
  // Insets shrink the touch area and shift it away from the larger one: a width of 100 with a left
  // inset of 20 gives a width of 80 centred at 10, covering -30 to 50. The floor of 1 keeps large
  // insets from turning the size negative.
  if (insetX > 0 || insetY > 0) {
    b->hitArea = newRect(b.get(), (o.hitInsetLeft - o.hitInsetRight) / 2,
                         (o.hitInsetTop - o.hitInsetBottom) / 2, std::max(1.0f, o.width - insetX),
                         std::max(1.0f, o.height - insetY));
    b->hitArea->name = "hitArea";
    b->hitArea->alpha = 0;
    b->hitArea->isHitTestable = true;
  }
  // The button holds the hit area, which holds this callback; a strong pointer here would close
  // the circle and the button would never be freed.
  std::weak_ptr<Button> weak = b;
  b->hitArea->onTouch = [weak](const TouchEvent& e) {
    const auto self = weak.lock();  // the callbacks may remove the button
    return self && self->handle(e);
  };
  b->refreshLook();
  if (parent != nullptr) parent->insert(b);
  return b;
}

void Button::setLabel(const std::string& label) {
  options.label = label;
  for (Text* t : {text.get(), highlight.get(), shadow.get()})
    if (t != nullptr) t->text = label;
}

std::string Button::getLabel() const { return text ? text->text : options.label; }

void Button::refreshLook() {
  // Image buttons change only their picture, and keep it when no pressedImage is set. Fill and
  // stroke colours apply to the drawn shapes alone.
  if (!options.image.empty()) {
    face->fill = Paint::imageFill(pressed_ && !options.pressedImage.empty() ? options.pressedImage
                                                                            : options.image);
  } else {
    face->fill = Paint::solid(pressed_ ? options.pressedFill : options.fill);
    face->stroke = options.strokeWidth > 0
                       ? Paint::solid(pressed_ ? options.pressedStroke : options.stroke)
                       : Paint::none();
    face->strokeWidth = options.strokeWidth;
  }
  if (text) text->fill = Paint::solid(pressed_ ? options.pressedLabelColor : options.labelColor);
}

void Button::setPressed(bool on) {
  if (pressed_ == on) return;
  pressed_ = on;
  refreshLook();
}

bool Button::handle(const TouchEvent& e) {
  // A true result takes over the event entirely: tracking, pressed look, focus and the other
  // callbacks are all skipped.
  if (options.onEvent && options.onEvent(e)) return true;
  switch (e.phase) {
    case TouchPhase::Began:
      tracking_ = true;
      trackId_ = e.id;
      setPressed(true);
      setFocus(hitArea, e.id);
      if (options.onPress) options.onPress(e);
      return true;
    case TouchPhase::Moved: {
      // Other fingers are swallowed, so they neither change the look nor release the button.
      if (!tracking_ || e.id != trackId_) return true;
      if (ScrollView* sv = enclosingScrollView(*this)) {
        // Only an axis the view can scroll counts, measured from where the touch began: from x =
        // 100, 108 still belongs to the button and 109 goes to the view.
        const bool across = !sv->options.horizontalScrollDisabled &&
                            std::abs(e.x - e.xStart) > kDragSlop;
        const bool down = !sv->options.verticalScrollDisabled &&
                          std::abs(e.y - e.yStart) > kDragSlop;
        if (across || down) {
          // Ends tracking before the handover, so a later Ended for this touch cannot fire
          // onRelease.
          tracking_ = false;
          setPressed(false);
          sv->takeFocus(e);
          return true;
        }
      }
      // Sliding off the button lifts it and sliding back presses it again, as tracking goes on in
      // between.
      setPressed(inside(*hitArea, e.x, e.y));
      return true;
    }
    case TouchPhase::Ended: {
      if (!tracking_ || e.id != trackId_) return true;
      tracking_ = false;
      setPressed(false);
      // A release counts only over the hit area. State and look are already reset, so the callback
      // may freely change the button.
      if (inside(*hitArea, e.x, e.y) && options.onRelease) options.onRelease(e);
      return true;
    }
    case TouchPhase::Cancelled:
      if (e.id == trackId_) tracking_ = false;
      setPressed(false);
      return true;
  }
  return true;
}

// ---- scroll view ----------------------------------------------------------------------------

std::shared_ptr<ScrollView> newScrollView(Group* parent, const ScrollViewOptions& o) {
  auto v = std::make_shared<ScrollView>();
  v->options = o;
  const float w = o.width, h = o.height;
  place(*v, o.x, o.y, o.left, o.top, w, h);
  // Without a scroll size the content is as large as the view, which leaves no range to scroll and
  // no bar to show.
  v->scrollW_ = o.scrollWidth > 0 ? o.scrollWidth : w;
  v->scrollH_ = o.scrollHeight > 0 ? o.scrollHeight : h;
  v->clip = true;
  // Children are placed around the group's centre, so the clip rectangle starts at minus half the
  // size.
  v->clipX = -w / 2;
  v->clipY = -h / 2;
  v->clipW = w;
  v->clipH = h;

  v->background = newRect(v.get(), 0, 0, w, h);
  v->background->name = "background";
  if (o.background) {
    v->background->fill = Paint::solid(*o.background);
  } else {
    v->background->isVisible = false;  // drawn as nothing, still takes the drag
  }
  v->background->isHitTestable = true;
  std::weak_ptr<ScrollView> weak = v;
  v->background->onTouch = [weak](const TouchEvent& e) {
    const auto self = weak.lock();
    return self && self->handle(e);
  };

  v->content = newGroup(v.get());
  v->content->name = "content";
  if (!o.hideScrollBar) {
    v->barX_ = newRoundedRect(v.get(), 0, 0, 0, 4, 2);
    v->barY_ = newRoundedRect(v.get(), 0, 0, 4, 0, 2);
    for (auto* bar : {v->barX_.get(), v->barY_.get()}) {
      bar->fill = Paint::solid({0.5f, 0.5f, 0.5f, 0.6f});
      // With the anchor at 0, layoutBars() can place a bar by its starting corner.
      bar->anchorX = bar->anchorY = 0;
    }
  }
  // Needs the content and the bars to exist already, since it moves the one and lays out the
  // others.
  v->setContentPosition({0, 0});
  if (parent != nullptr) parent->insert(v);
  return v;
}

Vec2 ScrollView::minPosition() const {
  // The furthest the content may move left and up: a view of 300 over 1000 gives -700. Content
  // smaller than the view gives 0, so it stays put.
  return {std::min(0.0f, options.width - scrollW_), std::min(0.0f, options.height - scrollH_)};
}

Vec2 ScrollView::clamp(Vec2 p) const {
  const Vec2 lo = minPosition();
  return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

// Does not clamp, because dragging and springing back pass through positions beyond the extent;
// callers clamp where they need to.
void ScrollView::setContentPosition(Vec2 p) {
  contentPos_ = p;
  content->x = -options.width / 2 + p.x;
  content->y = -options.height / 2 + p.y;
  layoutBars();
}

void ScrollView::layoutBars() {
  if (!barX_) return;
  const float w = options.width, h = options.height;
  const auto bar = [](Shape& s, bool show, float view, float extent, float pos, bool alongX,
                      float edge) {
    s.isVisible = show;
    if (!show) return;
    // The bar's length is to the view as the view is to the extent, but at least 16. A view of 300
    // over 1200 gives 75; at position -450 the fraction is 0.5 and the bar starts at -37.5. The
    // early return above guarantees extent > view, so the next division is never by zero.
    const float len = std::max(16.0f, view * view / extent);
    const float frac = std::clamp(-pos / (extent - view), 0.0f, 1.0f);
    const float start = -view / 2 + frac * (view - len);
    if (alongX) {
      s.width = len;
      s.x = start;
      s.y = edge;
    } else {
      s.height = len;
      s.y = start;
      s.x = edge;
    }
  };
  bar(*barX_, !options.horizontalScrollDisabled && scrollW_ > w, w, scrollW_, contentPos_.x,
      true, h / 2 - 6);
  bar(*barY_, !options.verticalScrollDisabled && scrollH_ > h, h, scrollH_, contentPos_.y, false,
      w / 2 - 6);
}

void ScrollView::setScrollWidth(float w) {
  scrollW_ = std::max(w, 0.0f);
  // A running drag or animation keeps control of the position; only the bars follow the new size
  // at once.
  if (!dragging_ && !animating_) setContentPosition(clamp(contentPos_));
  layoutBars();
}

void ScrollView::setScrollHeight(float h) {
  scrollH_ = std::max(h, 0.0f);
  if (!dragging_ && !animating_) setContentPosition(clamp(contentPos_));
  layoutBars();
}

// Catches the content where it is: coasting and any animation stop, and a pending onComplete is
// dropped without being called. Positions count from this touch, so a drag taken over from a
// button starts without a jump.
void ScrollView::beginDrag(const TouchEvent& e) {
  dragging_ = true;
  dragId_ = e.id;
  dragStartTouch_ = {e.x, e.y};
  dragStartContent_ = contentPos_;
  animating_ = false;
  animDone_ = nullptr;
  velocity_ = {0, 0};
  samples_[0] = {now(), {e.x, e.y}};
  sampleCount_ = 1;
  setFocus(background, e.id);
}

void ScrollView::takeFocus(const TouchEvent& e) { beginDrag(e); }

bool ScrollView::handle(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      beginDrag(e);
      return true;
    case TouchPhase::Moved: {
      if (!dragging_ || e.id != dragId_) return true;
      Vec2 target = dragStartContent_;
      if (!options.horizontalScrollDisabled) target.x += e.x - dragStartTouch_.x;
      if (!options.verticalScrollDisabled) target.y += e.y - dragStartTouch_.y;
      // Past the extent the content follows the finger at half speed.
      const Vec2 lo = minPosition();
      // Example with a minimum of -700: 40 becomes 20, and -760 becomes -730.
      const auto resist = [](float v, float min) {
        if (v > 0) return v / 2;
        if (v < min) return min + (v - min) / 2;
        return v;
      };
      setContentPosition({resist(target.x, lo.x), resist(target.y, lo.y)});
      // When the buffer is full the oldest sample drops out, which keeps the rest in time order
      // for the speed measurement at release.
      if (sampleCount_ == 8) {
        std::copy(samples_ + 1, samples_ + 8, samples_);
        --sampleCount_;
      }
      samples_[sampleCount_++] = {now(), {e.x, e.y}};
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (!dragging_ || e.id != dragId_) return true;
      dragging_ = false;
      // The speed of the finger over its last moments; a finger that rested has none.
      const double t = now();
      velocity_ = {0, 0};
      for (int i = 0; i < sampleCount_; ++i) {
        // Samples run from old to new, so the first one inside the window is the oldest usable,
        // and the loop ends there. A finger at 200 some 80 ms ago and lifted at 160 gives -40 /
        // 0.08 = -500 units per second.
        if (t - samples_[i].t > kVelocityWindowMs) continue;
        const double dt = (t - samples_[i].t) / 1000.0;
        if (dt > 0) {
          velocity_ = {static_cast<float>((e.x - samples_[i].p.x) / dt),
                       static_cast<float>((e.y - samples_[i].p.y) / dt)};
        }
        break;
      }
      if (options.horizontalScrollDisabled) velocity_.x = 0;
      if (options.verticalScrollDisabled) velocity_.y = 0;
      const Vec2 inBounds = clamp(contentPos_);
      // Springing back wins over coasting: content released beyond the extent drops its speed and
      // glides to the nearest allowed position.
      if (inBounds.x != contentPos_.x || inBounds.y != contentPos_.y) {
        velocity_ = {0, 0};
        animating_ = true;
        animFrom_ = contentPos_;
        animTo_ = inBounds;
        animStart_ = now();
        animTime_ = kSpringBackMs;
        startFrames();
      } else if (std::hypot(velocity_.x, velocity_.y) >= kMinCoastSpeed) {
        startFrames();
      } else {
        velocity_ = {0, 0};
      }
      return true;
    }
  }
  return true;
}

void ScrollView::scrollToPosition(std::optional<float> x, std::optional<float> y, double timeMs,
                                  std::function<void()> onComplete) {
  // A missing coordinate keeps its current value, and the target is held within the extent.
  const Vec2 target = clamp({x ? *x : contentPos_.x, y ? *y : contentPos_.y});
  velocity_ = {0, 0};
  // Ends a drag in progress; further moves of that finger are then ignored.
  dragging_ = false;
  // Jumps at once and calls onComplete before returning, not on a later frame. The callback of an
  // animation it interrupts is not called.
  if (timeMs <= 0) {
    animating_ = false;
    animDone_ = nullptr;
    setContentPosition(target);
    if (onComplete) onComplete();
    return;
  }
  animating_ = true;
  animFrom_ = contentPos_;
  animTo_ = target;
  animStart_ = now();
  animTime_ = timeMs;
  animDone_ = std::move(onComplete);
  startFrames();
}

void ScrollView::startFrames() {
  // One listener at most, or step() would run twice in a frame and move the content too fast.
  if (frame_.active()) return;
  std::weak_ptr<ScrollView> weak =
      std::static_pointer_cast<ScrollView>(shared_from_this());
  frame_ = addFrameListener(life(), [weak] {
    if (const auto self = weak.lock()) self->step();
  });
}

void ScrollView::step() {
  // A new touch leaves the listener in place, so it is removed here; the release adds it again if
  // there is motion to play.
  if (dragging_) {
    frame_.remove();
    return;
  }
  if (animating_) {
    // animTime_ is above zero here: it is either kSpringBackMs or a time that scrollToPosition()
    // has checked.
    const float t = static_cast<float>(std::min(1.0, (now() - animStart_) / animTime_));
    const float k = easeOutQuad(t);
    setContentPosition({animFrom_.x + (animTo_.x - animFrom_.x) * k,
                        animFrom_.y + (animTo_.y - animFrom_.y) * k});
    if (t >= 1) {
      animating_ = false;
      frame_.remove();
      // Everything is cleared before the call, so the callback may start another scroll with its
      // own callback and listener.
      const auto done = std::move(animDone_);
      animDone_ = nullptr;
      if (done) done();
    }
    return;
  }
  const float dt = static_cast<float>(kTickMs / 1000.0);
  Vec2 p{contentPos_.x + velocity_.x * dt, contentPos_.y + velocity_.y * dt};
  const Vec2 c = clamp(p);
  if (c.x != p.x) velocity_.x = 0;  // coasting stops at the edge
  if (c.y != p.y) velocity_.y = 0;
  setContentPosition(c);
  // Friction is a factor per frame, not per second: 0.9 would turn a speed of 500 into 450 for the
  // next frame.
  velocity_.x *= options.friction;
  velocity_.y *= options.friction;
  // Stops at a quarter of the starting threshold, 5 against 20, so a slow coast is not cut off as
  // soon as it starts.
  if (std::hypot(velocity_.x, velocity_.y) < kMinCoastSpeed / 4) {
    velocity_ = {0, 0};
    frame_.remove();
  }
}

// ---- switch ---------------------------------------------------------------------------------

std::shared_ptr<Switch> newSwitch(Group* parent, const SwitchOptions& o) {
  auto s = std::make_shared<Switch>();
  s->options = o;
  // The group sits on the track's centre; an edge given places the switch as drawn.
  const float overhangLeft = o.initialSwitchState ? 0 : Switch::kOverhang;
  const float drawnW = Switch::kTrackWidth + Switch::kOverhang, knobD = 2 * Switch::kKnobRadius;
  place(*s, o.x, o.y, o.left, o.top, drawnW, knobD);
  // When off, the knob sticks out to the left of the track, so the centre moves right by the
  // overhang to bring the knob's edge onto the given left. When on, the track itself starts there.
  // The group is not moved again when the switch flips.
  if (o.left) s->x = *o.left + overhangLeft + Switch::kTrackWidth / 2;
  s->track = newRoundedRect(s.get(), 0, 0, Switch::kTrackWidth, Switch::kTrackHeight,
                            Switch::kTrackHeight / 2);
  s->track->name = "track";
  s->knob = newCircle(s.get(), 0, 0, Switch::kKnobRadius);
  s->knob->name = "knob";
  s->knob->fill = Paint::solid({1, 1, 1, 1});
  s->knob->stroke = Paint::solid({0, 0, 0, 0.2f});
  s->knob->strokeWidth = 1;
  // The knob at either end takes touches as the track does.
  s->hitArea = newRect(s.get(), 0, 0, Switch::kTrackWidth + 2 * Switch::kOverhang, knobD);
  s->hitArea->name = "hitArea";
  s->hitArea->alpha = 0;
  s->hitArea->isHitTestable = true;
  std::weak_ptr<Switch> weak = s;
  s->hitArea->onTouch = [weak](const TouchEvent& e) {
    const auto self = weak.lock();
    return self && self->handle(e);
  };
  // Sets the field directly; neither this nor setState() calls onRelease, which is left to
  // touches.
  s->on_ = o.initialSwitchState;
  s->draw();
  if (parent != nullptr) parent->insert(s);
  return s;
}

void Switch::setState(bool on) {
  on_ = on;
  draw();
}

void Switch::draw() {
  track->fill = Paint::solid(on_ ? Color{0.3f, 0.8f, 0.4f, 1} : Color{0.55f, 0.55f, 0.58f, 1});
  // Puts the knob's outer edge kOverhang beyond the end of the track on either side.
  knob->x = (on_ ? 1 : -1) * (kTrackWidth / 2 + kOverhang - kKnobRadius);
}

bool Switch::handle(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      pressed_ = true;
      setFocus(hitArea, e.id);
      if (options.onPress) options.onPress(e);
      return true;
    case TouchPhase::Moved:
      return true;
    case TouchPhase::Ended:
      // Without a press of its own, or after a cancel, an Ended does nothing.
      if (!pressed_) return true;
      pressed_ = false;
      if (inside(*hitArea, e.x, e.y)) {
        // The state flips before the callback, so onRelease receives the new value. A release
        // outside leaves the switch as it was and calls nothing.
        setState(!on_);
        if (options.onRelease) options.onRelease(on_);
      }
      return true;
    case TouchPhase::Cancelled:
      pressed_ = false;
      return true;
  }
  return true;
}

}  // namespace engine
