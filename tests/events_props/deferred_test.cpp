// Body changes asked for while the world is stepping (from inside a contact report) wait
// for the end of the step and then all happen, in order.
#include "game/events/Cannon.h"
#include "game/events/CrateSmall.h"
#include "game/events/SuperPoliceCar.h"
#include "game/events/Trash.h"
#include "props_fixture.h"

using game::events::Cannon;
using game::events::SuperPoliceCar;
using propstest::Props;

TEST_F(Props, EventBodyChangesInsideAContactReportAreDeferred) {
  floorAt(240, 250, 2000);
  makeDrone(100, 200);
  auto crate = place(game::events::CrateSmall::kType, 130, 200);
  auto cannon = placeAs<Cannon>(Cannon::kType, 400, 227);
  auto car = placeAs<SuperPoliceCar>(SuperPoliceCar::kType, 700, 100);
  auto trash = place(game::events::Trash::kType, -300, 240);
  ASSERT_TRUE(crate && cannon && car && trash);
  frames(1);
  driving = false;

  bool reported = false;
  const auto crateSprite = crate->sprite;
  engine::Owner listener;
  engine::physics::world().addCollisionListener(
      listener.life(), [&](const engine::physics::Collision& c) {
        if (reported || c.phase != engine::physics::Phase::Began) return;
        const bool droneAndCrate = (c.object1 == drone->mainBody() && c.object2 == crateSprite) ||
                                   (c.object2 == drone->mainBody() && c.object1 == crateSprite);
        if (!droneAndCrate) return;
        reported = true;
        ASSERT_TRUE(engine::physics::world().locked());
        crate->destroy();            // a body removed
        cannon->shoot(drone.get());  // a body made, moved and pushed
        car->sprite->y = 390;        // below its reset line: moved back and stopped
        car->sprite->body->setLinearVelocity(0, 300);
        car->update(drone);
        trash->update(drone);  // the drone is far past it: it ends itself
      });
  drone->object()->body->setLinearVelocity(200, 0);
  for (int i = 0; i < 30 && !reported; ++i) frames(1);
  ASSERT_TRUE(reported);
  frames(1);

  EXPECT_EQ(bodiesOf(*crateSprite), 0);
  ASSERT_EQ(cannon->balls.size(), 1u);
  const auto& ball = *cannon->balls.front();
  ASSERT_TRUE(ball.body && ball.body->valid());
  EXPECT_LT(ball.body->linearVelocity().x, -100) << "its push came after it was made";
  EXPECT_LT(ball.body->linearVelocity().y, -100);
  EXPECT_LT(ball.x, 400 - 10);
  EXPECT_LT(ball.y, 227 - 10);
  EXPECT_NEAR(car->sprite->x, 700, 0.5f) << "at rest at its start";
  EXPECT_LT(car->sprite->y, 110) << "back at its start";
  EXPECT_FALSE(trash->active);
  EXPECT_EQ(bodiesOf(*trash->sprite), 0);
}
