// The event factory's table and getEvent, and the play scene's side of the event contract:
// the drop below y 700, culling, the end of a run, silhouettes and the events' timers.
#include "game/events/EventCreator.h"
#include "game/events/eventEye.h"
#include "support/event_harness.h"

#include <engine/time.h>
#include <gtest/gtest.h>

#include <list>
#include <set>

using game::events::EventCreator;
using game::events::EventInitParams;
using game::events::EventObject;
using game::events::EventPosition;
using game::events::EventRef;
using testsupport::EventHarness;

namespace {

struct Expected {
  int type;
  const char* module;
  std::optional<int> coins;
};

// The table as the game's levels and editor know it.
const Expected kTable[] = {
    {1, "Propeller", 5},        {2, "Asteroid", 5},         {3, "LaserBlock", 20},
    {4, "Ufo", 100},            {5, "AsteroidSmall", 5},    {6, "Trash", {}},
    {7, "Monster", 50},         {8, "Car", {}},             {9, "PoliceCar", {}},
    {10, "CrateSmall", 5},      {11, "CrateBig", 10},       {12, "FlipperBumper", 10},
    {13, "SpikeBall", 15},      {14, "BigPropeller", 20},   {15, "Spike", 10},
    {16, "Onion", 20},          {17, "Planka", 5},          {18, "MonsterFish", 50},
    {19, "Ninja", {}},          {20, "Planka2", 5},         {21, "WindPipe", 30},
    {22, "LaserRound", 30},     {23, "WindPipeDown", 30},   {24, "Blob", 30},
    {25, "SpikeBallSmall", 10}, {26, "SuperPoliceCar", {}}, {27, "Flipper", 50},
    {28, "Cannon", 100},        {29, "Pillar", 10},         {30, "LaserCat", 200},
    {31, "FlipperRight", 50},   {32, "Head", 20},           {33, "Snail", 20},
    {34, "ReversePropeller", {}}, {35, "Spring", 10},       {36, "SpringRight", 10},
    {37, "SpringUp", 10},       {38, "SpringDown", 10},     {39, "WarpZone", {}},
};

}  // namespace

TEST(EventTable, ThirtyNineRowsEachNamingItsModuleAndPrice) {
  EventCreator f = game::events::newEventCreator();
  ASSERT_EQ(f.events.size(), 39u);
  std::set<std::string> modules;
  for (const Expected& e : kTable) {
    const game::events::EventTypeRecord* r = f.row(e.type);
    ASSERT_NE(r, nullptr) << e.type;
    EXPECT_EQ(r->index, e.type);
    EXPECT_EQ(r->module, std::string("game.events.") + e.module) << e.type;
    EXPECT_EQ(r->coins, e.coins) << e.type;
    EXPECT_EQ(r->count, 1);
    EXPECT_FALSE(r->id.empty());
    modules.insert(r->module);
  }
  EXPECT_EQ(modules.size(), 39u);
  EXPECT_EQ(f.row(0), nullptr);
  EXPECT_EQ(f.row(40), nullptr);
}

class Factory : public EventHarness {};

TEST_F(Factory, UnknownTypesAndMissingPositionGiveNothing) {
  for (int type : {0, 40, -1, 1000})
    EXPECT_FALSE(creator.getEvent(type, EventPosition{100, 100}, level)) << type;
  // A built type without a position, in play and in the editor.
  EXPECT_FALSE(creator.getEvent(3, std::nullopt, level));
  EXPECT_FALSE(creator.getEvent(22, std::nullopt, nullptr));
  EXPECT_EQ(level->numChildren(), 0);
  EXPECT_EQ(engine::physics::world().bodyCount(), 0);
}

// Every row: a built module gives one active event of its type carrying the row's price
// (absent for the unpriced types); a row whose module is not built gives nothing.
TEST_F(Factory, EveryRowBuildsItsModuleOrNothing) {
  int built = 0;
  for (const Expected& e : kTable) {
    const game::events::EventTypeRecord* r = creator.row(e.type);
    auto list = creator.getEvent(e.type, EventPosition{300, 100}, level);
    if (r->make == nullptr) {
      EXPECT_FALSE(list) << e.type;
      continue;
    }
    ++built;
    ASSERT_TRUE(list) << e.type;
    ASSERT_EQ(list->size(), 1u);
    const EventRef& ev = list->front();
    EXPECT_TRUE(ev->active) << e.type;
    EXPECT_EQ(ev->coins, e.coins) << e.type;
    if (e.type != 19) {
      EXPECT_EQ(ev->id, e.type);
      ASSERT_TRUE(ev->sprite) << e.type;
      EXPECT_FLOAT_EQ(ev->sprite->x, 300);
      EXPECT_FLOAT_EQ(ev->sprite->y, 100);
    }
    ev->destroy();
  }
  EXPECT_GE(built, 3);  // the lasers
}

