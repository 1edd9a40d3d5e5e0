/*
 * Drives the physics world through its public interface and checks what comes back in content
 * units and degrees. The tests build their own worlds, add display objects with addBody, advance
 * time with steps() and read the outcome from the object, the body handle or the world's counters.
 * Since y grows downwards, positive gravity raises y. Expected numbers rest on the scale of 25
 * units per metre, so gravity 10 means 250 units/s². The last test leaves step() alone and lets
 * the process-wide frame loop advance the world, which is why it resets the runtime.
 */
#include <engine/physics.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::physics;

namespace {

// Sixty of these make one second, so after steps(w, 60) a speed in units per second reads directly
// as a distance.
constexpr double kFrame = 1.0 / 60.0;

// Steps the world by hand, outside the frame loop; the count is the only clock these tests have.
void steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.step(kFrame);
}

// The link runs both ways: a step writes the body's pose to the object, and an object changed
// between steps carries its body along on the next one.
TEST(PhysicsWorld, ObjectsFollowTheirBodiesAndBodiesFollowObjectsMovedByHand) {
  World w;
  w.setGravity(0, 7);
  auto box = newRect(nullptr, 100, 50, 20, 20);
  box->rotation = 30;
  BodyRef b = w.addBody(box, BodyType::Dynamic, FixtureDef::box());
  EXPECT_NEAR(b->position().x, 100, 1e-3);
  EXPECT_NEAR(b->rotation(), 30, 1e-3);
  // Velocity grows before the position moves within a step, so the fall sums to 7 x 25 x (1 +
  // 1/60) / 2 = 88.96 units instead of 87.5. The tolerance of 6 covers the difference.
  steps(w, 60);
  // One second of gravity 7 m/s^2 at 25 units per metre: about 87 units (no damping).
  EXPECT_NEAR(box->y - 50, 0.5 * 7 * 25, 6);
  EXPECT_NEAR(box->x, 100, 1e-3);
  EXPECT_FLOAT_EQ(box->y, b->position().y);

  box->x = 300;  // the game teleports the object
  box->rotation = 0;
  w.step(kFrame);
  // Only x and the rotation are compared, because gravity goes on changing y during this same
  // step.
  EXPECT_NEAR(b->position().x, 300, 1e-3);
  EXPECT_NEAR(b->rotation(), 0, 1e-3);
}

// No gravity is set, so the test leans on the world's default pulling downwards. Without it both
// balls would stay at 0 and the last comparison, 0 > 0, would fail.
TEST(PhysicsWorld, PausedOrZeroStepsDoNothingAndTheFixedStepReplacesTheFrameTime) {
  World w;
  auto ball = newCircle(nullptr, 0, 0, 5);
  w.addBody(ball, BodyType::Dynamic, FixtureDef::circle());
  w.pause();
  steps(w, 10);
  EXPECT_EQ(ball->y, 0);
  // Running again before the bad durations, so that the ball staying at 0 is owed to the refused
  // times and not to the pause.
  w.start();
  w.step(0);
  w.step(-1);
  w.step(std::nan(""));
  EXPECT_EQ(ball->y, 0);
  // The ten paused calls are not counted either, so the counter tells steps taken and not calls
  // made.
  EXPECT_EQ(w.stepCount(), 0u);

  World slow;
  auto b2 = newCircle(nullptr, 0, 0, 5);
  slow.addBody(b2, BodyType::Dynamic, FixtureDef::circle());
  slow.setTimeStep(kFrame / 4);  // slow motion
  World normal;
  auto b3 = newCircle(nullptr, 0, 0, 5);
  normal.addBody(b3, BodyType::Dynamic, FixtureDef::circle());
  for (int i = 0; i < 30; ++i) {
    slow.frame(kFrame);
    normal.frame(kFrame);
  }
  // Both worlds take 30 steps, the slow one a quarter as long. The distance fallen goes with the
  // square of the step length, so the ratio is about 16 and a factor of 10 leaves room.
  EXPECT_GT(b3->y, 10 * b2->y);
}

