/*
 * Answers touches on an invisible rectangle by throwing the touching body and moving a coil
 * picture out and back. collision() stops the body and starts a short timer, whose call to push()
 * applies the force; springOut() runs at every touch, even while the gate is shut. soundTimer
 * holds the gate, and inGroup_ decides both the coordinates the coil uses and who removes the
 * trigger.
 */
#include "game/events/springBase.h"

#include <engine/log.h>
#include <engine/tween.h>

#include <cstdio>

#include "game/events/eventContact.h"
#include "game/levelCreator.h"

namespace game::events {

namespace {

void fillBlack(engine::DisplayObject& o) { o.fill.color.r = o.fill.color.g = o.fill.color.b = 0; }

}  // namespace

SpringEvent::SpringEvent(const SpringSpec& spec) : spec_(spec) {
  id = spec.type;
  selectionOffsetX = spec.selectionOffsetX;
  selectionOffsetY = spec.selectionOffsetY;
}

float SpringEvent::coilRestOnAxis() const {
  // In play the coil's coordinates are the group's, so the placement point is added; in editor
  // mode the picture already stands there. A horizontal spring at x 500 with a coilRest.x of 20
  // gives 520 in play and 20 in the editor.
  const float origin = inGroup_ ? (spec_.horizontal ? x : y) : 0;
  return origin + (spec_.horizontal ? spec_.coilRest.x : spec_.coilRest.y);
}

float SpringEvent::coilOutOnAxis() const {
  const float origin = inGroup_ ? (spec_.horizontal ? x : y) : 0;
  return origin + spec_.coilOut;
}

void SpringEvent::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  soundTimer = engine::now();
  auto b = levelCreator::addSpecial("spring_base", kBaseSize, kBaseSize,
                                    engine::physics::BodyType::Static);
  if (!b) {
    engine::logf(engine::LogLevel::Info, "events",
                 "Spring: no base body; the spring stays out of the run");
    return;
  }
  base = b;
  placeAt(*base, x, y);
  coil = engine::newImage(nullptr, kCoilImage, kCoilWidth, kCoilHeight);
  coil->name = "springCoil";
  coil->rotation = spec_.coilRotation;
  coil->xScale = spec_.coilXScale;

  auto t = engine::newRect(nullptr, x + spec_.trigger.x, y + spec_.trigger.y, kTriggerWidth,
                           kTriggerHeight);
  t->name = "springTrigger";
  t->isVisible = false;
  engine::physics::world().addBody(t, engine::physics::BodyType::Static,
                                   engine::physics::FixtureDef::box());
  makeTrigger(*t->body);
  trigger = t;

  if (silhouetteMode()) {
    fillBlack(*base);
    fillBlack(*coil);
  }
  if (engine::Group* g = group()) {
    inGroup_ = true;
    coil->x = x + spec_.coilRest.x;
    coil->y = y + spec_.coilRest.y;
    // The coil goes in before the base, so the base is drawn over it.
    g->insert(coil);
    g->insert(base);
    g->insert(trigger);
    sprite = base;
  } else {
    // Editor mode: the sprite is a picture of coil and base, the base at its origin.
    auto picture = engine::newGroup();
    picture->name = "spring";
    picture->x = x;
    picture->y = y;
    coil->x = spec_.coilRest.x;
    coil->y = spec_.coilRest.y;
    picture->insert(coil);
    // The base moves to the picture's origin, since the picture itself carries the placement
    // point.
    placeAt(*base, 0, 0);
    picture->insert(base);
    sprite = picture;
  }
  active = true;
}

void SpringEvent::update(const DroneRef& drone) { ropling = drone; }

void SpringEvent::collision(const engine::physics::Collision& report) {
  const contact::Party b = contact::other(report, trigger.get());
  if (!b) return;
  const double t = engine::now();
  if (t - soundTimer > kGateMs) {
    const DroneRef drone = storedDrone();
    const bool isDrone = contact::isDroneMainBody(drone.get(), b.object.get());
    if (drone && inEarshot(drone.get(), x)) playSound("spring", !isDrone);
    soundTimer = t;
    // Clears the arrival speed, so that it neither adds to the coming push nor works against it.
    if (b.body) b.body->setLinearVelocity(0, 0);
    if (spec_.angularImpulse != 0 && isDrone && b.body)
      b.body->applyAngularImpulse(spec_.angularImpulse);
    // Moving a body inside a report is not allowed: the push waits for a timer.
    std::weak_ptr<engine::DisplayObject> weak = b.object;
    startTimer(kPushDelayMs, [this, weak] {
      // The timer holds only a weak reference: an object released within the 12 ms is not kept
      // alive for it, and its push is dropped.
      if (engine::Ref o = weak.lock()) push(o);
    });
  }
  springOut();
}

void SpringEvent::push(const engine::Ref& object) {
  if (object->removed() || !object->body || !object->body->valid()) return;
  const DroneRef drone = storedDrone();
  if (contact::isDroneMainBody(drone.get(), object.get()))
    placeAt(*object, x + spec_.launch.x, y + spec_.launch.y);
  // Read after the drone has been moved, so the force acts at its new place.
  const engine::Vec2 at = object->body->position();
  object->body->applyForce(spec_.force.x, spec_.force.y, at.x, at.y);
}

void SpringEvent::springOut() {
  if (!coil || coil->removed()) return;
  const char* axis = spec_.horizontal ? "x" : "y";
  const float rest = coilRestOnAxis();
  // With restFirst a touch during the movement starts again from rest; otherwise the coil goes on
  // from where it is.
  if (spec_.restFirst) *coil->property(axis) = rest;
  engine::TweenOptions out;
  out.time = kCoilOutMs;
  out.easing = engine::Easing::OutElastic;
  out.owner = life();
  engine::tweenTo(coil, {{axis, coilOutOnAxis()}}, out);
  engine::TweenOptions back;
  back.time = spec_.coilBackMs;
  // Both tweens are started together: the coil is out after 20 ms, stays until 150 ms and is back
  // at rest coilBackMs later.
  back.delay = kCoilHoldMs;
  back.easing = engine::Easing::Linear;
  back.owner = life();
  engine::tweenTo(coil, {{axis, rest}}, back);
}

void SpringEvent::destroy() {
  endTimers();
  // In play the group takes every object away with the run; in editor mode the trigger
  // rectangle is in no group, so nothing else would take its body out of the world.
  if (!inGroup_ && trigger) trigger->removeSelf();
}

}  // namespace game::events
