#pragma once
// The entry module's build switches and constants, and the singletons start-up makes.
#include "buildSwitches.h"

namespace game {
class Game;
class Vungle;
class GA;
}  // namespace game
namespace game::confettiCannon {
class ConfettiCannon;
}
namespace game::sideCharacter {
class SideCharacter;
}

namespace global {

// ---- build switches and constants ---------------------------------------------
// REMIX is fixed per program (buildSwitches.h).
inline constexpr bool AMAZON = false;
inline constexpr float CAMERA_OFFSET = -66;
inline constexpr float MUSIC_VOLUME = 0.9f;
extern float CAMERA_LERP;  // 0.08, 0.1 in remix builds
extern bool loggedIntoGC;  // platform game service logged in

// ---- singletons made at start-up -----------------------------------------------------------

// GAME, the one game object: start-up makes it and it lasts until the process ends, so code
// reaches it without asking whether it is there. Reaching it before start-up made it is a
// fault: the game stops and says so.
class GameAccess {
 public:
  game::Game* operator->() const { return &get(); }
  game::Game& operator*() const { return get(); }
  game::Game& get() const;
  // Only for the few modules that also run before start-up (their unit tests make no GAME).
  bool made() const { return game_ != nullptr; }
  // Start-up, and tests that make their own GAME.
  void set(game::Game* game) { game_ = game; }

 private:
  game::Game* game_ = nullptr;
};
extern GameAccess GAME;

extern game::Vungle* VUNGLE;
extern game::GA* GA;
extern game::confettiCannon::ConfettiCannon* cannon;
extern game::sideCharacter::SideCharacter* char1;
extern game::sideCharacter::SideCharacter* char2;

}  // namespace global
