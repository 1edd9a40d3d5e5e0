// The cannon (when it fires, how many balls it keeps, its range and sound) and the saucer
// (when it wakes, how it chases and leaves, its fire).
#include <engine/tween.h>

#include <cmath>
#include <vector>

#include "game/bodyFields.h"
#include "game/events/Cannon.h"
#include "game/events/Ufo.h"
#include "props_fixture.h"

using game::events::Cannon;
using game::events::Ufo;
using propstest::Props;

namespace {

class Cannons : public Props {
 public:
  // A cannon standing on a floor at (x, y).
  std::shared_ptr<Cannon> cannon(float x, float y = 277) {
    floorAt(x, y + 23, 300);
    return placeAs<Cannon>(Cannon::kType, x, y);
  }
  // Frames until the cannon has fired `n` balls in all; the times they were fired.
  std::vector<double> shotsUntil(Cannon& c, int n, int limit = 2000) {
    std::vector<double> times;
    for (int i = 0; i < limit && c.shots < n; ++i) {
      const int before = c.shots;
      frames(1);
      if (c.shots > before) times.push_back(engine::now());
    }
    return times;
  }
};

}  // namespace

TEST_F(Cannons, FirstBallAfter1100Plus2xThenOneEvery1500) {
  auto c = cannon(500);
  makeDrone(400, 100);
  ASSERT_TRUE(c);
  const double start = engine::now();
  const std::vector<double> t = shotsUntil(*c, 4);
  ASSERT_EQ(t.size(), 4u);
  // The tick sets the request, the next frame fires it.
  EXPECT_GE(t[0] - start, 2100);
  EXPECT_LE(t[0] - start, 2100 + 2 * engine::kTickMs);
  for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], 1500, engine::kTickMs);
}

TEST_F(Cannons, EachBallIsAMetalPropShotUpAndToTheLeft) {
  auto c = cannon(300);
  makeDrone(200, 100);
  shotsUntil(*c, 1);
  ASSERT_EQ(c->balls.size(), 1u);
  const auto& ball = *c->balls.front();
  EXPECT_EQ(ball.fill.image, "assets/objects/cannonball.png");
  EXPECT_FLOAT_EQ(ball.width, 17);
  EXPECT_EQ(ball.parent(), level.get());
  const auto& b = *ball.body;
  EXPECT_EQ(b.type, "dynamic");
  EXPECT_EQ(game::fieldsOf(b).snd, "metal");
  EXPECT_TRUE(b.isFixedRotation());
  EXPECT_LT(b.linearVelocity().x, 0);
  EXPECT_LT(b.linearVelocity().y, 0);
  EXPECT_NEAR(b.linearVelocity().x, b.linearVelocity().y, 30) << "about 45 degrees";
  // Muzzle fire at the barrel, the base and the eye drawn over the ball.
  ASSERT_TRUE(c->muzzleFire);
  EXPECT_EQ(c->muzzleFire->parent(), level.get());
  EXPECT_GT(level->indexOf(c->base.get()), level->indexOf(&ball));
  EXPECT_GT(level->indexOf(c->eye.get()), level->indexOf(c->base.get()));
  EXPECT_GT(level->indexOf(c->base.get()), level->indexOf(c->muzzleFire.get()));
  EXPECT_NEAR(c->muzzleFire->x, c->x - 20, 0.5f);
  // One muzzle fire at a time.
  const auto first = c->muzzleFire;
  shotsUntil(*c, 2);
  EXPECT_NE(c->muzzleFire, first);
  EXPECT_TRUE(first->removed());
  EXPECT_EQ(c->eye->x, c->x + 2);
  EXPECT_EQ(c->eye->y, c->y + 2.5f);
}

