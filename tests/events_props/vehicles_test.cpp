// The vehicles: they drive left at their top speed, come back to their start when they fall
// out of the level, and the super police car comes out of a cloud.
#include <engine/tween.h>

#include <cmath>

#include "game/events/Car.h"
#include "game/events/PoliceCar.h"
#include "game/events/SuperPoliceCar.h"
#include "props_fixture.h"

using game::events::Car;
using game::events::PoliceCar;
using game::events::SuperPoliceCar;
using propstest::Props;

namespace {

struct VehicleCase {
  int type;
  const char* image;
  float width, height, gravityScale;
};
const VehicleCase kVehicles[] = {
    {Car::kType, "assets/objects/car.png", 133, 67, 1},
    {PoliceCar::kType, "assets/objects/police.png", 157, 71, 1},
    {SuperPoliceCar::kType, "assets/objects/police.png", 157, 71, 1.5f},
};

}  // namespace

TEST_F(Props, VehiclesDriveLeftAtTheirTopSpeedWhileActive) {
  driving = false;  // each update by hand
  for (const VehicleCase& c : kVehicles) {
    SCOPED_TRACE(c.type);
    resetRun();
    makeDrone(0, 0);
    auto e = place(c.type, 300, 100);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->sprite->fill.image, c.image);
    EXPECT_FLOAT_EQ(e->sprite->width, c.width);
    EXPECT_FLOAT_EQ(e->sprite->height, c.height);
    auto& body = *e->sprite->body;
    EXPECT_EQ(body.bodyType(), engine::physics::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body.gravityScale(), c.gravityScale);
    const float top = c.type == SuperPoliceCar::kType ? static_cast<SuperPoliceCar&>(*e).topSpeed
                                                      : static_cast<Car&>(*e).topSpeed;
    EXPECT_GE(top, 210);
    EXPECT_LT(top, 215);
    body.setLinearVelocity(40, 33);
    e->update(drone);
    EXPECT_FLOAT_EQ(body.linearVelocity().x, -top);
    EXPECT_FLOAT_EQ(body.linearVelocity().y, 33) << "the fall is kept";
    e->active = false;
    body.setLinearVelocity(40, 33);
    e->update(drone);
    EXPECT_FLOAT_EQ(body.linearVelocity().x, 40) << "an inactive vehicle is not driven";
  }
}

TEST_F(Props, TopSpeedsDifferFromCarToCar) {
  auto a = placeAs<Car>(Car::kType, 100, 100);
  auto b = placeAs<Car>(Car::kType, 400, 100);
  EXPECT_NE(a->topSpeed, b->topSpeed);
}

// A car that drives off a ledge and falls below y 350 is back at its start, still falling.
TEST_F(Props, CarOffALedgeReappearsAtItsStartStillFalling) {
  for (int type : {Car::kType, PoliceCar::kType}) {
    SCOPED_TRACE(type);
    resetRun();
    makeDrone(300, -300);
    floorAt(300, 240, 200);  // a ledge from 200 to 400, well below the start
    auto car = place(type, 300, 60);
    ASSERT_TRUE(car);
    ASSERT_TRUE(until([&] { return car->sprite->y > Car::kResetY; }, 400));
    const float fall = car->sprite->body->linearVelocity().y;
    EXPECT_GT(fall, 100);
    frames(1);
    EXPECT_NEAR(car->sprite->y, 60 + fall / 60, 1) << "back at the start";
    EXPECT_NEAR(car->sprite->x, 300 + car->sprite->body->linearVelocity().x / 60, 1);
    EXPECT_GT(car->sprite->body->linearVelocity().y, fall) << "with its old fall";
    EXPECT_TRUE(car->active);
  }
}

TEST_F(Props, SuperPoliceCarComesOutOfACloudAndResetsUnderIt) {
  makeDrone(300, -300);
  floorAt(330, 240, 160);  // a ledge from 250 to 410
  auto car = placeAs<SuperPoliceCar>(SuperPoliceCar::kType, 330, 200);
  ASSERT_TRUE(car && car->cloud);
  auto& cloud = *car->cloud;
  EXPECT_EQ(cloud.fill.image, "assets/objects/cloud.png");
  EXPECT_FLOAT_EQ(cloud.width, 185);
  EXPECT_FLOAT_EQ(cloud.height, 154);
  EXPECT_EQ(cloud.parent(), level.get());
  EXPECT_GT(level->indexOf(&cloud), level->indexOf(car->sprite.get())) << "over the car";
  // The puff at init: opaque at 0.9, fading from 200 ms, gone and at 1.2 by 800 ms.
  EXPECT_FLOAT_EQ(cloud.alpha, 1);
  EXPECT_FLOAT_EQ(cloud.xScale, 0.9f);
  runFor(150);
  EXPECT_FLOAT_EQ(cloud.alpha, 1);
  EXPECT_GT(cloud.xScale, 0.9f);
  runFor(400);
  EXPECT_LT(cloud.alpha, 1);
  EXPECT_GT(cloud.alpha, 0);
  runFor(300);
  EXPECT_FLOAT_EQ(cloud.alpha, 0);
  EXPECT_NEAR(cloud.xScale, 1.2f, 1e-4);
  EXPECT_FLOAT_EQ(cloud.x, 330);
  EXPECT_FLOAT_EQ(cloud.y, 200);

  // Driving off the ledge: between 320 and 380 the cloud stays opaque at the start.
  ASSERT_TRUE(until([&] { return car->sprite->y > SuperPoliceCar::kPuffY; }, 400));
  int hiddenFrames = 0;
  while (car->sprite->y > SuperPoliceCar::kPuffY) {
    frames(1);
    EXPECT_FLOAT_EQ(cloud.alpha, 1);
    EXPECT_FLOAT_EQ(cloud.x, 330);
    ASSERT_LT(++hiddenFrames, 60);
  }
  // Back at the start at rest and upright, then the cloud fades.
  EXPECT_FLOAT_EQ(car->sprite->x, 330) << "at rest: not driven until the next frame";
  EXPECT_NEAR(car->sprite->y, 200, 1);
  EXPECT_NEAR(car->sprite->rotation, 0, 0.5f);
  EXPECT_LT(std::fabs(car->sprite->body->linearVelocity().y), 10);
  runFor(900);
  EXPECT_FLOAT_EQ(cloud.alpha, 0);
}

TEST_F(Props, SuperPoliceCarInTheEditorHasNoCloud) {
  auto car = editorAs<SuperPoliceCar>(SuperPoliceCar::kType, 100, 100);
  ASSERT_TRUE(car);
  EXPECT_FALSE(car->cloud);
  car->spawnPuff();  // nothing to show
  EXPECT_EQ(car->sprite->parent(), nullptr);
  EXPECT_EQ(level->numChildren(), 0);
}

TEST_F(Props, VehicleDestroyLeavesNoBodyOrTween) {
  makeDrone(0, 0);
  for (const VehicleCase& c : kVehicles) {
    auto e = place(c.type, 200, 100);
    const auto sprite = e->sprite;
    e->destroy();
    frames(1);
    EXPECT_TRUE(sprite->removed()) << c.type;
    EXPECT_EQ(bodiesOf(*sprite), 0) << c.type;
  }
  EXPECT_EQ(engine::activeTweenCount(), 0) << "the cloud's puff ends with its car";
}
