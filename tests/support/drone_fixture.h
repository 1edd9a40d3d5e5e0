/*
 * Gives tests a real drone in an emptied physics world and turns its outward effects into lists
 * they can query. SetUp replaces the drone module's environment hooks with lambdas that append to
 * the fixture's vectors; make then puts a drone into the world group, and fly advances frames
 * while a listener feeds it the current steering. Because the hooks and the module's state are
 * shared beyond one fixture, they are reset both before and after a test.
 */
#pragma once
// A drone in a clean world: gravity 7, the drone module's shared state cleared, and the
// drone's sounds, side-character lines, big messages and emitters recorded.
#include <engine/particles.h>
#include <engine/physics.h>
#include <engine/runtime.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/bodyFields.h"
#include "game/game.h"
#include "game/hovix.h"
#include "support/runtime_fixture.h"

namespace dronetest {

// The frame is kept with the name so that framesWith can fold several plays in one frame into one.
struct Heard {
  long frame;
  std::string name;
};

class DroneTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    // The base fixture comes up first and, in TearDown, goes down last, so the stage and the world
    // are used between the two.
    testsupport::RuntimeTest::SetUp();
    auto& w = engine::physics::world();
    w.clear();
    w.setGravity(0, 7);
    w.setIterations(3, 4);
    game::hovix::resetSharedState();
    game::hovix::resetEnvironment();
    auto& env = game::hovix::environment();
    env.sound = [this](const std::string& n) { sounds.push_back({engine::frameNumber(), n}); };
    env.charTrigger = [this](int mood) { moods.push_back(mood); };
    env.bigMessage = [this](const std::string& t, float, float) { messages.push_back(t); };
    env.loadEmitter = [this](const std::string& file) {
      emitters.push_back(file);
      // The file is recorded but not read here; a tiny emitter of 4 particles stands in, so the
      // caller still receives a real object.
      return engine::newEmitter(nullptr, nlohmann::json{{"maxParticles", 4}, {"duration", 0.1}});
    };
    env.silhouette = [] { return false; };
    env.screenTop = [] { return 0.0f; };
    world = engine::newGroup(&engine::stage());
    // Stepping is tied to the group's life. The physics world is spelled out in full because the
    // member named world is the group.
    engine::physics::world().stepEveryFrame(world->life());
  }
  void TearDown() override {
    if (drone) drone->destroy();
    drone.reset();
    world.reset();
    engine::physics::world().clear();
    // The hooks capture this, so they must be dropped before the fixture is gone.
    game::hovix::resetEnvironment();
    game::hovix::resetSharedState();
    testsupport::RuntimeTest::TearDown();
  }

  static game::DroneRecord firstDrone() { return game::makeDrones().front(); }

  // Replaces any earlier drone, which is destroyed and taken out of its group first, so a test has
  // one drone at a time.
  game::hovix::DroneRef make(float x, float y, game::DroneRecord rec = firstDrone()) {
    if (drone) {
      drone->destroy();
      drone->removeSelf();
    }
    drone = game::hovix::newDrone(x, y, 1, rec);
    world->insert(drone);
    return drone;
  }

  // Frames of flight: the drone's update (a frame listener), then the world's step.
  void fly(int frames, float steering) {
    // The listener reads steer anew in every frame, so a later call changes the steering without
    // adding a second listener, which would update the drone twice per frame. It stays active
    // after fly returns.
    steer = steering;
    if (!flying.active())
      flying = engine::addFrameListener(world->life(), [this] {
        if (drone && !drone->destroyed()) drone->update(steer);
      });
    ticks(frames);
  }

  // A static terrain block of type "static" carrying a dust colour.
  engine::physics::BodyRef ground(float x, float y, float w, float h) {
    auto g = engine::newRect(world.get(), x, y, w, h);
    engine::physics::FixtureDef f = engine::physics::FixtureDef::box();
    f.friction = 1;
    // Category 1, mask 7, which includes category 2, the one the drone's bodies use.
    f.filter = {1, 7, 0};
    auto b = engine::physics::world().addBody(g, engine::physics::BodyType::Static, f);
    b->type = "static";
    game::fields(*b).color = std::array<int, 3>{255, 0, 0};
    return b;
  }

  int count(const std::string& name) const {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [&](const Heard& h) { return h.name == name; }));
  }
  int emitted(const std::string& file) const {
    return static_cast<int>(std::count(emitters.begin(), emitters.end(), file));
  }
  // Frames in which the sound was heard at least once.
  int framesWith(const std::string& name) const {
    // Sounds are stored in the order played, so comparing with the last kept frame is enough:
    // plays in frames 5, 5 and 6 give 2 here, while count gives 3.
    std::vector<long> f;
    for (const Heard& h : sounds)
      if (h.name == name && (f.empty() || f.back() != h.frame)) f.push_back(h.frame);
    return static_cast<int>(f.size());
  }

  engine::GroupRef world;
  game::hovix::DroneRef drone;
  float steer = 0;
  engine::Subscription flying;
  std::vector<Heard> sounds;
  std::vector<int> moods;
  std::vector<std::string> messages;
  std::vector<std::string> emitters;
};

}  // namespace dronetest
