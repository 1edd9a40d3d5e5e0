#pragma once
// GAME's back key: the back action of the screen showing. A back action belongs to an owner
// (its screen); once the owner is gone the action is dropped instead of being called.
#include <engine/input.h>
#include <engine/lifetime.h>

#include <functional>
#include <optional>

namespace game {

// The record given to a back action: a touch record whose phase is "ended".
using BackHandler = std::function<void(const engine::TouchEvent&)>;

class BackKey {
 public:
  void set(const engine::Life& owner, BackHandler handler);
  void clear() { action_.reset(); }
  bool isSet() const;
  // Calls the action with an "ended" record; false when none is set (or its owner went).
  bool call();

 private:
  struct Action {
    engine::Life owner;
    BackHandler handler;
  };
  std::optional<Action> action_;
};

}  // namespace game
