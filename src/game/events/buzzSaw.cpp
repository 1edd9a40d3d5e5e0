/*
 * Runs a saw from the spec it was constructed with: init places the body and makes it the trigger,
 * update turns it and stores the drone, and collision hurts that stored drone.
 */
#include "game/events/buzzSaw.h"

#include <engine/log.h>

#include <cstdio>

#include "game/events/eventContact.h"
#include "game/levelCreator.h"

namespace game::events {

void BuzzSaw::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  auto s = levelCreator::addSpecial(spec_.key, spec_.size, spec_.size,
                                    engine::physics::BodyType::Static, p.main.get());
  // Returning here leaves active false, so the play scene drops the event, and saw null, which
  // update and destroy check for.
  if (!s) {
    engine::logf(engine::LogLevel::Info, "events",
                 "BuzzSaw: no %s body; the saw stays out of the run", spec_.key);
    return;
  }
  saw = s;
  sprite = saw;
  placeAt(*saw, x, y);
  makeTrigger(*saw->body);
  if (spec_.eyeScale > 0) eye = contact::eyeIn(group(), x, y, spec_.eyeScale);
  active = true;
}

void BuzzSaw::update(const DroneRef& drone) {
  ropling = drone;
  if (!saw) return;
  // The static body turns with its image before the next step.
  saw->rotation += spec_.turnPerFrame;
  if (eye) {
    eye->x = x;
    eye->y = y;
    contact::lookAtDrone(eye.get(), drone.get());
  }
}

void BuzzSaw::collision(const engine::physics::Collision& report) {
  // The drone's part may be on either side of the report; a touch by anything else gives an empty
  // party and does no harm.
  const contact::Party part = contact::bodyPart(report);
  const DroneRef drone = storedDrone();
  if (part && drone) drone->hurtRandomPart(part.object, kDamage);
}

void BuzzSaw::destroy() {
  endTimers();
  if (saw) saw->removeSelf();
}

}  // namespace game::events
