#include "game/events/Ufo.h"

#include <cmath>

#include "game/pex.h"

namespace game::events {

void Ufo::init(const EventInitParams& p) {
  keepGroup(p);
  id = kType;
  x = p.x;
  y = p.y;
  auto s = newPropBody({"ufo", kWidth, kHeight}, p.main.get(), x, y);
  if (!s) return;
  saucer = s;
  sprite = s;
  if (engine::physics::Body* b = s->body.get()) {
    b->setGravityScale(0);
    b->setAngularDamping(0.5f);
    b->setLinearDamping(0.5f);
    b->setFixedRotation(true);
  }
  pex::json options = {{"texturePath", "assets/emitters/"}};
  fire = pex::loadRG(p.main.get(), x + 1, y + 20, "assets/emitters/fire.rg", options).emitter;
  if (fire) {
    fire->worldSpace = true;  // the trail stays where it was emitted
    fire->pause();
    // The loader puts it on the stage; it belongs in the level (or, for the editor, nowhere).
    if (engine::Group* g = group())
      g->insert(fire);
    else
      fire->removeSelf();
  }
  active = true;
}

void Ufo::update(const DroneRef& drone) {
  if (!active || !drone || !saucer) return;
  engine::physics::Body* b = saucer->body && saucer->body->valid() ? saucer->body.get() : nullptr;
  if (fire) {
    fire->x = saucer->x + 1;
    fire->y = saucer->y + 20;
  }
  const float dx = drone->getX() - saucer->x;
  const float dy = drone->getY() - saucer->y;
  if (!awake && std::fabs(dx) < kWakeDistance) {
    awake = true;
    if (fire) fire->start();
    startTimer(kChaseMs, [this] { timeToLeave(); });
  }
  if (b == nullptr) return;
  // Its pushes are forces over the frame, not impulses: as impulses every frame, on a saucer
  // of its weight, they flung it and the drone it met out of the level within seconds.
  if (leaving) b->applyForce(-2, -0.5f, saucer->x + 5, saucer->y);
  if (awake && !leaving) {
    // Crossing under it: the old sideways speed is halved before the push the other way.
    const auto halveSideways = [b] {
      b->setLinearVelocity(b->linearVelocity().x / 2, b->linearVelocity().y);
    };
    if (drone->getX() < saucer->x) {
      if (lastPush == Side::Right) halveSideways();
      b->applyForce(dx / 350 - 2.5f, dy / 100, saucer->x, saucer->y);
      lastPush = Side::Left;
    } else {
      if (lastPush == Side::Left) halveSideways();
      b->applyForce(dx / 350 + 2.5f, dy / 100, saucer->x, saucer->y);
      lastPush = Side::Right;
    }
  }
}

void Ufo::timeToLeave() {
  leaving = true;
  startTimer(kLeaveMs, [this] {
    leaving = false;
    startTimer(kChaseMs, [this] { timeToLeave(); });
  });
}

void Ufo::destroy() {
  active = false;
  endTimers();
  if (saucer) saucer->removeSelf();
  if (fire) fire->stop();
}

}  // namespace game::events
