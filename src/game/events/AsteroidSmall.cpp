/*
 * Draws one of seven small rocks and hands its picture and size to the base class.
 */
#include "game/events/AsteroidSmall.h"

#include <engine/random.h>

namespace game::events {

namespace {
const PropSpec kRocks[AsteroidSmall::kKinds] = {
    {"meteoritSmall1", 25, 13}, {"meteoritSmall2", 22, 14}, {"meteoritSmall3", 24, 19},
    {"meteoritSmall4", 18, 13}, {"meteoritSmall5", 18, 9},  {"meteoritSmall6", 11, 7},
    {"meteoritSmall7", 10, 5},
};
}  // namespace

PropSpec AsteroidSmall::spec() {
  // The draw runs from 1 to 7 while the table starts at 0: kind 3 reads kRocks[2], 24 by 19.
  kind = static_cast<int>(engine::random(kKinds));
  return kRocks[kind - 1];
}

void AsteroidSmall::setUp(engine::physics::Body& body) {
  body.setAngularDamping(0);
  body.setLinearDamping(0);
}

}  // namespace game::events
