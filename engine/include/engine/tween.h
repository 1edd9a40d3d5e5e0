#pragma once
// Tweens: numeric properties of display objects (DisplayObject::property) or plain floats moved
// from their value at the tween's start to a target over a time, shaped by an easing curve.
// A tween ends with its target object (removed objects stop), with its optional owner, when
// cancelled, or when done (then onComplete runs). Start values are read when the delay is over.
#include <engine/display.h>
#include <engine/handle.h>
#include <engine/lifetime.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class Easing {
  Linear,
  InQuad, OutQuad, InOutQuad, OutInQuad,
  InCubic, OutCubic, InOutCubic, OutInCubic,
  InQuart, OutQuart, InOutQuart, OutInQuart,
  InQuint, OutQuint, InOutQuint, OutInQuint,
  InSine, OutSine, InOutSine, OutInSine,
  InExpo, OutExpo, InOutExpo, OutInExpo,
  InCirc, OutCirc, InOutCirc, OutInCirc,
  InBack, OutBack, InOutBack, OutInBack,
  InElastic, OutElastic, InOutElastic, OutInElastic,
  InBounce, OutBounce, InOutBounce, OutInBounce,
  ContinuousLoop,  // out to the target and back: ends where it started
};

// The curve at t in 0..1: 0 at the start, 1 at the end (ContinuousLoop: 1 halfway, 0 at the
// end). Back and Elastic overshoot. t is clamped to 0..1.
float ease(Easing e, float t);
// "linear", "inQuad", "outQuad", "inOutQuad", "outInQuad", ... "continuousLoop".
std::optional<Easing> easingByName(const std::string& name);
const char* easingName(Easing e);

struct TweenOptions {
  double time = 500;   // ms
  double delay = 0;    // ms before it starts
  Easing easing = Easing::Linear;
  std::function<void()> onComplete;
  // Cancel the tweens already running (or waiting) on the same object or float first.
  bool cancelOthers = false;
  // A second owner: the tween also ends when this one goes (a scene, an effect).
  std::optional<Life> owner;
};

namespace detail {
struct TweenState;
}

// A handle to a tween; copies refer to the same tween. A default handle refers to none.
// cancel, pause, resume, and active (not yet finished or cancelled).
class Tween : public detail::Handle<detail::TweenState> {
 public:
  Tween() = default;

 private:
  friend struct TweenAccess;
  explicit Tween(std::shared_ptr<detail::TweenState> s) : Handle(std::move(s)) {}
};

using PropertyTargets = std::vector<std::pair<std::string, float>>;

// Moves the named properties of `target` to the given values. Unknown names are logged and
// left alone.
Tween tweenTo(const Ref& target, PropertyTargets to, TweenOptions options = {});
// Moves a plain float, owned by `owner` (the float must live as long as the owner does).
Tween tweenValue(const Life& owner, float* value, float to, TweenOptions options = {});

// Cancels every tween on the object (or on the float); their onComplete does not run.
void cancelTweens(const DisplayObject& target);
void cancelTweens(const float* value);

int activeTweenCount();

}  // namespace engine
