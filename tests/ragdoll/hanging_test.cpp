// The hanging ragdoll of the ninja event: its figure, its rope, what the hook catches on,
// losing parts with blood, and that destroy leaves nothing behind.
#include "ragdoll/ragdoll_fixture.h"

#include <engine/time.h>

#include <cmath>

namespace ragdolltest {
namespace {

using namespace game::ragdollOther;
using engine::physics::world;

// The divisor ninjaDoll passes to newRagDoll. Expected sizes and offsets are written undivided and
// divided by it in the checks: a head 26 wide comes out 26 / 4.2 = 6.19 wide. It must stay equal
// to the bench's 4.2.
constexpr float kD = 4.2f;

float dist(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Scene helpers for the hanging doll. A test furnishes the terrain first, then makes the doll,
// because the doll's first hook is already on its way when the doll is made.
class Hanging : public RagdollBench {
 protected:
  // Terrain from y 0 to 40 across the scene: the ceiling the hooks catch on.
  void ceiling() { staticBox(240, 20, 960, 40); }
  // Frames until the doll hangs from an anchor.
  void untilAnchored(RagDoll& doll) {
    // framesUntil gives -1 when 120 frames pass without an anchor. A fatal failure in here ends
    // only this helper, not the test that called it.
    ASSERT_GE(framesUntil(doll, [&] { return doll.t1 != nullptr; }, 120), 0);
  }
};

TEST_F(Hanging, NinjaDollIsTheSkinOneFigureAtTheEventScaledDown) {
  ceiling();
  auto doll = ninjaDoll(240, 160);
  // w and h are the undivided size, dx and dy the undivided offset from the point given to
  // ninjaDoll. The lower left arm with dx -57 is expected at x 240 - 57 / 4.2 = 226.43.
  struct PartCase {
    Part part;
    const char* file;
    float w, h, dx, dy, bounce;
  };
  const PartCase parts[] = {
      {kHead, "head.png", 26, 26, 0, 2, 0.3f},
      {kTorso1, "torso_01.png", 30, 20, 0, 28, 0.1f},
      {kTorso3, "torso_03.png", 30, 20, 0, 58, 0.1f},
      {kUpperLegRight, "leg_over.png", 15, 44, 8, 85, 0.1f},
      {kLowerLegLeft, "leg_lower.png", 12, 40, -8, 120, 0.1f},
      {kLowerArmLeft, "arm_lower.png", 36, 12, -57, 20, 0.1f},
      {kUpperArmRight, "arm_over_flip.png", 36, 12, 30, 20, 0.1f},
  };
  for (const PartCase& c : parts) {
    SCOPED_TRACE(c.file);
    const Piece& p = doll->piece(c.part);
    ASSERT_TRUE(p.body());
    EXPECT_EQ(p.object->fill.image, std::string("assets/skins/1/") + c.file);
    EXPECT_NEAR(p.object->width, c.w / kD, 1e-4);
    EXPECT_NEAR(p.object->height, c.h / kD, 1e-4);
    EXPECT_NEAR(p.body()->position().x, 240 + c.dx / kD, 1e-3);
    EXPECT_NEAR(p.body()->position().y, 160 + c.dy / kD, 1e-3);
    EXPECT_EQ(p.body()->bodyType(), engine::physics::BodyType::Dynamic);
    EXPECT_EQ(p.body()->type, "") << "the ninja's parts carry no type";
    const auto fx = p.body()->fixtures().front();
    EXPECT_EQ(fx.filter.categoryBits, 2);
    // Mask 3 accepts categories 1 and 2, so parts meet terrain and each other, but not the hook or
    // the blood drops, which are category 4.
    EXPECT_EQ(fx.filter.maskBits, 3);
    EXPECT_FLOAT_EQ(fx.bounce, c.bounce);
    EXPECT_FLOAT_EQ(fx.friction, 0.1f);
    EXPECT_FLOAT_EQ(p.body()->angularDamping(), 0.2f);
    EXPECT_FLOAT_EQ(p.body()->linearDamping(), 0.25f);
  }
  EXPECT_TRUE(doll->piece(kHead).body()->fixtures().front().isCircle);
  // Eleven limb joints and the three of the red headband.
  ASSERT_EQ(doll->headband().size(), 3u);
  for (const Piece& link : doll->headband()) {
    EXPECT_EQ(link.object->fill.color.r, 1);
    EXPECT_EQ(link.object->fill.color.g, 0);
    EXPECT_NEAR(link.object->width, 20 / kD, 1e-4);
  }
  EXPECT_EQ(world().jointCount(), 14);
  // The head is drawn over its headband; the torso over the arms.
  EXPECT_GT(doll->indexOf(doll->piece(kHead).object.get()),
            doll->indexOf(doll->headband().back().object.get()));
  EXPECT_EQ(doll->getBodyCount(), 12);
  // ropes counts the shots fired through shoot(); the hook a doll is made with is not one of them.
  EXPECT_EQ(doll->ropes, 0);
  // getX follows the lower left arm, the part that holds the rope, and not the middle of the doll.
  EXPECT_NEAR(doll->getX(), 240 - 57 / kD, 1e-3);
  // The first hook leaves straight up from above the arm.
  ASSERT_TRUE(doll->hook());
  const auto hook = doll->hook()->body;
  EXPECT_NEAR(hook->position().x, doll->getX() + 1, 1e-3);
  EXPECT_NEAR(hook->position().y, doll->getY() - 10, 1e-3);
  const auto hf = hook->fixtures().front();
  EXPECT_EQ(hf.filter.categoryBits, 4);
  EXPECT_EQ(hf.filter.maskBits, 1);
  EXPECT_EQ(hf.filter.groupIndex, 1);
  frames(1);
  EXPECT_FLOAT_EQ(hook->linearVelocity().x, 0);
  // y grows downwards, so a negative speed is upwards.
  EXPECT_LT(hook->linearVelocity().y, -300);
}

TEST_F(Hanging, HookAnchorsOnTerrainAndTheDollSwingsThenSettles) {
  ceiling();
  auto doll = ninjaDoll(240, 160);
  // Taken now, because the hook is gone once the anchor exists.
  const engine::Vec2 hookStart = doll->hook()->body->position();
  untilAnchored(*doll);
  EXPECT_FALSE(doll->hook()) << "the hook gives way to the anchor";
  const auto anchor = doll->t1->body;
  EXPECT_EQ(anchor->type, "target");
  EXPECT_EQ(anchor->bodyType(), engine::physics::BodyType::Static);
  EXPECT_EQ(anchor->fixtures().front().filter.categoryBits, 1);
  EXPECT_EQ(anchor->fixtures().front().filter.maskBits, 7);
  EXPECT_NEAR(anchor->position().x, hookStart.x, 0.5);
  EXPECT_NEAR(anchor->position().y, 40, 1.0) << "where the hook met the ceiling";
  ASSERT_TRUE(doll->ropeJoint());
  EXPECT_EQ(doll->ropeJoint()->kind(), engine::physics::JointKind::Distance);
  // The 14 joints of the figure and its headband plus the rope.
  EXPECT_EQ(world().jointCount(), 15);
  const float length = doll->ropeJoint()->length();
  // With the arm still at its starting height, 160 + 20 / 4.2 = 164.76, the gap to the ceiling is
  // 124.76 and the rope 119.76. The tolerance leaves room for the arm moving before the joint is
  // made.
  EXPECT_NEAR(length, doll->getY() - 40 - 5, 2.0) << "5 shorter than the gap when made";
  EXPECT_TRUE(doll->ropeTarget.lock()) << "what the hook touched";

  // A push sideways: it swings through the point below the anchor, and back.
  for (int p = 0; p < kPartCount; ++p)
    doll->piece(static_cast<Part>(p)).body()->setLinearVelocity(40, 0);
  const float ax = anchor->position().x;
  int crossings = 0;
  // The starting side is read from the doll, so the first crossing counted is a real change of
  // side.
  bool right = doll->getX() > ax;
  for (int i = 0; i < 240; ++i) {
    hang(*doll, 1);
    // The side flips with each count, so staying on one side for many frames adds nothing. Two
    // crossings mean it went past the anchor and came back.
    if ((doll->getX() > ax) != right) {
      right = !right;
      ++crossings;
    }
  }
  EXPECT_GE(crossings, 2) << "swings to and fro";
  // Left alone it comes to rest under the anchor, the rope at its length (the solver lets
  // a rigid rope give a little under the doll's weight).
  hang(*doll, 60 * 45);
  // Two different lengths are checked here: the joint's set length, which must not change at all,
  // and below it the measured distance from arm to anchor, which may differ by up to 3.
  EXPECT_NEAR(doll->ropeJoint()->length(), length, 1e-3);
  EXPECT_NEAR(doll->getX(), ax, 2.0);
  EXPECT_NEAR(dist(doll->t1->body->position(), {doll->getX(), doll->getY()}), length, 3.0);
  // At rest: over another second no part moves (parts that overlap at their joints may
  // keep a solver velocity against each other, but they stay put).
  std::vector<engine::Vec2> rest;
  // Stored in part order, so that rest[p] belongs to part p in the comparison below.
  for (int p = 0; p < kPartCount; ++p) rest.push_back(at(*doll, static_cast<Part>(p)));
  hang(*doll, 60);
  for (int p = 0; p < kPartCount; ++p)
    EXPECT_LT(dist(at(*doll, static_cast<Part>(p)), rest[static_cast<size_t>(p)]), 0.5) << "part " << p;
  EXPECT_GT(at(*doll, kLowerLegLeft).y, at(*doll, kHead).y) << "hangs feet down";
  // The rope line runs from the arm to the anchor.
  ASSERT_TRUE(doll->ropeLine());
  // The last point of the line is the anchor's end, at the lower edge of the ceiling.
  EXPECT_NEAR(doll->ropeLine()->points.back().y, 40, 1.0);
  EXPECT_FLOAT_EQ(doll->ropeLine()->strokeWidth, 1);
}

// Touching and anchoring are separate outcomes. The first three rows all give the hook something
// to touch, which is noted in ropeTarget, but only the first yields an anchor and a joint. In the
// last row the hook flies off and both stay empty.
TEST_F(Hanging, WhatTheHookMeets) {
  struct Case {
    const char* name;
    std::function<void(Hanging&)> furnish;
    bool anchors;
    bool hookLost;  // flew above y -200
  };
  const Case cases[] = {
      {"terrain", [](Hanging& h) { h.staticBox(240, 20, 960, 40); }, true, false},
      {"a body that is not terrain",
       [](Hanging& h) { h.staticBox(240, 20, 960, 40, "dynamic"); }, false, false},
      {"terrain above y -20", [](Hanging& h) { h.staticBox(240, -60, 960, 40); }, false, false},
      {"nothing", [](Hanging&) {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetRun();
    game::ragdollOther::resetSharedState();
    c.furnish(*this);
    auto doll = ninjaDoll(240, 60);
    // A second and a half. The hook starts near y 60 + 20 / 4.2 - 10 = 54.8, so the last row needs
    // a climb of about 255 before it counts as lost.
    hang(*doll, 90);
    EXPECT_EQ(doll->t1 != nullptr, c.anchors);
    EXPECT_EQ(doll->ropeJoint() != nullptr, c.anchors);
    EXPECT_EQ(doll->ropes, 0) << "the one shot counts";
    if (c.hookLost) {
      EXPECT_FALSE(doll->hook());
      EXPECT_FALSE(doll->ropeTarget.lock());
      // Measured after the hook is lost, so that the fall is judged on its own over the next half
      // second.
      const float y0 = doll->getY();
      hang(*doll, 30);
      EXPECT_GT(doll->getY(), y0 + 20) << "nothing holds the doll: it falls";
    } else {
      EXPECT_TRUE(doll->ropeTarget.lock()) << "the touched body is noted";
    }
    doll->destroy();
  }
}

TEST_F(Hanging, RopeKeepsItsLengthAndNeverShortensBelowTwenty) {
  ceiling();
  auto doll = ninjaDoll(240, 160);
  untilAnchored(*doll);
  const float length = doll->ropeJoint()->length();
  // Without reeling, the update must leave the length alone.
  hang(*doll, 30);
  EXPECT_NEAR(doll->ropeJoint()->length(), length, 1e-3);
  hang(*doll, 10, 0, -1);  // reeling in: 2 a frame
  EXPECT_NEAR(doll->ropeJoint()->length(), length - 20, 1e-3);
  // At 2 a frame this asks for 400, far more than the rope has, so the lower limit of 20 is what
  // stops it.
  hang(*doll, 200, 0, -1);
  EXPECT_FLOAT_EQ(doll->ropeJoint()->length(), 20);
  // Setting the joint directly goes round the limit; the next update has to bring the length back
  // up to 20.
  doll->ropeJoint()->setLength(8);
  hang(*doll, 1);
  EXPECT_FLOAT_EQ(doll->ropeJoint()->length(), 20);
  // Not controllable: no reeling while the rope holds.
  doll->controllable = false;
  // A reel of 1 would pay the rope out, so an unchanged 20 shows that the input was ignored.
  hang(*doll, 10, 0, 1);
  EXPECT_FLOAT_EQ(doll->ropeJoint()->length(), 20);
}

// shoot() does one of two things. While the doll hangs on a rope it only lets go; without a rope
// it fires a new hook and counts it in ropes. A new shot from a hanging doll therefore takes two
// calls.
TEST_F(Hanging, ShootDropsTheRopeAndTheNextShotFollowsTheSteering) {
  ceiling();
  auto doll = ninjaDoll(240, 160);
  untilAnchored(*doll);
  doll->shoot();
  EXPECT_FALSE(doll->t1);
  EXPECT_FALSE(doll->ropeJoint());
  frames(1);
  EXPECT_EQ(world().jointCount(), 14);
  EXPECT_EQ(doll->ropes, 0) << "dropping the rope fires nothing";
  // Steering right is remembered by the module and bends the next shot.
  doll->update(0.5f, 0);
  doll->shoot();
  EXPECT_EQ(doll->ropes, 1);
  ASSERT_TRUE(doll->hook());
  frames(1);
  EXPECT_GT(doll->hook()->body->linearVelocity().x, 10);
  // release() takes a flying hook away as well and fires no other, unlike shoot().
  doll->release();
  EXPECT_FALSE(doll->hook());
}

TEST_F(Hanging, TwoDollsKeepTheirOwnRopes) {
  ceiling();
  auto a = ninjaDoll(160, 160);
  auto b = ninjaDoll(320, 160);
  // Stops in the short span in which a's hook has touched the ceiling but its anchor is still to
  // be made. Both dolls are updated alike, so b is in flight as well when it is destroyed.
  for (int i = 0; i < 60 && !a->attachPending(); ++i) {
    a->update(0, 0);
    b->update(0, 0);
    frames(1);
  }
  ASSERT_TRUE(a->attachPending());
  b->destroy();
  hang(*a, 2);
  ASSERT_TRUE(a->t1) << "destroying one doll leaves the other's anchor timer running";
  // a's arm is near x 146 and b's near 306, so this also shows that the anchor belongs to a.
  EXPECT_NEAR(a->t1->x, a->getX(), 3);
  EXPECT_FALSE(b->t1);
  // a's 14 joints and its rope; those of b are gone.
  EXPECT_EQ(world().jointCount(), 15);
}

// Two conditions are tested in turn. The hitter must be near the rope arm: 39 away hurts, 41 does
// not. Then a guard shared by the dolls of this module holds further hurts off; it is still closed
// after 850 ms and open after 910.
TEST_F(Hanging, HurtNeedsTheHitterCloseAndWaitsForTheModuleGuard) {
  ceiling();
  auto a = ninjaDoll(160, 160);
  auto b = ninjaDoll(320, 160);
  auto near = engine::newCircle(level.get(), a->getX() + 39, a->getY(), 2);
  auto far = engine::newCircle(level.get(), a->getX() + 41, a->getY(), 2);
  a->hurtRandomPart(far);
  EXPECT_EQ(a->getBodyCount(), 12);
  // This hit works straight after the one from too far away, so a refused hitter does not start
  // the guard.
  a->hurtRandomPart(near);
  const int afterHit = a->getBodyCount();
  EXPECT_LT(afterHit, 12);
  EXPECT_FLOAT_EQ(a->lastHitForce, 1.2f) << "skin number 1: one or two parts";
  // One or two of the twelve parts are lost, leaving 11 or 10.
  EXPECT_GE(afterHit, 10);
  runFor(850);
  // Called without a hitter, so distance plays no part and only the guard can refuse. These
  // refused calls must not restart it either, or b could not be hurt 60 ms later.
  a->hurtRandomPart();
  b->hurtRandomPart();
  EXPECT_EQ(a->getBodyCount(), afterHit);
  EXPECT_EQ(b->getBodyCount(), 12) << "one guard for every doll of the module";
  runFor(60);
  b->hurtRandomPart();
  EXPECT_LT(b->getBodyCount(), 12);
}

TEST_F(Hanging, PartsGoInTheLoseOrderAndFallAway) {
  ceiling();
  auto doll = ninjaDoll(240, 160);
  untilAnchored(*doll);
  hang(*doll, 120);
  std::vector<Part> lost;
  int count = 12;
  // Each hurt is expected to cost at least one part, so 40 rounds are plenty; the bound only keeps
  // a failing test from running on.
  for (int i = 0; i < 40 && doll->getBodyCount() > 0; ++i) {
    doll->hurtRandomPart();
    while (count > doll->getBodyCount()) {
      // kLoseOrder is used from its end: with 12 parts left the next to go is entry 11, with 1
      // left entry 0. When a hurt costs two parts, the loop runs twice and records both.
      lost.push_back(kLoseOrder[static_cast<size_t>(count - 1)]);
      --count;
    }
    // Longer than the guard, so that the next round's hurt is accepted.
    runFor(920);
  }
  EXPECT_EQ(doll->getBodyCount(), 0) << "a skin-one doll is never cut at the waist";
  ASSERT_EQ(lost.size(), 12u);
  EXPECT_EQ(lost.front(), kLowerLegLeft);
  EXPECT_EQ(lost.back(), kLowerArmLeft);
  // Parts cut off (while more than three hung on) are "dynamic" and fell; the last three
  // stay untyped on the rope.
  for (int place = 4; place <= 12; ++place) {
    const Piece& p = doll->piece(kLoseOrder[static_cast<size_t>(place - 1)]);
    EXPECT_EQ(p.body()->type, "dynamic") << "place " << place;
  }
  for (int place = 1; place <= 3; ++place)
    EXPECT_EQ(doll->piece(kLoseOrder[static_cast<size_t>(place - 1)]).body()->type, "");
  EXPECT_GT(at(*doll, kLowerLegLeft).y, doll->getY() + 100) << "the first leg fell off";
  EXPECT_LT(dist(at(*doll, kUpperArmLeft), {doll->getX(), doll->getY()}), 15)
      << "the arm that holds the rope keeps its upper arm";
  for (const Piece& link : doll->headband()) EXPECT_EQ(link.body()->type, "");
}

TEST_F(Hanging, ColouredDollIsCutAtTheWaist) {
  ceiling();
  bool cut = false;
  // Whether a hurt cuts the waist is random, so fresh dolls are tried with seeds 1 to 30 until one
  // is cut. The seed is set before the doll is made, which keeps each round repeatable.
  for (int seed = 1; seed <= 30 && !cut; ++seed) {
    resetRun();
    ceiling();
    // Only half a second passes between making a doll and hurting it, less than the guard lasts,
    // so the shared values must not carry over from the round before.
    game::ragdollOther::resetSharedState();
    engine::seedRandom(static_cast<uint64_t>(seed));
    // With no divisor given the figure is divided by 3, hence the positions times 3. Without a
    // skin number the parts are plain shapes and there is no headband.
    auto doll = inLevel([] { return newRagDoll(240 * 3, 160 * 3, "#ffeeaa", "#fb6d6b", "#000000"); });
    EXPECT_TRUE(doll->piece(kTorso1).object->kind == engine::Kind::Rect);
    EXPECT_TRUE(doll->piece(kHead).object->kind == engine::Kind::Circle);
    EXPECT_NEAR(doll->piece(kHead).object->radius, 13.0f / 3, 1e-4);
    EXPECT_TRUE(doll->headband().empty());
    hang(*doll, 30);
    doll->hurtRandomPart();
    // The type "wasBody" on the third torso marks a cut. Without it this was an ordinary hurt,
    // which costs a coloured doll two or three parts: 10 or 9 are left.
    if (doll->piece(kTorso3).body()->type != "wasBody") {
      EXPECT_GE(doll->getBodyCount(), 9);
      EXPECT_LE(doll->getBodyCount(), 10);
      EXPECT_FLOAT_EQ(doll->lastHitForce, 1);
      continue;
    }
    cut = true;
    EXPECT_EQ(doll->getBodyCount(), 5);
    EXPECT_FLOAT_EQ(doll->lastHitForce, 1);
    EXPECT_TRUE(doll->bleeding());
    // Taken before the next frame, while the halves are still close together.
    const float gap = dist(at(*doll, kTorso2), at(*doll, kTorso3));
    hang(*doll, 60);
    EXPECT_GT(dist(at(*doll, kTorso2), at(*doll, kTorso3)), gap + 20)
        << "the lower body falls with the legs on it";
    EXPECT_LT(dist(at(*doll, kTorso3), at(*doll, kUpperLegLeft)), 15);
  }
  EXPECT_TRUE(cut) << "some hurt of a coloured doll cuts it at the waist";
}

// Switching blood off hides it but does not stop it: the splash still plays and the drops are
// still made, only with isVisible false. The green setting changes the images.
TEST_F(Hanging, BloodFollowsTheSettings) {
  struct Case {
    bool bloodOn, green;
  };
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string("bloodOn ") + (c.bloodOn ? "true" : "false") + ", green " +
                 (c.green ? "true" : "false"));
    resetRun();
    ceiling();
    game::ragdollOther::resetSharedState();
    // Both settings are saved before the doll is made, because its splash already has its picture
    // before the first hurt.
    setting("bloodOn", c.bloodOn);
    setting("greenBloodOn", c.green);
    auto doll = ninjaDoll(240, 160);
    untilAnchored(*doll);
    ASSERT_TRUE(doll->splash());
    EXPECT_FALSE(doll->splash()->isVisible);
    EXPECT_EQ(doll->splash()->sheet.image, c.green ? "assets/bloodAlien.png" : "assets/blood.png");
    EXPECT_EQ(doll->splash()->x, 245);
    EXPECT_EQ(doll->splash()->y, 0);
    doll->hurtRandomPart();
    EXPECT_EQ(doll->splash()->isVisible, c.bloodOn);
    EXPECT_TRUE(doll->splash()->isPlaying);
    EXPECT_EQ(doll->splash()->sequence, "blood");
    // Four seconds, enough for the whole pool to be filled.
    hang(*doll, 240);
    int made = 0;
    for (const auto& drop : doll->drops()) {
      if (!drop) continue;
      ++made;
      EXPECT_EQ(drop->isVisible, c.bloodOn);
      EXPECT_EQ(drop->fill.image, c.green ? "assets/bloodAlienDrop.png" : "assets/bloodDrop.png");
      EXPECT_GE(drop->width, 2);
      EXPECT_LT(drop->width, 6);
      ASSERT_TRUE(drop->body);
      EXPECT_EQ(drop->body->fixtures().front().filter.categoryBits, 4);
      // Drops meet category 1 only, so they land on terrain and pass through the doll's parts.
      EXPECT_EQ(drop->body->fixtures().front().filter.maskBits, 1);
      EXPECT_TRUE(drop->body->isFixedRotation());
      EXPECT_TRUE(game::events::isNoLaser(*drop->body));
    }
    EXPECT_EQ(made, 11) << "a pool of eleven drops, made on first use";
    EXPECT_EQ(doll->drops().size(), 11u);
    doll->destroy();
  }
}

TEST_F(Hanging, DestroyLeavesNothingBehind) {
  ceiling();
  // The counts are taken after the ceiling is built, so that it is not mistaken for something the
  // doll left.
  const int bodies = world().bodyCount();
  const int timers = engine::activeTimerCount();
  const int post = world().listenerCount(true);
  auto doll = ninjaDoll(240, 160);
  EXPECT_EQ(world().listenerCount(true), post + 1);
  untilAnchored(*doll);
  doll->hurtRandomPart();
  hang(*doll, 30);
  ASSERT_TRUE(doll->bleeding());
  // A hook in flight with its attachment pending, then gone.
  doll->shoot();
  // The first call dropped the rope; this one puts a new hook in the air.
  doll->shoot();
  doll->destroyWithDelay(50);
  // Two frames are about 33 ms, short of the delay of 50; the 60 ms run after them pass it.
  hang(*doll, 2);
  EXPECT_FALSE(doll->destroyed());
  runFor(60);
  EXPECT_TRUE(doll->destroyed());
  frames(1);
  EXPECT_EQ(doll->numChildren(), 0);
  EXPECT_TRUE(doll->particles.empty());
  EXPECT_EQ(doll->pendingTimers(), 0);
  EXPECT_EQ(engine::activeTimerCount(), timers);
  EXPECT_EQ(world().bodyCount(), bodies);
  EXPECT_EQ(world().jointCount(), 0);
  EXPECT_EQ(world().listenerCount(true), post);
  // Calls after the end do nothing.
  doll->update(1, 1);
  doll->shoot();
  doll->hurtRandomPart();
  doll->destroy();
  frames(2);
  EXPECT_EQ(world().bodyCount(), bodies);
  // With its arm gone the doll reports 0 instead of a position.
  EXPECT_EQ(doll->getX(), 0);
}

TEST_F(Hanging, MotionOperationsPushTheRopeArm) {
  ceiling();
  auto doll = ninjaDoll(240, 160);
  untilAnchored(*doll);
  hang(*doll, 60);
  // Brings the arm to rest first, so that the signs below come from the spin calls alone.
  doll->stop();
  EXPECT_EQ(doll->getVel().x, 0);
  doll->spinMicro();
  EXPECT_GT(doll->getVel().x, 0);
  // Negative y is up: spinMicro pushes right and up, spinSmall to the left.
  EXPECT_LT(doll->getVel().y, 0);
  hang(*doll, 1);
  ASSERT_TRUE(doll->ropeLine());
  doll->spinSmall();
  EXPECT_FALSE(doll->ropeLine()) << "spinSmall takes the rope line away";
  EXPECT_LT(doll->getVel().x, 0);
  // The update draws the rope line again, so that hideLine has one to take away.
  hang(*doll, 1);
  doll->hideLine();
  EXPECT_FALSE(doll->ropeLine());
  EXPECT_GT(doll->getMidPosY(), doll->getY() - 10);
}

// Works without the bench, so it clears the shared world itself, both before and after.
TEST(RagdollWalls, OneStaticFloorStrip) {
  engine::physics::world().clear();
  auto walls = createWalls();
  ASSERT_EQ(walls->numChildren(), 1);
  const auto& floor = walls->children().front();
  ASSERT_TRUE(floor->body);
  EXPECT_EQ(floor->body->type, "static");
  EXPECT_EQ(floor->body->bodyType(), engine::physics::BodyType::Static);
  EXPECT_FLOAT_EQ(floor->width, 480);
  EXPECT_FLOAT_EQ(floor->height, 1);
  const auto f = floor->body->fixtures().front();
  EXPECT_EQ(f.filter.categoryBits, 1);
  // Mask 7 is 1 + 2 + 4: the floor meets terrain, doll parts, and hooks and blood drops.
  EXPECT_EQ(f.filter.maskBits, 7);
  EXPECT_FLOAT_EQ(f.friction, 0.1f);
  walls->removeSelf();
  engine::physics::world().clear();
}

}  // namespace
}  // namespace ragdolltest
