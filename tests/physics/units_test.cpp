// The unit mapping at the physics interface, one row per kind of number: each row does a
// thing through the interface and compares what happens with the same thing written in
// the game's own units (content units, degrees, seconds, the calibrated mass).
#include <engine/physics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using namespace engine::physics;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kPi = 3.14159265f;

void steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.step(kFrame);
}

// A free box of 40 x 40 units in a world without gravity, not damped.
struct Free {
  World w;
  GroupRef object = newGroup();
  BodyRef body;
  Free() {
    w.setGravity(0, 0);
    body = w.addBody(object, BodyType::Dynamic, FixtureDef::box(20, 20));
  }
};

struct Row {
  const char* name;
  std::function<double(void)> measured;  // through the interface
  std::function<double(void)> expected;  // written out in the game's units
  double tolerance;                      // relative
};

// Angular velocity after one step of two opposite forces f at +-arm units from the centre
// (turning it clockwise, as a positive torque does), and after one step of the torque
// 2 f arm.
double turnByForcePair(float f, float arm) {
  Free a;
  a.body->applyForce(0, f, arm, 0);
  a.body->applyForce(0, -f, -arm, 0);
  a.w.step(kFrame);
  return a.body->angularVelocity();
}
double turnByTorque(float t) {
  Free a;
  a.body->applyTorque(t);
  a.w.step(kFrame);
  return a.body->angularVelocity();
}
double turnByImpulsePair(float j, float arm) {
  Free a;
  a.body->applyLinearImpulse(0, j, arm, 0);
  a.body->applyLinearImpulse(0, -j, -arm, 0);
  return a.body->angularVelocity();
}
double turnByAngularImpulse(float j) {
  Free a;
  a.body->applyAngularImpulse(j);
  return a.body->angularVelocity();
}

// An arm 80 units long, pivoted at its left end, held level by a motor of speed 0 and the
// given share of the torque its weight makes about the pivot: how far it sags in a second.
double sagWithMotorShare(float share) {
  World w;
  w.setGravity(0, 7);
  auto pin = newRect(nullptr, 0, 0, 4, 4);
  BodyRef anchor = w.addBody(pin, BodyType::Static, FixtureDef::box());
  auto arm = newRect(nullptr, 40, 0, 80, 4);
  FixtureDef f = FixtureDef::box();
  f.filter.maskBits = 0;
  BodyRef b = w.addBody(arm, BodyType::Dynamic, f);
  JointRef pivot = w.newPivotJoint(anchor, b, 0, 0);
  const float load = b->mass() * 7 * 40;  // weight (N) x arm to its centre (units)
  pivot->setMotor(true, 0, load * share);
  steps(w, 60);
  return std::abs(pivot->angle());
}

// The contact force the report gives for a box of mass m landing flat at v units per
// second without bounce: the solver's impulse m v, with v in metres per second.
double landingForce(float speed) {
  World w;
  w.setGravity(0, 0);
  auto ground = newRect(nullptr, 0, 100, 400, 20);
  w.addBody(ground, BodyType::Static, FixtureDef::box());
  auto box = newRect(nullptr, 0, 100 - 10 - 10 - 0.5f, 20, 20);
  BodyRef b = w.addBody(box, BodyType::Dynamic, FixtureDef::box());
  b->setLinearVelocity(0, speed);
  float peak = 0;
  w.addPostCollisionListener(ground->life(),
                             [&](const Collision& c) { peak = std::max(peak, c.force); });
  steps(w, 10);
  return peak;
}

}  // namespace

