#pragma once
// The spark cannon: the confetti cannon's motion with glowing magenta sparks, thrown to the
// left from the bottom-right corner. Its pool is drawn (not hidden), its sound is not in the
// sound table, and destroy stops it.
#include <memory>

#include "game/confettiCannon.h"

namespace game::sparksCannon {

confettiCannon::CannonStyle style();
std::unique_ptr<confettiCannon::ConfettiCannon> newCannon();

}  // namespace game::sparksCannon
