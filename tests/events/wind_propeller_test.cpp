// The wind pipes and the propellers: gravity scales in and out of the columns, the wind that
// runs only near the drone, the pinned and spinning propellers with their switching brake,
// and that destroy leaves no timer, body or emitter behind.
#include <engine/particles.h>
#include <engine/time.h>
#include <gtest/gtest.h>

#include <cmath>

#include "events/contact_fixture.h"
#include "game/bodyFields.h"
#include "game/events/BigPropeller.h"
#include "game/events/Propeller.h"
#include "game/events/ReversePropeller.h"
#include "game/events/WindPipe.h"
#include "game/events/WindPipeDown.h"

using contacttest::ContactBench;
using engine::physics::Phase;
using game::events::BigPropeller;
using game::events::Propeller;
using game::events::ReversePropeller;
using game::events::TorquePropeller;
using game::events::WindPipe;
using game::events::WindPipeDown;
using game::events::WindPipeEvent;

namespace {

// Adds nothing to ContactBench; it only gives the tests below a suite name of their own.
class Winds : public ContactBench {};

}  // namespace

// ---- wind pipes -------------------------------------------------------------------------

TEST_F(Winds, CrateCarriedUpAColumnFallsNormallyOnceOut) {
  makeDrone(300, 0);
  auto pipe = make<WindPipe>(300, 280);
  auto box = crate(300, 200);  // inside the column (from y -70 to 230)
  frames(2);
  // y grows downward, so a negative scale lifts: -3 pulls the crate up three times as hard as
  // normal gravity pulls it down.
  EXPECT_FLOAT_EQ(box->body->gravityScale(), -3);
  ASSERT_TRUE(until([&] { return box->body->gravityScale() == 1; }, 240)) << "it left the column";
  // The column's upper edge is at 280 - 350 = -70, so with 15 units of slack the crate must be
  // above y = -55 when its scale goes back to 1. A reset anywhere inside the column would fail
  // here.
  EXPECT_LT(box->y, 280 - 350 + 15) << "out at the top";
  const float top = box->y;
  // The crate still has its upward speed when it leaves, so it climbs on until scale 1 has used
  // that up; the sign of the speed changes at the peak.
  ASSERT_TRUE(until([&] { return box->body->linearVelocity().y > 0; }, 240));
  EXPECT_LT(box->y, top + 200) << "it turns and falls again";
}

TEST_F(Winds, PipeDownPullsDownItsColumnBelow) {
  makeDrone(300, 0);
  auto pipe = make<WindPipeDown>(300, 0);
  // The column's centre lies 200 below the pipe, the mirror image of the upward pipe, whose column
  // from -70 to 230 has its centre 200 above 280.
  EXPECT_FLOAT_EQ(pipe->sensorRect->y, 200);
  EXPECT_FLOAT_EQ(pipe->pipe->rotation, 180);
  // The body's angle is checked apart from the picture's, because a body left unturned would
  // collide as an upright pipe.
  EXPECT_NEAR(pipe->pipe->body->rotation(), 180, 1e-3);
  auto box = crate(300, 150);
  frames(2);
  EXPECT_FLOAT_EQ(box->body->gravityScale(), 3);
  ASSERT_TRUE(pipe->wind);
  EXPECT_FLOAT_EQ(pipe->wind->y, 55);
  EXPECT_FLOAT_EQ(pipe->wind->rotation, 180);
}

