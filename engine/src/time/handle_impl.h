#pragma once
// The members of the shared timer and tween handle, for the sources that define their states.
#include <engine/handle.h>
#include <engine/time.h>

namespace engine::detail {

template <class State>
void Handle<State>::cancel() {
  if (s_) s_->over = true;
}

template <class State>
void Handle<State>::pause() {
  if (!s_ || !s_->live() || s_->paused) return;
  s_->paused = true;
  s_->onPause(now());
}

template <class State>
void Handle<State>::resume() {
  if (!s_ || !s_->live() || !s_->paused) return;
  s_->paused = false;
  s_->onResume(now());
}

template <class State>
bool Handle<State>::active() const {
  return s_ && s_->live();
}

}  // namespace engine::detail
