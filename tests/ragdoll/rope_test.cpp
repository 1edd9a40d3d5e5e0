// The rope ragdoll: what it adds to the hanging ragdoll (typed body parts, the glowing
// rope, rope shortening, damage from hard hits, orbs, conveyors, forwarding, extra blood).
// Contact reports are handed to its listeners directly where the case is about the rule,
// and made by the world where it is about the bodies.
#include <engine/time.h>

#include <cmath>
#include <set>

#include "game/bodyFields.h"
#include "game/ragdoll.h"
#include "ragdoll/ragdoll_fixture.h"

namespace ragdolltest {
namespace {

using namespace game::ragdollOther;
using engine::physics::Collision;
using engine::physics::world;
using Rope = game::ragdoll::RagDoll;

// Helpers for the rope doll. With report() a test can hand a contact straight to the doll's
// collision or postCollision listener, with a force and an order of the two objects that the
// simulation would not give so exactly.
class RopeDoll : public RagdollBench {
 protected:
  // The position is multiplied by the same d that the doll divides by, so it stands at 240, 160 at
  // any scale. Skin 0 gives plain shapes, skin 1 the ninja's pictures.
  std::shared_ptr<Rope> doll(int skin = 0, float d = 3) {
    return inLevel([&] {
      return game::ragdoll::newRagDoll(240 * d, 160 * d, "#ffeeaa", "#fb6d6b", "#000000", d, 0,
                                       "#ffffff", true, 150, skin);
    });
  }
  void ceiling() { staticBox(240, 20, 960, 40); }
  // The contact point is simply the place of the second object. The order of a and b matters to
  // some rules, as the orb test shows.
  static Collision report(const engine::Ref& a, const engine::Ref& b, float force = 0) {
    Collision c;
    c.object1 = a;
    c.object2 = b;
    c.body1 = a->body;
    c.body2 = b->body;
    c.force = force;
    c.x = b->x;
    c.y = b->y;
    return c;
  }
};

TEST_F(RopeDoll, TheFirstPartOfEveryLimitedJointIsABodyPart) {
  auto plain = doll(0);
  EXPECT_NEAR(plain->piece(kHead).object->radius, 18.0f / 3, 1e-4);
  EXPECT_NEAR(plain->piece(kHead).body()->position().y, 160 - 2.0f / 3, 1e-3);
  // The upper arms and lower legs are missing from this set, so they must stay untyped.
  const std::set<Part> typed = {kHead,         kTorso1,        kTorso2,       kTorso3,
                                kUpperLegLeft, kUpperLegRight, kLowerArmLeft, kLowerArmRight};
  for (int p = 0; p < kPartCount; ++p)
    EXPECT_EQ(plain->piece(static_cast<Part>(p)).body()->type,
              typed.count(static_cast<Part>(p)) ? "bodypart" : "")
        << "part " << p;
  plain->destroy();
  auto ninja = doll(1);
  EXPECT_EQ(ninja->piece(kHead).object->fill.image, "assets/skins/1/head.png");
  EXPECT_NEAR(ninja->piece(kHead).object->width, 12, 1e-4);
  ASSERT_EQ(ninja->headband().size(), 3u);
  // Of the three headband links only the first carries the type.
  EXPECT_EQ(ninja->headband()[0].body()->type, "bodypart");
  EXPECT_EQ(ninja->headband()[1].body()->type, "");
  EXPECT_EQ(ninja->headband()[2].body()->type, "");
  // Thresholds for hard hits.
  EXPECT_FLOAT_EQ(plain->forceThreshold(), 0.019f);
  EXPECT_FLOAT_EQ(ninja->forceThreshold(), 0.04f);
  // A smaller figure breaks more easily: at divisor 6 the threshold is a third of the one at 3,
  // about 0.0063.
  EXPECT_FLOAT_EQ(doll(0, 6)->forceThreshold(), 0.019f / 3);
  // At divisor 1.5 the pictures come from the "high" folder.
  EXPECT_EQ(doll(1, 1.5f)->piece(kHead).object->fill.image, "assets/skins/1/high/head.png");
}

TEST_F(RopeDoll, RopeLooks) {
  for (bool laser : {false, true}) {
    SCOPED_TRACE(laser ? "glowing rope" : "rope line");
    resetRun();
    ceiling();
    // Saved before the doll is made, because the glowing rope is created together with it.
    setting("laserRopeOn", laser);
    auto d = doll();
    EXPECT_FALSE(d->hook()->isVisible) << "the hook is never seen";
    EXPECT_EQ(d->glowingRope != nullptr, laser);
    if (laser) {
      EXPECT_EQ(d->indexOf(d->glowingRope.get()), 0) << "behind every part";
    }
    ASSERT_GE(framesUntil(
                  *d, [&] { return d->t1 != nullptr; }, 120),
              0);
    hang(*d, 2);
    EXPECT_EQ(d->t1->isVisible, !laser);
    if (laser) {
      EXPECT_TRUE(d->glowingRope->isVisible);
      EXPECT_FALSE(d->ropeLine());
      const float gap = std::hypot(d->t1->x - d->getX(), d->t1->y - d->getY());
      // The picture is stretched by a tenth of the gap: 120 between arm and anchor needs a yScale
      // of 12. The tolerance is a fifth of that, 2.4 here, as arm and anchor may have moved since
      // the scale was set.
      EXPECT_NEAR(d->glowingRope->yScale, gap / 10, gap / 50);
      EXPECT_GE(d->glowingRope->alpha, 0.7f);
      EXPECT_GE(d->glowingRope->xScale, 1.2f);
      EXPECT_NEAR(d->glowingRope->rotation, -180, 20) << "upright above the arm";
      d->release();
      hang(*d, 1);
      EXPECT_FALSE(d->glowingRope->isVisible) << "no rope, no picture";
    } else {
      ASSERT_TRUE(d->ropeLine());
      EXPECT_FLOAT_EQ(d->ropeLine()->strokeWidth, 1.5f);
    }
    d->destroy();
  }
}

// Two steps run one after the other in each update. Above 60 the rope loses length / divisor: 150
// / 150 = 1 leaves 149. Below 60 it loses half that share: 40 / 300 leaves 39.87. A length of 61
// with divisor 10 falls to 54.9 in the first step and so takes the second as well, ending at
// 52.155. Exactly 60 is left alone, and so is 25.
TEST_F(RopeDoll, RopeShortensEveryFrame) {
  struct Case {
    float length, divisor, after;
  };
  const Case cases[] = {
      {150, 150, 149}, {40, 150, 40 - 40.0f / 300},
      {60, 150, 60},   {61, 10, 54.9f - 54.9f / 20},  // both steps in one frame
      {25, 150, 25},
  };
  ceiling();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    auto d = inLevel([&] {
      return game::ragdoll::newRagDoll(240 * 3, 160 * 3, "#ffeeaa", "#fb6d6b", "#000000", 3, 0,
                                       "#ffffff", true, c.divisor);
    });
    ASSERT_GE(framesUntil(
                  *d, [&] { return d->ropeJoint() != nullptr; }, 120),
              0);
    // The length is set right before a single update with no frame between, so only that update
    // can have changed it.
    d->ropeJoint()->setLength(c.length);
    d->update(0, 0);
    EXPECT_NEAR(d->ropeJoint()->length(), c.after, 1e-3);
    d->destroy();
  }
}

TEST_F(RopeDoll, HardHitsOnTerrainCostParts) {
  auto d = doll();
  auto ground = staticBox(240, 300, 480, 20);
  game::fields(*ground->body).color = std::array<int, 3>{255, 0, 0};
  // The head: whatever is lost, it keeps its type.
  const engine::Ref part = d->piece(kHead).object;
  // The forces below are fractions of the doll's own threshold: 1.5 times costs a part, half
  // raises dust.
  const float t = d->forceThreshold();
  // Within a second of a hurt: the guard of hurtRandomPart does not hold force damage off.
  d->hurtRandomPart();
  const int count = d->getBodyCount();
  const size_t bursts = d->particles.size();
  // The report only marks the damage; the part goes in the next frame. Bodies and joints are not
  // taken apart while contacts are being reported.
  d->postCollision(report(ground, part, t * 1.5f));
  EXPECT_EQ(d->getBodyCount(), count) << "never inside the report";
  // The force is scaled by 65 before it is stored: 0.019 * 1.5 * 65 is about 1.85.
  EXPECT_FLOAT_EQ(d->lastHitForce, t * 1.5f * 65);
  EXPECT_FLOAT_EQ(d->splash()->y, part->body->position().y + 20);
  frames(1);
  EXPECT_EQ(d->getBodyCount(), count - 1);
  EXPECT_FALSE(d->bleedFlag()) << "losing a part clears the flag";
  EXPECT_GT(d->particles.size(), bursts) << "a blood burst for the lost part";
  // A softer hit only sounds and raises dust in the terrain's colour, at most every 600 ms.
  const size_t before = d->particles.size();
  // Here the part comes first and the ground second, the reverse of the hard hit; both orders are
  // accepted.
  d->postCollision(report(part, ground, t / 2));
  ASSERT_EQ(d->particles.size(), before + 1);
  const auto dust = d->particles.back();
  // The terrain's colour runs from 0 to 255 and the particle's from 0 to 1, so red 255 becomes 1.
  EXPECT_FLOAT_EQ(*dust->get("startColorRed"), 1);
  EXPECT_FLOAT_EQ(*dust->get("finishColorGreen"), 0);
  d->postCollision(report(part, ground, t / 2));
  EXPECT_EQ(d->particles.size(), before + 1);
  runFor(620);
  d->postCollision(report(part, ground, t / 2));
  EXPECT_EQ(d->particles.size(), before + 2);
  frames(1);
  EXPECT_EQ(d->getBodyCount(), count - 1);
  // A whisper of a touch does nothing.
  d->postCollision(report(part, ground, t / 4));
  frames(1);
  EXPECT_EQ(d->particles.size(), before + 2);
}

// Unlike the test above, the contacts here come from the world, so this covers the whole path from
// a landing to a lost part.
TEST_F(RopeDoll, AFallOntoTerrainCostsAPart) {
  staticBox(240, 300, 480, 20);
  auto d = doll();
  // Without this the rope could hold the doll back.
  d->release();
  // Hurled at the ground from just above it.
  for (int p = 0; p < kPartCount; ++p)
    d->piece(static_cast<Part>(p)).body()->setLinearVelocity(0, 900);
  // At 900 a second the doll falls about 15 a frame. The loop ends with the first lost part.
  for (int i = 0; i < 30 && d->getBodyCount() == 12; ++i) frames(1);
  EXPECT_LT(d->getBodyCount(), 12) << "landing hard on the ground";
}

TEST_F(RopeDoll, OrbsCountOnceAndGoAfterATick) {
  auto d = doll();
  // this-> is needed because the new variable hides the bench's method of the same name.
  auto orb = this->orb(300, 100);
  ASSERT_TRUE(orb && orb->body);
  const engine::Ref part = d->piece(kHead).object;
  d->collision(report(part, orb));
  // The orb is still there in this tick, so a second report can arrive; the taken flag keeps it
  // from counting twice.
  d->collision(report(part, orb));
  EXPECT_EQ(d->bonus, 1);
  EXPECT_TRUE(game::fieldsOf(*orb->body).taken);
  EXPECT_FALSE(orb->removed()) << "removed a tick later";
  frames(1);
  EXPECT_TRUE(orb->removed());
  // The orb first and the part second is not a pickup.
  auto second = this->orb(350, 100);
  d->collision(report(second, part));
  EXPECT_EQ(d->bonus, 1);
}

TEST_F(RopeDoll, ConveyorsAndForwarding) {
  auto d = doll();
  auto belt = staticBox(240, 300, 480, 20);
  // The sign gives the direction and the size the speed: -1 moves the crate at -90 along x.
  game::fields(*belt->body).conveyorBeltForce = -1;
  auto crate = engine::newRect(level.get(), 240, 280, 10, 10);
  world().addBody(crate, engine::physics::BodyType::Dynamic, engine::physics::FixtureDef::box());
  d->postCollision(report(belt, crate, 0.001f));
  EXPECT_FLOAT_EQ(crate->body->linearVelocity().x, -90);
  EXPECT_FLOAT_EQ(crate->body->linearVelocity().y, 0);

  int forwarded = 0, pre = 0;
  auto trigger = staticBox(100, 100, 10, 10, "eventCollision");
  trigger->body->collisionFunction = [&](const Collision&) { ++forwarded; };
  auto preBody = staticBox(150, 100, 10, 10, "eventPreCollision");
  preBody->body->collisionFunction = [&](const Collision&) { ++pre; };
  // Each pair is handed to both listeners, and the count of 1 shows that only one of them passed
  // it on. The trigger stands second here and the pre-collision body first below, so an event body
  // is found on either side.
  d->postCollision(report(crate, trigger));
  d->collision(report(crate, trigger));
  EXPECT_EQ(forwarded, 1) << "post-collisions go to event bodies";
  d->collision(report(preBody, crate));
  d->postCollision(report(preBody, crate));
  EXPECT_EQ(pre, 1) << "collisions go to pre-collision bodies";
}

TEST_F(RopeDoll, ExtraBlood) {
  struct Case {
    bool extra;
    int pool;
    float maxSize;
  };
  for (const Case c : {Case{false, 12, 6}, Case{true, 24, 9}}) {
    SCOPED_TRACE(c.extra ? "extra blood" : "plain");
    resetRun();
    game::ragdoll::resetSharedState();
    setting("extraBloodOn", c.extra);
    auto d = doll();
    EXPECT_EQ(d->dropPoolSize(), c.pool);
    d->hurtRandomPart();
    // Long enough to fill the larger pool of 24.
    hang(*d, 400);
    int made = 0;
    float biggest = 0;
    // Goes by index, since slot 0 stays empty and slot 1 holds the drop that is never shown; the
    // pool fills slots 1 to 12 or 1 to 24.
    for (size_t slot = 0; slot < d->drops().size(); ++slot) {
      const auto& drop = d->drops()[slot];
      if (!drop) continue;
      ++made;
      biggest = std::max(biggest, drop->width);
      EXPECT_EQ(drop->isVisible, slot != 1) << "the first drop made is never seen";
    }
    EXPECT_EQ(made, c.pool);
    EXPECT_FALSE(d->drops()[0]) << "slots count from 1";
    EXPECT_LE(biggest, c.maxSize);
    // Sizes are random, so only the largest is checked: above 3.6 for the plain pool and above 5.4
    // for the larger one.
    EXPECT_GT(biggest, c.maxSize * 0.6f);
    d->destroy();
  }
}

// The waist cut is the case most worth covering, so seeds are tried until one gives it, and the
// loop's checks still run for that doll.
TEST_F(RopeDoll, WithoutBloodNothingShows) {
  setting("bloodOn", false);
  bool cut = false;
  for (int seed = 1; seed <= 20 && !cut; ++seed) {
    resetRun();
    game::ragdoll::resetSharedState();
    engine::seedRandom(static_cast<uint64_t>(seed));
    auto d = doll();
    d->hurtRandomPart();
    cut = d->piece(kTorso3).body()->type == "wasBody";
    hang(*d, 60);
    EXPECT_FALSE(d->splash()->isVisible);
    for (const auto& drop : d->drops()) {
      if (drop) {
        EXPECT_FALSE(drop->isVisible);
      }
    }
    EXPECT_TRUE(d->particles.empty()) << "no blood bursts";
    d->destroy();
  }
  EXPECT_TRUE(cut) << "the waist cut was among the cases";
}

TEST_F(RopeDoll, DestroyRemovesBothListenersAndEveryTimer) {
  ceiling();
  // The rope doll listens to both kinds of report, so each kind needs its own starting count.
  const int post = world().listenerCount(true), plain = world().listenerCount(false);
  auto d = doll();
  EXPECT_EQ(world().listenerCount(false), plain + 1);
  ASSERT_GE(framesUntil(
                *d, [&] { return d->attachPending(); }, 120),
            0);
  // Destroyed with the hook caught and the anchor still to come, the moment at which a late timer
  // could put a joint on a doll that is gone.
  d->destroy();
  frames(2);
  EXPECT_FALSE(d->t1) << "the destroyed flag stops the pending attachment";
  EXPECT_EQ(world().listenerCount(true), post);
  EXPECT_EQ(world().listenerCount(false), plain);
  EXPECT_EQ(world().jointCount(), 0);
  EXPECT_EQ(d->pendingTimers(), 0);
  EXPECT_EQ(d->numChildren(), 0);
}

// This module's guard is longer than the hanging doll's: still closed after 950 ms and open after
// 1010.
TEST_F(RopeDoll, OwnModuleGuardOfASecond) {
  auto a = doll();
  auto other = ninjaDoll(100, 100);
  a->hurtRandomPart();
  // Comes straight after a's hurt, so a guard common to both modules would refuse it.
  other->hurtRandomPart();
  EXPECT_LT(other->getBodyCount(), 12) << "the two modules keep their own guards";
  const int count = a->getBodyCount();
  runFor(950);
  a->hurtRandomPart();
  EXPECT_EQ(a->getBodyCount(), count);
  runFor(60);
  a->hurtRandomPart();
  EXPECT_LT(a->getBodyCount(), count);
}

}  // namespace
}  // namespace ragdolltest
