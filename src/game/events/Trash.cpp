/*
 * Picks a random piece, gives it a push in play, and ends it when the drone has left it behind.
 */
#include "game/events/Trash.h"

#include <engine/random.h>

namespace game::events {

namespace {
const PropSpec kPieces[Trash::kKinds] = {
    {"trash1", 18, 17}, {"trash2", 26, 17},  {"trash3", 28, 18}, {"trash4", 15, 29},
    {"trash5", 11, 23}, {"trash6", 75, 6},   {"trash7", 15, 14}, {"trash8", 10, 14},
    {"trash9", 34, 17}, {"trash10", 18, 18},
};
}  // namespace

PropSpec Trash::spec() {
  // kind counts from 1 and the table from 0: a draw of 6 takes kPieces[5], "trash6".
  kind = static_cast<int>(engine::random(kKinds));
  return kPieces[kind - 1];
}

void Trash::setUp(engine::physics::Body& body) {
  body.setGravityScale(1);
  body.setAngularDamping(0);
  body.setLinearDamping(0);
}

void Trash::built(const EventInitParams& p) {
  engine::physics::Body* b = body();
  if (!p.main || b == nullptr) return;  // the editor's piece stays still
  // The push acts at a random height off the piece's centre, so it can turn the piece as well as
  // move it.
  b->applyLinearImpulse(-0.0005f, 0, x, y + static_cast<float>(engine::random()));
  b->applyTorque(static_cast<float>(engine::random()) * 0.0001f);
}

void Trash::update(const DroneRef& drone) {
  if (!active || !drone || !sprite) return;
  // A piece at x 100 goes once the drone is beyond 450.
  if (drone->getX() > sprite->x + kLeaveBehind) {
    active = false;
    destroy();
  }
}

}  // namespace game::events