TEST_F(Cannons, TheFifthBallTakesTheFirstAwayInAPuff) {
  auto c = cannon(300);
  makeDrone(200, 100);
  shotsUntil(*c, 1);
  const engine::Ref firstBall = c->balls.front();
  shotsUntil(*c, 4);
  EXPECT_EQ(c->balls.size(), 4u);
  EXPECT_FALSE(firstBall->removed());
  // Where the first ball is when the fifth comes out.
  while (!c->fireRequest) frames(1);
  const float fx = firstBall->x, fy = firstBall->y;
  frames(1);
  ASSERT_EQ(c->shots, 5);
  EXPECT_EQ(c->balls.size(), 4u);
  EXPECT_TRUE(firstBall->removed());
  EXPECT_NE(c->balls.back(), firstBall);
  EXPECT_FLOAT_EQ(c->cloud->x, fx);
  EXPECT_FLOAT_EQ(c->cloud->y, fy);
  EXPECT_FLOAT_EQ(c->cloud->alpha, 1);
  EXPECT_NEAR(c->cloud->xScale, 0.9f, 0.02f);
  runFor(1000);
  EXPECT_FLOAT_EQ(c->cloud->alpha, 0);
  EXPECT_NEAR(c->cloud->xScale, 1.4f, 1e-4);
  shotsUntil(*c, 9);
  EXPECT_EQ(c->balls.size(), 4u) << "never more than four after a shot";
}

TEST_F(Cannons, RangeAndEarshot) {
  struct Case {
    float distance;
    bool fires, sounds;
  };
  for (const Case& k :
       {Case{300, true, true}, Case{-359, true, true}, Case{500, true, false},
        Case{719, true, false}, Case{-721, false, false}, Case{1500, false, false}}) {
    SCOPED_TRACE(k.distance);
    resetRun();
    auto c = cannon(800);
    makeDrone(800 + k.distance, 100);
    runFor(1100 + 2 * 800 + 1500 * 3);
    frames(1);  // the last tick's request meets an update
    EXPECT_EQ(c->shots > 0, k.fires);
    EXPECT_EQ(soundCount("cannonShoot") > 0, k.sounds);
    EXPECT_FALSE(c->fireRequest) << "requests are cleared whether it fires or not";
  }
}

// A far cannon keeps clearing its requests: a drone that comes near gets the next tick's
// ball, not a backlog.
TEST_F(Cannons, NoBacklogOnceTheDroneComesNear) {
  auto c = cannon(800);
  makeDrone(-200, 100);
  runFor(1100 + 2 * 800 + 1500 * 4 + 200);
  EXPECT_EQ(c->shots, 0);
  drone->moveTo(700, 100);
  frames(2);
  EXPECT_EQ(c->shots, 0);
  runFor(1500);
  EXPECT_EQ(c->shots, 1);
}

TEST_F(Cannons, ATickThatFindsTheRequestPendingTakesItBack) {
  auto c = cannon(0);
  makeDrone(0, 100);
  driving = false;  // nobody fires the requests
  runFor(1100 + engine::kTickMs);
  EXPECT_TRUE(c->fireRequest);
  runFor(1500);
  EXPECT_FALSE(c->fireRequest);
  runFor(1500);
  EXPECT_TRUE(c->fireRequest);
  EXPECT_EQ(c->shots, 0);
}

TEST_F(Cannons, SilhouetteBallsAreBlackAndTheCannonHasNoEye) {
  silhouette = true;
  auto c = cannon(300);
  makeDrone(200, 100);
  EXPECT_FALSE(c->eye);
  shotsUntil(*c, 1);
  const auto& ball = *c->balls.front();
  EXPECT_FLOAT_EQ(ball.fill.color.r + ball.fill.color.g + ball.fill.color.b, 0);
}

TEST_F(Cannons, EditorCannonIsAGroupWithTheBaseAtItsOriginAndNoTimer) {
  auto c = editorAs<Cannon>(Cannon::kType, 140, 90);
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->sprite);
  EXPECT_EQ(c->sprite->kind, engine::Kind::Group);
  EXPECT_EQ(c->sprite->parent(), nullptr);
  EXPECT_FLOAT_EQ(c->sprite->x, 140);
  EXPECT_FLOAT_EQ(c->sprite->y, 90);
  EXPECT_EQ(c->base->parent(), c->sprite.get());
  EXPECT_FLOAT_EQ(c->base->x, 0);
  EXPECT_FLOAT_EQ(c->base->y, 0);
  EXPECT_TRUE(c->base->body);
  EXPECT_EQ(c->liveTimerCount(), 0);
  EXPECT_FALSE(c->cloud);
  EXPECT_FALSE(c->eye);
  EXPECT_EQ(c->id, Cannon::kType);
}