TEST(PhysicsWorld, RemovingTheObjectDestroysItsBody) {
  World w;
  auto g = newGroup();
  auto r = newRect(g.get(), 0, 0, 10, 10);
  BodyRef b = w.addBody(r, BodyType::Dynamic, FixtureDef::box());
  ASSERT_EQ(w.bodyCount(), 1);
  // r is still held by this test, so the object outlives its place in the display tree and its
  // body pointer has to be cleared, not left dangling.
  g->removeSelf();  // the parent goes, and the object with it
  w.step(kFrame);
  EXPECT_EQ(w.bodyCount(), 0);
  EXPECT_FALSE(b->valid());
  EXPECT_EQ(r->body, nullptr);
  b->applyForce(1, 1, 0, 0);  // a stale handle is harmless
  b->setPosition(5, 5);
  // A stale handle reads as 0, neither the last position nor the 5 just passed in.
  EXPECT_EQ(b->position().x, 0);
}

TEST(PhysicsWorld, BodySettingsReachTheSolver) {
  World w;
  w.setGravity(0, 10);
  auto a = newCircle(nullptr, 0, 0, 10);
  BodyRef b = w.addBody(a, BodyType::Dynamic, FixtureDef::circle());
  b->setGravityScale(-1);
  // Half a second at 250 units/s² upwards is about 31 units, well past the 10 asked for.
  steps(w, 30);
  EXPECT_LT(a->y, -10) << "a negative gravity scale floats up";

  b->setGravityScale(0);
  // Sets both components, which also discards the upward speed gathered above. With no gravity and
  // no damping left, nothing may change the 100 over the next 60 steps.
  b->setLinearVelocity(100, 0);
  b->setLinearDamping(0);
  steps(w, 60);
  EXPECT_NEAR(b->linearVelocity().x, 100, 1e-3);
  b->setFixedRotation(true);
  b->applyTorque(5);
  steps(w, 5);
  EXPECT_EQ(b->angularVelocity(), 0);
  // Has to be released before the spin is set, since a body with fixed rotation does not turn.
  b->setFixedRotation(false);
  b->setAngularVelocity(90);
  EXPECT_NEAR(b->angularVelocity(), 90, 1e-3);
  b->setAngularDamping(0);
  steps(w, 60);
  // The circle has not turned before this second, so its absolute rotation equals the angle
  // covered.
  EXPECT_NEAR(a->rotation, 90, 2) << "90 degrees per second for a second";
  b->setBullet(true);
  EXPECT_TRUE(b->isBullet());

  // Kinematic bodies move at their velocity and ignore gravity and pushes.
  auto k = newRect(nullptr, 0, 0, 10, 10);
  // The circle has coasted about 200 units to the right in 125 steps, so it is clear of this box.
  BodyRef kb = w.addBody(k, BodyType::Kinematic, FixtureDef::box());
  kb->setLinearVelocity(0, 50);
  kb->applyForce(100, 0, 0, 0);
  steps(w, 60);
  // Gravity 10 would have added about 125 units in this second, so 50 shows that it was ignored.
  EXPECT_NEAR(k->y, 50, 1);
  EXPECT_NEAR(k->x, 0, 1e-3);
}

