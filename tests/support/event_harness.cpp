#include "support/event_harness.h"

#include <engine/time.h>

#include <pugixml.hpp>

#include "game/hovix.h"
#include "game/levelCreator.h"
#include "main/helpers.h"

namespace testsupport {

using engine::physics::BodyType;
using engine::physics::FixtureDef;

StandInDrone::StandInDrone(engine::Group& parent, float x, float y, float radius) {
  object_ = engine::newCircle(&parent, x, y, radius);
  object_->name = "drone";
  FixtureDef f = FixtureDef::circle(radius);
  f.filter = {2, 3, 0};
  engine::physics::BodyRef b = engine::physics::world().addBody(object_, BodyType::Dynamic, f);
  b->type = "bodypart";
  b->setGravityScale(0);
}

// The position comes from the body, not the display object, so after removeBody both getters give
// 0 and not the last place.
float StandInDrone::getX() const {
  return object_->body && object_->body->valid() ? object_->body->position().x : 0;
}

float StandInDrone::getY() const {
  return object_->body && object_->body->valid() ? object_->body->position().y : 0;
}

// Nothing is chosen at random here: the part is stored as passed, with the virtual time, so a test
// can check who was hurt and when.
void StandInDrone::hurtRandomPart(const engine::Ref& part, float amount) {
  hurts.push_back({part, amount, engine::now()});
}

// Sets the object and its body together so the two agree at once, without waiting for a step.
// Zeroing the velocity keeps earlier motion from carrying the drone away from the new place.
void StandInDrone::moveTo(float x, float y) {
  object_->x = x;
  object_->y = y;
  if (object_->body) {
    object_->body->setPosition(x, y);
    object_->body->setLinearVelocity(0, 0);
  }
}

void StandInDrone::removeBody() {
  if (object_->body) object_->body->destroy();
}

namespace {
void freshWorld() {
  engine::physics::World& w = engine::physics::world();
  w.clear();
  w.setGravity(0, 7);
}
}  // namespace

void EventHarness::SetUp() {
  RuntimeTest::SetUp();
  freshWorld();
  engine::physics::world().stepEveryFrame(owner_.life());
  global::screen = global::ScreenRect{};
  level = engine::newGroup(&engine::stage());
  level->name = "level";
  // Must be read before the next statement overwrites it, since TearDown restores from this copy.
  savedEnvironment_ = game::events::eventEnvironment();
  game::events::eventEnvironment() = {
      [this](const std::string& name, bool noHaptic) {
        sounds.push_back({name, noHaptic, engine::now()});
      },
      [this] { return silhouette; },
  };
  // The listener looks at run, drone and driving in every frame, so tests may place events, swap
  // the drone or pause the pass at any time after SetUp.
  engine::addFrameListener(owner_.life(), [this] {
    if (driving) game::events::updateEvents(run, drone);
  });
  // The drone's rule: the first body of type "eventCollision" gets the report, whatever
  // the other body is.
  engine::physics::world().addCollisionListener(owner_.life(), [this](const engine::physics::Collision& c) {
    if (!forwarding) return;
    // A trigger without a collisionFunction is passed over and the other body is tried. When both
    // bodies qualify, body1 wins and body2 gets no report.
    for (const engine::physics::BodyRef& b : {c.body1, c.body2})
      if (b && b->type == "eventCollision" && b->collisionFunction) {
        b->collisionFunction(c);
        return;
      }
  });
}

// Events end while the world and level still exist. Releasing owner_ then ends the listeners,
// which capture this, before the world is cleared and the base fixture goes down.
void EventHarness::TearDown() {
  game::events::destroyEvents(run);
  drone.reset();
  owner_.release();
  game::events::eventEnvironment() = savedEnvironment_;
  engine::physics::world().clear();
  RuntimeTest::TearDown();
}

// The flags silhouette, driving and forwarding keep their values, so a case that changes one must
// set it back itself.
void EventHarness::resetRun() {
  game::events::destroyEvents(run);
  drone.reset();
  freshWorld();
  while (level->numChildren() > 0) level->children().back()->removeSelf();
  sounds.clear();
}

std::shared_ptr<StandInDrone> EventHarness::makeDrone(float x, float y) {
  drone = std::make_shared<StandInDrone>(*level, x, y);
  return drone;
}

// One type may yield several objects. All of them join run, but just the first is returned, so a
// test that needs the others finds them in run.
game::events::EventRef EventHarness::place(int type, float x, float y,
                                           std::optional<double> data) {
  auto list = creator.getEvent(type, game::events::EventPosition{x, y}, level, data);
  if (!list || list->empty()) return nullptr;
  for (const auto& e : *list) {
    game::events::applySilhouette(*e);
    run.push_back(e);
  }
  return list->front();
}

game::events::EventRef EventHarness::placeInEditor(int type, float x, float y) {
  auto list = creator.getEvent(type, game::events::EventPosition{x, y}, nullptr);
  if (!list || list->empty()) return nullptr;
  return list->front();
}

std::shared_ptr<engine::Shape> EventHarness::staticBox(float x, float y, float w, float h,
                                                       const std::string& type) {
  auto box = engine::newRect(level.get(), x, y, w, h);
  box->name = type;
  FixtureDef f = FixtureDef::box();
  f.filter = {1, 7, 0};
  engine::physics::world().addBody(box, BodyType::Static, f)->type = type;
  return box;
}

// The position is the centre, while a rect is given by its corner: x = 100 writes x="90" with
// width 20, spanning 90 to 110. Any type other than "spark" makes a bonus, and both kinds are read
// back from built.sparks.
engine::GroupRef EventHarness::pickup(float x, float y, const std::string& type) {
  // Through the level builder, so the pickup is what a level file makes of it.
  const std::string flag = type == "spark" ? "isSpark" : "isBonus";
  const std::string svg = "<svg><level/><rect x=\"" + std::to_string(x - 10) + "\" y=\"" +
                          std::to_string(y - 10) + "\" width=\"20\" height=\"20\" " + flag +
                          "=\"1\"/></svg>";
  pugi::xml_document doc;
  doc.load_string(svg.c_str());
  const nlohmann::json look = nlohmann::json::object();
  game::BuiltLevel built = game::levelCreator::create(*level, doc.child("svg"), false, &look);
  return built.sparks.empty() ? nullptr : built.sparks.front()->group;
}

engine::GroupRef EventHarness::spark(float x, float y) { return pickup(x, y, "spark"); }
engine::GroupRef EventHarness::orb(float x, float y) { return pickup(x, y, "bonus"); }

int EventHarness::soundCount(const std::string& name) const {
  int n = 0;
  for (const SoundCall& s : sounds) n += s.name == name;
  return n;
}

// Resetting comes first, because it would otherwise wipe the hooks set below. Nothing is restored
// afterwards: the silent hooks stay until the environment is next reset.
void quietDroneEnvironment(float screenTop) {
  game::hovix::resetSharedState();
  game::hovix::resetEnvironment();
  auto& env = game::hovix::environment();
  env.sound = [](const std::string&) {};
  env.charTrigger = [](int) {};
  env.bigMessage = [](const std::string&, float, float) {};
  // Hands back an empty reference, so no emitter exists at all, unlike in DroneTest, which returns
  // a small real one.
  env.loadEmitter = [](const std::string&) { return engine::EmitterRef(); };
  env.silhouette = [] { return false; };
  // Copies screenTop into the lambda, since the hook outlives this call.
  env.screenTop = [screenTop] { return screenTop; };
}

}  // namespace testsupport
