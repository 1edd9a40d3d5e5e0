/*
 * Fires balls on a timer, but leaves the shot itself to the frame update. The timer's toggle only
 * sets fireRequest; the next update clears it and calls shoot, which needs the drone to judge
 * range. Each shot adds a ball to the front of the queue, and an overfull queue drops its oldest
 * one through spawnPuff. Without a group there is only the base picture: no timer, cloud or eye.
 */
#include "game/events/Cannon.h"

#include <engine/tween.h>

#include <cmath>
#include <cstdio>

#include "game/bodyFields.h"
#include "game/collision.h"
#include "game/events/laserBeam.h"
#include "game/pex.h"

namespace game::events {

void Cannon::init(const EventInitParams& p) {
  keepGroup(p);
  id = kType;
  x = p.x;
  y = p.y;
  engine::GroupRef editorGroup;
  if (!p.main) {
    // The editor moves the cannon as one group, with the base at its origin.
    editorGroup = engine::newGroup(nullptr);
    editorGroup->x = x;
    editorGroup->y = y;
  }
  auto b = newPropBody({"cannon_base", kBaseWidth, kBaseHeight}, nullptr, p.main ? x : 0,
                       p.main ? y : 0);
  if (!b) return;
  base = b;
  if (b->body) b->body->setFixedRotation(true);
  if (engine::Group* g = group()) {
    g->insert(base);
    sprite = base;
    // The delay grows with the cannon's x, so cannons along a level do not fire in step: x 200
    // waits 1500 ms, x 500 waits 2100 ms.
    timer_ = startTimer(firstShotMs(x), [this] { toggle(); });
    cloud = puff::newCloud(g, kCloudSize, kCloudSize, x, y);
    if (!silhouetteMode()) {
      eye = eventEye::newEye(10, x + 2, y + 2.5f);
      g->insert(eye);
    }
  } else {
    editorGroup->insert(base);
    sprite = editorGroup;
  }
  active = true;
}

void Cannon::toggle() {
  // A tick that finds the last request still pending takes it back.
  fireRequest = !fireRequest;
  // Each tick starts the next one; endTimers in destroy breaks the chain.
  timer_ = startTimer(kFireEveryMs, [this] { toggle(); });
}

void Cannon::update(const DroneRef& drone) {
  ropling = drone;
  if (!base) return;
  // The base has a body that physics may move, so the cannon's position is read back from it
  // before the shot and the eye use it.
  x = base->x;
  y = base->y;
  if (!active) return;
  if (fireRequest) {
    // Cleared whether or not a ball comes out: a shot refused for range is not retried before a
    // later tick.
    fireRequest = false;
    shoot(drone.get());
  }
  if (eye) {
    eye->x = eye->startX = x + 2;
    eye->y = eye->startY = y + 2.5f;
    if (drone) eye->update(drone->getX(), drone->getY());
  }
}

void Cannon::shoot(const DroneInterface* drone) {
  fireRequest = false;
  engine::Group* g = group();
  if (drone == nullptr || g == nullptr) return;
  // Only the horizontal gap counts; a drone high above the cannon is still in range.
  const float distance = std::fabs(drone->getX() - x);
  if (distance > kRange) return;
  if (inEarshot(drone, x)) playSound("cannonShoot");

  auto ball = newPropBody({"cannonball", kBallSize, kBallSize}, g, x - 10, y - 10);
  if (!ball) return;
  if (ball->body) {
    ball->body->setFixedRotation(true);
    ball->body->type = collision::type::kDynamic;
    fields(*ball->body).snd = "metal";
    ball->body->applyLinearImpulse(-0.06f, -0.06f, ball->x, ball->y);
  }
  if (silhouetteMode()) ball->fill.color.r = ball->fill.color.g = ball->fill.color.b = 0;
  ++shots;

  // One muzzle fire at a time: the previous emitter goes before the next is loaded.
  if (muzzleFire) {
    muzzleFire->stop();
    muzzleFire->removeSelf();
  }
  pex::json options = {{"texturePath", "assets/emitters/"}};
  muzzleFire = pex::loadRG(g, x - 20, y - 20, "assets/emitters/cannonfire.rg", options).emitter;

  balls.push_front(ball);
  if (balls.size() > kMaxBalls) {
    // This reference keeps the ball alive after pop_back, so its position can still be read for
    // the puff.
    engine::Ref oldest = balls.back();
    balls.pop_back();
    spawnPuff(oldest->x, oldest->y);
    oldest->removeSelf();
  }
  // Drawn over the balls.
  laser::restack(g, {muzzleFire, sprite, eye});
}

void Cannon::spawnPuff(float px, float py) {
  if (cloud) puff::show(*cloud, px, py, 1.4f, life());
}

void Cannon::destroy() {
  endTimers();
  if (cloud) engine::cancelTweens(*cloud);
  if (base) base->removeSelf();
}

}  // namespace game::events