TEST(PhysicsWorld, PushesMoveBodiesAsTheyShould) {
  World w;
  w.setGravity(0, 0);
  auto a = newCircle(nullptr, 0, 0, 10);
  BodyRef b = w.addBody(a, BodyType::Dynamic, FixtureDef::circle());
  const float m = b->mass();
  // A radius of 10 units is 0.4 m, so the area is pi x 0.16 = 0.503 square metres, times the
  // density scale.
  EXPECT_NEAR(m, 3.14159f * 0.4f * 0.4f * kDensityScale, 1e-6);
  b->applyLinearImpulse(m * 2, 0, 0, 0);  // 2 m/s = 50 units/s
  EXPECT_NEAR(b->linearVelocity().x, 50, 1e-2);
  // Impulses add to the velocity already there, so it is cleared before the next push.
  b->setLinearVelocity(0, 0);
  // Pushes along x at a point 10 units below the centre. Only the presence of spin is checked, not
  // its direction.
  b->applyLinearImpulse(m, 0, 0, 10);  // off centre: it spins too
  EXPECT_NE(b->angularVelocity(), 0);
  b->setAngularVelocity(0);
  b->applyAngularImpulse(0.001f);
  EXPECT_GT(b->angularVelocity(), 0);
  b->setAngularVelocity(0);
  b->setLinearVelocity(0, 0);
  b->applyForce(m * 60, 0, 0, 0);  // for one step of 1/60 s: 1 m/s
  w.step(kFrame);
  EXPECT_NEAR(b->linearVelocity().x, 25, 0.1);
}

TEST(PhysicsWorld, SleepingEnablingAndSensors) {
  World w;
  w.setGravity(0, 10);
  auto ground = newRect(nullptr, 0, 50, 200, 10);
  w.addBody(ground, BodyType::Static, FixtureDef::box());
  auto a = newRect(nullptr, 0, 0, 10, 10);
  BodyRef b = w.addBody(a, BodyType::Dynamic, FixtureDef::box());
  b->setEnabled(false);
  steps(w, 30);
  EXPECT_EQ(a->y, 0) << "a disabled body stays out of the simulation";
  b->setEnabled(true);
  b->setAwake(true);
  // The ground's top is at 50 - 5 = 45 and the box is 5 units from centre to edge, so it rests at
  // 40. The fall takes about 0.6 s, and the rest of the three seconds lets it settle and fall
  // asleep.
  steps(w, 180);
  EXPECT_NEAR(a->y, 40, 1) << "rests on the ground";
  EXPECT_FALSE(b->isAwake()) << "and falls asleep";
  b->setSensor(true);
  EXPECT_TRUE(b->isSensor());
  // The box was asleep a moment ago, and a sleeping body is not simulated, so it is woken before
  // the fall is measured.
  b->setAwake(true);
  steps(w, 30);
  EXPECT_GT(a->y, 45) << "a sensor falls through";
}

TEST(PhysicsWorld, FiltersDecideWhoCollides) {
  struct Case {
    Filter a, b;
    bool collide;
  };
  // Values are category, mask and group. With no shared group each mask must contain the other's
  // category: 2 & 1 = 0 keeps drone and hook apart, while 1 & 3 and 2 & 7 are both nonzero for
  // terrain and drone. A shared nonzero group overrides the masks: 4 & 1 = 0 still collides in
  // group 1, and the matching masks of the last row do not in group -1.
  const Case cases[] = {
      {{1, 7, 0}, {2, 3, 0}, true},   // terrain and drone
      {{2, 3, 0}, {4, 1, 0}, false},  // drone and rope hook
      {{1, 7, 0}, {4, 1, 0}, true},   // terrain and rope hook
      {{4, 1, 1}, {4, 1, 1}, true},   // a shared positive group always collides
      {{1, 0xFFFF, -1}, {1, 0xFFFF, -1}, false},
  };
  for (const Case& c : cases) {
    World w;
    w.setGravity(0, 10);
    auto floor = newRect(nullptr, 0, 50, 200, 10);
    FixtureDef ff = FixtureDef::box();
    ff.filter = c.a;
    w.addBody(floor, BodyType::Static, ff);
    auto a = newRect(nullptr, 0, 0, 10, 10);
    FixtureDef fb = FixtureDef::box();
    fb.filter = c.b;
    w.addBody(a, BodyType::Dynamic, fb);
    steps(w, 90);
    // A box that lands rests at 40; one that passes through has fallen about 280 units after 90
    // steps. The limit of 46 separates the two.
    EXPECT_EQ(a->y < 46, c.collide) << c.a.categoryBits << "/" << c.b.categoryBits;
  }
}