TEST_F(Cannons, DestroyEndsTheTimerThePuffAndTheBase) {
  auto c = cannon(300);
  makeDrone(200, 100);
  shotsUntil(*c, 5);  // the fifth shot starts a puff
  ASSERT_GT(c->cloud->alpha, 0);
  c->destroy();
  frames(1);
  EXPECT_EQ(c->liveTimerCount(), 0);
  EXPECT_TRUE(c->base->removed());
  EXPECT_EQ(bodiesOf(*c->base), 0);
  const float alpha = c->cloud->alpha;
  runFor(3000);
  EXPECT_FLOAT_EQ(c->cloud->alpha, alpha) << "the puff's tweens were cancelled";
  EXPECT_EQ(c->shots, 5);
  // The balls go with the level's group.
  run.clear();
  level->removeSelf();
  frames(1);
  EXPECT_EQ(engine::physics::world().bodyCount(), 0);
}

// ---- the saucer -------------------------------------------------------------------------

namespace {

class Saucers : public Props {
 public:
  std::shared_ptr<Ufo> ufo(float x, float y) { return placeAs<Ufo>(Ufo::kType, x, y); }
  static float mass(const Ufo& u) { return u.sprite->body->mass(); }
};

// One frame of a force on the saucer: the speed it leaves, in units per second.
struct Frame {
  float mass;
  float after(float speed, float force) const {
    const float h = 1.0f / 60;
    return (speed + force * h / mass * engine::physics::kUnitsPerMetre) / (1 + h * 0.5f);
  }
};

}  // namespace

TEST_F(Saucers, HoversAsleepUntilTheDroneIsWithin300OnEitherSide) {
  for (float side : {-1.f, 1.f}) {
    SCOPED_TRACE(side);
    resetRun();
    auto u = ufo(600, 100);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->id, Ufo::kType);
    const auto& b = *u->sprite->body;
    EXPECT_FLOAT_EQ(b.gravityScale(), 0);
    EXPECT_FLOAT_EQ(b.linearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(b.angularDamping(), 0.5f);
    EXPECT_TRUE(b.isFixedRotation());
    ASSERT_TRUE(u->fire);
    EXPECT_EQ(u->fire->parent(), level.get());
    EXPECT_TRUE(u->fire->worldSpace) << "the trail stays where it was emitted";
    makeDrone(600 + side * 301, 100);
    frames(60);
    EXPECT_FALSE(u->awake);
    EXPECT_EQ(u->fire->state(), engine::EmitterState::Paused);
    EXPECT_NEAR(u->sprite->x, 600, 0.01f);
    EXPECT_NEAR(u->sprite->y, 100, 0.01f);
    drone->moveTo(600 + side * 299, 100);
    frames(1);
    EXPECT_TRUE(u->awake);
    EXPECT_EQ(u->fire->state(), engine::EmitterState::Playing);
  }
}

TEST_F(Saucers, ChasesFor6000LeavesFor4000InTurnForEver) {
  auto u = ufo(600, 100);
  makeDrone(500, 100);
  driving = false;
  u->update(drone);
  ASSERT_TRUE(u->awake);
  struct Mark {
    double at;
    bool leaving;
  };
  // Times after the wake, and whether it is leaving then.
  const Mark marks[] = {{5950, false},  {6050, true},  {9950, true},  {10050, false},
                        {15950, false}, {16050, true}, {19950, true}, {20050, false}};
  const double woke = engine::now();
  for (const Mark& m : marks) {
    runFor(woke + m.at - engine::now());
    EXPECT_EQ(u->leaving, m.leaving) << m.at;
  }
}

