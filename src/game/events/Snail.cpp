/*
 * Rolls a creature by torque in repeated bouts. Each bout fixes its direction when triggered, so
 * passing the drone does not turn the snail until the next one.
 */
#include "game/events/Snail.h"

#include <cmath>

namespace game::events {

void Snail::init(const EventInitParams& p) {
  if (!build(p, {"snail", kSize, kSize})) return;
  if (engine::physics::Body* b = body()) b->setAngularDamping(1);
  // Its eye follows the body's position but not its turning: no eye group.
  if (wantsEyes()) {
    eye = eventEye::newEye(10, x, y);
    eye->forceBlink = true;
    eyes.push_back(eye);
    if (engine::Group* g = group()) g->insert(eye);
  }
  active = true;
}

void Snail::update(const DroneRef& drone) {
  if (!active || !drone || !monster) return;
  const float distance = std::fabs(monster->x - drone->getX());
  if (!triggered) {
    // The blink is forced again on every waiting frame, so the eye shuts after each bout.
    setForcedBlink(true);
    if (distance < kTriggerDistance) {
      triggered = true;
      playSound("snail");
      direction = monster->x > drone->getX() ? -1 : 1;
      wake();
    }
  }
  if (triggered) {
    if (engine::physics::Body* b = body()) b->applyTorque(static_cast<float>(direction));
    // The increment below still runs after the reset, so the next bout starts counting from 1.
    if (tick > kRollFrames || distance > kGiveUpDistance) {
      triggered = false;
      tick = 0;
    }
    ++tick;
  }
  if (eye) {
    eye->update(drone->getX(), drone->getY());
    eye->x = monster->x;
    eye->y = monster->y;
  }
}

}  // namespace game::events
