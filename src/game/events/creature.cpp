/*
 * Builds a creature's body and keeps its eyes on it. build comes first, because it stores the
 * group that wantsEyes and addEye ask for; followBody then needs a monster to copy from.
 */
#include "game/events/creature.h"

namespace game::events {

bool Creature::build(const EventInitParams& p, const PropSpec& spec) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  auto img = newPropBody(spec, p.main.get(), x, y);
  if (!img) return false;
  monster = img;
  sprite = img;
  return true;
}

bool Creature::wantsEyes() const { return group() != nullptr && !silhouetteMode(); }

// ox and oy are relative to eyeGroup, which takes the body's position and rotation, so the eyes
// swing round with the body.
EventEyeRef Creature::addEye(float ox, float oy, float scale) {
  engine::Group* g = group();
  if (g == nullptr) return nullptr;
  if (!eyeGroup) {
    eyeGroup = engine::newGroup(g);
    eyeGroup->name = "eyes";
    eyeGroup->x = x;
    eyeGroup->y = y;
  }
  EventEyeRef e = eventEye::newEye(10, ox, oy);
  e->xScale = e->yScale = scale;
  eyeGroup->insert(e);
  eyes.push_back(e);
  if (!eye) eye = e;
  return e;
}

// Null before build and once the body is invalid, so test the result at each use.
engine::physics::Body* Creature::body() const {
  return monster && monster->body && monster->body->valid() ? monster->body.get() : nullptr;
}

// Needs a successful build, as monster is not checked. A body at 500 with the drone at 620 gives
// -120.
float Creature::leadOver(const DroneInterface& drone) const { return monster->x - drone.getX(); }

void Creature::followBody(const DroneInterface& drone) {
  if (eyeGroup) {
    eyeGroup->x = monster->x;
    eyeGroup->y = monster->y;
    eyeGroup->rotation = monster->rotation;
  }
  for (const EventEyeRef& e : eyes) e->update(drone.getX(), drone.getY());
}

void Creature::setForcedBlink(bool on) {
  for (const EventEyeRef& e : eyes) e->forceBlink = on;
}

void Creature::wake() {
  for (const EventEyeRef& e : eyes) {
    e->forceBlink = false;
    e->unblink();
  }
}

void Creature::destroy() {
  // Timers end first, so no callback of this event runs after its body has been removed.
  endTimers();
  if (monster) monster->removeSelf();
}

}  // namespace game::events
