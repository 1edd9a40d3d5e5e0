// The falling spike and the two buzz saws: what hurts the drone (only its body parts), when
// the spike lets go, how the saws turn, and that destroy leaves nothing behind.
#include "events/contact_fixture.h"
#include "game/events/Spike.h"
#include "game/events/SpikeBall.h"
#include "game/events/SpikeBallSmall.h"

#include <engine/time.h>
#include <gtest/gtest.h>

#include <cmath>

using contacttest::ContactBench;
using game::events::BuzzSaw;
using game::events::Spike;
using game::events::SpikeBall;
using game::events::SpikeBallSmall;
using engine::physics::Phase;

namespace {

class Spikes : public ContactBench {};

}  // namespace

// ---- the spike --------------------------------------------------------------------------

TEST_F(Spikes, HangsFrozenUntilTheDroneIsWithin75EitherSideAboveOrBelow) {
  struct Case {
    float dx, dy;
    bool drops;
  };
  const Case cases[] = {
      {0, 150, true},    {74, 150, true},   {-74, 150, true},   {75, 150, false},
      {-75, 150, false}, {74, -120, true},  {-74, -120, true},  {200, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    resetRun();
    makeDrone(300 + c.dx, 100 + c.dy);
    auto spike = make<Spike>(300, 100);
    ASSERT_TRUE(spike);
    EXPECT_FALSE(spike->spike->body->isEnabled()) << "out of the simulation while hanging";
    EXPECT_FALSE(spike->spike->body->isAwake());
    frames(20);
    EXPECT_EQ(spike->dropped, c.drops);
    EXPECT_EQ(spike->spike->body->isEnabled(), c.drops);
    if (c.drops) {
      EXPECT_GT(spike->spike->y, 100 + 5) << "it falls";
    } else {
      EXPECT_FLOAT_EQ(spike->spike->y, 100) << "it hangs where it was placed";
    }
  }
}

TEST_F(Spikes, StrikingTheDroneFastHurtsOnceWithThatPart) {
  makeDrone(300, 220);
  auto spike = make<Spike>(300, 60);
  float fastest = 0;
  ASSERT_TRUE(until([&] {
    fastest = std::max(fastest, spike->spike->body->linearVelocity().y);
    return !drone->hurts.empty();
  }, 120));
  EXPECT_GT(fastest, Spike::kHurtSpeed);
  ASSERT_EQ(drone->hurts.size(), 1u);
  EXPECT_EQ(drone->hurts[0].part, drone->object()) << "the touching body part";
  EXPECT_FLOAT_EQ(drone->hurts[0].amount, 1);
  EXPECT_TRUE(spike->killed);
  // Spent: lifted and dropped onto the drone again, it hurts no more.
  game::events::placeAt(*spike->spike, 300, 120);
  spike->spike->body->setLinearVelocity(0, 400);
  frames(60);
  EXPECT_EQ(drone->hurts.size(), 1u);
}

// A slow touch does nothing and leaves the spike armed: a later fast fall still hurts.
TEST_F(Spikes, SlowTouchLeavesItArmed) {
  staticBox(300, 200, 200, 20);  // a floor, top at 190
  makeDrone(300, 100);
  auto spike = make<Spike>(300, 100 - 60);
  frames(1);
  drone->moveTo(600, 100);  // out of the way once it has dropped
  ASSERT_TRUE(spike->dropped);
  frames(120);              // landed on the floor, at rest
  ASSERT_LT(std::fabs(spike->spike->body->linearVelocity().y), 5);
  const float restY = spike->spike->y;
  // The drone pushed slowly against the lying spike.
  drone->moveTo(300 - 20, restY - 2);
  drone->object()->body->setLinearVelocity(30, 0);
  frames(30);
  EXPECT_TRUE(drone->hurts.empty());
  EXPECT_FALSE(spike->killed);
  // Lifted above the drone and let fall: fast enough now.
  drone->moveTo(300, 150);
  game::events::placeAt(*spike->spike, 300, -100);
  spike->spike->body->setLinearVelocity(0, 0);
  spike->spike->body->setAwake(true);  // it had fallen asleep on the floor
  ASSERT_TRUE(until([&] { return !drone->hurts.empty(); }, 120));
  EXPECT_TRUE(spike->killed);
}

TEST_F(Spikes, OnlyBodyPartsAreHurtAndOnlyWithAStoredDrone) {
  makeDrone(300, -200);  // near enough to let it go, out of its way
  auto spike = make<Spike>(300, 60);
  auto box = crate(300, 200, 30);
  box->body->setGravityScale(0);
  ASSERT_TRUE(until([&] { return spike->spike->y > 160; }, 120)) << "it fell onto the crate";
  frames(10);
  EXPECT_TRUE(drone->hurts.empty());
  EXPECT_FALSE(spike->killed);

  // A report of a fast spike on a body part, but no drone handed over yet: nothing.
  resetRun();
  driving = false;
  makeDrone(300, 300);
  auto early = make<Spike>(300, 100);
  early->spike->body->setEnabled(true);
  frames(1);
  early->spike->body->setLinearVelocity(0, 500);
  touch(early->spike, drone->object());
  EXPECT_TRUE(drone->hurts.empty());
  EXPECT_FALSE(early->killed);
}

TEST_F(Spikes, DestroyTakesItOutOfTheWorld) {
  makeDrone(300, 200);
  auto spike = make<Spike>(300, 60);
  frames(2);
  const int before = engine::physics::world().bodyCount();
  engine::physics::BodyRef body = spike->spike->body;
  spike->destroy();
  frames(1);
  EXPECT_FALSE(body->valid());
  EXPECT_EQ(engine::physics::world().bodyCount(), before - 1);
  EXPECT_EQ(spike->liveTimerCount(), 0);
}

// ---- the buzz saws ----------------------------------------------------------------------

TEST_F(Spikes, SawsTurnHalfARoundInSixtyFramesOppositeWays) {
  makeDrone(2000, 0);  // far: hidden, still turning
  auto big = make<SpikeBall>(200, 150);
  auto small = make<SpikeBallSmall>(350, 150);
  frames(60);
  EXPECT_FALSE(big->sprite->isVisible);
  EXPECT_NEAR(big->saw->rotation, -180, 1e-3);
  EXPECT_NEAR(small->saw->rotation, 180, 1e-3);
  frames(1);  // the static bodies follow their images at the step
  EXPECT_NEAR(big->saw->body->rotation(), -183, 1e-2);
  EXPECT_NEAR(small->saw->body->rotation(), 183, 1e-2);
  EXPECT_EQ(big->saw->body->bodyType(), engine::physics::BodyType::Static);
  EXPECT_EQ(big->saw->body->type, "eventCollision");
}

// Every report with a body part hurts, at the start and at the end of a touch; the drone's
// own guard (below) decides what counts.
TEST_F(Spikes, SawsHurtBodyPartsAtBothEndsOfEveryTouch) {
  for (int type : {SpikeBall::kType, SpikeBallSmall::kType}) {
    SCOPED_TRACE(type);
    resetRun();
    makeDrone(200, 50);
    auto saw = std::dynamic_pointer_cast<BuzzSaw>(place(type, 200, 150));
    const float radius = saw->saw->body->fixtures().at(0).radius;
    frames(1);
    // Pushed into the saw from above, then pulled away.
    drone->moveTo(200, 150 - radius - 12 + 2);
    frames(3);
    ASSERT_EQ(drone->hurts.size(), 1u);
    EXPECT_EQ(drone->hurts[0].part, drone->object());
    EXPECT_FLOAT_EQ(drone->hurts[0].amount, 3);
    drone->moveTo(200, 20);
    frames(3);
    EXPECT_EQ(drone->hurts.size(), 2u) << "the end of the touch hurts too";

    // A crate touching the saw hurts nobody.
    auto box = crate(200 + radius + 15, 150);
    box->body->setGravityScale(0);
    box->body->setLinearVelocity(-100, 0);
    frames(20);
    EXPECT_EQ(drone->hurts.size(), 2u);
  }
}

TEST_F(Spikes, SawsHurtNothingBeforeTheFirstUpdate) {
  driving = false;
  makeDrone(200, 150);
  auto saw = make<SpikeBall>(200, 150);
  touch(saw->saw, drone->object());
  EXPECT_TRUE(drone->hurts.empty());
}

// With the real drone the hits of a resting touch count once per 900 ms.
TEST_F(Spikes, RealDroneOnASawLosesHealthOncePer900Ms) {
  staticBox(240, 300, 480, 20);
  auto saw = make<SpikeBall>(240, 250);
  int reports = 0;
  auto original = saw->saw->body->collisionFunction;
  saw->saw->body->collisionFunction = [&reports, original](const engine::physics::Collision& c) {
    ++reports;
    original(c);
  };
  auto d = flyRealDrone(240, 150);
  const float full = d->health;
  std::vector<double> drops;
  float last = full;
  for (int i = 0; i < 180; ++i) {
    frames(1);
    if (d->health < last) drops.push_back(engine::now());
    last = d->health;
  }
  ASSERT_FALSE(drops.empty()) << "the saw hurt the drone";
  EXPECT_GT(reports, static_cast<int>(drops.size()));
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_GE(drops[i] - drops[i - 1], 900);
}

TEST_F(Spikes, OnlyTheBigSawHasAnEyeAndOnlyInPlayOutsideSilhouettes) {
  makeDrone(200, 0);
  auto big = make<SpikeBall>(200, 150);
  auto small = make<SpikeBallSmall>(300, 150);
  ASSERT_TRUE(big->eye);
  EXPECT_FLOAT_EQ(big->eye->xScale, 1.4f);
  EXPECT_FLOAT_EQ(big->eye->x, 200);
  EXPECT_EQ(big->eye->parent(), level.get());
  EXPECT_FALSE(small->eye);
  silhouette = true;
  EXPECT_FALSE(make<SpikeBall>(400, 150)->eye);
  silhouette = false;
  auto editor = makeInEditor<SpikeBall>(500, 150);
  EXPECT_FALSE(editor->eye);
  EXPECT_EQ(editor->sprite->parent(), nullptr);
  ASSERT_TRUE(editor->sprite->body);
  editor->destroy();
  EXPECT_TRUE(editor->sprite->removed());
}

// The run torn down inside a report (a listener destroys the saw while the world steps): the
// body goes after the step, the rest of that report and later ones reach nothing.
TEST_F(Spikes, SawDestroyedInsideAReportIsTakenOutAfterTheStep) {
  makeDrone(200, 50);
  auto saw = make<SpikeBall>(200, 150);
  const float radius = saw->saw->body->fixtures().at(0).radius;
  frames(1);
  engine::physics::BodyRef body = saw->saw->body;
  bool destroyedInStep = false;
  engine::physics::world().addCollisionListener(level->life(), [&](const engine::physics::Collision& c) {
    if (c.body1 != body && c.body2 != body) return;
    destroyedInStep = engine::physics::world().locked();
    saw->destroy();
  });
  drone->moveTo(200, 150 - radius - 12 + 2);
  frames(1);
  ASSERT_TRUE(destroyedInStep) << "destroyed from inside the step";
  EXPECT_EQ(drone->hurts.size(), 1u) << "the report that started it still hurt";
  EXPECT_FALSE(body->valid()) << "gone once the step was over";
  drone->moveTo(200, 20);
  frames(3);
  EXPECT_EQ(drone->hurts.size(), 1u) << "no report from a body being destroyed";
  EXPECT_EQ(saw->liveTimerCount(), 0);
}
