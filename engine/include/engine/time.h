#pragma once
// Game time. The game runs in fixed 60 Hz ticks and every tick is one frame. The millisecond
// clock is game time: it advances exactly 1000/60 ms per tick, in a window as well as headless
// (in a window the ticks follow the wall clock while the loop keeps up; when it falls too far
// behind it drops the backlog and the game slows down instead of spiralling). Timers fire from
// the frame loop, never from inside the call that started them.
#include <engine/handle.h>
#include <engine/lifetime.h>

#include <functional>
#include <memory>

namespace engine {

constexpr int kTicksPerSecond = 60;
constexpr double kTickMs = 1000.0 / kTicksPerSecond;

// Ticks run so far; the first tick is frame 1, before it the count is 0.
long frameNumber();
// The millisecond clock: frameNumber() * 1000 / 60.
double now();

namespace detail {
struct TimerState;
}

// A handle to a timer; copies refer to the same timer. A default handle refers to none.
// cancel, pause (keeps the time left until the next firing), resume, and active (will fire
// again; paused timers count as active).
class Timer : public detail::Handle<detail::TimerState> {
 public:
  Timer() = default;
  bool paused() const;
  int count() const;  // how many times it has fired

 private:
  friend Timer startTimer(const Life&, double, std::function<void()>, int);
  explicit Timer(std::shared_ptr<detail::TimerState> s) : Handle(std::move(s)) {}
};

constexpr int kForever = 0;

// Calls `fn` after `delayMs`, `iterations` times in all (kForever, or any value below 1, repeats
// until cancelled), each firing `delayMs` after the one before. A timer fires at most once per
// frame, at the first frame whose clock has reached its time, and never in the frame that
// started it; due timers fire earliest first. It ends with its owner.
Timer startTimer(const Life& owner, double delayMs, std::function<void()> fn, int iterations = 1);

// Timers that will still fire (for tests and the debug dump).
int activeTimerCount();

}  // namespace engine
