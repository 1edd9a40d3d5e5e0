// The creatures: when each wakes, how it leaps, hops or rolls, its eyes, and that none of
// them hurts the drone by itself.
#include <cmath>

#include "game/events/Blob.h"
#include "game/events/Monster.h"
#include "game/events/MonsterFish.h"
#include "game/events/Snail.h"
#include "props_fixture.h"

using game::events::Blob;
using game::events::Creature;
using game::events::Monster;
using game::events::MonsterFish;
using game::events::Snail;
using propstest::Props;

namespace {

struct WakeCase {
  int type;
  float triggerLead;  // wakes once body x - drone x is below this
  const char* sound;
  float minUp, maxUp;  // leap speed range, units per second upwards (0: no leap)
};
const WakeCase kWakes[] = {
    {Monster::kType, 120, "monster", 325, 375},
    {MonsterFish::kType, 50, "monsterFish", 350, 550},
    {Blob::kType, 80, "blob", 0, 0},
};

}  // namespace

TEST_F(Props, FloatersAndTheBlobWakeWhenTheDroneComesNearOrPasses) {
  for (const WakeCase& c : kWakes) {
    SCOPED_TRACE(c.sound);
    resetRun();
    floorAt(300, 300, 600);  // the blob sits on it; the floaters hover far above
    auto e = std::dynamic_pointer_cast<Creature>(place(c.type, 300, 150));
    ASSERT_TRUE(e);
    if (c.type == Blob::kType) e->sprite->y = 270;
    makeDrone(300 - c.triggerLead - 1, 40);
    frames(60);
    EXPECT_FALSE(e->triggered);
    EXPECT_EQ(soundCount(c.sound), 0);
    if (c.minUp > 0) {
      EXPECT_NEAR(e->sprite->y, 150, 0.01f) << "floats in place";
      EXPECT_FLOAT_EQ(e->sprite->body->gravityScale(), 0);
    }
    // One unit nearer: it wakes in the next frame, with its speed set at once.
    driving = false;
    drone->moveTo(300 - c.triggerLead + 1, 40);
    e->update(drone);
    EXPECT_TRUE(e->triggered);
    EXPECT_EQ(soundCount(c.sound), 1);
    const auto v = e->sprite->body->linearVelocity();
    if (c.minUp > 0) {
      EXPECT_FLOAT_EQ(e->sprite->body->gravityScale(), 1.5f);
      EXPECT_FLOAT_EQ(v.x, 0);
      EXPECT_GE(-v.y, c.minUp);
      EXPECT_LE(-v.y, c.maxUp);
    } else {
      EXPECT_LT(v.x, 0) << "the blob hops to the left";
      EXPECT_LE(v.y, 0);
    }
    driving = true;
  }
}

TEST_F(Props, ADroneThatStartsToTheRightWakesThemInTheFirstFrame) {
  makeDrone(900, 40);
  auto m = placeAs<Monster>(Monster::kType, 300, 150);
  auto f = placeAs<MonsterFish>(MonsterFish::kType, 500, 150);
  auto b = placeAs<Blob>(Blob::kType, 700, 150);
  frames(1);
  EXPECT_TRUE(m->triggered);
  EXPECT_TRUE(f->triggered);
  EXPECT_TRUE(b->triggered);
}

TEST_F(Props, RemixLeapsAreOnePointTwoTimesFaster) {
  EXPECT_FLOAT_EQ(Monster::leapSpeed(0, true), -390);
  EXPECT_NEAR(Monster::leapSpeed(0.999999, true), -450, 1e-3);
  EXPECT_FLOAT_EQ(Monster::leapSpeed(0.5, false), -350);
  EXPECT_FLOAT_EQ(MonsterFish::leapSpeed(0, true), -420);
  EXPECT_FLOAT_EQ(MonsterFish::leapSpeed(0.5, false), -450);
}

