// The drone's steering rule and self-righting as tables, and the real drone flying with
// them under gravity 7.
#include "support/drone_fixture.h"

#include <cmath>

using dronetest::DroneTest;
using game::hovix::Righting;
using game::hovix::Thrust;

namespace {

// One call of the steering rule and the force expected from it. A value of -99 means both sides
// held, 1 right, -1 left and 0 nothing, and a fraction is a partial press; force is the drone's
// own strength, and x and y are the expected result with negative y pointing up.
struct ThrustCase {
  const char* what;
  float value, force;
  bool controllable, aboveCeiling;
  float velX;
  float x, y;
};

class ThrustTable : public ::testing::TestWithParam<ThrustCase> {};

TEST_P(ThrustTable, Force) {
  const ThrustCase& c = GetParam();
  // The rule takes plain values and returns plain values, so the table needs no drone, world or
  // clock.
  const Thrust t = game::hovix::thrustFor(c.value, c.force, c.controllable, c.aboveCeiling, c.velX);
  EXPECT_NEAR(t.x, c.x, 1e-6) << c.what;
  EXPECT_NEAR(t.y, c.y, 1e-6) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ThrustTable,
    ::testing::Values(
        ThrustCase{"both sides lift 0.14 whatever the force", -99, 0.07f, true, false, 0, 0, -0.14f},
        ThrustCase{"both sides, strong drone", -99, 0.13f, true, false, 0, 0, -0.14f},
        ThrustCase{"one side lifts with the drone's force", 1, 0.13f, true, false, 5, 0.13f, -0.13f},
        ThrustCase{"left at rest is boosted", -1, 0.1f, true, false, 0, -0.17f, -0.1f},
        ThrustCase{"right at rest is not", 1, 0.1f, true, false, 0, 0.1f, -0.1f},
        ThrustCase{"right while drifting left is boosted", 1, 0.1f, true, false, -3, 0.17f, -0.1f},
        ThrustCase{"left while drifting left is not", -1, 0.1f, true, false, -3, -0.1f, -0.1f},
        ThrustCase{"a tap of 0.4", 0.4f, 0.1f, true, false, 1, 0.04f, -0.1f},
        ThrustCase{"nothing held", 0, 0.1f, true, false, 0, 0, 0},
        ThrustCase{"above the ceiling, nothing held", 0, 0.1f, true, true, 0, 0, 0.5f},
        ThrustCase{"above the ceiling, both held", -99, 0.1f, true, true, 0, 0, 0.5f},
        ThrustCase{"not controllable steers nothing", -99, 0.1f, false, false, 0, 0, 0},
        ThrustCase{"not controllable above the ceiling", 1, 0.1f, false, true, 0, 0, 0.5f}));

TEST(ThrusterLevels, FireWithTheSideOrTheFullLift) {
  using game::hovix::thrusterLevelsFor;
  // Zero sideways force at the full lift of 0.14 means both sides are held, so both thrusters run
  // at 1.
  EXPECT_FLOAT_EQ(thrusterLevelsFor({0, -0.14f}).left, 1);
  EXPECT_FLOAT_EQ(thrusterLevelsFor({0, -0.14f}).right, 1);
  // Flying right fires the left thruster, and the other one idles at 0.3 instead of stopping.
  EXPECT_FLOAT_EQ(thrusterLevelsFor({0.1f, -0.1f}).left, 1);
  EXPECT_FLOAT_EQ(thrusterLevelsFor({0.1f, -0.1f}).right, 0.3f);
  EXPECT_FLOAT_EQ(thrusterLevelsFor({-0.1f, -0.1f}).right, 1);
  // Above the ceiling both regions held push down: neither thruster fires.
  EXPECT_FLOAT_EQ(thrusterLevelsFor({0, 0.5f}).left, 0.3f);
  EXPECT_FLOAT_EQ(thrusterLevelsFor({0, 0.5f}).right, 0.3f);
}

// An angle in degrees, the current spin w, and what the rule should answer. The torque field has a
// meaning only for the Torque action.
struct RightCase {
  float rotation, w;
  Righting::Action action;
  float torque;
};

class RightingTable : public ::testing::TestWithParam<RightCase> {};

TEST_P(RightingTable, Torque) {
  const RightCase& c = GetParam();
  const Righting r = game::hovix::rightingFor(c.rotation, c.w);
  EXPECT_EQ(r.action, c.action) << c.rotation << " " << c.w;
  // Halve and None give no torque to apply, so the 0 in their rows is filler and is not compared.
  if (c.action == Righting::Action::Torque) {
    EXPECT_NEAR(r.torque, c.torque, 1e-6);
  }
}

using A = Righting::Action;
// Angles are first brought into one turn: 450 becomes 90 and -90 becomes 270. The first half turn
// is answered with -0.2 and the other with 0.21. At a spin of 100 damping takes over, -100/1000 =
// -0.1, and at 200 the rule does nothing. Near upright the spin is halved instead, at 279 still
// but no longer at 280.
INSTANTIATE_TEST_SUITE_P(
    Rule, RightingTable,
    ::testing::Values(RightCase{90, 0, A::Torque, -0.2f},     // tipped clockwise: back
                      RightCase{270, 0, A::Torque, 0.21f},    // the other way is stronger
                      RightCase{-90, 10, A::Torque, 0.21f},   // negative angles wrap
                      RightCase{450, -19, A::Torque, -0.2f},  // beyond a turn wraps
                      RightCase{90, 100, A::Torque, -0.1f},   // spinning: damped by -w/1000
                      RightCase{90, -150, A::Torque, 0.15f},
                      RightCase{90, 200, A::None, 0},         // too fast: nothing
                      RightCase{3, 100, A::Halve, 0},         // near upright: halved
                      RightCase{357, -279, A::Halve, 0},
                      RightCase{5, 0, A::Halve, 0},           // 5 is already upright
                      RightCase{0, 280, A::None, 0}));

// ---- the real drone -------------------------------------------------------------------------

TEST_F(DroneTest, BothSidesHeldClimbsOneSideFliesSidewaysReleasedFalls) {
  // Each part starts from a drone at the same place, so motion left from the part before cannot
  // help it pass.
  make(200, 200);
  fly(60, -99);
  // Smaller y is higher on the screen.
  EXPECT_LT(drone->getY(), 170) << "both held climbs";
  EXPECT_NEAR(drone->getX(), 200, 3) << "straight up";

  make(200, 200);
  fly(60, 1);
  EXPECT_LT(drone->getY(), 200);
  EXPECT_GT(drone->getX(), 215) << "right flies up and to the right";

  make(200, 200);
  fly(60, -1);
  EXPECT_LT(drone->getX(), 185) << "left flies up and to the left";

  make(200, 200);
  fly(30, -99);
  const float vyUp = drone->getYVel();
  EXPECT_LT(vyUp, 0);
  // The climb's upward speed must first be used up by gravity, hence the longer run before the
  // speed is checked again.
  fly(90, 0);
  EXPECT_GT(drone->getYVel(), 0) << "released, it falls";
}

// The righting torque turns it back at about 20 degrees per second, then brakes.
TEST_F(DroneTest, RightsItselfFrom90DegreesWithinFiveSeconds) {
  // Both directions are tried because the rule pushes with a different torque on each side.
  for (float start : {90.0f, -90.0f}) {
    make(200, 150);
    // The angle is set on the body itself, since the drone's rotation follows from it.
    drone->mainBody()->rotation = start;
    fly(300, 0);
    // fmod keeps the sign and gives a value between -360 and 360, so the two lines after it fold
    // the result into -180..180. A drone at 355 degrees becomes -5 and counts as 5 degrees from
    // upright.
    float r = std::fmod(drone->getRotation(), 360.0f);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    EXPECT_LT(std::abs(r), 10) << "from " << start;
    // The angle alone would also pass for a drone swinging through upright, so the spin is limited
    // too.
    EXPECT_LT(std::abs(drone->body()->angularVelocity()), 60) << "settled, not spinning";
  }
}

TEST_F(DroneTest, CeilingPushesDownAndBothHeldThereIdlesTheThrusters) {
  auto& env = game::hovix::environment();
  env.screenTop = [] { return 100.0f; };  // ceiling at 70
  // y 60 is less than 70, so the drone starts above the ceiling.
  make(200, 60);
  fly(1, -99);
  // Holding both sides would normally lift with 0.14; here the ceiling's push replaces it from the
  // first step.
  EXPECT_FLOAT_EQ(drone->lastYForce, 0.5f);
  EXPECT_FLOAT_EQ(drone->lastThrustLevelLeft, 0.3f);
  EXPECT_FLOAT_EQ(drone->lastThrustLevelRight, 0.3f);
  // The idle level of 0.3 does not count as firing, so no start sound is due.
  EXPECT_EQ(count("leftThrusterOn"), 0);
  fly(40, 0);
  EXPECT_GT(drone->getY(), 70) << "pushed back below the ceiling";
}

TEST_F(DroneTest, ThrusterSoundsPlayOnEdgesAndNotForASilentDrone) {
  make(200, 200);
  // The left thruster starts with the first press and keeps firing when both sides are held, so
  // its start sound is heard once. The right one starts with the second press, and both stop on
  // release.
  fly(3, 1);   // right region: the left thruster fires
  fly(3, -99); // both
  fly(3, 0);
  EXPECT_EQ(count("leftThrusterOn"), 1);
  EXPECT_EQ(count("rightThrusterOn"), 1);
  EXPECT_EQ(count("leftThrusterOff"), 1);
  EXPECT_EQ(count("rightThrusterOff"), 1);

  drone->destroy();
  // Destroying the first drone logs its own stop sounds, so the log is emptied after that and
  // before the silent drone is made.
  sounds.clear();
  // The last argument makes the drone silent. It is built and inserted by hand here because the
  // test passes that argument directly.
  drone = game::hovix::newDrone(200, 200, 1, firstDrone(), 0, true);
  world->insert(drone);
  fly(5, -99);
  fly(5, 0);
  EXPECT_TRUE(sounds.empty());
  drone->destroy();
  // Destroying stops the loops, silent or not.
  EXPECT_EQ(count("leftThrusterOff"), 1);
  EXPECT_EQ(count("rightThrusterOff"), 1);
}

TEST_F(DroneTest, DashHasItsOwnPace) {
  // The times below count from the first dash at 0: a request at about 500 ms is refused, one at
  // about 900 ms is past the wait but too fast, and one at about 1200 ms comes only 300 ms after
  // that.
  make(200, 200);
  ticks(60);
  drone->dash(-1);
  EXPECT_EQ(count("dash"), 1);
  fly(1, 0);
  EXPECT_LT(drone->getXVel(), -100) << "a burst to the left";
  runFor(500);
  drone->dash(-1);
  EXPECT_EQ(count("dash"), 1) << "within 800 ms";
  runFor(400);
  // Fast sideways: no dash, but the request still blocks the next one.
  drone->body()->setLinearVelocity(450, 0);
  drone->dash(1);
  EXPECT_EQ(count("dash"), 1);
  // The drone is stopped before the last request, so its speed cannot be the reason for the
  // refusal.
  drone->body()->setLinearVelocity(0, 0);
  runFor(300);
  drone->dash(1);
  EXPECT_EQ(count("dash"), 1);
}

TEST_F(DroneTest, PartsFollowTheBodyAndAnUncontrolledDroneStillRightsItself) {
  auto rec = firstDrone();
  // The record's width of 30 must reach the thrusters in place of the usual 24, which the end of
  // this test checks again on a fresh drone.
  rec.thrusterSize = game::ThrusterSize{30, 20, 16, -1};
  make(150, 150, rec);
  EXPECT_EQ(drone->thrusters->fill.image, "assets/thrusters.png");
  EXPECT_FLOAT_EQ(drone->thrusters->width, 30);
  drone->controllable = false;
  // One step is run so that the eyes react to the loss of control before they are read.
  fly(1, 0);
  EXPECT_TRUE(drone->eye1->eyeClosed->isVisible) << "a drone out of control shows closed eyes";
  EXPECT_TRUE(drone->eye2->eyeClosed->isVisible);
  // Tipping the drone by 60 degrees gives the righting something to do while the held sides are
  // ignored.
  drone->mainBody()->rotation = 60;
  fly(200, -99);
  EXPECT_GT(drone->getY(), 150) << "not controllable: no lift";
  // std::remainder measures to the nearest whole turn and yields -180..180 directly, so 350
  // degrees reads as -10 and needs no folding.
  EXPECT_LT(std::abs(std::remainder(drone->getRotation(), 360.0f)), 20);
  drone->update(0);  // places the parts at the body as it is now
  EXPECT_NEAR(drone->thrusters->x, drone->getX(), 1e-3);
  EXPECT_NEAR(drone->thrusters->y, drone->getY() - 1, 1e-3);
  // The offsets are added along the screen axes with no turning, and a moving body would blur
  // them, which is why update(0) comes first.
  EXPECT_NEAR(drone->thrusterFireLeft->x, drone->getX() - 16, 1e-3);
  EXPECT_NEAR(drone->thrusterFireLeft->y, drone->getY() + 16, 1e-3);
  EXPECT_NEAR(drone->leftGlow->x, drone->getX() - 12, 1e-3);
  // The next drone made is not affected by this record's values.
  drone->destroy();
  make(150, 150);
  EXPECT_FLOAT_EQ(drone->thrusters->width, 24);
}

}  // namespace