// Whatever scale a body had, it comes out with 1; leaving one of two overlapping columns
// gives 1 though the other still holds it.
TEST_F(Winds, LeavingAColumnAlwaysGivesScaleOne) {
  makeDrone(300, 0);
  auto a = make<WindPipe>(300, 300);
  // Each column is 60 wide: a covers x 270 to 330, b covers 310 to 370.
  auto b = make<WindPipe>(340, 300);  // columns overlap from 310 to 330
  auto box = crate(600, 150, 10);
  box->body->setGravityScale(1.5f);  // a leaping monster's
  // Carried by hand through a, into the overlap, then out of a into b alone.
  auto carry = [&](float x) {
    game::events::placeAt(*box, x, 150);
    // Without this the speed gained in one column would add to the next placement. The single
    // frame that follows lets the physics step find which contacts began or ended.
    box->body->setLinearVelocity(0, 0);
    frames(1);
  };
  carry(290);
  EXPECT_FLOAT_EQ(box->body->gravityScale(), -3);
  carry(320);
  EXPECT_FLOAT_EQ(box->body->gravityScale(), -3);
  // x = 350 is past a's edge at 330 but inside b. The end of the contact with a sets 1, and b's
  // contact merely goes on, so no new start sets -3 again.
  carry(350);
  EXPECT_FLOAT_EQ(box->body->gravityScale(), 1) << "out of a, still in b";
  carry(600);
  EXPECT_FLOAT_EQ(box->body->gravityScale(), 1);
  // The column reports only its own touches.
  auto stranger = crate(700, 0, 10);
  // The touch is made by hand: the stranger at x = 700 is far from both columns, and with no frame
  // run in between only the calls to a can change its scale.
  touch(a->sensorRect, stranger, Phase::Began);
  EXPECT_FLOAT_EQ(stranger->body->gravityScale(), -3);
  engine::physics::Collision other;
  other.object1 = stranger;
  other.body1 = stranger->body;
  other.object2 = box;
  other.body2 = box->body;
  // An Ended contact between two objects that are not a's column. If a reacted to the phase
  // without checking who touched, the stranger's scale would jump from -3 to 1.
  other.phase = Phase::Ended;
  a->collision(other);
  EXPECT_FLOAT_EQ(stranger->body->gravityScale(), -3);
}

TEST_F(Winds, TheDroneIsBlownUpToo) {
  makeDrone(300, 200);
  // Starts from a known scale, so the -3 below can only come from the pipe.
  drone->object()->body->setGravityScale(1);
  auto pipe = make<WindPipe>(300, 280);
  frames(2);
  EXPECT_FLOAT_EQ(drone->object()->body->gravityScale(), -3);
  frames(20);
  EXPECT_LT(drone->object()->body->linearVelocity().y, 0);
}

TEST_F(Winds, WindRunsWithin720OfTheDroneAndPausesBeyond) {
  struct Case {
    float dx;
    bool runs;
  };
  // dx is the pipe's x minus the drone's: 700 puts the drone at 300, -700 at 1700, so both sides
  // are tried. 719 and 721 close in on the limit from either side.
  for (const Case& c :
       {Case{700, true}, Case{-700, true}, Case{800, false}, Case{719, true}, Case{721, false}}) {
    SCOPED_TRACE(c.dx);
    resetRun();
    makeDrone(1000 - c.dx, 0);
    auto pipe = make<WindPipe>(1000, 280);
    ASSERT_TRUE(pipe->wind);
    // Must be read before any frame runs, as the frames below let the pipe switch its wind on.
    EXPECT_EQ(pipe->wind->state(), engine::EmitterState::Paused) << "made paused";
    frames(30);
    EXPECT_EQ(pipe->wind->state() == engine::EmitterState::Playing, c.runs);
    EXPECT_EQ(pipe->wind->isVisible, c.runs);
    EXPECT_EQ(pipe->wind->liveCount() > 0, c.runs);
  }
  // Inactive or not, the pipe switches its wind as the drone comes and goes.
  auto pipe = std::dynamic_pointer_cast<WindPipe>(run.front());
  // This pipe is left from the last case, 721, with the drone at 1000 - 721 = 279, so its wind is
  // still off. An out-of-range case has to stay last in the list for the first check here to hold.
  pipe->active = false;
  pipe->update(drone);
  EXPECT_FALSE(pipe->wind->isVisible);
  drone->moveTo(1000 - 100, 0);
  pipe->update(drone);
  EXPECT_TRUE(pipe->wind->isVisible);
  EXPECT_EQ(pipe->wind->state(), engine::EmitterState::Playing);
}