// Straight up first, then 14 frames of spin (the 6th to the 19th after the trigger).
TEST_F(Props, MonsterSpinsOnlyInTheSixthToNineteenthFrameOfItsLeap) {
  makeDrone(900, 40);
  auto m = placeAs<Monster>(Monster::kType, 300, 100);
  driving = false;
  std::vector<float> spin;
  for (int i = 0; i < 30; ++i) {
    m->update(drone);
    frames(1);
    spin.push_back(m->sprite->body->angularVelocity());
  }
  for (int i = 0; i <= 5; ++i) EXPECT_FLOAT_EQ(spin[i], 0) << i;
  EXPECT_LT(spin[6], 0) << "anticlockwise";
  for (int i = 6; i < 19; ++i) EXPECT_LE(spin[i + 1], spin[i]) << "turning ever harder";
  for (int i = 20; i < 30; ++i) EXPECT_FLOAT_EQ(spin[i], spin[19]) << "no torque after";
  EXPECT_EQ(m->tick, 30);

  // The fish leaps without turning.
  auto f = placeAs<MonsterFish>(MonsterFish::kType, 600, 100);
  for (int i = 0; i < 30; ++i) {
    f->update(drone);
    frames(1);
  }
  EXPECT_FLOAT_EQ(f->sprite->body->angularVelocity(), 0);
  EXPECT_LT(f->sprite->y, 100 - 100) << "it went up";
}

TEST_F(Props, EyesSitOnTheBodyAndOpenAtTheTrigger) {
  makeDrone(0, 40);
  auto m = placeAs<Monster>(Monster::kType, 300, 150);
  auto f = placeAs<MonsterFish>(MonsterFish::kType, 500, 150);
  auto b = placeAs<Blob>(Blob::kType, 700, 150);
  ASSERT_EQ(m->eyes.size(), 2u);
  EXPECT_FLOAT_EQ(m->eyes[0]->x, -29);
  EXPECT_FLOAT_EQ(m->eyes[0]->y, -19);
  EXPECT_FLOAT_EQ(m->eyes[0]->xScale, 1.1f);
  EXPECT_FLOAT_EQ(m->eyes[1]->x, 28);
  EXPECT_FLOAT_EQ(m->eyes[1]->y, -18.5f);
  ASSERT_EQ(f->eyes.size(), 1u);
  EXPECT_FLOAT_EQ(f->eyes[0]->y, -87);
  ASSERT_EQ(b->eyes.size(), 1u);
  EXPECT_FLOAT_EQ(b->eyes[0]->y, -5.5f);
  EXPECT_EQ(m->eye, m->eyes[0]);
  EXPECT_TRUE(m->eyes[0]->forceBlink && m->eyes[1]->forceBlink && f->eye->forceBlink);
  EXPECT_FALSE(b->eye->forceBlink) << "the blob never shuts its eye";
  EXPECT_EQ(m->eyeGroup->parent(), level.get());

  drone->moveTo(1000, 40);
  for (int i = 0; i < 12; ++i) frames(1);
  EXPECT_FALSE(m->eyes[0]->forceBlink || m->eyes[1]->forceBlink || f->eye->forceBlink);
  // The eye group turns and moves with the spinning monster.
  driving = false;
  m->update(drone);
  EXPECT_NE(m->sprite->rotation, 0);
  EXPECT_FLOAT_EQ(m->eyeGroup->rotation, m->sprite->body->rotation());
  EXPECT_FLOAT_EQ(m->eyeGroup->x, m->sprite->x);
  EXPECT_FLOAT_EQ(m->eyeGroup->y, m->sprite->y);
}

TEST_F(Props, NoEyesInSilhouetteOrInTheEditor) {
  silhouette = true;
  for (int type : {Monster::kType, MonsterFish::kType, Blob::kType, Snail::kType}) {
    auto played = std::dynamic_pointer_cast<Creature>(place(type, 300, 150));
    auto edited = std::dynamic_pointer_cast<Creature>(placeInEditor(type, 300, 150));
    ASSERT_TRUE(played && edited) << type;
    EXPECT_TRUE(played->eyes.empty() && !played->eye && !played->eyeGroup) << type;
    EXPECT_TRUE(edited->eyes.empty() && !edited->eye && !edited->eyeGroup) << type;
    EXPECT_EQ(edited->sprite->parent(), nullptr);
    EXPECT_FLOAT_EQ(played->sprite->fill.color.r, 0) << "filled black when placed";
  }
}

