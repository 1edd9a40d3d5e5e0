// Hits: the shared 900 ms guard, the fixed 3 per hit, smoke, the red warning, eye loss.
#include "support/drone_fixture.h"

using dronetest::DroneTest;

namespace {

struct HealthCase {
  int start;
  // The length of this list sets how many hits the test makes, so a row needs one entry per hit
  // even where health is all that changes.
  std::vector<float> after;          // health after each accepted hit
  std::vector<std::string> smoke;    // smoke emitters added, in order
  int blinkStartsAt;                 // the hit (1-based) that starts the red warning; 0 none
};

// The fixture supplies the drone and the logs of emitters and sounds, and the parameter supplies
// one row of the table.
class HealthSteps : public DroneTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthSteps, EachHitTakesThree) {
  const HealthCase& c = GetParam();
  auto rec = firstDrone();
  // The start value goes into the record before the drone is made, so the drone is built with it
  // rather than patched afterwards.
  rec.health = c.start;
  make(200, 150, rec);
  ticks(60);
  std::vector<std::string> smoke;
  for (size_t i = 0; i < c.after.size(); ++i) {
    // Clearing before the hit keeps an emitter from an earlier hit from being counted twice in the
    // smoke list.
    emitters.clear();
    const bool wasBlinking = drone->blinking();
    drone->hurtRandomPart(nullptr, i % 2 ? 4 : 1);  // the amount asked for is not read
    EXPECT_FLOAT_EQ(drone->health, c.after[i]) << "hit " << i + 1;
    EXPECT_FLOAT_EQ(drone->lastDamageForce, 1);
    // The spark of the hit itself is left out; whatever else a hit emits counts as smoke, so a new
    // effect on a hit would fail the comparison below.
    for (const auto& e : emitters)
      if (e != "hit.rg") smoke.push_back(e);
    // Reading the blink before and after the hit proves that this hit started it, not an earlier
    // one.
    if (c.blinkStartsAt == static_cast<int>(i) + 1) {
      EXPECT_FALSE(wasBlinking);
      EXPECT_TRUE(drone->blinking());
      EXPECT_TRUE(drone->red->isVisible);
    }
    // 950 ms outlasts the 900 ms guard, so the next hit is accepted.
    runFor(950);
  }
  EXPECT_EQ(smoke, c.smoke);
  EXPECT_EQ(static_cast<int>(drone->damageParticles.size()), static_cast<int>(c.smoke.size()));
  EXPECT_EQ(drone->blinking(), c.blinkStartsAt != 0);
}

// Read together, the rows fix the thresholds. Arriving at 6 adds damage2.rg, arriving at 3 adds
// damage3.rg and starts the blink, and 12, 9 and 0 add no smoke. From 12 the hits give 9, 6, 3, so
// the blink starts at hit 3; from 15 two hits end at 9 with neither.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthSteps,
    ::testing::Values(HealthCase{9, {6, 3, 0}, {"damage2.rg", "damage3.rg"}, 2},
                      HealthCase{6, {3}, {"damage3.rg"}, 1},
                      HealthCase{12, {9, 6, 3}, {"damage2.rg", "damage3.rg"}, 3},
                      HealthCase{15, {12, 9}, {}, 0}));

TEST_F(DroneTest, HitGuardIsSharedAndHoldsFor900Ms) {
  make(200, 150);
  ticks(60);
  // The hits fall at 0, 150, 300, 450 and 600 ms. The first takes health from 6 to 3 and the guard
  // refuses the rest.
  for (int i = 0; i < 5; ++i) {
    drone->hurtRandomPart();
    runFor(150);  // five hits within 900 ms of the first
  }
  EXPECT_FLOAT_EQ(drone->health, 3);
  EXPECT_EQ(count("damage"), 1);
  // The guard is one clock value for every drone.
  auto other = game::hovix::newDrone(100, 100, 1, firstDrone());
  world->insert(other);
  // About 750 ms after the first drone's hit, this one is refused although this drone has never
  // been hit. With 200 ms more the guard has run out and the same call takes 3.
  other->hurtRandomPart();
  EXPECT_FLOAT_EQ(other->health, 6);
  runFor(200);
  other->hurtRandomPart();
  EXPECT_FLOAT_EQ(other->health, 3);
  other->destroy();
}