TEST_F(Winds, WindIsTheDefinitionFileAtTheMouthOfThePipe) {
  makeDrone(300, 0);
  auto pipe = make<WindPipe>(300, 280);
  ASSERT_TRUE(pipe->wind);
  EXPECT_FLOAT_EQ(pipe->wind->x, 300);
  EXPECT_FLOAT_EQ(pipe->wind->y, 280 - 55);
  EXPECT_FALSE(pipe->wind->worldSpace) << "its particles move with it";
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(pipe->wind->texture.rfind("assets/emitters/", 0), 0u) << pipe->wind->texture;
  EXPECT_EQ(pipe->wind->parent(), level.get());
  // Column, pipe, wind: in that order.
  const int i = level->indexOf(pipe->sensorRect.get());
  EXPECT_EQ(level->indexOf(pipe->pipe.get()), i + 1);
  EXPECT_EQ(level->indexOf(pipe->wind.get()), i + 2);
  EXPECT_FALSE(pipe->sensorRect->isVisible);
  EXPECT_TRUE(pipe->sensorRect->body->isSensor());
  EXPECT_EQ(pipe->sensorRect->body->type, "eventCollision");
  EXPECT_FLOAT_EQ(pipe->sensorRect->width, 60);
  EXPECT_FLOAT_EQ(pipe->sensorRect->height, 300);
  EXPECT_FALSE(pipe->eye) << "pipes have no eye";
}

TEST_F(Winds, SilhouetteWindIsTintedBlue) {
  silhouette = true;
  makeDrone(300, 0);
  auto pipe = make<WindPipe>(300, 280);
  ASSERT_TRUE(pipe->wind);
  const engine::EmitterParams& p = pipe->wind->params;
  // Particles start dark grey and end blue: only the blue part changes, from 0.2 to 1.
  EXPECT_FLOAT_EQ(p.startColorRed, 0.2f);
  EXPECT_FLOAT_EQ(p.startColorGreen, 0.2f);
  EXPECT_FLOAT_EQ(p.startColorBlue, 0.2f);
  EXPECT_FLOAT_EQ(p.finishColorRed, 0.2f);
  EXPECT_FLOAT_EQ(p.finishColorGreen, 0.2f);
  EXPECT_FLOAT_EQ(p.finishColorBlue, 1);
  EXPECT_FLOAT_EQ(p.startColorAlpha, 1);
  EXPECT_FLOAT_EQ(p.finishColorAlpha, 1);
  EXPECT_FLOAT_EQ(p.startColorVarianceRed, 0);
  EXPECT_FLOAT_EQ(p.finishColorVarianceBlue, 0);
}

TEST_F(Winds, EditorPipesHaveNoWindAndDestroyLeavesNothing) {
  // Later counts are compared with this one, so bodies that exist before the test do not matter.
  const int bodies = engine::physics::world().bodyCount();
  auto editor = makeInEditor<WindPipeDown>(200, 100);
  ASSERT_TRUE(editor);
  EXPECT_FALSE(editor->wind);
  EXPECT_EQ(editor->sprite->parent(), nullptr);
  EXPECT_EQ(engine::physics::world().bodyCount(), bodies + 2) << "pipe and column";
  // There is no drone yet and the editor's pipe has no wind, so update has to cope with a null
  // drone.
  editor->update(nullptr);
  editor->destroy();
  frames(1);
  EXPECT_EQ(engine::physics::world().bodyCount(), bodies);

  makeDrone(300, 0);
  auto pipe = make<WindPipe>(300, 280);
  frames(5);
  // Held separately, so the emitter can still be examined whatever destroy does with the pipe's
  // own pointer.
  auto wind = pipe->wind;
  pipe->destroy();
  EXPECT_EQ(wind->state(), engine::EmitterState::Stopped);
  EXPECT_TRUE(wind->removed());
  EXPECT_TRUE(pipe->pipe->removed());
  EXPECT_TRUE(pipe->sensorRect->removed());
  // The removed flags are checked straight after destroy, the body count only after a frame. The
  // drone was made after the first count, hence the one extra.
  frames(1);
  EXPECT_EQ(engine::physics::world().bodyCount(), bodies + 1) << "only the stand-in drone";
}

