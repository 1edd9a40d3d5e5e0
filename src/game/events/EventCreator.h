#pragma once
// The event factory: the table of the 39 event types (module and spark price) and
// getEvent, which turns a placement into live events. Also the play scene's side of the
// event contract: placing, the per-frame pass (drop below y 700, culling, update) and the
// end of a run.
#include "game/events/eventObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::events {

using EventFactory = EventRef (*)();

template <class T>
EventRef makeEvent() {
  return std::make_shared<T>();
}

// One row of the table.
struct EventTypeRecord {
  int index = 0;         // the type number, 1 to 39
  std::string id;        // string key of the type
  std::string name;
  std::string module;    // "game.events.<Module>"
  EventFactory make = nullptr;  // the module's constructor; null while it is not built
  float minDist = 0, maxDist = 0;
  int count = 1;                // objects per request
  std::optional<int> coins;     // spark price; absent for some types
  bool needsGroup = false;      // cannot be built in editor mode (the ninja)
};

// Where a placement stands; callers also fill width and height, which nothing reads.
struct EventPosition {
  float x = 0, y = 0;
  float width = 100, height = 100;
};

class EventCreator {
 public:
  EventCreator();

  // events[i] is type i + 1.
  std::vector<EventTypeRecord> events;
  // The row of a type number, or null.
  const EventTypeRecord* row(int type) const;

  // The events of one placement, or nothing for a type without a row, a missing position
  // or a type whose module cannot be built here (logged). `group` null asks for the
  // editor-mode build.
  std::optional<std::vector<EventRef>> getEvent(int type, const std::optional<EventPosition>& position,
                                                const engine::GroupRef& group,
                                                std::optional<double> data = std::nullopt) const;
};

EventCreator newEventCreator();

// ---- the play scene's side --------------------------------------------------------------

// Placing: in silhouette mode fills the sprite black (a group: every shape in it) unless
// the event keeps its look.
void applySilhouette(EventObject& event);

// Below this y an event's sprite is out of the level and the event becomes inactive.
constexpr float kDropY = 700;
// Sprites further than this from the drone (horizontally) are hidden.
constexpr float kCullDistance = 600;

// One frame of every event: an event with a sprite becomes inactive once the sprite's y is
// below kDropY, and its sprite is hidden while further than kCullDistance from the drone;
// then update(drone); then `afterUpdate` (the water check), for events with a sprite.
// Events that are inactive afterwards leave the list without destroy; when the list held
// the last reference, that ends their timers.
void updateEvents(std::vector<EventRef>& list, const DroneRef& drone,
                  const std::function<void(EventObject&)>& afterUpdate = {});

// The end of a run: destroy() on every event still in the list, which is then emptied.
void destroyEvents(std::vector<EventRef>& list);

}  // namespace game::events
