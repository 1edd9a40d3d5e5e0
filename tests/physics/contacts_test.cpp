/*
 * Checks which touches the physics world reports and what a listener may do from inside a report.
 * Each case fills a Scene with a few bodies, registers a listener tied to an Owner's life, and
 * steps the world, which calls the listener from within step. The world is locked during that
 * call, so a change the listener makes to a body waits for the end of the step; results are
 * therefore read after stepping. Listeners tell bodies apart by the type text that the Scene
 * helpers put on them.
 */
#include <engine/physics.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::physics;

namespace {

// What these tests keep on a body.
struct Pickup {
  bool taken = false;
};

constexpr double kFrame = 1.0 / 60.0;

void steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.step(kFrame);
}

// A world with the helpers that fill it. keep holds the strong references to the display objects,
// which would otherwise be freed when a helper returns. It is declared last and so destroyed
// first: the objects go while the world still exists.
struct Scene {
  World w;
  Owner owner;
  Scene() { w.setGravity(0, 7); }
  BodyRef drone(float x, float y) {
    auto o = newCircle(nullptr, x, y, 12);
    FixtureDef f = FixtureDef::circle();
    f.filter = {2, 3, 0};
    BodyRef b = w.addBody(o, BodyType::Dynamic, f);
    b->type = "bodypart";
    keep.push_back(o);
    return b;
  }
  BodyRef spark(float x, float y) {
    auto o = newGroup();
    o->x = x;
    o->y = y;
    FixtureDef f = FixtureDef::circle(40);
    // A sensor reports touches but pushes nothing back, so a drone falls straight through it.
    f.isSensor = true;
    f.filter = {1, 7, 0};
    BodyRef b = w.addBody(o, BodyType::Static, f);
    b->type = "spark";
    keep.push_back(o);
    return b;
  }
  BodyRef ground(float y) {
    // y is the middle of a bar 20 high, so the surface that things land on lies at y - 10.
    auto o = newRect(nullptr, 0, y, 1000, 20);
    FixtureDef f = FixtureDef::box();
    f.friction = 1;
    f.filter = {1, 7, 0};
    BodyRef b = w.addBody(o, BodyType::Static, f);
    b->type = "static";
    keep.push_back(o);
    return b;
  }
  std::vector<Ref> keep;
};

// Gives the partner of the body with this type, on whichever side of the report it stands, since
// the order of the two is not fixed. Null when neither body has the type.
const Body* other(const Collision& c, const std::string& type) {
  if (c.body1->type == type) return c.body2.get();
  if (c.body2->type == type) return c.body1.get();
  return nullptr;
}

// The pickup rule: a spark is counted once, however many reports its touch gives.
TEST(PhysicsContacts, ASparkIsCountedOnceAcrossBeganAndEnded) {
  // Both ways to take a spark: one leaves it in place and relies on the flag alone, the other also
  // removes it from within the report.
  for (bool removeOnPickup : {false, true}) {
    Scene s;
    BodyRef spark = s.spark(0, 100);
    s.drone(0, 0);
    int counted = 0, began = 0, ended = 0;
    s.w.addCollisionListener(s.owner.life(), [&](const Collision& c) {
      (c.phase == Phase::Began ? began : ended)++;
      Body* sp = c.body1->type == "spark"   ? c.body1.get()
                 : c.body2->type == "spark" ? c.body2.get()
                                            : nullptr;
      if (sp == nullptr || !other(c, "spark") || other(c, "spark")->type != "bodypart") return;
      // The flag is stored on the body and taken by reference, so it lasts from one report to the
      // next.
      bool& taken = sp->data<Pickup>().taken;
      if (taken) return;
      taken = true;
      ++counted;
      if (removeOnPickup) sp->objectRef()->removeSelf();
    });
    steps(s.w, 120);  // falls into and out of the spark's circle
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(began, 1);
    // Removed on pickup: the body is destroyed after the step and sends no "ended".
    EXPECT_EQ(ended, removeOnPickup ? 0 : 1);
    // The test's own handle can still be asked after the body is gone; it then answers that it is
    // no longer valid.
    EXPECT_EQ(spark->valid(), !removeOnPickup);
  }
}