TEST(PhysicsWorld, NonsenseInputNeverReachesTheSolver) {
  World w;
  auto a = newCircle(nullptr, 0, 0, 10);
  BodyRef b = w.addBody(a, BodyType::Dynamic, FixtureDef::circle());
  const float nan = std::nanf(""), inf = INFINITY;
  b->applyForce(nan, 0, 0, 0);
  b->applyLinearImpulse(inf, 0, 0, 0);
  b->setLinearVelocity(nan, nan);
  b->setPosition(inf, 0);
  b->setRotation(nan);
  b->applyTorque(inf);
  // This value is finite, so a check for NaN and infinity alone would let it through, yet its
  // square, 1e60, no longer fits a float.
  b->applyLinearImpulse(1e30f, 0, 0, 0);  // clamped, not infinite
  w.setGravity(nan, 0);
  a->x = nan;  // a broken display position is ignored
  steps(w, 5);
  // Only finiteness is asked for, not a particular place, because the clamped impulse and gravity
  // still move the body.
  EXPECT_TRUE(std::isfinite(b->position().x));
  EXPECT_TRUE(std::isfinite(b->linearVelocity().x));
  // Shapes with no area, a zero radius, and the same body joined to itself.
  auto c = newRect(nullptr, 0, 0, 0, 0);
  FixtureDef flat = FixtureDef::polygon({{0, 0}, {10, 0}, {20, 0}});
  FixtureDef dot = FixtureDef::circle(0);
  // The box takes its size from the 0 x 0 object, so none of the three shapes has an area. The
  // handle is still usable and simply reports no fixtures.
  BodyRef cb = w.addBody(c, BodyType::Dynamic, {FixtureDef::box(), flat, dot});
  w.step(kFrame);
  EXPECT_TRUE(cb->fixtures().empty());
  // A refused joint comes back as null, so callers have to test the result before using it.
  EXPECT_EQ(w.newPivotJoint(cb, cb, 0, 0), nullptr);
  EXPECT_TRUE(w.rayCast(5, 5, 5, 5).empty());
  EXPECT_TRUE(w.rayCast(nan, 0, 5, 5).empty());
}

TEST(PhysicsWorld, BoxesUseTheObjectBoundsAndCirclesTheObjectRadius) {
  World w;
  auto r = newRect(nullptr, 0, 0, 30, 10);
  r->anchorX = 0;  // bounds from x to x + 30
  BodyRef b = w.addBody(r, BodyType::Static, FixtureDef::box());
  w.step(kFrame);
  auto f = b->fixtures();
  ASSERT_EQ(f.size(), 1u);
  float xMin = 1e9f, xMax = -1e9f;
  // Body and object sit at the origin, so the points read the same whether taken relative to the
  // body or to the world.
  for (Vec2 p : f[0].points) xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
  EXPECT_NEAR(xMin, 0, 1e-3);
  EXPECT_NEAR(xMax, 30, 1e-3);
  auto c = newCircle(nullptr, 0, 0, 7);
  // No radius is passed, so the object's own 7 is used.
  BodyRef cb = w.addBody(c, BodyType::Static, FixtureDef::circle());
  ASSERT_EQ(cb->fixtures().size(), 1u);
  EXPECT_NEAR(cb->fixtures()[0].radius, 7, 1e-4);
  EXPECT_TRUE(cb->fixtures()[0].isCircle);
}