// The editor copies an event by its id: the copy is of the same type, in no group.
TEST_F(Factory, EditorCopiesByIdGiveTheSameType) {
  for (const auto& r : creator.events) {
    if (r.make == nullptr || r.needsGroup) continue;
    EventRef original = placeInEditor(r.index, 200, 100);
    ASSERT_TRUE(original) << r.index;
    ASSERT_TRUE(original->id);
    EventRef copy = placeInEditor(*original->id, original->sprite->x + 20, original->sprite->y + 10);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->id, original->id);
    EXPECT_EQ(copy->coins, r.coins);
    EXPECT_EQ(copy->sprite->parent(), nullptr);
    EXPECT_FALSE(copy->eye) << "no eye in editor mode";
    original->destroy();
    copy->destroy();
  }
}

// ---- the per-frame pass ------------------------------------------------------------------

namespace {

// An event that records the calls the play scene makes.
struct Calls {
  int updates = 0, updatesWhileInactive = 0, destroys = 0, collisions = 0;
};

class ProbeEvent : public EventObject {
 public:
  explicit ProbeEvent(Calls& calls, bool withSprite = true) : calls_(calls), withSprite_(withSprite) {
    id = 99;
  }
  void init(const EventInitParams& p) override {
    keepGroup(p);
    x = p.x;
    y = p.y;
    if (withSprite_) {
      sprite = engine::newRect(p.main.get(), x, y, 20, 20);
    }
    active = true;
  }
  void update(const game::DroneRef&) override {
    ++calls_.updates;
    if (!active) ++calls_.updatesWhileInactive;
  }
  void destroy() override {
    ++calls_.destroys;
    endTimers();
  }
  void collision(const engine::physics::Collision&) override { ++calls_.collisions; }
  // Arms a repeating timer and a trigger body, as contact events do.
  void armTimer(double ms) { startTimer(ms, [] {}, engine::kForever); }
  void trigger() {
    engine::physics::world()
        .addBody(sprite, engine::physics::BodyType::Static, engine::physics::FixtureDef::box())
        ->setSensor(true);
    makeTrigger(*sprite->body);
  }

 private:
  Calls& calls_;
  bool withSprite_;
};

}  // namespace

class PlayPass : public EventHarness {
 protected:
  // Records live as long as the fixture, past the end-of-run destroy in TearDown.
  Calls& newCalls() { return records_.emplace_back(); }
  std::list<Calls> records_;

  std::shared_ptr<ProbeEvent> probe(Calls& calls, float x, float y, bool withSprite = true) {
    auto e = std::make_shared<ProbeEvent>(calls, withSprite);
    e->init(EventInitParams{level, x, y, std::nullopt});
    run.push_back(e);
    return e;
  }
};

TEST_F(PlayPass, SpriteBelow700GetsOneLastUpdateThenLeavesWithoutDestroy) {
  makeDrone(100, 100);
  Calls& calls = newCalls();
  auto e = probe(calls, 100, 650);
  frames(1);
  EXPECT_EQ(calls.updates, 1);
  e->sprite->y = 701;
  frames(1);
  EXPECT_EQ(calls.updates, 2);
  EXPECT_EQ(calls.updatesWhileInactive, 1);
  EXPECT_FALSE(e->active);
  EXPECT_TRUE(run.empty());
  frames(3);
  EXPECT_EQ(calls.updates, 2);
  EXPECT_EQ(calls.destroys, 0);
  EXPECT_FALSE(e->sprite->removed()) << "a dropped event's objects stay in the level";
}

TEST_F(PlayPass, FarSpritesHideButKeepUpdatingAndSpritelessEventsStillUpdate) {
  makeDrone(100, 100);
  Calls& near = newCalls();
  Calls& far = newCalls();
  Calls& noSprite = newCalls();
  auto a = probe(near, 700, 100);   // 600 away: still shown
  auto b = probe(far, 701, 100);    // just beyond
  probe(noSprite, 5000, 100, false);
  frames(2);
  EXPECT_TRUE(a->sprite->isVisible);
  EXPECT_FALSE(b->sprite->isVisible);
  EXPECT_EQ(far.updates, 2);
  EXPECT_EQ(noSprite.updates, 2);
  drone->moveTo(650, 100);
  frames(1);
  EXPECT_TRUE(b->sprite->isVisible);
}

