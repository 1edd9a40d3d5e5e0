#include "main/globals.h"

namespace global {

float CAMERA_LERP = REMIX ? 0.1f : 0.08f;
bool loggedIntoGC = false;

game::Game* GAME = nullptr;
game::Vungle* VUNGLE = nullptr;
game::GA* GA = nullptr;
game::confettiCannon::ConfettiCannon* cannon = nullptr;
game::sideCharacter::SideCharacter* char1 = nullptr;
game::sideCharacter::SideCharacter* char2 = nullptr;

}  // namespace global