// Box2D takes at most 8 vertices and aborts on collinear or coincident points.
TEST(PhysicsPolygons, AreCutToEightVerticesAndCleaned) {
  struct Case {
    const char* name;
    std::vector<Vec2> pts;
    double area;  // expected total, 0 when nothing may be built
  };
  std::vector<Vec2> gon24;
  for (int i = 0; i < 24; ++i)
    gon24.push_back({50 * std::cos(i * 2 * 3.14159265f / 24), 50 * std::sin(i * 2 * 3.14159265f / 24)});
  // Area of a regular polygon, n r² sin(2 pi / n) / 2, here about 7765. Merely dropping corners
  // down to an octagon would leave about 7071, so the total shows that the outline was split into
  // pieces and not simplified.
  double gonArea = 0.5 * 24 * 50 * 50 * std::sin(2 * 3.14159265 / 24);
  const Case cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
      {"square with collinear runs", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}, 100},
      {"repeated points", {{0, 0}, {0, 0}, {10, 0}, {10, 0.01f}, {10, 10}, {0, 10}}, 100},
      {"24-gon", gon24, gonArea},
      {"line", {{0, 0}, {5, 5}, {10, 10}}, 0},
      {"speck", {{0, 0}, {0.05f, 0}, {0, 0.05f}}, 0},
      {"too few", {{0, 0}, {10, 0}}, 0},
  };
  for (const Case& c : cases) {
    World w;
    auto o = newGroup();
    BodyRef b = w.addBody(o, BodyType::Static, FixtureDef::polygon(c.pts));
    double total = 0;
    for (const FixtureInfo& f : b->fixtures()) {
      EXPECT_LE(f.points.size(), 8u) << c.name;
      EXPECT_GE(f.points.size(), 3u) << c.name;
      double a = 0;
      for (size_t i = 0; i < f.points.size(); ++i) {
        // The remainder wraps the last point round to the first, which closes the outline for the
        // cross product sum.
        const Vec2 p = f.points[i], q = f.points[(i + 1) % f.points.size()];
        a += p.x * q.y - q.x * p.y;
      }
      // The sum is negative for one winding direction, so its size is taken per piece; otherwise
      // pieces could cancel out.
      total += std::abs(a) / 2;
    }
    // The fixed 1e-3 keeps a usable tolerance where the expected area is 0.
    EXPECT_NEAR(total, c.area, c.area * 1e-3 + 1e-3) << c.name;
    // A total near 0 could also come from very thin fixtures, so these cases must have built none.
    if (c.area == 0) {
      EXPECT_TRUE(b->fixtures().empty()) << c.name;
    }
  }
}

