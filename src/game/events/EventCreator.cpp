/*
 * Turns type numbers into live events and runs those events through a level. The constructor
 * copies the static table into records; getEvent looks a record up by number, makes the objects,
 * initialises them and gives them their price. The play scene then passes its own list to
 * updateEvents once per frame, which also drops the inactive events, and to destroyEvents at the
 * end. No state is shared between the two halves: the list belongs to the caller.
 */
#include "game/events/EventCreator.h"

#include <engine/log.h>

#include <cmath>
#include <cstdio>

#include "game/events/Asteroid.h"
#include "game/events/AsteroidSmall.h"
#include "game/events/BigPropeller.h"
#include "game/events/Blob.h"
#include "game/events/Cannon.h"
#include "game/events/Car.h"
#include "game/events/CrateBig.h"
#include "game/events/CrateSmall.h"
#include "game/events/Flipper.h"
#include "game/events/FlipperBumper.h"
#include "game/events/FlipperRight.h"
#include "game/events/Head.h"
#include "game/events/LaserBlock.h"
#include "game/events/LaserCat.h"
#include "game/events/LaserRound.h"
#include "game/events/Monster.h"
#include "game/events/MonsterFish.h"
#include "game/events/Ninja.h"
#include "game/events/Onion.h"
#include "game/events/Pillar.h"
#include "game/events/Planka.h"
#include "game/events/Planka2.h"
#include "game/events/PoliceCar.h"
#include "game/events/Propeller.h"
#include "game/events/ReversePropeller.h"
#include "game/events/Snail.h"
#include "game/events/Spike.h"
#include "game/events/SpikeBall.h"
#include "game/events/SpikeBallSmall.h"
#include "game/events/Spring.h"
#include "game/events/SpringDown.h"
#include "game/events/SpringRight.h"
#include "game/events/SpringUp.h"
#include "game/events/SuperPoliceCar.h"
#include "game/events/Trash.h"
#include "game/events/Ufo.h"
#include "game/events/WarpZone.h"
#include "game/events/WindPipe.h"
#include "game/events/WindPipeDown.h"

