#include "game/gameBackKey.h"

namespace game {

void BackKey::set(const engine::Life& owner, BackHandler handler) {
  action_ = Action{owner, std::move(handler)};
}

bool BackKey::isSet() const { return action_ && action_->owner.alive() && action_->handler; }

bool BackKey::call() {
  if (!isSet()) {
    action_.reset();  // an action whose screen is gone is dropped, never called
    return false;
  }
  engine::TouchEvent ended;
  ended.phase = engine::TouchPhase::Ended;
  BackHandler h = action_->handler;  // the action may clear or replace itself
  h(ended);
  return true;
}

}  // namespace game
