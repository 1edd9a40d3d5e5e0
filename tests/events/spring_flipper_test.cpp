// The springs, the flippers and the bumper: they throw any body that touches them (the drone,
// crates), in their own directions, once per time gate; sounds only in earshot and with a
// haptic pulse only for the drone; poses and coils; editor builds; nothing left after destroy.
#include "events/contact_fixture.h"
#include "game/events/Flipper.h"
#include "game/events/FlipperBumper.h"
#include "game/events/FlipperRight.h"
#include "game/events/Spring.h"
#include "game/events/SpringDown.h"
#include "game/events/SpringRight.h"
#include "game/events/SpringUp.h"

#include <engine/time.h>
#include <engine/tween.h>
#include <gtest/gtest.h>

#include <cmath>

using contacttest::ContactBench;
using engine::physics::Phase;
using game::events::FlipperBumper;
using game::events::FlipperEvent;
using game::events::SpringEvent;

namespace {

class Throwers : public ContactBench {
 protected:
  // Yields null when place builds something other than a SpringEvent for that number, because the
  // cast is checked at run time.
  std::shared_ptr<SpringEvent> spring(int type, float x, float y) {
    return std::dynamic_pointer_cast<SpringEvent>(place(type, x, y));
  }
  std::shared_ptr<FlipperEvent> flipper(int type, float x, float y) {
    return std::dynamic_pointer_cast<FlipperEvent>(place(type, x, y));
  }
};

// Has no tolerance: a speed of 0.001 counts as 1, so where a case expects sign 0 the speed on that
// axis must be exactly zero.
int sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

// ---- springs ----------------------------------------------------------------------------

struct SpringCase {
  int type;
  float dx, dy;     // where the drone touches the trigger, from the placement point
  int signX, signY; // the push's direction
  // True where the push also carries an angular impulse; the drone must then turn faster than 1 in
  // the negative sense, otherwise stay within 0.5 of no spin.
  bool spins;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpringCase. A failing case is then named by its type instead of a dump of bytes.
void PrintTo(const SpringCase& c, std::ostream* os) { *os << "type " << c.type; }

class SpringPush : public Throwers, public ::testing::WithParamInterface<SpringCase> {};

// The drone touching the trigger is stopped, put at the launch point 12 ms later and pushed.
TEST_P(SpringPush, StopsThenLaunchesTheDroneItsWay) {
  const SpringCase& c = GetParam();
  const float x = 240, y = 160;
  // 200 to the right keeps the drone off the trigger while the gate runs out, yet near enough that
  // the spring will be heard.
  makeDrone(x + 200, y);
  auto s = spring(c.type, x, y);
  ASSERT_TRUE(s);
  frames(15);  // past the first 200 ms gate, with the drone handed over
  drone->moveTo(x + c.dx, y + c.dy);
  // The sound is the sign that the touch was reported. The wait stops at the frame that brought
  // it, so the clock read next is the time of the touch.
  ASSERT_TRUE(until([&] { return !sounds.empty(); }, 5)) << "the touch";
  const double touchedAt = engine::now();
  EXPECT_EQ(sounds[0].name, "spring");
  EXPECT_FALSE(sounds[0].noHaptic) << "the drone gets the pulse";
  // The next frame's timers: the drone at the launch point, the push given.
  frames(1);
  EXPECT_GE(engine::now() - touchedAt, SpringEvent::kPushDelayMs);
  // Read before the push has moved the drone, which is why the match can be as tight as 0.01. One
  // frame later it would already have left the launch point.
  EXPECT_NEAR(drone->getX(), x + s->spec().launch.x, 0.01f);
  EXPECT_NEAR(drone->getY(), y + s->spec().launch.y, 0.01f);
  // The push shows up as speed only after the physics step that follows it, so the velocity is
  // read one frame after the position.
  frames(1);
  const engine::Vec2 v = drone->object()->body->linearVelocity();
  EXPECT_EQ(sign(v.x), c.signX) << v.x;
  EXPECT_EQ(sign(v.y), c.signY) << v.y;
  // Checks the axis across the push: for type 35, with signX 1, that is v.y; for type 37, with
  // signX 0, it is v.x.
  EXPECT_LT(std::fabs(c.signX != 0 ? v.y : v.x), 1) << "straight along its axis";
  const float w = drone->object()->body->angularVelocity();
  if (c.spins) {
    EXPECT_LT(w, -1) << "the angular impulse turns it back";
  } else {
    EXPECT_NEAR(w, 0, 0.5f) << "no more than the touch's friction";
  }
  std::printf("spring %d launches the stand-in drone at %.0f units/s\n", c.type, std::hypot(v.x, v.y));
}

// y grows downwards. Type 37 is touched 28 above its placement point and throws up, so signY is
// -1; type 38 is the reverse. Only type 36 adds a spin.
INSTANTIATE_TEST_SUITE_P(Table, SpringPush,
                         ::testing::Values(SpringCase{35, 28, 0, 1, 0, false},
                                           SpringCase{36, -28, 0, -1, 0, true},
                                           SpringCase{37, 0, -28, 0, -1, false},
                                           SpringCase{38, 0, 28, 0, 1, false}));

TEST_F(Throwers, SpringsStandAsTheirTableSays) {
  struct Case {
    int type;
    float coilX, coilY, coilRotation, coilXScale, triggerX, triggerY;
  };
  // Type 36 mirrors type 35 with a negative xScale, whereas 37 and 38 turn the same coil image by
  // 270 and 90 degrees.
  const Case cases[] = {{35, 11, 0, 0, 1, 15, 0},
                        {36, -11, 0, 0, -1, -15, 0},
                        {37, 0, -11, 270, 1, 0, -17},
                        {38, 0, 11, 90, 1, 0, 17}};
  makeDrone(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto s = spring(c.type, 100, 100);
    EXPECT_EQ(s->sprite, s->base);
    EXPECT_FLOAT_EQ(s->base->x, 100);
    EXPECT_FLOAT_EQ(s->coil->x, 100 + c.coilX);
    EXPECT_FLOAT_EQ(s->coil->y, 100 + c.coilY);
    EXPECT_FLOAT_EQ(s->coil->rotation, c.coilRotation);
    EXPECT_FLOAT_EQ(s->coil->xScale, c.coilXScale);
    EXPECT_EQ(s->coil->fill.image, "assets/objects/spring.png");
    EXPECT_FLOAT_EQ(s->trigger->x, 100 + c.triggerX);
    EXPECT_FLOAT_EQ(s->trigger->y, 100 + c.triggerY);
    EXPECT_FALSE(s->trigger->isVisible);
    EXPECT_FALSE(s->trigger->body->isSensor()) << "a solid trigger";
    EXPECT_EQ(s->trigger->body->type, "eventCollision");
    EXPECT_EQ(s->base->body->bodyType(), engine::physics::BodyType::Static);
    // Coil, base and trigger go into the group in that order.
    const int i = level->indexOf(s->coil.get());
    EXPECT_EQ(level->indexOf(s->base.get()), i + 1);
    EXPECT_EQ(level->indexOf(s->trigger.get()), i + 2);
    EXPECT_FALSE(s->eye) << "springs have no eye";
  }
}

TEST_F(Throwers, CrateOnASpringIsPushedTooWithoutAHapticPulse) {
  makeDrone(300, -100);  // stored and in earshot, elsewhere
  auto s = spring(37, 300, 250);  // up
  frames(15);
  auto box = crate(300, 150);
  ASSERT_TRUE(until([&] { return !sounds.empty(); }, 120));
  EXPECT_EQ(sounds[0].name, "spring");
  EXPECT_TRUE(sounds[0].noHaptic);
  // One frame lets the delayed push fire, the second lets the physics step turn it into speed.
  frames(2);
  EXPECT_LT(box->body->linearVelocity().y, -50) << "shot up";
  EXPECT_NEAR(box->body->linearVelocity().x, 0, 1);
}

TEST_F(Throwers, SpringWithoutAStoredDroneStillPushesButIsSilent) {
  driving = false;
  makeDrone(300, -100);
  auto s = spring(35, 300, 250);
  runFor(250);
  auto box = crate(300 + 30, 215);  // drops onto the trigger, right of the taller base
  // Waits on the crate's speed, since with no stored drone there is no sound to wait for.
  ASSERT_TRUE(until([&] { return box->body->linearVelocity().x > 50; }, 120));
  EXPECT_TRUE(sounds.empty());
  EXPECT_GT(s->coil->x, 300 + 11) << "the coil springs out all the same";
}

// Two touches within 200 ms push once; the coil springs out at every report.
TEST_F(Throwers, SpringGatePushesOncePer200MsButTheCoilAlwaysSpringsOut) {
  makeDrone(100, 100);
  auto s = spring(35, 300, 160);
  frames(2);
  // Within 200 ms of init: no push, no sound; the coil still springs.
  touch(s->trigger, drone->object());
  frames(2);
  EXPECT_TRUE(sounds.empty());
  EXPECT_NEAR(drone->getX(), 100, 0.01f);
  // The coil rests at 311 and is fully out at 330, so anything beyond 325 can only be a coil that
  // has sprung.
  EXPECT_GT(s->coil->x, 300 + 25) << "out";
  runFor(250);
  EXPECT_FLOAT_EQ(s->coil->x, 300 + 11) << "back at rest";

  touch(s->trigger, drone->object());
  // The later times in this test are counted from this touch, the first one that got through the
  // gate.
  const double first = engine::now();
  frames(1);
  EXPECT_NEAR(drone->getX(), 320, 0.01f) << "pushed from the launch point";
  EXPECT_EQ(soundCount("spring"), 1);
  frames(1);  // the push is spent in the next step
  // Puts the drone back at 100, so that its x tells a refused push (still 100) from a granted one
  // (320, the launch point).
  drone->moveTo(100, 100);
  runUntil(first, 100);
  touch(s->trigger, drone->object(), Phase::Ended);
  touch(s->trigger, drone->object());
  frames(2);
  EXPECT_NEAR(drone->getX(), 100, 0.01f) << "within the gate: not pushed";
  EXPECT_EQ(soundCount("spring"), 1);
  EXPECT_GT(s->coil->x, 300 + 25) << "but the coil sprang out";
  // The gate counts from the last touch that pushed. Had the refused touches at 100 ms restarted
  // it, it would stay shut until 300 ms and the touch at 200 ms would do nothing.
  runUntil(first, 200);
  touch(s->trigger, drone->object());
  frames(1);
  EXPECT_NEAR(drone->getX(), 320, 0.01f) << "past the gate: pushed again";
  EXPECT_EQ(soundCount("spring"), 2);
}

TEST_F(Throwers, CoilSpringsOutIn20MsAndComesBackAfter150) {
  struct Case {
    int type;
    bool alongX;
    float rest, out, backMs;
  };
  // Offsets from the placement point along the coil's own axis. Type 35 goes from 11 to 30, waits
  // until 150 ms and is home at 200 ms; type 37 takes 60 ms for the way back and is home at 210
  // ms.
  const Case cases[] = {{35, true, 11, 30, 50}, {36, true, -11, -30, 50},
                        {37, false, -11, -30, 60}, {38, false, 11, 30, 50}};
  makeDrone(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto s = spring(c.type, 200, 200);
    auto axis = [&] { return (c.alongX ? s->coil->x : s->coil->y) - 200; };
    touch(s->trigger, drone->object());
    const double t0 = engine::now();
    runUntil(t0, 20);
    EXPECT_NEAR(axis(), c.out, 0.01f) << "out after 20 ms";
    // Stops one tick short of 150 ms, because at 150 the coil may already be on its way back.
    runUntil(t0, 150 - engine::kTickMs);
    EXPECT_NEAR(axis(), c.out, 0.01f) << "held until 150 ms";
    runUntil(t0, 150 + c.backMs);
    EXPECT_NEAR(axis(), c.rest, 0.01f) << "back after " << c.backMs << " more";
  }
  // SpringUp, unlike Spring, is not put at rest before it springs out again.
  auto up = spring(37, 400, 200);
  auto right = spring(35, 400, 100);
  // Both coils are displaced by hand and no frame runs between the touches and the checks, so the
  // values show what the report itself does: 420 snaps to the rest position 411, while 180 stays
  // although that coil rests at 189.
  up->coil->y = 200 - 20;
  right->coil->x = 400 + 20;
  touch(up->trigger, drone->object());
  touch(right->trigger, drone->object());
  EXPECT_FLOAT_EQ(up->coil->y, 180);
  EXPECT_FLOAT_EQ(right->coil->x, 411);
}

TEST_F(Throwers, SpringSoundOnlyInEarshot) {
  // Earshot is measured along x only. The drone is also 200 above the spring, so at dx 359 it is
  // about 411 away in a straight line and must still hear it.
  for (float dx : {359.0f, 361.0f, -361.0f}) {
    SCOPED_TRACE(dx);
    resetRun();
    makeDrone(600 + dx, 0);
    auto s = spring(35, 600, 200);
    runFor(250);
    auto box = crate(600, 0);
    // The report is handed over directly; the crate at y 0 is nowhere near the trigger at y 200.
    touch(s->trigger, box);
    EXPECT_EQ(soundCount("spring"), std::fabs(dx) < 360 ? 1 : 0);
  }
}

TEST_F(Throwers, SpringsInTheEditorArePicturesOfCoilAndBase) {
  struct Case {
    int type;
    float coilX, coilY;
    // An empty value means the spring sets no selection offset on that axis, which is different
    // from an offset of 0.
    std::optional<float> selX, selY;
  };
  const Case cases[] = {{35, 11, 0, 8, std::nullopt},
                        {36, -11, 0, -8, std::nullopt},
                        {37, 0, -11, std::nullopt, -8},
                        {38, 0, 11, std::nullopt, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int bodies = engine::physics::world().bodyCount();
    auto s = std::dynamic_pointer_cast<SpringEvent>(placeInEditor(c.type, 150, 120));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->sprite->kind, engine::Kind::Group);
    // The static cast relies on the kind asserted just above, so that assertion has to stay fatal
    // and come first.
    auto& g = static_cast<engine::Group&>(*s->sprite);
    EXPECT_EQ(s->sprite->parent(), nullptr);
    EXPECT_FLOAT_EQ(s->sprite->x, 150);
    EXPECT_FLOAT_EQ(s->sprite->y, 120);
    // Fatal as well, because the next lines index both children.
    ASSERT_EQ(g.numChildren(), 2);
    EXPECT_EQ(g.children()[0], s->coil);
    EXPECT_EQ(g.children()[1], s->base);
    // Inside the group, positions count from the group's origin: the group stands at 150, 120 and
    // the base at 0 within it.
    EXPECT_FLOAT_EQ(s->base->x, 0);
    EXPECT_FLOAT_EQ(s->coil->x, c.coilX);
    EXPECT_FLOAT_EQ(s->coil->y, c.coilY);
    EXPECT_EQ(s->selectionOffsetX, c.selX);
    EXPECT_EQ(s->selectionOffsetY, c.selY);
    EXPECT_EQ(s->trigger->parent(), nullptr) << "made, outside the picture";
    EXPECT_EQ(engine::physics::world().bodyCount(), bodies + 2);
    // The editor leaves: the loose trigger goes with destroy, the picture with the canvas.
    s->destroy();
    s->sprite->removeSelf();
    frames(1);
    EXPECT_EQ(engine::physics::world().bodyCount(), bodies);
  }
}

TEST_F(Throwers, SilhouetteSpringsAreBlack) {
  silhouette = true;
  makeDrone(0, 0);
  auto s = spring(36, 100, 100);
  for (const engine::Ref& o : {s->base, s->coil}) {
    EXPECT_FLOAT_EQ(o->fill.color.r, 0);
    EXPECT_FLOAT_EQ(o->fill.color.b, 0);
  }
}

// Destroyed between the touch and the push: no push, no timer. A body removed while its push
// waits is left alone.
TEST_F(Throwers, SpringPushNeverReachesAGoneSpringOrBody) {
  makeDrone(100, 100);
  auto s = spring(35, 300, 160);
  runFor(250);
  touch(s->trigger, drone->object());
  // Exactly one timer, the push waiting out its 12 ms. The coil's movement adds none to this
  // count.
  EXPECT_EQ(s->liveTimerCount(), 1);
  s->destroy();
  EXPECT_EQ(s->liveTimerCount(), 0);
  // Longer than the push delay, so a push that had outlived destroy would have moved the drone by
  // now.
  frames(3);
  EXPECT_NEAR(drone->getX(), 100, 0.01f);

  // A crate that a listener removes inside the very report that touched the spring.
  auto s2 = spring(35, 300, 260);
  runFor(250);
  // This crate has to fall onto the trigger for real, because the removal must happen inside a
  // report made by the physics step. The touch helper would not show that.
  auto box = crate(315, 220);
  // Captures the crate by value, so the listener holds its own reference and can still compare
  // against it after the crate has been removed.
  engine::physics::world().addCollisionListener(level->life(), [box](const engine::physics::Collision& c) {
    if (c.object1 == box || c.object2 == box) box->removeSelf();
  });
  ASSERT_TRUE(until([&] { return box->removed(); }, 120));
  EXPECT_EQ(soundCount("spring"), 1) << "the report reached the spring";
  frames(3);
  // Counts the timers of the whole engine, so it also catches a push still waiting for the removed
  // crate.
  EXPECT_EQ(engine::activeTimerCount(), 0);
  EXPECT_FALSE(box->body && box->body->valid());
}

// ---- flippers ---------------------------------------------------------------------------

struct KickCase {
  int type;
  float dx, dy;   // where the body's centre is, from the flipper's
  bool kicked;
  // Read only when kicked is true; the other rows leave it at 0.
  float vx;       // the kick's horizontal speed
};

void PrintTo(const KickCase& c, std::ostream* os) {
  *os << "type " << c.type << " at " << c.dx << "," << c.dy;
}

class FlipperKick : public Throwers, public ::testing::WithParamInterface<KickCase> {};

TEST_P(FlipperKick, KicksUpAndAsideFromAboveOnly) {
  const KickCase& c = GetParam();
  makeDrone(0, 0);
  auto f = flipper(c.type, 200, 200);
  // A flipper refuses touches during the first 300 ms of its life too, so the test waits past
  // that.
  runFor(320);
  auto box = crate(200 + c.dx, 200 + c.dy);
  // Without gravity, the velocity read below is the kick alone.
  box->body->setGravityScale(0);
  touch(f->flipper, box);
  // No frame has run since the touch: unlike a spring's delayed push, the kick sets the velocity
  // inside the report.
  const engine::Vec2 v = box->body->linearVelocity();
  if (c.kicked) {
    EXPECT_NEAR(v.x, c.vx, 0.01f);
    EXPECT_NEAR(v.y, -450, 0.01f);
  } else {
    EXPECT_NEAR(v.x, 0, 0.01f);
    EXPECT_NEAR(v.y, 0, 0.01f);
  }
  // Kicked or not, the touch started the 300 ms gate: a touch from above now does nothing.
  auto second = crate(600, 150);  // out of the first one's way; above the flipper's centre
  second->body->setGravityScale(0);
  runFor(250);
  touch(f->flipper, second);
  EXPECT_NEAR(second->body->linearVelocity().y, 0, 0.01f);
}

// The horizontal speed is 160 plus 8 times dx for type 27 and -160 plus 8 times dx for type 31,
// held within 300 either way. So -10 gives 160 - 80 = 80, 17.5 just reaches 300, and -60 gives
// -320, cut to -300. The 4.9 and 5.1 rows bracket the height limit: a centre up to about 5 below
// the flipper's still counts as above.
INSTANTIATE_TEST_SUITE_P(
    Table, FlipperKick,
    ::testing::Values(KickCase{27, 0, -20, true, 160}, KickCase{27, -10, -20, true, 80},
                      KickCase{27, 17.5f, -20, true, 300}, KickCase{27, 40, -20, true, 300},
                      KickCase{27, -60, -20, true, -300}, KickCase{27, 0, 4.9f, true, 160},
                      KickCase{27, 0, 5.1f, false, 0}, KickCase{31, 0, -20, true, -160},
                      KickCase{31, -17.5f, -20, true, -300}, KickCase{31, 10, -20, true, -80},
                      KickCase{31, 0, 20, false, 0}));

TEST_F(Throwers, FlipperShowsItsKickedPoseFrom100MsUntilPast250) {
  struct Case {
    int type;
    float rotation, dx;
  };
  makeDrone(0, 0);
  for (const Case& c : {Case{27, -50, -6}, Case{31, 50, 6}}) {
    SCOPED_TRACE(c.type);
    auto f = flipper(c.type, 300, 200);
    runFor(320);
    auto box = crate(300, 180);
    box->body->setGravityScale(0);
    touch(f->flipper, box);
    const double kick = engine::now();
    // The kick reaches the crate at once, but the flipper's own turn waits for the 100 ms mark.
    EXPECT_FLOAT_EQ(f->flipper->rotation, 0) << "no pose change inside the report";
    // Runs only those frames that end before 100 ms, so the single frame after the loop is the
    // first to reach it. The 1e-6 absorbs rounding in the summed ticks, which could otherwise let
    // the loop run one frame too far.
    while (engine::now() + engine::kTickMs + 1e-6 < kick + 100) {
      frames(1);
      EXPECT_FALSE(f->kicked());
    }
    frames(1);
    EXPECT_FLOAT_EQ(f->flipper->rotation, c.rotation);
    EXPECT_FLOAT_EQ(f->flipper->x, 300 + c.dx);
    EXPECT_FLOAT_EQ(f->flipper->y, 200 - 18);
    EXPECT_NEAR(f->flipper->body->rotation(), c.rotation, 1e-3) << "the body takes the pose";
    EXPECT_NEAR(f->flipper->body->position().y, 182, 1e-3);
    runUntil(kick, 250 - 17);
    EXPECT_TRUE(f->kicked());
    runUntil(kick, 250);
    EXPECT_FALSE(f->kicked());
    EXPECT_FLOAT_EQ(f->flipper->x, 300);
    EXPECT_FLOAT_EQ(f->flipper->y, 200);
    // The next case uses the same spot, so this crate must not stay there.
    box->removeSelf();
  }
}

TEST_F(Throwers, FlipperKicksADroppedCrateUpAndRight) {
  makeDrone(300, -200);
  auto f = flipper(27, 300, 250);
  runFor(320);
  auto box = crate(300, 180);
  ASSERT_TRUE(until([&] { return soundCount("flipper") == 1; }, 120));
  // The flipper's sound keeps its haptic pulse although a crate set it off; a spring touched by a
  // crate leaves the pulse out.
  EXPECT_FALSE(sounds[0].noHaptic);
  frames(1);
  const engine::Vec2 v = box->body->linearVelocity();
  // Loose bounds on purpose of a real contact: a crate straight above the centre gets about 160
  // sideways and 450 upwards.
  EXPECT_GT(v.x, 100);
  EXPECT_LT(v.y, -300);
}

TEST_F(Throwers, FlipperAndBumperSoundOnlyWithAStoredDroneInEarshot) {
  struct Case {
    int type;
    const char* sound;
    float dx;
    bool drive;
    int expected;
  };
  // dx is the drone's horizontal distance from the flipper or bumper, with the limit at 360 as for
  // the springs. The rows with drive false stand at distance 0, so their silence comes from the
  // drone not being stored.
  const Case cases[] = {{27, "flipper", 300, true, 1},  {27, "flipper", 400, true, 0},
                        {31, "flipper", 0, false, 0},   {12, "bumper", -359, true, 1},
                        {12, "bumper", 361, true, 0},   {12, "bumper", 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " dx " << c.dx << " drive " << c.drive);
    resetRun();
    driving = c.drive;
    makeDrone(500 + c.dx, 0);
    auto e = place(c.type, 500, 200);
    runFor(320);
    // 50 above the centre counts as above for a flipper and gives a bumper its full upward 300, so
    // the check on the throw holds for both kinds.
    auto box = crate(500, 150);
    box->body->setGravityScale(0);
    touch(e->sprite, box);
    EXPECT_EQ(soundCount(c.sound), c.expected);
    EXPECT_LT(box->body->linearVelocity().y, -100) << "thrown, heard or not";
  }
  // The last row leaves this false.
  driving = true;
}

TEST_F(Throwers, FlipperEyesSitAtTheHingeEnd) {
  makeDrone(0, 0);
  auto left = flipper(27, 100, 100);
  auto right = flipper(31, 300, 100);
  ASSERT_TRUE(left->eye && right->eye);
  // The eye sits 22 out from the centre, to the left on type 27 (100 - 22) and to the right on
  // type 31 (300 + 22), and 3 above it.
  EXPECT_FLOAT_EQ(left->eye->x, 78);
  EXPECT_FLOAT_EQ(right->eye->x, 322);
  EXPECT_FLOAT_EQ(left->eye->y, 97);
  EXPECT_EQ(left->flipper->fill.image, "assets/objects/flipper.png");
  EXPECT_EQ(right->flipper->fill.image, "assets/objects/flipper_right.png");
  EXPECT_EQ(left->flipper->body->type, "eventCollision");
  auto editor = std::dynamic_pointer_cast<FlipperEvent>(placeInEditor(27, 100, 100));
  EXPECT_FALSE(editor->eye);
  EXPECT_EQ(editor->sprite->parent(), nullptr);
}

// ---- bumper -----------------------------------------------------------------------------

TEST_F(Throwers, BumperThrowsAwayFromItsCentreClamped) {
  struct Case {
    float dx, dy, vx, vy;
  };
  // Each axis gets 10 times the offset from the bumper's centre, limited to 300 on its own: 25, 31
  // would give 250, 310 and becomes 250, 300. Because the axes are cut separately, the direction
  // can shift a little.
  const Case cases[] = {{-40, 0, -300, 0}, {10, -10, 100, -100}, {0, 35, 0, 300},
                        {25, 31, 250, 300}};
  makeDrone(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    auto b = make<FlipperBumper>(200, 200);
    runFor(320);
    auto box = crate(200 + c.dx, 200 + c.dy, 10);
    box->body->setGravityScale(0);
    // A throw replaces the old velocity instead of adding to it. In the first case, with dy 0, the
    // -90 set here must end up as 0.
    box->body->setLinearVelocity(70, -90);
    touch(b->bumper, box);
    EXPECT_NEAR(box->body->linearVelocity().x, c.vx, 0.01f);
    EXPECT_NEAR(box->body->linearVelocity().y, c.vy, 0.01f);
    b->destroy();
    b->sprite->removeSelf();
  }
}

TEST_F(Throwers, BumperSwellsAtEveryTouchAndThrowsOncePer300Ms) {
  makeDrone(100, 200);
  auto b = make<FlipperBumper>(200, 200);
  // Remembered so that the swelling can be shown to leave the collision circle at its size.
  const float radius = b->bumper->body->fixtures().at(0).radius;
  runFor(320);
  touch(b->bumper, drone->object());
  EXPECT_EQ(soundCount("bumper"), 1);
  EXPECT_FALSE(sounds[0].noHaptic) << "the drone gets the pulse";
  // The drone is 100 to the left, which would give -1000, so the limit of 300 applies.
  EXPECT_NEAR(drone->object()->body->linearVelocity().x, -300, 0.01f);
  EXPECT_FLOAT_EQ(b->bumper->xScale, 1.2f);
  EXPECT_FLOAT_EQ(b->bumper->body->fixtures().at(0).radius, radius) << "a look only";
  const double t0 = engine::now();
  runUntil(t0, 60);
  EXPECT_FLOAT_EQ(b->bumper->xScale, 1.2f);
  runUntil(t0, 80);
  EXPECT_FLOAT_EQ(b->bumper->xScale, 1);
  EXPECT_FLOAT_EQ(b->bumper->yScale, 1);
  // Within 300 ms: swells, throws nothing, sounds nothing.
  drone->moveTo(100, 200);
  // The end of a touch makes the bumper swell just as its start does, even while the throw is
  // still gated.
  touch(b->bumper, drone->object(), Phase::Ended);
  EXPECT_FLOAT_EQ(b->bumper->xScale, 1.2f);
  EXPECT_NEAR(drone->object()->body->linearVelocity().x, 0, 0.01f);
  EXPECT_EQ(soundCount("bumper"), 1);
}

TEST_F(Throwers, BumperThrowsTheDroneThatFliesIntoIt) {
  makeDrone(100, 200);
  auto b = make<FlipperBumper>(200, 200);
  runFor(320);
  drone->object()->body->setLinearVelocity(200, 0);
  ASSERT_TRUE(until([&] { return soundCount("bumper") == 1; }, 60));
  frames(1);
  EXPECT_LT(drone->object()->body->linearVelocity().x, -150) << "thrown back the way it came";
  ASSERT_TRUE(b->eye);
  EXPECT_FLOAT_EQ(b->eye->xScale, 1.5f);
  EXPECT_FLOAT_EQ(b->eye->y, 199) << "the update moves it up by one";
}

// ---- with the real drone ----------------------------------------------------------------

TEST_F(Throwers, RealDroneFallingOnASpringIsLaunchedFromItsLaunchPoint) {
  staticBox(240, 305, 480, 30);
  auto s = spring(37, 240, 272);  // up
  auto d = flyRealDrone(240, 120);
  std::optional<engine::Vec2> launchedFrom;
  float fastestUp = 0;
  // Stops as soon as the drone rises at 100, or after 120 frames, so a spring that never fires
  // fails the checks below instead of hanging the test.
  for (int i = 0; i < 120 && fastestUp < 100; ++i) {
    const bool heard = !sounds.empty();
    frames(1);
    // Whether the spring was heard is noted before the frame runs, so the position is taken one
    // frame after the touch, when the drone has been put at the launch point but has hardly moved.
    if (heard && !launchedFrom) launchedFrom = engine::Vec2{d->getX(), d->getY()};
    // Up is negative y, hence the minus sign.
    fastestUp = std::max(fastestUp, -d->getYVel());
  }
  ASSERT_EQ(soundCount("spring"), 1);
  EXPECT_FALSE(sounds[0].noHaptic) << "the real drone's main body is recognised";
  ASSERT_TRUE(launchedFrom);
  EXPECT_NEAR(launchedFrom->x, 240, 0.5f);
  EXPECT_NEAR(launchedFrom->y, 272 - 20, 0.5f);
  EXPECT_GT(fastestUp, 100);
  std::printf("SpringUp launches the real drone at %.0f units/s\n", fastestUp);
}
