/*
 * Gives every event its lifetime rules and a few shared helpers. owner_ stands for the event's
 * life: timer and trigger callbacks check it before they run, and endTimers releases it. The group
 * is only held weakly, beside its own life, so an event does not keep the level alive. keepGroup
 * must run before group() or startTimer, which depend on what it stores.
 */
#include "game/events/eventObject.h"

#include <algorithm>
#include <cmath>

#include "game/bodyFields.h"
#include "game/collision.h"
#include "game/game.h"
#include "main/globals.h"
#include "main/sound.h"

namespace game::events {

// Covers an event that goes without destroy(): a trigger body that outlives it finds the captured
// life ended.
EventObject::~EventObject() { endTimers(); }

void EventObject::keepGroup(const EventInitParams& params) {
  main_ = params.main;
  hadGroup_ = params.main != nullptr;
  if (params.main) mainLife_ = params.main->life();
}

engine::Group* EventObject::group() const {
  // The life is tested besides the weak pointer, since a removed group may still be referenced
  // elsewhere.
  if (!hadGroup_ || !mainLife_.alive()) return nullptr;
  std::shared_ptr<engine::Group> g = main_.lock();
  // The pointer does not own the group, so use it at once and do not store it.
  return g ? g.get() : nullptr;
}

engine::Timer EventObject::startTimer(double delayMs, std::function<void()> fn, int iterations) {
  // Finished timers are swept out at each start, or an event that keeps restarting them, like Ufo,
  // would grow the list without end.
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const engine::Timer& t) { return !t.active(); }),
                timers_.end());
  // In play the timer belongs to the group, so removing the level's group ends it; the
  // event's own life guards the call as well, for an event that was destroyed.
  const engine::Life owner = hadGroup_ ? mainLife_ : owner_.life();
  engine::Timer t = engine::startTimer(
      owner, delayMs,
      [life = owner_.life(), fn = std::move(fn)] {
        if (life.alive()) fn();
      },
      iterations);
  timers_.push_back(t);
  return t;
}

void EventObject::endTimers() {
  for (engine::Timer& t : timers_) t.cancel();
  timers_.clear();
  // This also silences the trigger callback, which holds the same life.
  owner_.release();
}

int EventObject::liveTimerCount() const {
  if (owner_.released()) return 0;
  return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                        [](const engine::Timer& t) { return t.active(); }));
}

void EventObject::makeTrigger(engine::physics::Body& body) {
  body.type = collision::type::kEventCollision;
  // this is captured as a raw pointer, so the life must be tested before collision() is called.
  body.collisionFunction = [this, life = owner_.life()](const engine::physics::Collision& c) {
    if (life.alive()) collision(c);
  };
}

// ---- environment ----------------------------------------------------------------------------

EventEnvironment& eventEnvironment() {
  // One instance serves all events, so a replaced function affects each later call. GAME is read
  // at every call, not when this is built.
  static EventEnvironment env{
      [](const std::string& name, bool noHaptic) { global::snd(name, noHaptic); },
      [] { return global::GAME->SILHOUETTE_MODE; },
  };
  return env;
}

void playSound(const std::string& name, bool noHaptic) {
  if (eventEnvironment().sound) eventEnvironment().sound(name, noHaptic);
}

bool silhouetteMode() {
  return eventEnvironment().silhouette ? eventEnvironment().silhouette() : false;
}

bool inEarshot(const DroneInterface* drone, float eventX) {
  // The reach is 360 and the limit itself is outside: for an event at 100, a drone at 459 hears it
  // and one at 460 does not.
  return drone != nullptr && std::fabs(drone->getX() - eventX) < kEarshot;
}

void markNoLaser(engine::physics::Body& body) { fields(body).noLaser = true; }

bool isNoLaser(const engine::physics::Body& body) { return fieldsOf(body).noLaser; }

// For -1.5 mod 1000 the floor is -1, which gives 998.5 where std::fmod gives -1.5. b must not be
// 0.
double floorMod(double a, double b) { return a - std::floor(a / b) * b; }

void placeAt(engine::DisplayObject& object, float x, float y) {
  object.x = x;
  object.y = y;
  // Only the position is set; a caller that wants the body at rest must clear its speeds itself.
  if (object.body && object.body->valid()) object.body->setPosition(x, y);
}

}  // namespace game::events
