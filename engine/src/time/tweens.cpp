/*
 * Moves object properties and plain floats towards target values over clock time. tweenTo and
 * tweenValue build a shared state, add() schedules it in g_tweens, and runTweens advances it once
 * per frame until it is over. Cancelling only marks a state as over; the next run takes it off the
 * list.
 */
#include <engine/log.h>
#include <engine/time.h>
#include <engine/tween.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "time/handle_impl.h"
#include "time/internal.h"

namespace engine {

namespace detail {
struct TweenState;
}

struct TweenAccess {
  static Tween make(std::shared_ptr<detail::TweenState> s) { return Tween(std::move(s)); }
};

namespace detail {

struct TweenState {
  // An object tween holds its target weakly and ends with it; a float tween ends with its owner.
  bool onObject = false;
  std::weak_ptr<DisplayObject> object;
  Life objectLife;
  // Compared for identity only, never dereferenced, so it may outlast the object.
  const DisplayObject* objectKey = nullptr;
  float* value = nullptr;
  Life valueOwner;
  struct Channel {
    std::string key;
    // Points at the float to write. For an object it stays null until begin() looks the property
    // up.
    float* at = nullptr;
    float from = 0, to = 0;
  };
  std::vector<Channel> channels;

  TweenOptions options;
  double startAt = 0;  // clock time the delay ends
  double pausedAt = 0;
  long startFrame = 0;
  bool started = false;
  bool over = false;
  bool paused = false;

  bool targetAlive() const {
    if (options.owner && !options.owner->alive()) return false;
    if (!onObject) return valueOwner.alive();
    const auto o = object.lock();
    return o && !o->removed() && objectLife.alive();
  }
  bool live() const { return !over && targetAlive(); }
  void onPause(double t) { pausedAt = t; }
  // Shifts the start by the length of the pause: started at 1000, paused at 1200 and resumed at
  // 1700, it counts from 1500 and still has 200 ms behind it.
  void onResume(double t) { startAt += t - pausedAt; }
};

template class Handle<TweenState>;

namespace {
std::vector<std::shared_ptr<TweenState>> g_tweens;

// Matches by target, whatever the property; a null argument matches nothing. The list itself is
// left intact, so callbacks may come here during a run.
void cancelWhere(const DisplayObject* object, const float* value) {
  for (auto& s : g_tweens)
    if ((object != nullptr && s->onObject && s->objectKey == object) ||
        (value != nullptr && !s->onObject && s->value == value))
      s->over = true;
}

// Reads the start values; drops channels whose property the object does not have.
void begin(TweenState& s) {
  s.started = true;
  if (!s.onObject) {
    s.channels[0].at = s.value;
  } else {
    const auto o = s.object.lock();
    for (auto& c : s.channels) {
      c.at = o->property(c.key);
      if (c.at == nullptr)
        logf(LogLevel::Warning, "tween", "tween: %s has no property \"%s\"",
             o->name.empty() ? "an object" : o->name.c_str(), c.key.c_str());
    }
    // A tween that loses all its channels still runs its time and calls onComplete.
    s.channels.erase(std::remove_if(s.channels.begin(), s.channels.end(),
                                    [](const auto& c) { return c.at == nullptr; }),
                     s.channels.end());
  }
  // Read when the delay has ended, so changes made to the value during the delay count as the
  // starting point.
  for (auto& c : s.channels) c.from = *c.at;
}

Tween add(std::shared_ptr<TweenState> s) {
  // Must come before the push_back below, or the new tween would cancel itself.
  if (s->options.cancelOthers) cancelWhere(s->onObject ? s->objectKey : nullptr, s->value);
  s->startAt = now() + std::max(0.0, s->options.delay);
  s->startFrame = frameNumber();
  g_tweens.push_back(s);
  return TweenAccess::make(std::move(s));
}

}  // namespace

void runTweens() {
  const double t = now();
  const long frame = frameNumber();
  // onComplete may start tweens and so grow g_tweens, which would invalidate a loop over the list
  // itself.
  const std::vector<std::shared_ptr<TweenState>> snapshot = g_tweens;
  for (const auto& s : snapshot) {
    if (!s->live()) {
      s->over = true;
      continue;
    }
    // A tween never moves in the frame that created it, even with no delay.
    if (s->paused || frame <= s->startFrame || t + kTimeSlack < s->startAt) continue;
    if (!s->started) begin(*s);
    const double time = s->options.time;
    // A time of 0 or less jumps straight to the end. The slack lets a frame that falls a rounding
    // error short of the end count as the end.
    const double p = time <= 0 ? 1.0 : std::min(1.0, (t - s->startAt + kTimeSlack) / time);
    const float k = ease(s->options.easing, static_cast<float>(p));
    for (auto& c : s->channels) *c.at = c.from + (c.to - c.from) * k;
    if (p >= 1.0) {
      // Set before the callback, so the callback already sees this tween as inactive.
      s->over = true;
      const std::function<void()> done = s->options.onComplete;
      if (done) done();
    }
  }
  g_tweens.erase(std::remove_if(g_tweens.begin(), g_tweens.end(),
                                [](const auto& s) { return s->over; }),
                 g_tweens.end());
}

void resetTweens() {
  // Marking comes first because handles elsewhere share these states and must report them as
  // inactive.
  for (auto& s : g_tweens) s->over = true;
  g_tweens.clear();
}

}  // namespace detail

Tween tweenTo(const Ref& target, PropertyTargets to, TweenOptions options) {
  if (!target) return Tween();
  auto s = std::make_shared<detail::TweenState>();
  s->onObject = true;
  s->object = target;
  s->objectLife = target->life();
  s->objectKey = target.get();
  for (auto& [key, value] : to) s->channels.push_back({key, nullptr, 0, value});
  s->options = std::move(options);
  return detail::add(std::move(s));
}

// The float is written through a raw pointer while the owner lives, so it must stay valid at least
// that long.
Tween tweenValue(const Life& owner, float* value, float to, TweenOptions options) {
  if (value == nullptr) return Tween();
  auto s = std::make_shared<detail::TweenState>();
  s->value = value;
  s->valueOwner = owner;
  s->channels.push_back({"", value, 0, to});
  s->options = std::move(options);
  return detail::add(std::move(s));
}

void cancelTweens(const DisplayObject& target) { detail::cancelWhere(&target, nullptr); }
void cancelTweens(const float* value) {
  if (value != nullptr) detail::cancelWhere(nullptr, value);
}

int activeTweenCount() {
  return static_cast<int>(std::count_if(detail::g_tweens.begin(), detail::g_tweens.end(),
                                        [](const auto& s) { return s->live(); }));
}

}  // namespace engine