TEST_F(PlayPass, EndOfRunDestroysEveryEventLeft) {
  makeDrone(100, 100);
  Calls& one = newCalls();
  Calls& two = newCalls();
  probe(one, 100, 100);
  probe(two, 200, 100);
  frames(1);
  game::events::destroyEvents(run);
  EXPECT_TRUE(run.empty());
  EXPECT_EQ(one.destroys, 1);
  EXPECT_EQ(two.destroys, 1);
}

// An event's timers end with it: when it is destroyed, when the run drops it (the last
// reference goes) and when the level's group is removed with the run.
TEST_F(PlayPass, NoTimerOutlivesItsEvent) {
  makeDrone(100, 100);
  const int before = engine::activeTimerCount();
  {
    Calls& c = newCalls();
    auto e = probe(c, 100, 100);
    e->armTimer(100);
    EXPECT_EQ(engine::activeTimerCount(), before + 1);
    e->destroy();
    EXPECT_EQ(engine::activeTimerCount(), before);
    run.clear();
  }
  {
    Calls& c = newCalls();
    auto e = probe(c, 100, 100);
    e->armTimer(100);
    e->sprite->y = 800;
    e.reset();
    frames(1);
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(engine::activeTimerCount(), before);
  }
  {
    Calls& c = newCalls();
    auto e = probe(c, 100, 100);
    e->armTimer(100);
    level->removeSelf();
    EXPECT_EQ(engine::activeTimerCount(), before);
    EXPECT_EQ(e->liveTimerCount(), 0);
    run.clear();
  }
}

// Reports reach a trigger body's event only while the event lives: a dropped event's
// body stays in the world, and its function must then do nothing.
TEST_F(PlayPass, TriggerReportsStopWhenTheEventGoes) {
  Calls& c = newCalls();
  auto e = probe(c, 100, 100);
  e->trigger();
  engine::physics::BodyRef body = e->sprite->body;
  EXPECT_EQ(body->type, "eventCollision");
  ASSERT_TRUE(body->collisionFunction);
  engine::physics::Collision report;
  report.object1 = e->sprite;
  report.body1 = body;
  body->collisionFunction(report);
  EXPECT_EQ(c.collisions, 1);
  run.clear();
  e.reset();  // freed: the body lives on in the level
  ASSERT_TRUE(body->valid());
  body->collisionFunction(report);
  EXPECT_EQ(c.collisions, 1);
}

TEST_F(PlayPass, SilhouetteFillsSpritesBlackUnlessTheEventKeepsItsLook) {
  Calls& a = newCalls();
  Calls& b = newCalls();
  auto plain = probe(a, 100, 100);
  auto kept = probe(b, 200, 100);
  kept->noSilhouette = true;
  game::events::applySilhouette(*plain);
  EXPECT_FLOAT_EQ(plain->sprite->fill.color.r, 1) << "silhouette mode is off";
  silhouette = true;
  game::events::applySilhouette(*plain);
  game::events::applySilhouette(*kept);
  EXPECT_FLOAT_EQ(plain->sprite->fill.color.r, 0);
  EXPECT_FLOAT_EQ(plain->sprite->fill.color.g, 0);
  EXPECT_FLOAT_EQ(plain->sprite->fill.color.b, 0);
  EXPECT_FLOAT_EQ(plain->sprite->fill.color.a, 1);
  EXPECT_FLOAT_EQ(kept->sprite->fill.color.r, 1);
}

TEST(EventEye, EmptyGroupThatTakesTheCallsAndDrawsNothing) {
  auto eye = game::events::eventEye::newEye(10, 30, 40);
  EXPECT_EQ(eye->numChildren(), 0);
  EXPECT_FLOAT_EQ(eye->x, 30);
  EXPECT_FLOAT_EQ(eye->y, 40);
  EXPECT_FALSE(eye->forceBlink);
  eye->update(100, 100);
  eye->unblink();
  eye->destroy();
  EXPECT_EQ(eye->numChildren(), 0);
  EXPECT_FALSE(eye->pupil);
}

TEST(EventMath, EarshotAndStaggeredModulo) {
  EXPECT_DOUBLE_EQ(game::events::floorMod(1500, 1000), 500);
  EXPECT_DOUBLE_EQ(game::events::floorMod(-150, 1000), 850);
  EXPECT_DOUBLE_EQ(game::events::floorMod(0, 1000), 0);
  EXPECT_FLOAT_EQ(game::events::kEarshot, 360);
  EXPECT_FALSE(game::events::inEarshot(nullptr, 0));
}