namespace game::events {

namespace {

// Static form of a table row, copied into an EventTypeRecord by the constructor. The id differs in
// every row, but the name need not: types 2 and 5 are both "Asteroid". The module can differ from
// both, as with "laser" and LaserBlock.
struct Row {
  int index;
  const char* id;
  const char* name;
  const char* module;
  EventFactory make;  // a module joins the table by naming its constructor here
  std::optional<int> coins;
};

// Marks a type that has no price at all, which is not the same as a price of 0.
constexpr std::nullopt_t kNoPrice = std::nullopt;

// Rows must stay in type order without gaps, because row() finds a type by its position and never
// compares the index. A row put in the middle would shift every later type to the wrong
// constructor.
const Row kRows[] = {
    {1, "propeller", "propeller", "Propeller", makeEvent<Propeller>, 5},
    {2, "asteroid", "Asteroid", "Asteroid", makeEvent<Asteroid>, 5},
    {3, "laser", "Laser", "LaserBlock", makeEvent<LaserBlock>, 20},
    {4, "ufo", "Ufo", "Ufo", makeEvent<Ufo>, 100},
    {5, "asteroidSmall", "Asteroid", "AsteroidSmall", makeEvent<AsteroidSmall>, 5},
    {6, "trash", "Trash", "Trash", makeEvent<Trash>, kNoPrice},
    {7, "monster", "Monster", "Monster", makeEvent<Monster>, 50},
    {8, "car", "car", "Car", makeEvent<Car>, kNoPrice},
    {9, "policeCar", "police", "PoliceCar", makeEvent<PoliceCar>, kNoPrice},
    {10, "crateSmall", "crateSmall", "CrateSmall", makeEvent<CrateSmall>, 5},
    {11, "crateBig", "crateBig", "CrateBig", makeEvent<CrateBig>, 10},
    {12, "flipperBumper", "flipperBumper", "FlipperBumper", makeEvent<FlipperBumper>, 10},
    {13, "spikeBall", "spikeBall", "SpikeBall", makeEvent<SpikeBall>, 15},
    {14, "bigPropeller", "bigPropeller", "BigPropeller", makeEvent<BigPropeller>, 20},
    {15, "spike", "spike", "Spike", makeEvent<Spike>, 10},
    {16, "onion", "onion", "Onion", makeEvent<Onion>, 20},
    {17, "planka", "planka", "Planka", makeEvent<Planka>, 5},
    {18, "monsterFish", "monsterFish", "MonsterFish", makeEvent<MonsterFish>, 50},
    {19, "ninja", "ninja", "Ninja", makeEvent<Ninja>, kNoPrice},
    {20, "planka2", "planka2", "Planka2", makeEvent<Planka2>, 5},
    {21, "windPipe", "windPipe", "WindPipe", makeEvent<WindPipe>, 30},
    {22, "roundLaser", "roundLaser", "LaserRound", makeEvent<LaserRound>, 30},
    {23, "windPipeDown", "windPipeDown", "WindPipeDown", makeEvent<WindPipeDown>, 30},
    {24, "blob", "blob", "Blob", makeEvent<Blob>, 30},
    {25, "spikeBallSmall", "spikeBallSmall", "SpikeBallSmall", makeEvent<SpikeBallSmall>, 10},
    {26, "superPoliceCar", "superPoliceCar", "SuperPoliceCar", makeEvent<SuperPoliceCar>, kNoPrice},
    {27, "flipper", "flipper", "Flipper", makeEvent<Flipper>, 50},
    {28, "cannon", "cannon", "Cannon", makeEvent<Cannon>, 100},
    {29, "pillar", "pillar", "Pillar", makeEvent<Pillar>, 10},
    {30, "lasercat", "lasercat", "LaserCat", makeEvent<LaserCat>, 200},
    {31, "flipperRight", "flipperRight", "FlipperRight", makeEvent<FlipperRight>, 50},
    {32, "head", "head", "Head", makeEvent<Head>, 20},
    {33, "snail", "snail", "Snail", makeEvent<Snail>, 20},
    {34, "reversePropeller", "reversePropeller", "ReversePropeller", makeEvent<ReversePropeller>, kNoPrice},
    {35, "spring", "spring", "Spring", makeEvent<Spring>, 10},
    {36, "springRight", "springRight", "SpringRight", makeEvent<SpringRight>, 10},
    {37, "springUp", "springUp", "SpringUp", makeEvent<SpringUp>, 10},
    {38, "springDown", "springDown", "SpringDown", makeEvent<SpringDown>, 10},
    {39, "warpzone", "warpZone", "WarpZone", makeEvent<WarpZone>, kNoPrice},
};

constexpr int kNinja = 19;

}  // namespace

// Fields the table does not hold keep their defaults, so each type gets a count of 1 and both
// distances at 0.
EventCreator::EventCreator() {
  events.reserve(std::size(kRows));
  for (const Row& r : kRows) {
    EventTypeRecord rec;
    rec.index = r.index;
    rec.id = r.id;
    rec.name = r.name;
    rec.module = std::string("game.events.") + r.module;
    rec.make = r.make;
    rec.coins = r.coins;
    // Only the ninja is marked, which makes getEvent refuse it when there is no group.
    rec.needsGroup = r.index == kNinja;
    events.push_back(std::move(rec));
  }
}

const EventTypeRecord* EventCreator::row(int type) const {
  // Tested before the subtraction and the cast, so 0 or a negative type cannot turn into a huge
  // index. Type 28 reads events[27], the cannon.
  if (type < 1 || type > static_cast<int>(events.size())) return nullptr;
  return &events[static_cast<size_t>(type - 1)];
}

// An unknown type or a missing position returns nothing without a log line; a type that is known
// but cannot be built here is logged. A result that is present holds one event per count, even if
// an event's init gave up early, so callers may meet events without a sprite.
std::optional<std::vector<EventRef>> EventCreator::getEvent(
    int type, const std::optional<EventPosition>& position, const engine::GroupRef& group,
    std::optional<double> data) const {
  const EventTypeRecord* r = row(type);
  if (r == nullptr || !position) return std::nullopt;
  if (r->make == nullptr) {
    engine::logf(engine::LogLevel::Info, "events",
                 "EventCreator: %s (type %d) is not built; nothing placed", r->module.c_str(),
                 type);
    return std::nullopt;
  }
  if (r->needsGroup && !group) {
    engine::logf(engine::LogLevel::Info, "events",
                 "EventCreator: %s (type %d) needs a group; nothing placed", r->module.c_str(),
                 type);
    return std::nullopt;
  }
  std::vector<EventRef> list;
  for (int i = 0; i < r->count; ++i) {
    EventRef e = r->make();
    e->init(EventInitParams{group, position->x, position->y, data});
    // Set after init, so the table's price is the one that stands whatever init did.
    e->coins = r->coins;
    list.push_back(std::move(e));
  }
  return list;
}

EventCreator newEventCreator() { return EventCreator(); }

// ---- the play scene's side --------------------------------------------------------------

namespace {

// Walks nested groups down to the single shapes, since the fill is set on those. Alpha is left
// alone, so see-through parts stay see-through.
void fillBlack(engine::DisplayObject& o) {
  if (o.kind == engine::Kind::Group) {
    for (const engine::Ref& child : static_cast<engine::Group&>(o).children()) fillBlack(*child);
    return;
  }
  o.fill.color.r = o.fill.color.g = o.fill.color.b = 0;
}

}  // namespace

// An event without a sprite is passed over. The fill is applied once to what the sprite holds at
// this moment; shapes added later must be blackened by their own code, as the cannon does with its
// balls.
void applySilhouette(EventObject& event) {
  if (!silhouetteMode() || event.noSilhouette || !event.sprite) return;
  fillBlack(*event.sprite);
}

void updateEvents(std::vector<EventRef>& list, const DroneRef& drone,
                  const std::function<void(EventObject&)>& afterUpdate) {
  // Without a drone the culling distance is measured from x 0.
  const float droneX = drone ? drone->getX() : 0;
  // A snapshot: an update may not change the list, but it may drop the last other
  // reference to an event.
  const std::vector<EventRef> frame = list;
  for (const EventRef& e : frame) {
    if (e->sprite) {
      // Cleared before update, so an event that has just dropped out still gets this last call,
      // but with active already false. Classes such as Blob and Cannon then skip their work.
      if (e->sprite->y > kDropY) e->active = false;
      // Uses the position from before this frame's update. Hiding does not stop the event: it is
      // still updated while out of view, and a sprite at exactly 600 is still shown.
      e->sprite->isVisible = std::fabs(e->sprite->x - droneX) <= kCullDistance;
      e->update(drone);
      if (afterUpdate) afterUpdate(*e);
    } else {
      // No sprite means no position to test, so neither the drop nor the culling applies, and
      // afterUpdate is not called.
      e->update(drone);
    }
  }
  // Removal waits until the whole pass is over, so every event of the frame has had its update
  // first.
  std::erase_if(list, [](const EventRef& e) { return !e->active; });
}

void destroyEvents(std::vector<EventRef>& list) {
  // The events move to a local list first, so the caller's list is already empty while the destroy
  // calls run. The local references keep each event alive until the last call has returned.
  const std::vector<EventRef> ending = std::move(list);
  list.clear();
  for (const EventRef& e : ending) e->destroy();
}

}  // namespace game::events
