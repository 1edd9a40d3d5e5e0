#pragma once
// The contract every level event follows. The factory (EventCreator) makes an event with
// its module's constructor, builds it with init, the play scene drives it once per frame
// with update(drone) and ends it with destroy(). An event that reacts to contact owns a
// trigger body (collision type "eventCollision") whose reports the drone's world listener
// hands to the body's collisionFunction, which is the event's collision().
//
// Ownership: an event owns the display objects, bodies, timers and emitters it makes. Its
// timers (startTimer below) end when it is destroyed, when the last reference to it goes
// (the play scene drops an inactive event from its list) and when its group is removed
// (the run is torn down), so nothing of an event outlives it on the clock.
#include <engine/display.h>
#include <engine/lifetime.h>
#include <engine/physics.h>
#include <engine/time.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/droneInterface.h"

namespace game::events {

class EventEye;

// The one argument of every event's init.
struct EventInitParams {
  engine::GroupRef main;       // the play scene's group of level objects; null: editor mode
  float x = 0, y = 0;          // the placement point, the event's centre, level units
  std::optional<double> data;  // the placement's eventData (the warp zone's target level)
};

class EventObject {
 public:
  EventObject() = default;
  virtual ~EventObject();
  EventObject(const EventObject&) = delete;
  EventObject& operator=(const EventObject&) = delete;

  std::optional<int> id;     // type number (row of the factory's table); the ninja has none
  bool active = false;       // false until init; false makes the play scene drop it
  std::optional<int> coins;  // the type's spark price, set by the factory
  float x = 0, y = 0;        // the placement point (some types follow their body)
  engine::Ref sprite;        // the main display object; the ninja has none
  std::weak_ptr<DroneInterface> ropling;  // the drone last handed to update
  std::shared_ptr<EventEye> eye;          // blank eye, only in play outside silhouette mode
  bool noSilhouette = false;              // keeps its look in silhouette mode
  std::optional<float> selectionOffsetX, selectionOffsetY;  // editor's selection marker
  // Written by the play scene's water check; unset until the water first tests the event.
  std::optional<bool> underWater;
  std::optional<double> dropTime;

  virtual void init(const EventInitParams& params) = 0;
  virtual void update(const DroneRef& drone) = 0;
  virtual void destroy() = 0;
  // Report of a touch on the trigger body (see makeTrigger); types without one ignore it.
  virtual void collision(const engine::physics::Collision& /*report*/) {}

  // The stored drone (ropling), or null before the first update or once the drone is gone.
  DroneRef storedDrone() const { return ropling.lock(); }

  // Timers that will still fire for this event (tests, debug).
  int liveTimerCount() const;

 protected:
  // Keeps the group of the params (weakly): call first in init.
  void keepGroup(const EventInitParams& params);
  // True when init was given a group (play), false in editor mode.
  bool hasGroup() const { return hadGroup_; }
  // The group, or null in editor mode or once it has been removed.
  engine::Group* group() const;

  // A timer of this event, ended with the event (see above).
  engine::Timer startTimer(double delayMs, std::function<void()> fn, int iterations = 1);
  // Ends every timer of this event and every callback tied to life().
  void endTimers();
  // Alive while the event is neither destroyed nor freed.
  engine::Life life() const { return owner_.life(); }

  // Makes `body` this event's trigger body: collision type "eventCollision" and a
  // collisionFunction that reaches collision() while the event lives.
  void makeTrigger(engine::physics::Body& body);

 private:
  engine::Owner owner_;
  std::weak_ptr<engine::Group> main_;
  engine::Life mainLife_;
  bool hadGroup_ = false;
  std::vector<engine::Timer> timers_;
};

using EventRef = std::shared_ptr<EventObject>;

// ---- what events reach outside their family ---------------------------------------------

// The sound helper and the silhouette look. The defaults are the game's own (the sound
// helper snd and SILHOUETTE_MODE of GAME); tests replace them to record and to switch.
struct EventEnvironment {
  std::function<void(const std::string& name, bool noHaptic)> sound;
  std::function<bool()> silhouette;
};
EventEnvironment& eventEnvironment();

// Plays a sound event through the environment.
void playSound(const std::string& name, bool noHaptic = false);
// SILHOUETTE_MODE: no eyes, black sprites.
bool silhouetteMode();

// An event hears the drone while their horizontal distance is below 0.75 times the
// content width.
constexpr float kEarshot = 0.75f * 480.0f;
bool inEarshot(const DroneInterface* drone, float eventX);

// Bodies that laser beams pass through are marked so in their fields (sparks, star orbs,
// blood drops, the laser cat).
void markNoLaser(engine::physics::Body& body);
bool isNoLaser(const engine::physics::Body& body);

// Lua-style modulo: the result takes the divisor's sign, so (1.5 * x) mod 1000 is in
// [0, 1000) for negative x as well.
double floorMod(double a, double b);

// Puts an object (and its body, when it has one) at (x, y) at once, so ray casts made
// before the next world step already see it there.
void placeAt(engine::DisplayObject& object, float x, float y);

}  // namespace game::events