// Pieces that look sound in content units but not once Box2D has them in float metres, where
// it would stop the program: the check says so, and a world given one leaves it out.
TEST(PhysicsPolygons, WhatBox2dWouldRefuseNeverReachesIt) {
  struct Case {
    const char* name;
    std::vector<Vec2> piece;
    bool dynamic;
    bool taken;
  };
  const float far = 1.0e6f;  // 40 km: a float there steps by about 0.1 units
  // The sliver's offsets are multiples of 1/16, which a float near 1e6 holds exactly, so it is
  // intact in content units. Divided by 25 it lies near 40000 m, where floats are 1/256 m apart,
  // and rounding to that grid flattens it.
  const Case cases[] = {
      {"a square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true},
      {"a square far out",
       {{far, far}, {far + 10, far}, {far + 10, far + 10}, {far, far + 10}},
       true,
       true},
      {"a sliver far out, flat in float metres",
       {{far + 2.4375f, far + 2}, {far + 0.75f, far + 0.1875f}, {far + 1.75f, far + 1.3125f}},
       false,
       false},
      {"points closer than Box2D's weld", {{0, 0}, {0.05f, 0}, {0, 0.05f}}, false, false},
      {"collinear", {{0, 0}, {5, 5}, {10, 10}}, false, false},
      {"nine points",
       {{0, 0}, {1, -1}, {2, -1.5f}, {3, -1.5f}, {4, -1}, {5, 0}, {4, 1}, {2, 1.5f}, {1, 1}},
       false,
       false},
      {"a point that is not a number", {{0, 0}, {10, 0}, {std::nanf(""), 10}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(box2dTakesPiece(c.piece, c.dynamic), c.taken);
  }
  // The sliver passes the engine's own cleaning (it has area and no collinear point in double),
  // so only the check keeps it from Box2D.
  const std::vector<Vec2> sliver = cases[2].piece;
  // Makes sure the sliver still gets through the cleaning; if it were dropped there, the empty
  // fixture list below would prove nothing about the check.
  ASSERT_EQ(convexPieces(sliver).size(), 1u);
  World w;
  auto o = newGroup();
  BodyRef b = w.addBody(o, BodyType::Static, FixtureDef::polygon(sliver));
  w.step(kFrame);
  EXPECT_TRUE(b->fixtures().empty());
}

TEST(PhysicsRayCast, ReportsEveryHitNearestFirstWithSensors) {
  World w;
  // Added in the order far, sensor, near, so a nearest-first result cannot come from the order of
  // insertion.
  auto far = newRect(nullptr, 200, 0, 20, 100);
  w.addBody(far, BodyType::Static, FixtureDef::box());
  auto sensor = newCircle(nullptr, 100, 0, 10);
  FixtureDef sf = FixtureDef::circle();
  sf.isSensor = true;
  w.addBody(sensor, BodyType::Static, sf);
  auto near = newRect(nullptr, 50, 0, 10, 10);
  w.addBody(near, BodyType::Dynamic, FixtureDef::box());
  auto hits = w.rayCast(0, 0, 300, 0);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, near);
  EXPECT_EQ(hits[1].object, sensor);
  EXPECT_EQ(hits[2].object, far);
  // The near box is 10 wide around x = 50, so the ray enters at 45, a fraction of 45 / 300 = 0.15.
  EXPECT_NEAR(hits[0].x, 45, 0.05);
  EXPECT_NEAR(hits[0].fraction, 45.0 / 300, 1e-3);
  EXPECT_NEAR(hits[0].normalX, -1, 1e-4);
  EXPECT_NEAR(hits[2].x, 190, 0.05);
  EXPECT_TRUE(w.rayCast(0, 0, 0, 0).empty());
  EXPECT_TRUE(w.rayCast(0, 80, 300, 80).empty());
  near->removeSelf();  // a removed object is no longer hit
  // No step lies between the removal and this cast, so the removed object must be left out at
  // once.
  EXPECT_EQ(w.rayCast(0, 0, 300, 0).size(), 2u);
}

TEST(PhysicsJoints, PivotLimitsMotorsRopesAndDistances) {
  World w;
  w.setGravity(0, 10);
  auto anchor = newRect(nullptr, 0, 0, 4, 4);
  BodyRef a = w.addBody(anchor, BodyType::Static, FixtureDef::box());
  auto arm = newRect(nullptr, 20, 0, 40, 4);
  BodyRef b = w.addBody(arm, BodyType::Dynamic, FixtureDef::box());
  // Pivots at the origin, the left end of the 40 unit arm, so the arm's weight turns it clockwise,
  // towards positive angles.
  JointRef pivot = w.newPivotJoint(a, b, 0, 0);
  ASSERT_TRUE(pivot);
  pivot->setLimits(30, -30);  // reversed on purpose: taken as -30..30
  pivot->enableLimit(true);
  steps(w, 120);
  EXPECT_NEAR(pivot->angle(), 30, 2) << "the arm swings down to its limit";
  // Lifted first, or the limit at -30 would stop the arm before the motor's speed could be
  // measured.
  pivot->enableLimit(false);
  pivot->setMotor(true, -90, 1000);
  steps(w, 30);
  EXPECT_NEAR(b->angularVelocity(), -90, 1);

  // A rope: slack below its length, taut at it; its length can change.
  FixtureDef ghost = FixtureDef::circle();
  ghost.filter.maskBits = 0;  // clear of the spinning arm
  auto weight = newCircle(nullptr, 0, 40, 3);
  BodyRef c = w.addBody(weight, BodyType::Dynamic, ghost);
  // The two anchor points start 40 apart on a rope of 60, so the weight drops 20 units before the
  // rope goes taut.
  JointRef rope = w.newRopeJoint(a, c, 0, 0, 0, 40, 60);
  steps(w, 120);
  EXPECT_NEAR(rope->currentLength(), 60, 0.5);
  // Shorter than the present distance, so the joint has to pull the weight in, not just stop it.
  rope->setLength(30);
  steps(w, 60);
  EXPECT_NEAR(rope->currentLength(), 30, 0.5);
  EXPECT_NEAR(rope->length(), 30, 1e-3);

  // A distance joint is rigid at its length.
  auto top = newCircle(nullptr, 100, 0, 3);
  BodyRef t = w.addBody(top, BodyType::Dynamic, ghost);
  // No length is passed: it comes from the distance between the two anchor points, 100. Gravity
  // then swings the circle, so the distance is checked and not the position.
  JointRef dist = w.newDistanceJoint(a, t, 0, 0, 100, 0);
  steps(w, 60);
  EXPECT_NEAR(dist->currentLength(), 100, 0.5);
  dist->setLength(50);
  steps(w, 60);
  EXPECT_NEAR(dist->currentLength(), 50, 0.5);

  // Destroying a body ends its joints; destroying a joint lets go.
  EXPECT_EQ(w.jointCount(), 3);
  top->removeSelf();
  w.step(kFrame);
  EXPECT_EQ(w.jointCount(), 2);
  EXPECT_FALSE(dist->valid());
  dist->setLength(10);  // harmless
  rope->destroy();
  // Destroying a joint directly lowers the count without a step in between.
  EXPECT_EQ(w.jointCount(), 1);
}

TEST(PhysicsDebugDraw, CyclesThroughItsThreeModes) {
  World w;
  auto a = newCircle(nullptr, 0, 0, 10);
  w.addBody(a, BodyType::Dynamic, FixtureDef::circle());
  auto r = newRect(nullptr, 50, 0, 10, 10);
  w.addBody(r, BodyType::Static, FixtureDef::box());
  GroupRef layer = w.debugLayer();
  EXPECT_FALSE(layer->isVisible);
  w.cycleDrawMode();
  EXPECT_EQ(w.drawMode(), DrawMode::Hybrid);
  EXPECT_TRUE(layer->isVisible);
  // Switching the mode draws straight away, before any step.
  EXPECT_EQ(layer->numChildren(), 2) << "one outline per fixture";
  w.cycleDrawMode();
  EXPECT_EQ(w.drawMode(), DrawMode::Debug);
  ASSERT_EQ(layer->numChildren(), 3) << "an opaque backdrop under the outlines";
  // The backdrop must be the first child, since later children are drawn over it.
  EXPECT_EQ(layer->children()[0]->kind, Kind::Rect);
  w.step(kFrame);
  EXPECT_EQ(layer->numChildren(), 3) << "redrawn, not piled up";
  w.cycleDrawMode();
  EXPECT_EQ(w.drawMode(), DrawMode::Off);
  EXPECT_FALSE(layer->isVisible);
  EXPECT_EQ(layer->numChildren(), 0);
}

}  // namespace

namespace {
// The loop's hook is bound to the life of the owner passed in, not to that of the world, which
// here outlives it.
TEST(PhysicsWorld, StepsOncePerFrameOfTheFrameLoopWhileItsOwnerLives) {
  // The frame loop is shared by the whole process, so it is reset at both ends to keep hooks from
  // crossing between tests.
  engine::resetRuntime();
  World w;
  Owner scene;
  w.stepEveryFrame(scene.life());
  w.stepEveryFrame(scene.life());  // replaces, does not double
  for (int i = 0; i < 3; ++i) engine::tick();
  // Three ticks give three steps; a second registration added to the first would give six.
  EXPECT_EQ(w.stepCount(), 3u);
  scene.release();
  engine::tick();
  EXPECT_EQ(w.stepCount(), 3u);
  engine::resetRuntime();
}
}  // namespace
