// The calibration seen from the engine: a circle of the drone's radius, steered by the
// drone's own rule (side force, lift, counter-steer boost, self-righting), flies the way a
// player expects with every drone's thrust. tests/calibration flies the game's own drone.
#include <engine/physics.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::physics;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Drone {
  World& world;
  GroupRef obj;
  BodyRef body;
  float force;

  Drone(World& w, float x, float y, float thrust) : world(w), obj(newGroup()), force(thrust) {
    obj->x = x;
    obj->y = y;
    FixtureDef f = FixtureDef::circle(12);
    f.bounce = 0.48f;
    f.friction = 0.1f;
    f.filter = {2, 3, 0};
    body = w.addBody(obj, BodyType::Dynamic, f);
    body->setBullet(true);
    body->setLinearDamping(0.7f);
    body->setAngularDamping(0.4f);
  }

  // One frame of the drone's steering: -99 both sides, +1 right, -1 left, 0 nothing.
  void frame(float value) {
    float side = 0, lift = 0;
    if (value == -99) {
      lift = -0.14f;
    } else {
      side = value * force;
      lift = side != 0 ? -force : 0;
    }
    const Vec2 v = body->linearVelocity();
    if ((v.x < 0 && side > 0) || (v.x >= 0 && side < 0)) side *= 1.7f;
    const Vec2 p = body->position();
    body->applyForce(side, lift, p.x, p.y);
    float r = std::fmod(body->rotation(), 360.0f);
    if (r < 0) r += 360;
    const float w = body->angularVelocity();
    if (r > 5 && r < 355) {
      if (std::abs(w) < 200) body->applyTorque(std::abs(w) < 20 ? (r > 180 ? 0.21f : -0.2f) : -w / 1000);
    } else if (std::abs(w) < 280) {
      body->setAngularVelocity(w / 2);
    }
    world.step(kFrame);
  }
  void frames(int n, float value) {
    for (int i = 0; i < n; ++i) frame(value);
  }
  float tilt() const {  // -180..180 from upright
    float r = std::fmod(body->rotation(), 360.0f);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    return r;
  }
};

class DroneFlight : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override { world.setGravity(0, 7); }
  World world;
};

// The thrusts of every drone record: the weakest, the first drone, the strongest.
INSTANTIATE_TEST_SUITE_P(Thrusts, DroneFlight, ::testing::Values(0.07f, 0.1f, 0.13f));

TEST_P(DroneFlight, BothSidesHeldClimbsStraightUp) {
  Drone d(world, 0, 0, GetParam());
  d.frames(120, -99);
  EXPECT_LT(d.obj->y, -90) << "two seconds of full thrust climb a third of a screen";
  EXPECT_NEAR(d.obj->x, 0, 0.5);
  EXPECT_LT(d.body->linearVelocity().y, -80);
}

// One thruster lifts the drone only when its thrust beats the drone's weight.
TEST_P(DroneFlight, OneSideFliesSidewaysAndClimbsWhenItsThrustBeatsTheWeight) {
  for (float side : {1.0f, -1.0f}) {
    Drone d(world, 0, 0, GetParam());
    const bool lifts = GetParam() > d.body->mass() * 7;
    d.frames(90, side);
    if (lifts)
      EXPECT_LT(d.obj->y, -3) << "one thruster climbs";
    else
      EXPECT_GT(d.obj->y, 3) << "one thruster alone sinks";
    EXPECT_GT(d.obj->x * side, 100) << "and carries the drone sideways";
    EXPECT_GT(std::abs(d.obj->x), std::abs(d.obj->y)) << "more sideways than up";
  }
}

TEST_P(DroneFlight, ReleasedFalls) {
  Drone d(world, 0, 0, GetParam());
  d.frames(60, -99);
  const float top = d.obj->y;
  d.frames(180, 0);
  EXPECT_GT(d.body->linearVelocity().y, 60) << "falling after release";
  EXPECT_GT(d.obj->y, top + 50);
}

TEST_P(DroneFlight, TiltedDroneRightsItself) {
  for (float start : {40.0f, -40.0f, 120.0f, 200.0f}) {
    Drone d(world, 0, 0, GetParam());
    d.obj->rotation = start;
    d.frames(600, 0);  // it turns back at about 20 degrees per second
    EXPECT_LT(std::abs(d.tilt()), 5.0f) << "start " << start;
    EXPECT_LT(std::abs(d.body->angularVelocity()), 40.0f) << "start " << start;
  }
}

// The game's contact thresholds: a resting drone is silent (force <= 0.02), a clear
// hit sounds, and a hard hit falls in the camera-shake range (doubled 0.1 to 0.25).
TEST(DroneContacts, ForcesFallInTheGameThresholds) {
  struct Case {
    float dropSpeed;  // units per second at impact
    float minForce, maxForce;
  };
  const Case cases[] = {{0, 0, 0.02f}, {150, 0.03f, 0.125f}, {300, 0.06f, 0.3f}};
  for (const Case& c : cases) {
    World w;
    w.setGravity(0, 7);
    auto ground = newRect(nullptr, 0, 100, 400, 20);
    w.addBody(ground, BodyType::Static, FixtureDef::box());
    Drone d(w, 0, 100 - 10 - 12 - 0.2f, 0.1f);
    d.body->setLinearVelocity(0, c.dropSpeed);
    float peak = 0;
    w.addPostCollisionListener(ground->life(), [&](const Collision& r) { peak = std::max(peak, r.force); });
    d.frames(c.dropSpeed == 0 ? 120 : 10, 0);
    EXPECT_GE(peak, c.minForce) << c.dropSpeed;
    EXPECT_LE(peak, c.maxForce) << c.dropSpeed;
  }
}

}  // namespace
