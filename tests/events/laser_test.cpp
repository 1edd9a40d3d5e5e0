// The three lasers: where their rays end, what they hurt, when they switch, their beams and
// glows, their sounds, and their editor-mode builds.
#include <engine/time.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/events/LaserBlock.h"
#include "game/events/LaserCat.h"
#include "game/events/LaserRound.h"
#include "game/events/eventEye.h"
#include "game/events/laserBeam.h"
#include "main/helpers.h"
#include "support/event_harness.h"

using game::events::LaserBlock;
using game::events::LaserCat;
using game::events::LaserRound;
using testsupport::EventHarness;

namespace {

// The helpers build the floor first and then the laser on it, and hand back the concrete type so
// that tests can read its rays, beams and glows. A cast gives null when the event was not built or
// is of another type, so check the pointer before using it where that matters.
class Lasers : public EventHarness {
 protected:
  // A floor whose top is at y, under x.
  void floorAt(float x, float y, float width = 120) { staticBox(x, y + 10, width, 20); }

  // A turret standing on a floor at (x, y).
  std::shared_ptr<LaserBlock> turret(float x, float y) {
    // The floor's top lies 22 below the turret's centre: a turret at y 250 stands on a top at 272,
    // with the 20-high box centred at 282.
    floorAt(x, y + 22);
    return std::dynamic_pointer_cast<LaserBlock>(place(LaserBlock::kType, x, y));
  }
  // Unlike the other two helpers this adds no floor, because the round laser also fires downwards
  // and a floor would end its lower ray. A test that wants one adds its own box.
  std::shared_ptr<LaserRound> round(float x, float y) {
    return std::dynamic_pointer_cast<LaserRound>(place(LaserRound::kType, x, y));
  }
  // A cat standing on a floor at (x, y).
  std::shared_ptr<LaserCat> cat(float x, float y) {
    // The cat's centre stands 21 above its floor, one unit less than the turret's, and the floor
    // is only 60 wide.
    floorAt(x, y + 21, 60);
    return std::dynamic_pointer_cast<LaserCat>(place(LaserCat::kType, x, y));
  }

  // Runs frames until `done` holds (at most `limit` frames).
  void until(const std::function<bool()>& done, int limit = 600) {
    // The condition is tested before each frame, so nothing runs if it already holds. A failed
    // assertion here leaves only this helper: the calling test goes on with its next line.
    for (int i = 0; i < limit && !done(); ++i) frames(1);
    ASSERT_TRUE(done());
  }
};

// A beam is placed by its centre and stretched along y, so its top is half the scaled length above
// beam.y. This holds only for an unrotated beam, which rules out the cat's.
float beamTopY(const engine::DisplayObject& beam) {
  return beam.y - beam.yScale * game::events::laser::kBeamLength / 2;
}

}  // namespace

// ---- what stands in front of the target ---------------------------------------------------

struct InFront {
  const char* name;
  std::function<void(Lasers&, float x)> build;  // puts things in the beam at x
  float endY;                                   // where the beam ends
  bool hurts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const InFront& c, std::ostream* os) { *os << c.name; }

// Lasers is a plain fixture, so the parameter interface is mixed in here to give the test
// GetParam.
class LaserBlockInFront : public Lasers, public ::testing::WithParamInterface<InFront> {};

TEST_P(LaserBlockInFront, BeamEndsAtTheFirstBodyThatIsNotLaserProof) {
  const InFront& c = GetParam();
  const float x = 200;
  // The 200 units to the side keep the drone within the earshot of 360 and clear of the vertical
  // beam. Only the drone case moves it into the beam.
  makeDrone(x + 200, 200);  // in earshot, out of the beam
  auto laser = turret(x, 250);
  ASSERT_TRUE(laser);
  c.build(*this, x);
  until([&] { return laser->on; });
  // The wait ends as soon as the switch is on, so a few more frames let the laser cast its ray and
  // place the beam and glow from the result.
  frames(3);
  ASSERT_TRUE(laser->beam->isVisible);
  EXPECT_NEAR(laser->lastEnd.y, c.endY, 0.5f) << c.name;
  EXPECT_NEAR(laser->lastEnd.x, x, 0.01f);
  EXPECT_NEAR(beamTopY(*laser->beam), c.endY, 0.5f) << "the beam spans up to the end";
  EXPECT_NEAR(laser->endGlow->y, c.endY, 0.5f);
  EXPECT_EQ(!drone->hurts.empty(), c.hurts) << c.name;
  for (const auto& h : drone->hurts) {
    EXPECT_FLOAT_EQ(h.amount, 4);
    EXPECT_FALSE(h.part) << "lasers name no part";
  }
}