// Drone moving right: one hop; back more than 120 to its left and near again: another.
TEST_F(Props, BlobHopsAgainOnlyAfterTheDroneWentBackPastIt) {
  floorAt(300, 300, 800);
  auto b = placeAs<Blob>(Blob::kType, 300, 270);
  makeDrone(100, 40);
  frames(20);
  for (float x = 100; x < 700; x += 5) {
    drone->moveTo(x, 40);
    frames(1);
  }
  EXPECT_EQ(soundCount("blob"), 1);
  frames(120);  // it comes to rest
  drone->moveTo(b->sprite->x - 119, 40);
  frames(5);
  EXPECT_TRUE(b->triggered) << "119 to its left is not far enough";
  drone->moveTo(b->sprite->x - 121, 40);
  frames(1);
  EXPECT_FALSE(b->triggered);
  EXPECT_EQ(soundCount("blob"), 1);
  drone->moveTo(b->sprite->x - 79, 40);
  frames(1);
  EXPECT_EQ(soundCount("blob"), 2);
}

TEST_F(Props, SnailRollsTowardTheDrone) {
  struct Side {
    float droneOffset;
    int direction;
  };
  for (const Side& s : {Side{150, 1}, Side{-150, -1}}) {
    SCOPED_TRACE(s.direction);
    resetRun();
    floorAt(300, 300, 1600);
    auto snail = placeAs<Snail>(Snail::kType, 300, 268);
    makeDrone(300 + s.droneOffset, -100);  // high above, out of its way
    // A snail's pace: about 10 units a second once it rolls.
    frames(180);
    EXPECT_TRUE(snail->triggered);
    EXPECT_EQ(snail->direction, s.direction);
    EXPECT_EQ(soundCount("snail"), 1);
    EXPECT_GT(snail->sprite->body->angularVelocity() * s.direction, 0);
    EXPECT_GT((snail->sprite->x - 300) * s.direction, 10) << "rolled toward the drone";
    // The eye rides on it without turning.
    ASSERT_TRUE(snail->eye);
    EXPECT_EQ(snail->eye->parent(), level.get());
    snail->update(drone);
    EXPECT_FLOAT_EQ(snail->eye->x, snail->sprite->x);
    EXPECT_FLOAT_EQ(snail->eye->y, snail->sprite->y);
    EXPECT_NE(snail->sprite->rotation, 0);
    EXPECT_FLOAT_EQ(snail->eye->rotation, 0);
    EXPECT_FALSE(snail->eye->forceBlink);
  }
}

TEST_F(Props, SnailAimsAgainAfterTwoHundredFramesAndRestsFarAway) {
  floorAt(300, 300, 3000);
  auto snail = placeAs<Snail>(Snail::kType, 300, 268);
  makeDrone(300, -100);
  frames(1);
  ASSERT_TRUE(snail->triggered);
  // Keep the drone over it: it aims again about every 202 frames.
  for (int i = 0; i < 410; ++i) {
    drone->moveTo(snail->sprite->x, -100);
    frames(1);
  }
  EXPECT_EQ(soundCount("snail"), 3);
  // Far away it gives up and rests with its eye shut.
  drone->moveTo(snail->sprite->x + 401, -100);
  frames(1);
  EXPECT_FALSE(snail->triggered);
  EXPECT_EQ(snail->tick, 1);
  frames(2);
  EXPECT_TRUE(snail->eye->forceBlink);
  EXPECT_EQ(soundCount("snail"), 3);
}

TEST_F(Props, CreaturesNeverHurtTheDroneAndDestroyTakesTheirBodies) {
  floorAt(300, 300, 1600);
  makeDrone(300, 200);
  std::vector<game::events::EventRef> all;
  for (int type : {Monster::kType, MonsterFish::kType, Blob::kType, Snail::kType}) {
    auto e = place(type, 300, 150);
    ASSERT_TRUE(e) << type;
    EXPECT_NE(e->sprite->body->type, "eventCollision") << "no trigger body";
    EXPECT_EQ(e->sprite->body->bodyType(), engine::physics::BodyType::Dynamic);
    all.push_back(e);
  }
  frames(120);  // they fall on the drone, roll and hop about
  EXPECT_TRUE(drone->hurts.empty());
  for (const auto& e : all) {
    const auto sprite = e->sprite;
    auto blob = std::dynamic_pointer_cast<Blob>(e);
    e->destroy();
    frames(1);
    EXPECT_EQ(bodiesOf(*sprite), 0);
    EXPECT_EQ(e->liveTimerCount(), 0);
  }
}
