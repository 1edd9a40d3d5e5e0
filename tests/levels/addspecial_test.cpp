/*
 * Checks the collision shapes of the level props and the bodies that addSpecial makes from them.
 * The first test reads the shape table alone and compares it with the image sizes listed here; the
 * others build props in the shared physics world, which they clear before and after. addSpecial
 * adjusts densities in a table that lasts for the process, so the densities expected in the last
 * test must hold whether or not the props were built before.
 */
#include <engine/physics.h>
#include <gtest/gtest.h>

#include "game/bodyFields.h"
#include "game/levelCreator.h"
#include "game/obj.h"

using namespace game;
using engine::physics::world;

namespace {

// Every prop the events build, with its image size and body type.
struct Prop {
  // Both the key into the shape table and the file name of the image under assets/objects.
  const char* name;
  float w, h;
  // Turned into a body type by bodyTypeFromName and, after the build, compared with what
  // bodyTypeName gives back.
  const char* body;
  std::optional<float> density = std::nullopt;  // what the event passes
};
// clang-format off
const Prop kProps[] = {
    {"meteorit", 100, 50, "dynamic"},       {"meteoritSmall1", 25, 13, "dynamic"},
    {"meteoritSmall2", 22, 14, "dynamic"},  {"meteoritSmall3", 24, 19, "dynamic"},
    {"meteoritSmall4", 18, 13, "dynamic"},  {"meteoritSmall5", 18, 9, "dynamic"},
    {"meteoritSmall6", 11, 7, "dynamic"},   {"meteoritSmall7", 10, 5, "dynamic"},
    {"meteoritSmall8", 5, 4, "dynamic"},    {"propellerBig", 40, 198, "dynamic"},
    {"propeller", 20, 100, "dynamic"},      {"pipe", 69, 109, "static"},
    {"blob", 54, 45, "dynamic"},            {"monster", 104, 101, "dynamic"},
    {"monsterFish", 48, 212, "dynamic"},    {"snail", 63, 63, "dynamic"},
    {"cannon_base", 51, 46, "dynamic"},     {"cannonball", 17, 17, "dynamic"},
    {"ufo", 112, 45, "dynamic"},            {"car", 133, 67, "dynamic"},
    {"police", 157, 71, "dynamic"},         {"crateBig", 60, 60, "dynamic"},
    {"crateSmall", 30, 30, "dynamic"},      {"head", 30, 41, "dynamic", 0.02f},
    {"onion", 120, 120, "dynamic"},         {"pelare", 42, 75, "dynamic", 0.02f},
    {"planka", 10, 45, "dynamic"},          {"plankaLiggande", 45, 10, "dynamic"},
    {"trash1", 18, 17, "dynamic"},          {"trash2", 26, 17, "dynamic"},
    {"trash3", 28, 18, "dynamic"},          {"trash4", 15, 29, "dynamic"},
    {"trash5", 11, 23, "dynamic"},          {"trash6", 75, 6, "dynamic"},
    {"trash7", 15, 14, "dynamic"},          {"trash8", 10, 14, "dynamic"},
    {"trash9", 34, 17, "dynamic"},          {"trash10", 18, 18, "dynamic"},
    {"flipper", 75, 36, "static"},          {"flipper_right", 75, 36, "static"},
    {"flipperBumper", 60, 60, "static"},    {"spring_base", 35, 35, "static"},
    {"spike", 25, 37, "dynamic"},           {"spikeBall", 80, 80, "static"},
    {"spikesmall", 35, 35, "static"},       {"turretBase", 35, 46, "dynamic", 5.0f},
    {"lasercat", 47, 45, "dynamic", 0.02f},        {"roundLaser", 36, 50, "static"},
};
// clang-format on

TEST(PropShapeTable, HoldsEveryPropTheEventsBuildAndEachFitsItsImage) {
  // Pins the length of the list, so adding or dropping a prop means changing this number too.
  EXPECT_EQ(std::size(kProps), 48u);
  PropShapeTable t = physicsData();
  for (const Prop& p : kProps) {
    // get answers null for a name it doesn't know, so the pointer is checked before the loop reads
    // through it.
    std::vector<PropFixture>* fx = t.get(p.name);
    ASSERT_NE(fx, nullptr) << p.name;
    ASSERT_FALSE(fx->empty()) << p.name;
    for (const PropFixture& f : *fx) {
      EXPECT_EQ(f.filter.categoryBits, 2) << p.name;
      EXPECT_EQ(f.filter.maskBits, 3) << p.name;
      EXPECT_EQ(f.pe_fixture_id, "");
      if (f.radius) {
        // A circle may be as wide as the longer side of the image, with a hair of room for
        // rounding.
        EXPECT_LE(*f.radius * 2, std::max(p.w, p.h) + 0.01f) << p.name;
      }
      // shape is a flat list of x, y pairs measured from the centre of the image. For the 100 by
      // 50 meteorit x may reach 50.6 either way and y 25.6. Writing the test as i + 1 < size keeps
      // an empty list, as a circle may have, from underflowing.
      for (size_t i = 0; i + 1 < f.shape.size(); i += 2) {
        EXPECT_LE(std::abs(f.shape[i]), p.w / 2 + 0.6f) << p.name;
        EXPECT_LE(std::abs(f.shape[i + 1]), p.h / 2 + 0.6f) << p.name;
      }
    }
  }
  EXPECT_EQ(t.get("nothing"), nullptr);
  EXPECT_EQ(t.getFixtureId("ufo", 2), "");
  // A second table read at half scale: both polygon points and circle radii have to follow the
  // factor.
  PropShapeTable half = physicsData(0.5f);
  EXPECT_FLOAT_EQ(half.get("meteorit")->front().shape[0], -22);
  EXPECT_FLOAT_EQ(*half.get("snail")->front().radius, 15);
}

TEST(AddSpecial, EveryPropBuildsABodyBox2dAccepts) {
  world().clear();
  auto g = engine::newGroup();
  for (const Prop& p : kProps) {
    // An empty density stands for a prop whose event passes none, and is handed on as it is.
    auto img = levelCreator::addSpecial(p.name, p.w, p.h, engine::physics::bodyTypeFromName(p.body),
                                        g.get(), p.density);
    ASSERT_TRUE(img) << p.name;
    EXPECT_EQ(img->parent(), g.get());
    EXPECT_EQ(img->fill.image, std::string("assets/objects/") + p.name + ".png");
    EXPECT_EQ(img->width, p.w);
    ASSERT_TRUE(img->body) << p.name;
    EXPECT_FALSE(img->body->fixtures().empty()) << p.name;
    EXPECT_EQ(std::string(engine::physics::bodyTypeName(img->body->bodyType())), p.body) << p.name;
  }
  // One step with all the props in the world at once, so the solver itself works on every shape
  // and not only the code that creates them.
  world().step(1.0 / 60);
  // A name without shapes gives back an empty reference instead of a bare image.
  EXPECT_FALSE(levelCreator::addSpecial("nothing", 1, 1));
  world().clear();
}

// The shared table keeps the density changes for the process.
TEST(AddSpecial, DensityRules) {
  world().clear();
  auto m1 = levelCreator::addSpecial("meteorit", 100, 50);
  // Built a second time because a division repeated at each call would leave this body lighter
  // than the first.
  auto m2 = levelCreator::addSpecial("meteorit", 100, 50);
  EXPECT_NEAR(m1->body->fixtures()[0].density, 0.005, 1e-6);
  EXPECT_NEAR(m2->body->fixtures()[0].density, 0.005, 1e-6) << "divided once, at the first call";
  auto turret = levelCreator::addSpecial("turretBase", 35, 46, engine::physics::BodyType::Dynamic,
                                         nullptr, 5.0f);
  // The 5 passed in doesn't replace the 25 of the turret's fixtures, whereas the 0.02 passed for
  // lasercat below is what its first fixture ends up with.
  for (const auto& f : turret->body->fixtures()) EXPECT_NEAR(f.density, 25, 1e-4) << "25 stays 25";
  auto cat = levelCreator::addSpecial("lasercat", 47, 45, engine::physics::BodyType::Dynamic,
                                      nullptr, 0.02f);
  EXPECT_NEAR(cat->body->fixtures()[0].density, 0.02, 1e-6);
  auto ufo = levelCreator::addSpecial("ufo", 112, 45);
  auto uf = ufo->body->fixtures();
  // Stops the test before the lines below index into a shorter list.
  ASSERT_EQ(uf.size(), 5u);
  EXPECT_NEAR(uf[0].density, 0.002, 1e-6) << "only the first fixture is divided";
  EXPECT_NEAR(uf[1].density, 10, 1e-4);
  EXPECT_TRUE(turret->body->isAwake());
  // The filter is optional in the body's fields; value_or puts a default Filter in place of a
  // missing one, so an empty optional is never read.
  EXPECT_EQ(game::fieldsOf(*turret->body).filter.value_or(engine::physics::Filter{}).categoryBits,
            2);
  world().clear();
}

}  // namespace
