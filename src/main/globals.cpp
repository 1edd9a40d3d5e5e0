/*
 * Defines the singletons and the two settings that change at run time; the pointers stay null
 * until start-up, and GAME alone turns early use into a logged abort.
 */
#include "main/globals.h"

#include <engine/log.h>

#include <cstdlib>

namespace global {

float CAMERA_LERP = REMIX ? 0.1f : 0.08f;
bool loggedIntoGC = false;

GameAccess GAME;

game::Game& GameAccess::get() const {
  if (game_ == nullptr) {
    engine::log(engine::LogLevel::Error, "main", "GAME was reached before start-up made it");
    std::abort();
  }
  return *game_;
}

game::Vungle* VUNGLE = nullptr;
game::GA* GA = nullptr;
game::confettiCannon::ConfettiCannon* cannon = nullptr;
game::sideCharacter::SideCharacter* char1 = nullptr;
game::sideCharacter::SideCharacter* char2 = nullptr;

}  // namespace global