TEST(UnitMapping, EveryKindOfNumberMeansWhatTheGameWrites) {
  const float boxMass = 1.6f * 1.6f * kDensityScale;  // 40 x 40 units = 1.6 x 1.6 m, density 1
  const Row rows[] = {
      {"a speed of 50 units/s moves 50 units in a second",
       [] {
         Free a;
         a.body->setLinearVelocity(50, 0);
         steps(a.w, 60);
         return double(a.object->x);
       },
       [] { return 50.0; }, 1e-3},
      {"an angular speed of 90 deg/s turns 90 degrees in a second",
       [] {
         Free a;
         a.body->setAngularVelocity(90);
         steps(a.w, 60);
         return double(a.object->rotation);
       },
       [] { return 90.0; }, 1e-3},
      {"gravity 7 m/s2 drops a body 7 x 25 x t x (t + 1/60) / 2 units (stepped)",
       [] {
         World w;
         w.setGravity(0, 7);
         auto o = newGroup();
         w.addBody(o, BodyType::Dynamic, FixtureDef::box(5, 5));
         steps(w, 60);
         return double(o->y);
       },
       [] { return 7.0 * 25 * 1 * (1 + kFrame) / 2; }, 1e-3},
      {"density 1 weighs area in square metres x kDensityScale",
       [] {
         Free a;
         return double(a.body->mass());
       },
       [&] { return double(boxMass); }, 1e-5},
      {"a force of m x 60 for one step adds 1 m/s = 25 units/s",
       [&] {
         Free a;
         a.body->applyForce(boxMass * 60, 0, 0, 0);
         a.w.step(kFrame);
         return double(a.body->linearVelocity().x);
       },
       [] { return 25.0; }, 1e-3},
      {"a linear impulse of m x 2 adds 2 m/s = 50 units/s",
       [&] {
         Free a;
         a.body->applyLinearImpulseToCenter(boxMass * 2, 0);
         return double(a.body->linearVelocity().x);
       },
       [] { return 50.0; }, 1e-4},
      {"a torque of 20 turns as two opposite forces of 0.5 at +-20 units do",
       [] { return turnByTorque(20); }, [] { return turnByForcePair(0.5f, 20); }, 1e-3},
      {"a torque is force x arm in units: 2 x 0.3 x 7 = 4.2", [] { return turnByTorque(4.2f); },
       [] { return turnByForcePair(0.3f, 7); }, 1e-3},
      {"an angular impulse of 0.4 turns as two opposite impulses of 0.01 at +-20 units do",
       [] { return turnByAngularImpulse(0.4f); }, [] { return turnByImpulsePair(0.01f, 20); },
       1e-3},
      {"an angular impulse L (kg m/s x units) turns a box by L / 25 / I, I in kg m2",
       [&] { return turnByAngularImpulse(0.05f); },
       [&] {
         const double inertia = boxMass * (1.6 * 1.6 + 1.6 * 1.6) / 12;
         return 0.05 / kUnitsPerMetre / inertia * 180 / kPi;
       },
       1e-3},
      {"a motor of 1.5 x its arm's weight torque holds it (sag in degrees)",
       [] { return sagWithMotorShare(1.5f); }, [] { return 0.0; }, 0},
  };
  for (const Row& r : rows) {
    const double got = r.measured(), want = r.expected();
    if (r.tolerance == 0)
      EXPECT_LT(std::abs(got - want), 1.0) << r.name << ": " << got << " vs " << want;
    else
      EXPECT_NEAR(got, want, std::abs(want) * r.tolerance) << r.name;
  }
}

TEST(UnitMapping, AMotorWeakerThanItsLoadGivesWay) {
  EXPECT_LT(sagWithMotorShare(1.5f), 1) << "held";
  EXPECT_GT(sagWithMotorShare(0.7f), 20) << "sags: the motor's torque is force x units too";
}

// Contact forces are the solver's impulses: mass x speed change, in kg x m/s.
TEST(UnitMapping, ContactForceIsTheImpulseOfTheLandingInMetresPerSecond) {
  const float mass = 0.8f * 0.8f * kDensityScale;
  for (float speed : {50.0f, 150.0f, 300.0f}) {
    const double expected = mass * speed / kUnitsPerMetre;
    EXPECT_NEAR(landingForce(speed), expected, expected * 0.1) << speed;
  }
}