TEST(PhysicsContacts, TwoDronesTakingOneSparkInOneStepNeverTouchTheFreedObject) {
  Scene s;
  {
    auto o = newGroup();
    o->y = 100;
    FixtureDef f = FixtureDef::circle(40);
    f.isSensor = true;
    s.w.addBody(o, BodyType::Static, f)->type = "spark";
    s.keep.push_back(o);  // the scene's only strong reference
  }
  // The distance to the middle of the spark at (0, 100) is the root of 20² + 30², about 36, which
  // is inside its radius of 40. Both touches thus begin in the same step.
  s.drone(-20, 70);  // both inside the spark's circle from the start
  s.drone(20, 70);
  int reports = 0;
  s.w.addCollisionListener(s.owner.life(), [&](const Collision& c) {
    ++reports;
    // Drop the spark entirely: removed from the tree and its last reference gone.
    for (Ref& k : s.keep)
      if (k && k->body && k->body->type == "spark" && (k == c.object1 || k == c.object2)) {
        // Removal comes first, because k is the last strong reference and is empty after the
        // reset. The slot itself stays in the vector, so the loop can go on.
        k->removeSelf();
        k.reset();
      }
  });
  s.w.step(kFrame);
  EXPECT_EQ(reports, 1) << "the second drone's touch of the freed spark is not reported";
  steps(s.w, 5);
  // Only the two drones are left.
  EXPECT_EQ(s.w.bodyCount(), 2);
}

TEST(PhysicsContacts, ChangesInsideAReportWaitForTheEndOfTheStepInOrder) {
  Scene s;
  s.ground(100);
  BodyRef d = s.drone(0, 60);
  bool sawLocked = false, handled = false;
  BodyRef made;
  auto extra = newCircle(nullptr, 300, 0, 5);
  s.w.addCollisionListener(s.owner.life(), [&](const Collision& c) {
    // Acts on the first touch only; later reports must not repeat the changes.
    if (handled || c.phase != Phase::Began) return;
    handled = true;
    sawLocked = s.w.locked();
    Body* ground = c.body1->type == "static" ? c.body1.get() : c.body2.get();
    ground->destroy();
    made = s.w.addBody(extra, BodyType::Dynamic, FixtureDef::circle());
    made->setLinearVelocity(0, -100);
    d->setPosition(10, 10);
    d->setPosition(20, 20);  // the later change wins
    d->setLinearVelocity(0, 0);
    // Nothing has happened yet: the world is in its step.
    EXPECT_TRUE(made->fixtures().empty());
    EXPECT_NE(d->position().x, 20);
  });
  // Stops right after the step with the report, so gravity has no further step in which to alter
  // the values checked below.
  for (int i = 0; i < 120 && !handled; ++i) s.w.step(kFrame);
  ASSERT_TRUE(handled);
  EXPECT_TRUE(sawLocked);
  EXPECT_EQ(s.w.bodyCount(), 2) << "ground gone, the new body made";
  EXPECT_EQ(made->fixtures().size(), 1u);
  EXPECT_NEAR(made->linearVelocity().y, -100, 1e-3);
  EXPECT_NEAR(d->position().x, 20, 1e-4);
  // The display object has followed the body to the new place as well.
  EXPECT_NEAR(d->objectRef()->y, 20, 1e-4);
}

TEST(PhysicsContacts, DestroyingATouchingBodySendsNoReport) {
  Scene s;
  BodyRef g = s.ground(100);
  s.drone(0, 60);
  std::vector<Phase> phases;
  s.w.addCollisionListener(s.owner.life(), [&](const Collision& c) { phases.push_back(c.phase); });
  steps(s.w, 90);
  ASSERT_EQ(phases.size(), 1u);  // landed
  // Called between steps this time, not from a report. The two steps that follow give a stray
  // "ended" the chance to show up.
  g->destroy();
  steps(s.w, 2);
  EXPECT_EQ(phases.size(), 1u);
}

