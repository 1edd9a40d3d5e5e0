#include <engine/time.h>

#include <algorithm>
#include <vector>

#include "time/handle_impl.h"
#include "time/internal.h"

namespace engine {
namespace detail {

struct TimerState {
  Life owner;
  std::function<void()> fn;
  double delay = 0;
  double due = 0;         // clock time of the next firing
  double left = 0;        // while paused: time left until `due`
  int iterations = 1;     // < 1: for ever
  int fired = 0;
  long startFrame = 0;    // never fires in the frame that started it
  bool over = false;      // cancelled or done
  bool paused = false;

  bool live() const { return !over && owner.alive(); }
  void onPause(double t) { left = std::max(0.0, due - t); }
  void onResume(double t) { due = t + left; }
};

template class Handle<TimerState>;

namespace {
std::vector<std::shared_ptr<TimerState>> g_timers;
}

void runTimers() {
  const double t = now();
  const long frame = frameNumber();
  std::vector<std::shared_ptr<TimerState>> due;
  for (const auto& s : g_timers)
    if (s->live() && !s->paused && frame > s->startFrame && s->due <= t + kTimeSlack)
      due.push_back(s);
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a->due < b->due; });
  for (const auto& s : due) {
    if (!s->live() || s->paused) continue;  // an earlier callback stopped it
    ++s->fired;
    if (s->iterations >= 1 && s->fired >= s->iterations) {
      s->over = true;
    } else {
      s->due += s->delay;
      // A timer shorter than a frame fires once per frame; it never builds up a backlog.
      if (s->due <= t + kTimeSlack) s->due = t + s->delay;
    }
    const std::function<void()> fn = s->fn;  // the callback may release what holds it
    if (fn) fn();
  }
  g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                [](const auto& s) { return !s->live(); }),
                 g_timers.end());
}

void resetTimers() {
  for (auto& s : g_timers) s->over = true;
  g_timers.clear();
}

}  // namespace detail

Timer startTimer(const Life& owner, double delayMs, std::function<void()> fn, int iterations) {
  auto s = std::make_shared<detail::TimerState>();
  s->owner = owner;
  s->fn = std::move(fn);
  s->delay = std::max(0.0, delayMs);
  s->due = now() + s->delay;
  s->iterations = iterations;
  s->startFrame = frameNumber();
  detail::g_timers.push_back(s);
  return Timer(s);
}

int activeTimerCount() {
  return static_cast<int>(std::count_if(detail::g_timers.begin(), detail::g_timers.end(),
                                        [](const auto& s) { return s->live(); }));
}

bool Timer::paused() const { return s_ && s_->live() && s_->paused; }
int Timer::count() const { return s_ ? s_->fired : 0; }

}  // namespace engine
