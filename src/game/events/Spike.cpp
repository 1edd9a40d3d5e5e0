/*
 * Hangs a spike in the air and drops it once as the drone comes near. init leaves the body
 * disabled, update enables it and pushes it down, and collision hurts a touched drone part if the
 * fall is fast enough. dropped and killed limit this to one drop and one hit.
 */
#include "game/events/Spike.h"

#include <engine/log.h>

#include <cstdio>

#include "game/events/eventContact.h"
#include "game/levelCreator.h"

namespace game::events {

void Spike::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  auto s = levelCreator::addSpecial("spike", kWidth, kHeight, engine::physics::BodyType::Dynamic,
                                    p.main.get());
  if (!s) {
    engine::logf(engine::LogLevel::Info, "events",
                 "Spike: no spike body; the spike stays out of the run");
    return;
  }
  spike = s;
  sprite = spike;
  placeAt(*spike, x, y);
  engine::physics::Body& body = *spike->body;
  body.setAngularDamping(1);
  // Hanging: asleep and out of the simulation, so it neither falls nor collides.
  body.setSleepingAllowed(true);
  body.setAwake(false);
  body.setEnabled(false);
  makeTrigger(body);
  active = true;
}

void Spike::update(const DroneRef& drone) {
  ropling = drone;
  if (!active || dropped || !drone || !spike || !spike->body || !spike->body->valid()) return;
  // Only a sleeping spike can be dropped, which is why init puts the body to sleep.
  if (spike->body->isAwake()) return;
  // Only the horizontal distance counts, measured from the x given at init.
  if (contact::droneDistanceX(drone.get(), x) >= kDropDistance) return;
  dropped = true;
  spike->body->setEnabled(true);
  spike->body->applyForce(0, kDropForceY, spike->x, spike->y);
}

void Spike::collision(const engine::physics::Collision& report) {
  const contact::Party part = contact::bodyPart(report);
  const DroneRef drone = storedDrone();
  if (!part || !drone || killed || !spike || !spike->body) return;
  // A spike that is resting or falling slowly does no harm, and killed stays unset so a faster
  // touch can still count.
  if (spike->body->linearVelocity().y <= kHurtSpeed) return;
  drone->hurtRandomPart(part.object, kDamage);
  killed = true;
}

void Spike::destroy() {
  endTimers();
  if (spike) spike->removeSelf();
}

}  // namespace game::events