const float kMissY = -70;  // 70 above the top of the visible area

// Each end height is the underside of the body that stops the beam, as the ray comes from below. A
// 20-high box centred at 100 gives 110, and the drone at 100 gives 112, since it reaches 12 below
// its centre.
INSTANTIATE_TEST_SUITE_P(
    Table, LaserBlockInFront,
    ::testing::Values(
        InFront{"nothing", [](Lasers&, float) {}, kMissY, false},
        InFront{"terrain", [](Lasers& t, float x) { t.staticBox(x, 100, 40, 20); }, 110, false},
        InFront{"spark", [](Lasers& t, float x) { t.spark(x, 150); }, kMissY, false},
        InFront{"spark before terrain",
                [](Lasers& t, float x) {
                  // The spark at 150 is nearer to the turret at 250 than the box is, so an end at
                  // 110 proves that the ray passed through the spark rather than missing it.
                  t.spark(x, 150);
                  t.staticBox(x, 100, 40, 20);
                },
                110, false},
        InFront{"orb before terrain",
                [](Lasers& t, float x) {
                  t.orb(x, 150);
                  t.staticBox(x, 100, 40, 20);
                },
                110, false},
        InFront{"another laser",
                [](Lasers& t, float x) { t.place(LaserRound::kType, x, 120); },
                144, false},  // its block's body is inset 1 from the 50-unit image
        InFront{"the laser cat's body",
                [](Lasers& t, float x) {
                  // The cat is placed directly and not through the cat helper, whose floor would
                  // lie in the beam and stop it. With no floor, gravity has to be off to keep the
                  // cat at 150.
                  auto c = t.place(LaserCat::kType, x, 150);
                  c->sprite->body->setGravityScale(0);
                },
                kMissY, false},
        InFront{"a prop",
                [](Lasers& t, float x) {
                  auto box = engine::newRect(t.level.get(), x, 100, 20, 20);
                  auto b = engine::physics::world().addBody(
                      box, engine::physics::BodyType::Dynamic, engine::physics::FixtureDef::box());
                  // The prop needs its own type and no gravity: it must still hang at 100 when the
                  // laser comes on.
                  b->type = "dynamic";
                  b->setGravityScale(0);
                },
                110, false},
        InFront{"the drone", [](Lasers& t, float x) { t.drone->moveTo(x, 100); }, 112, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "spark
      // before terrain" becomes spark_before_terrain. Names must stay different after this change.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(Lasers, MissedRaysEndAtTheirFixedPoints) {
  global::screen.top = -20;  // a letterboxed screen shows more above
  global::screen.bottom = 340;
  makeDrone(0, -500);
  // The three stand 300 apart so that no ray meets another laser, not even the cat's, which lean
  // left by up to 220 units.
  auto block = turret(300, 250);
  auto rnd = round(600, 150);
  auto c = cat(900, 250);
  // Each laser switches at its own time, so the test waits for a moment when the on periods
  // overlap.
  until([&] { return block->on && rnd->on && c->on; });
  frames(2);
  // The turret and the upper round ray count from the top of the screen, giving -90 and -100 here.
  // The cat's rays end at -100 whatever the top is, as the other cat tests show.
  EXPECT_NEAR(block->lastEnd.y, -20 - 70, 0.01f);
  EXPECT_FLOAT_EQ(rnd->hit1.x, 600);
  EXPECT_FLOAT_EQ(rnd->hit1.y, -20 - 80);
  EXPECT_FLOAT_EQ(rnd->hit2.y, 500) << "the lower ray ends at 500 when it meets nothing";
  EXPECT_NEAR(c->hit1.x, c->x - 220, 0.01f);
  EXPECT_FLOAT_EQ(c->hit1.y, -100);
  EXPECT_NEAR(c->hit2.x, c->x - 200, 0.01f);
  EXPECT_FLOAT_EQ(c->hit2.y, -100);
  EXPECT_TRUE(drone->hurts.empty());
}

TEST_F(Lasers, RoundLaserHurtsThroughBothRaysAndSpansOneBeam) {
  makeDrone(400, 60);
  auto rnd = round(400, 150);
  staticBox(400, 260, 100, 20);  // floor below: top at 250
  until([&] { return rnd->on; });
  frames(1);
  EXPECT_NEAR(rnd->hit1.y, 72, 0.5f);   // the drone's underside
  EXPECT_NEAR(rnd->hit2.y, 250, 0.5f);  // the floor
  EXPECT_FALSE(drone->hurts.empty());
  const auto& beam = *rnd->beam;
  EXPECT_FLOAT_EQ(beam.x, 400);
  // One beam covers both rays, so it is centred between their ends and not on the block: (72 +
  // 250) / 2 = 161, with a scale of 178 / 45, about 3.96.
  EXPECT_NEAR(beam.y, (72 + 250) / 2.0f, 0.5f);
  EXPECT_NEAR(beam.yScale, (250 - 72) / 45.0f, 0.02f);
  EXPECT_FLOAT_EQ(beam.rotation, 0);
  EXPECT_NEAR(rnd->upperGlow->y, 72, 0.5f);
  EXPECT_NEAR(rnd->lowerGlow->y, 250, 0.5f);
  EXPECT_FLOAT_EQ(rnd->upperMuzzle->y, 150 - 24);
  EXPECT_FLOAT_EQ(rnd->lowerMuzzle->y, 150 + 24);

  // The drone below instead: the lower ray hurts too.
  drone->hurts.clear();
  // The hurts were cleared first, so any found now come from the lower ray. The drone's top is 12
  // above its centre, at 218.
  drone->moveTo(400, 230);
  frames(1);
  EXPECT_NEAR(rnd->hit2.y, 218, 0.5f);
  EXPECT_FALSE(drone->hurts.empty());
}

// The first ray hurts and places both beams; the second only decides whether the second
// beam moves.
TEST_F(Lasers, CatPlacesBothBeamsFromItsFirstRay) {
  auto c = cat(300, 250);
  makeDrone(300, 250 - 300);  // above, out of both rays, in earshot
  until([&] { return c->on; });
  frames(1);
  const float x = c->x, y = c->y;
  const engine::Vec2 e1 = c->hit1;
  // For a cat at (300, 250) whose first ray misses, the end is (80, -100) and the first beam's
  // centre is (185.5, 72).
  EXPECT_NEAR(c->beam1->x, (e1.x - 12 + x - 3) / 2 + 3, 0.01f);
  EXPECT_NEAR(c->beam1->y, (e1.y - 14 + y + 2) / 2 + 3, 0.01f);
  // The same ray is about 413 long, which gives a scale of about 8.99. The 0.2 taken off shortens
  // the beam by 9 units at 45 per unit of scale.
  const float scale = std::hypot(e1.x - x, e1.y - y) / 45 - 0.2f;
  EXPECT_NEAR(c->beam1->yScale, scale, 0.001f);
  // An unrotated beam stands upright, so 90 degrees come off the ray's angle.
  const float rot = std::atan2(e1.y - y, e1.x - x) * 180 / M_PI - 90;
  EXPECT_NEAR(c->beam1->rotation, rot, 0.01f);
  EXPECT_NEAR(c->beam2->x, (e1.x - 30 + x) / 2 + 3, 0.01f);
  EXPECT_NEAR(c->beam2->y, (e1.y - 15 + y) / 2 + 3, 0.01f);
  EXPECT_NEAR(c->beam2->yScale, scale, 0.001f);
  EXPECT_NEAR(c->beam2->rotation, rot, 0.01f);
  EXPECT_NEAR(c->endGlow->x, e1.x - 3, 0.01f);
  EXPECT_NEAR(c->endGlow->y, e1.y + 1, 0.01f);
  EXPECT_NEAR(c->eyeGlow->x, x - 12, 0.01f);

  // A small drone on the second ray only: it ends that ray but is not hurt.
  drone->removeBody();
  auto small = std::make_shared<testsupport::StandInDrone>(*level, 0, 0, 3);
  // These are the second ray's own start and missed end. At 0.8 of the way the first ray runs
  // about 17 units further left, too far to touch a drone of size 3.
  const engine::Vec2 from{x - 14, y - 17}, to{x - 200, -100};
  const float t = 0.8f;
  small->moveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
  drone = small;
  frames(1);
  EXPECT_LT(std::hypot(c->hit2.x - small->getX(), c->hit2.y - small->getY()), 3.5f)
      << "the second ray met the drone";
  EXPECT_NEAR(c->hit1.y, -100, 0.01f) << "the first ray missed it";
  EXPECT_TRUE(small->hurts.empty());
}

TEST_F(Lasers, LowCatKeepsItsBeamsWhereTheyWereAndStillHurts) {
  makeDrone(0, -300);  // in earshot, out of the rays
  auto c = cat(300, 310);
  until([&] { return c->on; });
  frames(1);
  ASSERT_LE(c->y, 320);
  // Both rays miss and end 410 above: the beams were never placed and stand at the cat.
  EXPECT_FLOAT_EQ(c->hit1.y, -100);
  // A cat at 250 has its ray end 350 above and does place its beams. Here they keep the position,
  // rotation and scale they were built with, although they are shown.
  for (const auto& beam : {c->beam1, c->beam2}) {
    EXPECT_TRUE(beam->isVisible);
    EXPECT_FLOAT_EQ(beam->x, 300);
    EXPECT_FLOAT_EQ(beam->y, 310);
    EXPECT_FLOAT_EQ(beam->rotation, 0);
    EXPECT_FLOAT_EQ(beam->yScale, 1);
  }
  // A drone up on the first ray is hurt all the same.
  const engine::Vec2 from{c->x - 14, c->y - 11}, to{c->x - 220, -100};
  // The point is 0.3 along the first ray, about (224, 179) for a cat at (300, 310).
  drone->moveTo(from.x + (to.x - from.x) * 0.3f, from.y + (to.y - from.y) * 0.3f);
  frames(1);
  EXPECT_FALSE(drone->hurts.empty());
}

// ---- switching ------------------------------------------------------------------------------

TEST_F(Lasers, FirstSwitchAtX1000AndThenEveryTwoSeconds) {
  makeDrone(1000, -300);
  auto block = turret(1000, 250);
  auto rnd = round(1000, -100);
  auto c = cat(1000, 100);
  EXPECT_DOUBLE_EQ(LaserBlock::firstSwitchMs(1000), 3100);
  EXPECT_DOUBLE_EQ(LaserRound::firstSwitchMs(1000), 500);
  EXPECT_DOUBLE_EQ(LaserCat::firstSwitchMs(1000), 500);
  struct Sample {
    double ms;
    bool block, round, cat;
  };
  // The samples lie just before and at the switches. The round laser and the cat are on from 500
  // to 2500 and again from 4500, the turret from 3100 to 5100.
  const Sample samples[] = {
      {483, false, false, false}, {500, false, true, true},   {2483, false, true, true},
      {2500, false, false, false}, {3083, false, false, false}, {3100, true, false, false},
      {4500, true, true, true},   {5100, false, true, true},
  };
  // The clock only moves forward, so the samples must stay in rising order. The small tolerance
  // keeps rounding in the summed frame times from adding an extra frame.
  for (const Sample& s : samples) {
    while (engine::now() + 1e-6 < s.ms) frames(1);
    EXPECT_EQ(block->on, s.block) << s.ms;
    EXPECT_EQ(rnd->on, s.round) << s.ms;
    EXPECT_EQ(c->on, s.cat) << s.ms;
  }
}

TEST_F(Lasers, StaggeredFirstSwitchWrapsForNegativeX) {
  // The expected values fit 1.5 times x, modulo 1000: -100 gives -150, which wraps to 850. A plain
  // remainder would stay negative and be no use as a delay.
  EXPECT_DOUBLE_EQ(LaserRound::firstSwitchMs(-100), 850);
  EXPECT_DOUBLE_EQ(LaserRound::firstSwitchMs(0), 0);
  EXPECT_DOUBLE_EQ(LaserCat::firstSwitchMs(700), 50);
}

TEST_F(Lasers, TurretStopsFiringAt320AndTheRoundLaserFiresAnywhere) {
  makeDrone(100, -300);
  auto block = turret(100, 330);
  auto rnd = round(300, 330);
  until([&] { return block->on; });
  frames(2);
  // From y 320 down the turret still switches, so the wait above ends, but its beam and glow stay
  // hidden.
  EXPECT_GE(block->y, 320);
  EXPECT_FALSE(block->beam->isVisible);
  EXPECT_FALSE(block->endGlow->isVisible);
  EXPECT_TRUE(rnd->on);
  EXPECT_TRUE(rnd->beam->isVisible);
}

// A dropped laser finds itself inactive at its next switch, or ends its timer at once when
// the run lets go of it; a destroyed one ends it at once.
TEST_F(Lasers, DroppedOrDestroyedLasersLeaveNoTimer) {
  makeDrone(250, -300);
  auto rnd = round(100, 100);
  auto block = turret(400, 250);
  frames(1);
  EXPECT_EQ(rnd->liveTimerCount(), 1);
  // Moving the sprite below 700 makes the run drop the laser on the next frame. The test's own
  // pointer keeps it alive, so its timer is still running until the next switch.
  game::events::placeAt(*rnd->sprite, 100, 800);
  frames(1);
  EXPECT_FALSE(rnd->active);
  EXPECT_EQ(run.size(), 1u);
  // Switches are 2000 apart, so 2100 is sure to include one.
  runFor(2100);
  EXPECT_EQ(rnd->liveTimerCount(), 0) << "the switch found it inactive and stopped";
  EXPECT_FALSE(rnd->sprite->removed());
  block->destroy();
  EXPECT_EQ(block->liveTimerCount(), 0);
  EXPECT_TRUE(block->turret->removed());
  EXPECT_TRUE(block->beam->removed());
  EXPECT_EQ(engine::activeTimerCount(), 0);
}

// ---- sounds ---------------------------------------------------------------------------------

TEST_F(Lasers, SwitchOnSoundsOnlyInEarshot) {
  struct Case {
    int type;
    const char* sound;
    float droneDx;
    int expected;
  };
  const Case cases[] = {
      {LaserBlock::kType, "laserOn", 359, 1}, {LaserBlock::kType, "laserOn", 361, 0},
      {LaserRound::kType, "laserOn", -359, 1}, {LaserRound::kType, "laserOn", 361, 0},
      {LaserCat::kType, "catLaserOn", 300, 1}, {LaserCat::kType, "catLaserOn", -400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound) + " dx " + std::to_string(c.droneDx));
    resetRun();
    const float x = 600;
    makeDrone(x + c.droneDx, -200);
    std::shared_ptr<game::events::EventObject> e;
    if (c.type == LaserBlock::kType) e = turret(x, 250);
    if (c.type == LaserRound::kType) e = round(x, 150);
    if (c.type == LaserCat::kType) e = cat(x, 250);
    ASSERT_TRUE(e);
    // Through one whole on-off cycle after the first switch.
    const double first = c.type == LaserBlock::kType ? LaserBlock::firstSwitchMs(x)
                                                     : LaserRound::firstSwitchMs(x);
    // At x 600 the first switch is at 900, off follows at 2900 and the next on at 4900. Stopping
    // at 3900 leaves exactly one switch-on to count.
    runFor(first + 3000);
    EXPECT_EQ(soundCount(c.sound), c.expected);
    // The total must match too, so a sound at switch-off or one with another name would fail the
    // case.
    EXPECT_EQ(static_cast<int>(sounds.size()), c.expected);
  }
}

TEST_F(Lasers, NoSoundBeforeTheFirstUpdate) {
  driving = false;  // the run hands the drone to no event
  makeDrone(600, 0);
  round(600, 100);
  cat(660, 200);
  // The switches at 900 and 990 both fall within this time, and the drone is near enough in x to
  // hear them.
  runFor(1200);
  EXPECT_TRUE(sounds.empty());
}

// ---- beams, glows, stacking, silhouettes ----------------------------------------------------

TEST_F(Lasers, BeamsFlickerOnAndOffAndStackOverLaterObjects) {
  makeDrone(100, -300);
  auto block = turret(100, 250);
  auto later = engine::newRect(level.get(), 100, 200, 10, 10);
  for (int i = 0; i < 200; ++i) {
    frames(1);
    EXPECT_GE(block->beam->alpha, 0.8f);
    EXPECT_LT(block->beam->alpha, 0.95f);
    EXPECT_GE(block->beam->xScale, 0.8f);
    EXPECT_LT(block->beam->xScale, 1.1f);
  }
  const int n = level->numChildren();
  // The beam, turret, glows and eye must keep this order at the end of the level's children, above
  // the rectangle that was added after the laser.
  EXPECT_EQ(level->children()[n - 1], block->eye);
  EXPECT_EQ(level->children()[n - 2], block->muzzleGlow);
  EXPECT_EQ(level->children()[n - 3], block->endGlow);
  EXPECT_EQ(level->children()[n - 4], block->turret);
  EXPECT_EQ(level->children()[n - 5], block->beam);
  EXPECT_LT(level->indexOf(later.get()), level->indexOf(block->beam.get()));
  EXPECT_EQ(block->beam->blendMode, engine::BlendMode::Add);
  EXPECT_EQ(block->beam->fill.image, "assets/objects/laser.png");
  EXPECT_EQ(block->endGlow->fill.image, "assets/objects/lazerGlow.png");
  EXPECT_FLOAT_EQ(block->endGlow->width, 56);
}

TEST_F(Lasers, EyesFollowOutsideSilhouetteModeOnly) {
  makeDrone(100, -300);
  auto block = turret(100, 250);
  auto rnd = round(300, 100);
  auto c = cat(500, 250);
  frames(1);
  ASSERT_TRUE(block->eye);
  EXPECT_FLOAT_EQ(block->eye->startX, block->x);
  EXPECT_FLOAT_EQ(block->eye->startY, block->y + 5);
  ASSERT_TRUE(rnd->eye);
  EXPECT_FLOAT_EQ(rnd->eye->y, 100);
  EXPECT_FALSE(c->eye) << "the cat has no eye";

  // Eyes are made when a laser is built, so the mode is set before the next two are placed.
  silhouette = true;
  auto dark = turret(700, 250);
  auto darkRound = round(900, 100);
  EXPECT_FALSE(dark->eye);
  EXPECT_FALSE(darkRound->eye);
  EXPECT_FLOAT_EQ(dark->sprite->fill.color.r, 0);
}

// ---- editor mode ----------------------------------------------------------------------------

TEST_F(Lasers, EditorBuildsKeepSwitchingExceptTheCat) {
  auto block = std::dynamic_pointer_cast<LaserBlock>(placeInEditor(LaserBlock::kType, 100, 100));
  auto rnd = std::dynamic_pointer_cast<LaserRound>(placeInEditor(LaserRound::kType, 1000, 100));
  auto c = std::dynamic_pointer_cast<LaserCat>(placeInEditor(LaserCat::kType, 1000, 100));
  ASSERT_TRUE(block && rnd && c);
  for (const engine::Ref& o : {engine::Ref(block->beam), engine::Ref(block->endGlow),
                               engine::Ref(rnd->beam), engine::Ref(rnd->lowerMuzzle)}) {
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_FALSE(o->isVisible);
  }
  EXPECT_EQ(block->sprite->parent(), nullptr);
  EXPECT_FALSE(block->eye);
  EXPECT_FALSE(c->beam1);
  EXPECT_FALSE(c->endGlow);
  // At x 1000 the first switch comes at 500: the round laser turns on, while the cat stops its
  // timer and stays off.
  runFor(600);
  EXPECT_TRUE(rnd->on);
  EXPECT_FALSE(c->on);
  EXPECT_EQ(c->liveTimerCount(), 0) << "the cat's first switch stops its timer";
  // This reaches 2600, past the round laser's switch-off at 2500.
  runFor(2000);
  EXPECT_TRUE(block->on);
  EXPECT_FALSE(rnd->on);
  EXPECT_EQ(block->liveTimerCount(), 1);
  block->destroy();
  rnd->destroy();
  c->destroy();
  EXPECT_EQ(engine::activeTimerCount(), 0);
}

// ---- the ray rule ---------------------------------------------------------------------------

TEST_F(Lasers, RayOfNoLengthMeetsNothing) {
  staticBox(100, 100, 50, 50);
  // The start lies inside the box, yet a ray with equal ends reports no hit and returns the third
  // argument as its end.
  const auto r = game::events::laser::castRay({100, 100}, {100, 100}, {5, 6});
  EXPECT_FALSE(r.met());
  EXPECT_FLOAT_EQ(r.point.x, 5);
  EXPECT_FLOAT_EQ(r.point.y, 6);
  // A round laser whose lower ray would start at the bottom edge casts it with no length.
  makeDrone(300, -300);
  auto rnd = round(300, 290);
  until([&] { return rnd->on; });
  frames(1);
  EXPECT_FLOAT_EQ(rnd->hit2.y, 500);
}
