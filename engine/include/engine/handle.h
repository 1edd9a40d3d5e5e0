#pragma once
// What a timer's and a tween's handle share: copies refer to the same running thing, a default
// handle refers to none, and every call on a handle whose thing is over does nothing.
#include <memory>

namespace engine::detail {

// `State` (defined where it runs) has `over`, `paused`, `live()` and what pausing and resuming
// change in its schedule (`onPause(now)`, `onResume(now)`). Its members are instantiated
// there, for the states that exist.
template <class State>
class Handle {
 public:
  void cancel();
  void pause();
  void resume();
  bool active() const;  // not yet over; a paused one counts

 protected:
  Handle() = default;
  explicit Handle(std::shared_ptr<State> s) : s_(std::move(s)) {}
  std::shared_ptr<State> s_;
};

}  // namespace engine::detail
