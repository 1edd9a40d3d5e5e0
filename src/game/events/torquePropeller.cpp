/*
 * Keeps a weightless blade turning on one spot by a random torque that does not change sign.
 * update() turns and re-pins the blade on each call, while toggle() runs on a timer that it
 * re-arms itself, switching the damping between two values. Both work on the same body, and the
 * damping read back from it tells toggle() which state it is in.
 */
#include "game/events/torquePropeller.h"

#include <engine/log.h>
#include <engine/random.h>

#include <cstdio>
#include <string>

#include "game/bodyFields.h"
#include "game/collision.h"
#include "game/events/eventContact.h"
#include "game/levelCreator.h"

namespace game::events {

engine::Ref newPropellerBody(const char* key, float width, float height, engine::Group* group,
                             float x, float y, float linearDamping, float angularDamping) {
  auto b = levelCreator::addSpecial(key, width, height, engine::physics::BodyType::Dynamic, group);
  if (!b) {
    engine::logf(engine::LogLevel::Info, "events",
                 "Propeller: no %s body; the propeller stays out of the run", key);
    return nullptr;
  }
  placeAt(*b, x, y);
  engine::physics::Body& body = *b->body;
  body.setGravityScale(0);
  body.type = collision::type::kDynamic;
  fields(body).snd = "metal";
  body.setLinearDamping(linearDamping);
  body.setAngularDamping(angularDamping);
  return b;
}

void TorquePropeller::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  blade = newPropellerBody("propeller", kWidth, kHeight, p.main.get(), x, y, kLinearDamping,
                           kFreeDamping);
  if (!blade) return;
  sprite = blade;
  eye = contact::eyeIn(group(), x, y);
  toggleTimer = startTimer(kToggleMs, [this] { toggle(); });
  active = true;
}

void TorquePropeller::toggle() {
  // Returning here also skips the re-arm, so the switching ends once the blade is gone.
  if (!blade || blade->removed() || !blade->body || !blade->body->valid()) return;
  engine::physics::Body& body = *blade->body;
  // At 0.4 the test holds and the damping becomes 1; at 1 it fails and the damping falls back to
  // 0.4.
  body.setAngularDamping(body.angularDamping() < kBrakedDamping ? kBrakedDamping : kFreeDamping);
  toggleTimer = startTimer(kToggleMs, [this] { toggle(); });
}

void TorquePropeller::update(const DroneRef& drone) {
  if (!active || !blade || !blade->body) return;
  // A draw of 0.5 with direction -1 gives a torque of -17.
  blade->body->applyTorque(static_cast<float>(engine::random()) * kTorque * direction_);
  placeAt(*blade, x, y);  // pinned: it turns but never drifts
  if (eye) {
    eye->x = blade->x;
    eye->y = blade->y;
    contact::lookAtDrone(eye.get(), drone.get());
  }
}

void TorquePropeller::destroy() {
  endTimers();
  if (blade) blade->removeSelf();
}

}  // namespace game::events