// ---- propellers -------------------------------------------------------------------------

TEST_F(Winds, PropellersStayPinnedAndSpinTheirWays) {
  makeDrone(100, 150);  // at the hub's height: the blade cannot turn out of its way
  auto fwd = make<Propeller>(200, 150);
  auto rev = make<ReversePropeller>(300, 150);
  auto big = make<BigPropeller>(420, 150);
  // The casts give the three pointers one common type, which the braced list needs.
  for (const auto* e : {static_cast<game::events::EventObject*>(fwd.get()),
                        static_cast<game::events::EventObject*>(rev.get()),
                        static_cast<game::events::EventObject*>(big.get())}) {
    const engine::physics::Body& b = *e->sprite->body;
    EXPECT_EQ(b.bodyType(), engine::physics::BodyType::Dynamic);
    EXPECT_EQ(b.type, "dynamic");
    EXPECT_EQ(game::fieldsOf(b).snd, "metal");
    EXPECT_FLOAT_EQ(b.gravityScale(), 0);
  }
  EXPECT_FLOAT_EQ(fwd->blade->body->linearDamping(), 100);
  EXPECT_FLOAT_EQ(big->blade->body->linearDamping(), 1000);
  EXPECT_FLOAT_EQ(big->blade->body->angularDamping(), 0.4f);
  // The drone flies into the small one.
  drone->object()->body->setLinearVelocity(300, 0);
  // Each frame puts it back before the step; a hit moves it within that one step only.
  float fastest = 0, drift = 0;
  // 120 frames are two seconds, so the brake that switches at 4000 ms stays out of this
  // measurement.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    fastest = std::max(fastest, std::fabs(fwd->blade->body->angularVelocity()));
    drift = std::max(drift, std::hypot(fwd->blade->x - 200, fwd->blade->y - 150));
  }
  // Guards the next check: had the drone missed, a drift below 8 would prove nothing.
  EXPECT_GT(drift, 0.5f) << "the drone did hit it";
  EXPECT_LT(drift, 8);
  EXPECT_NEAR(fwd->blade->x, 200, 0.05f) << "no drift left";
  EXPECT_NEAR(fwd->blade->y, 150, 0.05f);
  EXPECT_NEAR(big->blade->x, 420, 0.05f);
  EXPECT_GT(fwd->blade->body->angularVelocity(), 0);
  EXPECT_LT(rev->blade->body->angularVelocity(), 0);
  // The big propeller is held at a set speed, so a number can be checked; for the two torque
  // propellers only the direction is.
  EXPECT_NEAR(big->blade->body->angularVelocity(), 150, 1);
  std::printf("propeller spins at up to %.0f degrees per second\n", fastest);
}

TEST_F(Winds, TorquePropellersSwitchTheirBrakeEvery4000Ms) {
  makeDrone(100, 100);
  auto fwd = make<Propeller>(200, 150);
  auto rev = make<ReversePropeller>(300, 150);
  // Taken right after the propellers are made, so the sample times count from the start of their
  // timers.
  const double t0 = engine::now();
  struct Sample {
    double ms;
    float damping;
  };
  // Samples lie 50 ms either side of a switch: 0.4 until 4000, 1 until 8000, then 0.4 again. The
  // one at 12050 shows that the cycle repeats.
  for (const Sample& s : {Sample{3950, 0.4f}, Sample{4050, 1}, Sample{7950, 1}, Sample{8050, 0.4f},
                          Sample{12050, 1}}) {
    while (engine::now() < t0 + s.ms) frames(1);
    EXPECT_FLOAT_EQ(fwd->blade->body->angularDamping(), s.damping) << s.ms;
    EXPECT_FLOAT_EQ(rev->blade->body->angularDamping(), s.damping) << s.ms;
  }
  // After three switches there is still one timer; a switch that left an old one running would
  // raise the count.
  EXPECT_EQ(fwd->liveTimerCount(), 1);
}

