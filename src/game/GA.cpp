/*
 * Makes a new GA on each call, owned by the caller.
 */
#include "game/GA.h"

namespace game {

std::unique_ptr<GA> initGA() { return std::make_unique<GA>(); }

}  // namespace game
