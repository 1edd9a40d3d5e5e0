#pragma once
// The frame loop and the listeners it feeds. One tick, in this order:
//   1. input and system events queued since the last tick (raw SDL hooks run when the event is
//      fed; touches, keys and application events are delivered here, in arrival order)
//   2. per-frame listeners
//   3. physics step hooks
//   4. timers
//   5. tweens, then the sprite sheets on the stage advance by one frame
//   6. queued scene changes and running scene transitions
// and then the caller renders. Everything runs on one thread; callbacks never run once their
// owner is released. Listeners added while an event is being delivered first hear the next one.
#include <engine/display.h>
#include <engine/input.h>
#include <engine/lifetime.h>

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

// A handle to a registered listener; remove() ends it early (its owner ends it anyway).
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<bool> on) : on_(std::move(on)) {}
  void remove() {
    if (on_) *on_ = false;
  }
  bool active() const { return on_ && *on_; }

 private:
  std::shared_ptr<bool> on_;
};

// ---- the frame ----------------------------------------------------------------------------

// Runs one tick (steps 1 to 6 above). The clock advances by one frame as the tick begins.
void tick();

// Per-frame work, every tick in registration order.
Subscription addFrameListener(const Life& owner, std::function<void()> fn);
// The physics layer steps its worlds here, after the per-frame listeners.
Subscription addPhysicsStep(const Life& owner, std::function<void()> fn);

// Ends the run after the current tick (the app loop asks exitRequested()).
void requestExit();
bool exitRequested();
// Ends the run after the current tick as a failure: the app prints the reason on stderr and
// exits with `code` (a run that cannot do what its options asked of it). The first one counts.
void failRun(int code, const std::string& reason);
int runFailure();  // the code given to failRun, 0 when none

// Clears the clock, timers, tweens, listeners, queued input, touch focus, the scene manager
// and the dump registry: a fresh start for tests and for the app.
void resetRuntime();

// ---- touches ------------------------------------------------------------------------------
// A touch is delivered to the display objects under it, top first (the last child of a group
// is on top, a child above its group), that have an onTouch handler and take touches: an
// object takes touches when it and each of its groups are visible (isVisible and alpha above
// 0) or set isHitTestable, and the point lies inside every clipping group on the way. The
// first handler that returns true stops the delivery. A touch that has a focus goes to the
// focus object only. Stage-wide listeners then hear every touch, handled or not; one that
// returns true stops the later stage-wide listeners.

void postTouch(TouchPhase phase, long id, float x, float y);  // content units
Subscription addTouchListener(const Life& owner, std::function<bool(const TouchEvent&)> fn);
// Sends the later phases of touch `id` to `object` only; nullptr releases it. The focus ends
// by itself when the touch ends or the object is removed.
void setFocus(const Ref& object, long id);
DisplayObject* focusOf(long id);
// The topmost object that would take a touch at this point (nullptr: none).
DisplayObject* hitTest(float x, float y);

// ---- keys ---------------------------------------------------------------------------------
// Key listeners are asked in registration order until one returns true (handled).

// Fills nativeKeyCode from the name as input.h lists the codes. `fromDevice` marks a key of
// the device itself (or a script standing in for it): a back key nobody handles then leaves
// the application, as a phone does.
void postKey(KeyPhase phase, const std::string& name, bool fromDevice = false);
void postKey(const KeyEvent& event, bool fromDevice = false);
int nativeKeyCodeFor(const std::string& name);
Subscription addKeyListener(const Life& owner, std::function<bool(const KeyEvent&)> fn);

// ---- application events -------------------------------------------------------------------
// Every listener hears every application event. An exit event ends the run after its tick.

void postAppEvent(const AppEvent& event);
Subscription addAppListener(const Life& owner, std::function<void(const AppEvent&)> fn);

// ---- SDL ----------------------------------------------------------------------------------

// Raw SDL events, before the engine reads them (text input for dialogs). A listener that
// returns true takes the event: the engine then ignores it.
Subscription addSdlEventListener(const Life& owner, std::function<bool(const SDL_Event&)> fn);

// Hands one polled SDL event to the engine: raw listeners first, then it becomes a touch (SDL
// fingers; the left mouse button as one more touch, mouse events that SDL makes from fingers
// ignored, and finger events SDL makes from the mouse ignored), a key (arrows, space, enter,
// escape, letters, digits; the platform back key becomes "back"; repeats ignored) or an
// application event. `toContent` maps window points to content units.
void feedSdlEvent(const SDL_Event& event, const std::function<Vec2(float, float)>& toContent);

}  // namespace engine