TEST_F(Winds, PropellerTimersEndWithTheEventOrItsBody) {
  makeDrone(100, 100);
  auto fwd = make<Propeller>(200, 150);
  auto big = make<BigPropeller>(300, 150);
  frames(1);
  ASSERT_TRUE(fwd->eye && big->eye);
  EXPECT_FLOAT_EQ(fwd->eye->xScale, 1);
  EXPECT_FLOAT_EQ(big->eye->xScale, 1.7f);
  EXPECT_FLOAT_EQ(fwd->eye->x, 200);
  EXPECT_FLOAT_EQ(fwd->eye->y, 150);
  auto bigEye = big->eye;
  fwd->destroy();
  big->destroy();
  EXPECT_EQ(fwd->liveTimerCount(), 0);
  EXPECT_TRUE(fwd->blade->removed());
  EXPECT_TRUE(big->blade->removed());
  EXPECT_TRUE(bigEye->removed()) << "the big one takes its eye along";
  // This counts the whole engine's timers, so it would also show one that the events themselves no
  // longer list.
  EXPECT_EQ(engine::activeTimerCount(), 0);

  // A propeller whose body went with something else stops switching at its next turn.
  resetRun();
  makeDrone(100, 100);
  auto lone = std::make_shared<Propeller>();
  lone->init({level, 200, 150, std::nullopt});
  // Only the blade goes, without destroy, so the timer is still running. 4100 ms takes it past its
  // first turn at 4000, where it has to notice the missing body and end itself.
  lone->blade->removeSelf();
  runFor(4100);
  EXPECT_EQ(lone->liveTimerCount(), 0);
  EXPECT_EQ(engine::activeTimerCount(), 0);
}

TEST_F(Winds, InactiveBigPropellerStillStaysPutButStopsDriving) {
  makeDrone(100, 100);
  auto big = make<BigPropeller>(300, 150);
  auto fwd = make<Propeller>(200, 150);
  frames(30);
  big->active = false;
  fwd->active = false;
  const float spin = big->blade->body->angularVelocity();
  big->update(drone);
  fwd->update(drone);
  frames(0);
  game::events::placeAt(*big->blade, 320, 160);
  big->update(drone);
  EXPECT_FLOAT_EQ(big->blade->x, 300) << "put back, active or not";
  // No frame runs between the two readings, so damping cannot alter the spin; only a drive inside
  // update could.
  EXPECT_FLOAT_EQ(big->blade->body->angularVelocity(), spin);
  // The same displacement as for the big one, but here update leaves the blade where it was put.
  game::events::placeAt(*fwd->blade, 220, 160);
  fwd->update(drone);
  EXPECT_FLOAT_EQ(fwd->blade->x, 220) << "an inactive torque propeller does nothing";
}

TEST_F(Winds, EditorPropellersKeepTheirBodiesAndNoEye) {
  for (int type : {Propeller::kType, ReversePropeller::kType, BigPropeller::kType}) {
    SCOPED_TRACE(type);
    auto e = placeInEditor(type, 100, 100);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->eye);
    EXPECT_EQ(e->sprite->parent(), nullptr);
    ASSERT_TRUE(e->sprite->body);
    e->destroy();
    EXPECT_TRUE(e->sprite->removed());
  }
  // All three are destroyed by now, so a timer started in the editor and left running would show
  // here.
  EXPECT_EQ(engine::activeTimerCount(), 0);
}