// Its pushes are forces: one frame of force F changes the speed by F / mass over the frame
// (then its damping of 0.5 acts), in units per second.
TEST_F(Saucers, ChasePushTowardTheDroneAndLeavingPushToTheLeft) {
  auto u = ufo(600, 100);
  makeDrone(400, 160);
  driving = false;
  auto& b = *u->sprite->body;
  const Frame f{mass(*u)};
  u->update(drone);  // wakes; drone to the left
  EXPECT_NEAR(b.linearVelocity().x, 0, 1e-4) << "a force, not an impulse: nothing until the step";
  frames(1);
  EXPECT_NEAR(b.linearVelocity().x, f.after(0, (400.f - 600) / 350 - 2.5f), 0.01f);
  EXPECT_NEAR(b.linearVelocity().y, f.after(0, (160.f - 100) / 100), 0.01f);
  EXPECT_EQ(u->lastPush, Ufo::Side::Left);

  // While leaving: (-2, -0.5) every frame, whatever the drone does.
  u->leaving = true;
  b.setLinearVelocity(0, 0);
  u->update(drone);
  frames(1);
  EXPECT_NEAR(b.linearVelocity().x, f.after(0, -2), 0.01f);
  EXPECT_NEAR(b.linearVelocity().y, f.after(0, -0.5f), 0.01f);
  EXPECT_EQ(u->lastPush, Ufo::Side::Left) << "no chase push while leaving";
}

// Each crossing halves the sideways speed once before the push the other way.
TEST_F(Saucers, CrossingUnderItHalvesTheSidewaysSpeedOnce) {
  auto u = ufo(600, 100);
  makeDrone(400, 100);
  driving = false;
  auto& b = *u->sprite->body;
  const Frame f{mass(*u)};
  u->update(drone);
  frames(1);
  ASSERT_EQ(u->lastPush, Ufo::Side::Left);
  struct Step {
    float droneX;    // where the drone is
    float speedX;    // the saucer's sideways speed before the update
    float kept;      // what is left of it before the push
    Ufo::Side push;  // the side of the push
  };
  const Step steps[] = {
      {700, -80, -40, Ufo::Side::Right},  // now to its right: halved
      {700, -80, -80, Ufo::Side::Right},  // still on the right: not halved
      {500, 60, 30, Ufo::Side::Left},     // back to the left: halved again
  };
  for (const Step& s : steps) {
    drone->moveTo(s.droneX, 100);
    b.setLinearVelocity(s.speedX, 0);
    b.setPosition(600, 100);
    u->update(drone);
    frames(1);
    const float push = (s.droneX - 600) / 350 + (s.push == Ufo::Side::Right ? 2.5f : -2.5f);
    EXPECT_NEAR(b.linearVelocity().x, f.after(s.kept, push), 0.01f) << s.droneX << " " << s.speedX;
    EXPECT_EQ(u->lastPush, s.push);
  }
}

TEST_F(Saucers, TheFireRidesUnderTheSaucer) {
  auto u = ufo(600, 100);
  ASSERT_TRUE(u && u->fire);
  makeDrone(500, 100);
  frames(10);
  driving = false;
  u->update(drone);
  EXPECT_FLOAT_EQ(u->fire->x, u->sprite->x + 1);
  EXPECT_FLOAT_EQ(u->fire->y, u->sprite->y + 20);
}

// The loader makes emitters on the stage; the editor's saucer takes its fire off again, so
// nothing of it stays on the stage.
TEST_F(Saucers, EditorSaucerHasAnIdleFireInNoGroup) {
  const int onStage = engine::stage().numChildren();
  auto u = editorAs<Ufo>(Ufo::kType, 200, 100);
  ASSERT_TRUE(u && u->fire);
  EXPECT_EQ(u->sprite->parent(), nullptr);
  EXPECT_EQ(u->fire->parent(), nullptr);
  EXPECT_NE(u->fire->state(), engine::EmitterState::Playing);
  EXPECT_FALSE(u->fire->onFrameLoop());
  EXPECT_EQ(u->fire->liveCount(), 0);
  EXPECT_EQ(engine::stage().numChildren(), onStage) << "nothing left on the stage";
}

TEST_F(Saucers, DestroyEndsTheChaseTheTimersAndTheSaucer) {
  auto u = ufo(600, 100);
  makeDrone(500, 100);
  frames(2);
  ASSERT_TRUE(u->awake);
  const auto saucer = u->sprite;
  u->destroy();
  frames(1);
  EXPECT_FALSE(u->active);
  EXPECT_TRUE(run.empty()) << "the play scene drops it";
  EXPECT_EQ(u->liveTimerCount(), 0);
  EXPECT_EQ(bodiesOf(*saucer), 0);
  ASSERT_TRUE(u->fire);
  EXPECT_EQ(u->fire->state(), engine::EmitterState::Stopped);
  runFor(7000);
  EXPECT_FALSE(u->leaving) << "no timer reached it";
}
