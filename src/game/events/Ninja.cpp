/*
 * Creates a ragdoll, updates it each frame and ends it once the drone has passed.
 */
#include "game/events/Ninja.h"

namespace game::events {

void Ninja::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  // The position is multiplied by the figure's scale: x = 100 becomes 420.
  doll = ragdollOther::newRagDoll(x * kScale, y * kScale, "#ffeeaa", "#fb6d6b", "#000000", kScale,
                                  0, "#ffffff", true, 150, 1);
  if (engine::Group* g = group()) g->insert(doll);
  active = true;
}

void Ninja::update(const DroneRef& drone) {
  if (!active) return;
  if (doll) doll->update(0, 0);
  if (drone && drone->getX() > x + kPassedBy) {
    // Clearing active first keeps later updates off the destroyed doll.
    active = false;
    destroy();
  }
}

void Ninja::destroy() {
  endTimers();
  if (doll) doll->destroy();
}

}  // namespace game::events
