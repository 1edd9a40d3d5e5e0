#pragma once
// A bench for the contact events (spike, saws, springs, flippers, bumper, wind pipes,
// propellers): the shared event harness plus loose props, hand-made contact reports and,
// for the few tests that need the drone's own rules, the real drone.
#include "game/events/eventEye.h"
#include "game/events/eventObject.h"
#include "game/game.h"
#include "game/hovix.h"
#include "support/event_harness.h"

#include <engine/assets.h>
#include <engine/physics.h>
#include <engine/time.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace contacttest {

class ContactBench : public testsupport::EventHarness {
 protected:
  void SetUp() override {
    EventHarness::SetUp();
    previousRoot_ = engine::assetRoot();
    engine::setAssetRoot(HOVIX_ASSET_ROOT);  // the wind's definition file
  }
  void TearDown() override {
    engine::setAssetRoot(previousRoot_);
    if (realDrone) {
      realDrone->destroy();
      realDrone.reset();
    }
    game::hovix::resetEnvironment();
    game::hovix::resetSharedState();
    EventHarness::TearDown();
  }

 public:
  template <class T>
  std::shared_ptr<T> make(float x, float y) {
    return std::dynamic_pointer_cast<T>(place(T::kType, x, y));
  }
  template <class T>
  std::shared_ptr<T> makeInEditor(float x, float y) {
    return std::dynamic_pointer_cast<T>(placeInEditor(T::kType, x, y));
  }

  // A loose prop: a dynamic box of collision type "dynamic", filtered like the props.
  std::shared_ptr<engine::Shape> crate(float x, float y, float size = 20) {
    auto c = engine::newRect(level.get(), x, y, size, size);
    c->name = "crate";
    engine::physics::FixtureDef f = engine::physics::FixtureDef::box();
    f.filter = {2, 3, 0};
    engine::physics::world().addBody(c, engine::physics::BodyType::Dynamic, f)->type = "dynamic";
    return c;
  }

  // A report as the world gives it: `own` (an event's trigger) touching `other`.
  static engine::physics::Collision report(const engine::Ref& own, const engine::Ref& other,
                                           engine::physics::Phase phase = engine::physics::Phase::Began) {
    engine::physics::Collision c;
    c.object1 = other;
    c.body1 = other->body;
    c.object2 = own;
    c.body2 = own->body;
    c.phase = phase;
    return c;
  }
  // Hands a report to the trigger's function, as the drone's listener does.
  static void touch(const engine::Ref& own, const engine::Ref& other,
                    engine::physics::Phase phase = engine::physics::Phase::Began) {
    ASSERT_TRUE(own->body && own->body->collisionFunction);
    own->body->collisionFunction(report(own, other, phase));
  }

  // Frames until `done` holds; false when it never did within `limit`.
  bool until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) frames(1);
    return done();
  }
  // Frames until the clock has passed `ms` since `since`.
  void runUntil(double since, double ms) {
    while (engine::now() <= since + ms + 1e-6) frames(1);
  }

  // The real drone, flown without steering by the run's pass instead of the stand-in.
  // Its own world listener hands the reports on, so the harness stops doing it.
  game::hovix::DroneRef flyRealDrone(float x, float y) {
    testsupport::quietDroneEnvironment(0.0f);
    realDrone = game::hovix::newDrone(x, y, 1, game::makeDrones().front());
    level->insert(realDrone);
    forwarding = false;
    driving = false;
    engine::addFrameListener(level->life(), [this] {
      if (!realDrone || realDrone->destroyed()) return;
      realDrone->update(0);
      game::events::updateEvents(run, realDrone);
    });
    return realDrone;
  }
  game::hovix::DroneRef realDrone;

 private:
  std::string previousRoot_;
};

}  // namespace contacttest