TEST_F(DroneTest, AHitFromThreeToZeroRestartsTheBlinkAndRestoreStopsIt) {
  make(200, 150);
  ticks(10);
  drone->hurtRandomPart();  // 6 to 3: blink
  ASSERT_TRUE(drone->blinking());
  fly(20, 0);
  EXPECT_LT(drone->red->alpha, 1) << "the blink runs";
  runFor(1000);
  drone->hurtRandomPart();  // 0: restarted from alpha 1
  ASSERT_FLOAT_EQ(drone->health, 0);
  fly(1, 0);
  // One step after the second hit alpha is still almost 1, so the blink began again from full.
  EXPECT_GT(drone->red->alpha, 0.99f);
  drone->restoreHealth();
  EXPECT_FLOAT_EQ(drone->health, 6);
  EXPECT_FALSE(drone->blinking());
  EXPECT_FALSE(drone->red->isVisible);
  EXPECT_FALSE(drone->redThrusters->isVisible);
}

TEST_F(DroneTest, AtMostOneEyeDrops) {
  auto rec = firstDrone();
  // With 3 left, a single hit brings health to 0, the point where the eye drop is certain.
  rec.health = 3;
  make(200, 150, rec);
  ticks(10);
  drone->hurtRandomPart();  // 0: an eye drops for certain, 200 ms later
  EXPECT_FALSE(drone->eyeDropped(1) || drone->eyeDropped(2));
  // 180 ms is just short of the 200 ms delay and the next 40 ms pass it, so both sides of the
  // moment are checked.
  runFor(180);
  EXPECT_FALSE(drone->eyeDropped(1) || drone->eyeDropped(2));
  runFor(40);
  // Comparing the two flags with != demands exactly one dropped eye; which of them it is may vary,
  // so the code below works out the number.
  ASSERT_TRUE(drone->eyeDropped(1) != drone->eyeDropped(2));
  const int dropped = drone->eyeDropped(1) ? 1 : 2;
  game::eye::EyeRef eye = dropped == 1 ? drone->eye1 : drone->eye2;
  EXPECT_TRUE(eye->dropped);
  EXPECT_EQ(eye->parent(), drone.get()) << "left the body for the drone's group";
  ASSERT_TRUE(eye->body);
  EXPECT_EQ(eye->body->bodyType(), engine::physics::BodyType::Dynamic);
  EXPECT_FALSE(drone->dropEye(dropped == 1 ? 2 : 1)) << "one eye at most";
  // Four more accepted hits at zero health each give the other eye a chance to drop. The wait
  // comes before each hit because the guard from the last one is still running.
  for (int i = 0; i < 4; ++i) {
    runFor(950);
    drone->hurtRandomPart();
  }
  runFor(400);
  EXPECT_EQ(static_cast<int>(drone->eyeDropped(1)) + static_cast<int>(drone->eyeDropped(2)), 1);
  const float before = eye->y;
  // y grows downward, so a falling eye gains y.
  fly(30, 0);
  EXPECT_GT(eye->y, before + 5) << "the dropped eye falls on its own";
}

TEST_F(DroneTest, DestroyEndsTheRunsTimersListenersAndBody) {
  make(200, 150);
  drone->health = 1;
  drone->hurtRandomPart();  // schedules an eye drop
  drone->destroy();
  EXPECT_EQ(drone->getX(), 0);
  EXPECT_EQ(drone->getYVel(), 0);
  EXPECT_EQ(drone->mainBody(), nullptr);
  EXPECT_EQ(engine::physics::world().bodyCount(), 0);
  // 500 ms runs well past the 200 ms drop delay. A timer that outlived destroy() would drop an eye
  // here.
  runFor(500);
  EXPECT_FALSE(drone->eyeDropped(1) || drone->eyeDropped(2));
  EXPECT_EQ(engine::physics::world().bodyCount(), 0);
}

}  // namespace
