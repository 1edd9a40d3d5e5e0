// The drone's two world listeners: pickups, hit force, hit sounds and dust with their
// guards, conveyor belts, forwarding to event bodies.
#include <engine/physics.h>

#include "support/drone_fixture.h"

using dronetest::DroneTest;
using engine::physics::BodyType;
using engine::physics::Collision;
using engine::physics::FixtureDef;
using engine::physics::Phase;

namespace {

class Collisions : public DroneTest {
 protected:
  // A pickup of the level builder's shape: a group with a static sensor circle.
  engine::GroupRef pickup(const char* type, float x, float y, float radius) {
    auto g = engine::newGroup(world.get());
    g->x = x;
    g->y = y;
    engine::newCircle(g.get(), 0, 0, 5);
    FixtureDef f = FixtureDef::circle(radius);
    f.isSensor = true;
    f.filter = {1, 7, 0};
    auto b = engine::physics::world().addBody(g, BodyType::Static, f);
    b->type = type;
    return g;
  }
  Collision report(const engine::physics::BodyRef& a, const engine::physics::BodyRef& b, Phase ph,
                   float force = 0) {
    Collision c;
    c.object1 = a->objectRef();
    c.object2 = b->objectRef();
    c.body1 = a;
    c.body2 = b;
    c.phase = ph;
    c.force = force;
    return c;
  }
};

TEST_F(Collisions, ASparkCountsOnceAndFliesIntoTheDrone) {
  make(200, 150);
  auto spark = pickup("spark", 200, 150, 40);
  fly(1, 0);  // began: taken
  EXPECT_EQ(drone->sparksTaken, 1);
  EXPECT_EQ(count("getSpark"), 1);
  EXPECT_TRUE(game::fieldsOf(*spark->body).taken);
  // A second report of the same spark (it ends, or begins again) changes nothing.
  drone->collision(report(drone->body(), spark->body, Phase::Ended));
  runFor(100);
  EXPECT_EQ(drone->sparksTaken, 1);
  EXPECT_EQ(count("getSpark"), 1);
  EXPECT_EQ(drone->sparkEffect->liveCount(), 3) << "three stars burst 100 ms after";
  runFor(150);
  EXPECT_TRUE(spark->removed()) << "gone at the end of its 180 ms tween";

  // A drone destroyed before the burst cancels it.
  auto second = pickup("spark", drone->getX(), drone->getY(), 40);
  ticks(2);
  EXPECT_EQ(drone->sparksTaken, 2);
  EXPECT_EQ(drone->pendingSparkBursts(), 1);
  auto stars = drone->sparkEffect;
  drone->destroy();
  EXPECT_EQ(drone->pendingSparkBursts(), 0);
  runFor(200);
  EXPECT_EQ(stars->liveCount(), 0);
}

TEST_F(Collisions, AnOrbCountsOnceButEveryReportCelebrates) {
  make(200, 150);
  auto orb = pickup("bonus", 200, 150, 15);
  fly(1, 0);
  // A second report before the orb is gone (it ends, say): the burst, sound, happy line
  // and "+20" again, the count once.
  drone->collision(report(drone->body(), orb->body, Phase::Ended));
  const int reports = count("getOrb");
  ASSERT_EQ(reports, 2);
  EXPECT_EQ(drone->bonus, 1);
  EXPECT_EQ(emitted("coin.rg"), reports);
  EXPECT_EQ(static_cast<int>(messages.size()), reports);
  EXPECT_EQ(std::count(moods.begin(), moods.end(), 2), reports);
  EXPECT_FALSE(orb->removed()) << "never removed inside the step";
  ticks(2);
  EXPECT_TRUE(orb->removed());
  EXPECT_EQ(drone->bonus, 1);
}

TEST_F(Collisions, TwoOrbsInOneFrameAreBothRemovedAndNeverHeal) {
  make(200, 150);
  auto a = pickup("bonus", 195, 150, 15);
  auto b = pickup("bonus", 205, 150, 15);
  drone->health = 3;
  fly(1, 0);
  EXPECT_EQ(drone->bonus, 2);
  ticks(2);
  EXPECT_TRUE(a->removed());
  EXPECT_TRUE(b->removed());
  EXPECT_FLOAT_EQ(drone->health, 3) << "orbs heal only in remix builds";
}

TEST_F(Collisions, RestingOnTerrainIsSilentOneLandingSoundsOnce) {
  ground(200, 300, 400, 40);  // top at y 280
  make(200, 267);             // resting on it already
  fly(300, 0);                // five seconds
  EXPECT_EQ(count("hitStatic"), 0);
  EXPECT_EQ(emitted("dust.rg"), 0);
  // No frame's hit force would shake the camera (doubled, strictly between 0.1 and 0.25).
  // The drone resets it every frame; watch it just before.
  int shakes = 0;
  auto watch = engine::addFrameListener(world->life(), [&] {
    const float v = drone->lastHitForce * 2;
    if (v > 0.1f && v < 0.25f) ++shakes;
  });
  fly(120, 0);
  EXPECT_EQ(shakes, 0);

  // One landing from a short fall: one hit sound event, one dust burst tinted red (from
  // higher up the drone bounces, and its second landing sounds too).
  drone->body()->setPosition(200, 261);
  drone->body()->setLinearVelocity(0, 0);
  drone->body()->setAwake(true);
  fly(120, 0);
  EXPECT_EQ(framesWith("hitStatic"), 1);
  EXPECT_EQ(emitted("dust.rg"), 1);
  ASSERT_FALSE(drone->particles.empty());
  EXPECT_FLOAT_EQ(drone->particles.back()->params.startColorRed, 1);
  EXPECT_FLOAT_EQ(drone->particles.back()->params.startColorGreen, 0);
  EXPECT_LT(drone->indexOf(drone->particles.back().get()),
            drone->indexOf(drone->mainBodyGroup().get()))
      << "dust goes below the body";
  watch.remove();
}

TEST_F(Collisions, HitSoundThresholdsAndTheSharedGuard) {
  make(200, 150);
  auto terrain = ground(200, 300, 400, 40);
  auto me = drone->body();
  ticks(30);
  // A graze at 0.02 makes nothing; 0.03 sounds and raises dust.
  auto fire = [&](const engine::physics::BodyRef& a, const engine::physics::BodyRef& b, float f) {
    Collision c = report(a, b, Phase::Began, f);
    c.x = 200;
    c.y = 162;
    drone->postCollision(c);
  };
  fire(me, terrain, 0.02f);
  EXPECT_EQ(count("hitStatic"), 0);
  EXPECT_EQ(emitted("dust.rg"), 0);
  fire(me, terrain, 0.03f);  // drone first: the dust's sound only
  EXPECT_EQ(count("hitStatic"), 1);
  EXPECT_EQ(emitted("dust.rg"), 1);
  EXPECT_FLOAT_EQ(drone->lastHitForce, 0.03f);
  runFor(250);
  fire(terrain, me, 0.5f);  // 250 ms later: silent, no dust
  EXPECT_EQ(count("hitStatic"), 1);
  EXPECT_EQ(emitted("dust.rg"), 1);
  // A prop within 300 ms of the terrain hit is silent too.
  auto crate = engine::newRect(world.get(), 100, 100, 10, 10);
  auto cb = engine::physics::world().addBody(crate, BodyType::Dynamic, FixtureDef::box());
  cb->type = "dynamic";
  game::fields(*cb).snd = "wood";
  fire(me, cb, 0.1f);
  EXPECT_EQ(count("hitwood"), 0);
  runFor(100);
  fire(cb, me, 0.1f);
  EXPECT_EQ(count("hitwood"), 1);
  runFor(400);
  fire(terrain, me, 0.05f);  // drone second: its own sound and the dust's
  EXPECT_EQ(count("hitStatic"), 3);
  EXPECT_EQ(emitted("dust.rg"), 2);
  EXPECT_FLOAT_EQ(drone->lastHitForce, 0.05f);
  fire(me, terrain, 3.0f);
  EXPECT_FLOAT_EQ(drone->lastHitForce, 0.99f) << "capped";
}

TEST_F(Collisions, ACrateSlidingOnTerrainRaisesDustOnceASecondNearTheDrone) {
  make(200, 150);
  auto terrain = ground(200, 300, 400, 40);
  // Held clear of the terrain, so only the reports below reach the listener.
  auto crate = engine::newRect(world.get(), 250, 100, 20, 20);
  auto cb = engine::physics::world().addBody(crate, BodyType::Dynamic, FixtureDef::box());
  cb->type = "dynamic";
  cb->setGravityScale(0);
  drone->body()->setGravityScale(0);
  ticks(2);
  auto fire = [&] {
    Collision c = report(cb, terrain, Phase::Began, 0.01f);
    c.x = 250;
    c.y = 280;
    drone->postCollision(c);
  };
  cb->setLinearVelocity(5, 0);
  fire();
  EXPECT_EQ(emitted("dust.rg"), 0) << "too slow";
  cb->setLinearVelocity(30, 0);
  fire();
  EXPECT_EQ(emitted("dust.rg"), 1);
  EXPECT_EQ(count("hitStatic"), 1);
  runFor(500);
  cb->setLinearVelocity(30, 0);
  fire();
  EXPECT_EQ(emitted("dust.rg"), 1) << "paced per body";
  runFor(600);
  cb->setLinearVelocity(30, 0);
  fire();
  EXPECT_EQ(emitted("dust.rg"), 2);
  // Far from the drone: the pace is kept, no dust.
  runFor(1100);
  drone->body()->setPosition(-500, 150);
  ticks(1);
  cb->setLinearVelocity(30, 0);
  fire();
  EXPECT_EQ(emitted("dust.rg"), 2);
}

TEST_F(Collisions, ConveyorBeltsSetTheRidersVelocity) {
  make(200, 150);
  auto belt = ground(200, 300, 400, 40);
  game::fields(*belt).conveyorBeltForce = -1.0f;
  auto crate = engine::newRect(world.get(), 250, 268, 20, 20);
  auto cb = engine::physics::world().addBody(crate, BodyType::Dynamic, FixtureDef::box());
  ticks(1);
  struct Case {
    float riderY, contactY, vx, vy;
  };
  for (const Case& k : {Case{268, 280, -150, -40}, Case{292, 280, -150, 40},
                        Case{275, 280, 7, 7} /* the belt's side: unchanged */}) {
    cb->setPosition(250, k.riderY);
    cb->setLinearVelocity(7, 7);
    ticks(0);
    Collision c = report(belt, cb, Phase::Began, 0.01f);  // belt first
    c.x = 250;
    c.y = k.contactY;
    drone->postCollision(c);
    // A change asked for outside a step applies at once.
    EXPECT_NEAR(cb->linearVelocity().x, k.vx, 1e-3) << k.riderY;
    EXPECT_NEAR(cb->linearVelocity().y, k.vy, 1e-3) << k.riderY;
  }
  Collision c = report(cb, belt, Phase::Began, 0.01f);  // belt second
  cb->setPosition(250, 268);
  c.x = 250;
  c.y = 0;  // a contact at y 0 carries without lifting
  drone->postCollision(c);
  EXPECT_NEAR(cb->linearVelocity().x, -150, 1e-3);
  EXPECT_NEAR(cb->linearVelocity().y, 0, 1e-3);
}

TEST_F(Collisions, EventBodiesHearEveryCollisionWhileADroneLives) {
  make(200, 100);
  // A spring's sensor and a crate falling through it: the drone is not involved.
  auto sensor = engine::newRect(world.get(), 400, 200, 60, 60);
  FixtureDef sf = FixtureDef::box();
  sf.isSensor = true;
  auto sb = engine::physics::world().addBody(sensor, BodyType::Static, sf);
  sb->type = "eventCollision";
  std::vector<std::string> heard;
  sb->collisionFunction = [&](const Collision& c) { heard.push_back(c.phaseName()); };
  auto crate = engine::newRect(world.get(), 400, 140, 10, 10);
  engine::physics::world().addBody(crate, BodyType::Dynamic, FixtureDef::box());
  fly(60, 0);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "began");

  // Both bodies are event bodies: only the first one hears it.
  auto other = engine::newRect(world.get(), 0, 0, 10, 10);
  auto ob = engine::physics::world().addBody(other, BodyType::Static, FixtureDef::box());
  ob->type = "eventCollision";
  int otherHeard = 0;
  ob->collisionFunction = [&](const Collision&) { ++otherHeard; };
  heard.clear();
  drone->collision(report(sb, ob, Phase::Began));
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(otherHeard, 0);
  drone->collision(report(crate->body, ob, Phase::Ended));
  EXPECT_EQ(otherHeard, 1);

  // No drone, no forwarding.
  drone->destroy();
  heard.clear();
  crate->body->setPosition(400, 140);
  crate->body->setLinearVelocity(0, 0);
  ticks(60);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