TEST(PhysicsContacts, PostCollisionForceForAnImpactButNotForABodyAtRest) {
  Scene s;
  s.ground(100);
  BodyRef d = s.drone(0, 40);
  // Thrown down at 200 units per second across a gap of 38 (surface at 90, lower edge of the drone
  // at 52), it lands within about 12 of the 30 steps.
  d->setLinearVelocity(0, 200);
  std::vector<float> forces;
  s.w.addPostCollisionListener(s.owner.life(), [&](const Collision& c) {
    EXPECT_TRUE(other(c, "static"));
    forces.push_back(c.force);
  });
  steps(s.w, 30);
  ASSERT_FALSE(forces.empty());
  EXPECT_GT(forces.front(), 0.02f) << "the impact";
  steps(s.w, 240);  // settles and sleeps
  // Drops the forces of the impact and of settling, so only the last 60 steps are judged.
  forces.clear();
  steps(s.w, 60);
  EXPECT_TRUE(forces.empty()) << "a body at rest reports nothing";
}

TEST(PhysicsContacts, ContactPointIsAveragedInContentUnits) {
  Scene s;
  s.ground(100);  // top at y 90
  // The lower edge is at 80, 10 above the ground. The box lands flat on its corners at x 27 and
  // 47, whose mean is 37.
  auto box = newRect(nullptr, 37, 70, 20, 20);
  s.w.addBody(box, BodyType::Dynamic, FixtureDef::box());
  std::vector<Collision> got;
  s.w.addCollisionListener(s.owner.life(), [&](const Collision& c) { got.push_back(c); });
  steps(s.w, 60);
  ASSERT_FALSE(got.empty());
  EXPECT_NEAR(got[0].x, 37, 0.5) << "the middle of the box's two corner points";
  EXPECT_NEAR(got[0].y, 90, 0.5);
  EXPECT_STREQ(got[0].phaseName(), "began");
}

TEST(PhysicsContacts, ListenersComeAndGoSafelyDuringDispatch) {
  Scene s;
  s.ground(200);
  s.drone(-100, 150);
  s.drone(100, 150);
  int a = 0, b = 0, c = 0;
  // Declared ahead of the listener, which captures it by reference: the id is known only once the
  // registration returns, and is read later, when a report comes.
  ListenerId idA = 0;
  Owner shortLived;
  idA = s.w.addCollisionListener(s.owner.life(), [&](const Collision&) {
    ++a;
    s.w.removeListener(idA);  // removes itself while being called
    // The new listener must not hear the report in which it is added; b would otherwise reach 2.
    s.w.addCollisionListener(s.owner.life(), [&](const Collision&) { ++b; });
  });
  s.w.addCollisionListener(shortLived.life(), [&](const Collision&) { ++c; });
  shortLived.release();  // its owner is gone: never called
  steps(s.w, 120);       // both drones land: two reports
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1) << "added during the first report, hears the second";
  EXPECT_EQ(c, 0);
}

TEST(PhysicsContacts, ClearingTheWorldFromAReportWaitsForTheStep) {
  Scene s;
  s.ground(100);
  s.drone(0, 60);
  // Clearing at once would pull the bodies away from under the running step, so the call only
  // takes effect when the step is over.
  s.w.addCollisionListener(s.owner.life(), [&](const Collision&) { s.w.clear(); });
  steps(s.w, 90);
  EXPECT_EQ(s.w.bodyCount(), 0);
  // The display objects survive in keep, but their link to the body must be null and not point at
  // something destroyed.
  for (const Ref& k : s.keep) EXPECT_EQ(k->body, nullptr);
}

}  // namespace
