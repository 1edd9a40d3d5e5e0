/*
 * Keeps a spinning blade at its placement point, with an eye on top that watches the drone.
 */
#include "game/events/BigPropeller.h"

#include "game/events/eventContact.h"
#include "game/events/torquePropeller.h"

namespace game::events {

void BigPropeller::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  blade = newPropellerBody("propellerBig", kWidth, kHeight, p.main.get(), x, y, kLinearDamping,
                           kAngularDamping);
  // Without a blade there is no sprite or eye, and update does nothing.
  if (!blade) return;
  sprite = blade;
  eye = contact::eyeIn(group(), x, y, kEyeScale);
  active = true;
}

void BigPropeller::update(const DroneRef& drone) {
  if (!blade || !blade->body) return;
  // Set anew each frame, since the angular damping would otherwise slow the blade down.
  if (active) blade->body->setAngularVelocity(kSpin);
  placeAt(*blade, x, y);
  if (eye) {
    eye->x = x;
    eye->y = y;
    contact::lookAtDrone(eye.get(), drone.get());
  }
}

void BigPropeller::destroy() {
  endTimers();
  if (blade) blade->removeSelf();
  if (eye) {
    eye->destroy();
    eye->removeSelf();
  }
}

}  // namespace game::events
