// The plain props: what each is built of, what it collides with, the random pieces, the
// trash that ends itself, and what destroy leaves.
#include <engine/random.h>

#include <cmath>
#include <set>
#include <string>

#include "game/bodyFields.h"
#include "game/events/AsteroidSmall.h"
#include "game/events/CrateBig.h"
#include "game/events/Onion.h"
#include "game/events/Trash.h"
#include "props_fixture.h"

using engine::physics::BodyType;
using propstest::Props;

namespace {

// Places props by type number and checks the engine objects that come out: sprite, body, fixtures,
// parent, and what is left after destroy. One table of expected values drives the placement,
// destroy and editor tests, so a new row is checked by all three. The random pieces and the trash
// are tested apart, because their look depends on a draw and the trash's life on where the drone
// is. Tests that depend on motion or removal advance the world with frames before they look.
struct PropCase {
  int type;
  const char* image;  // under assets/objects/
  float width, height;
  float linearDamping, angularDamping;
  const char* collisionType;
  const char* snd;  // "" for none
  bool destroyRemovesBody;
};

// The false rows, types 11 and 16, keep their body after destroy; it goes only when the level
// group is removed, which the destroy test checks at its end.
const PropCase kProps[] = {
    {2, "meteorit", 100, 50, 0.5f, 0.5f, "", "", true},
    {10, "crateSmall", 30, 30, 0, 0, "dynamic", "wood", true},
    {11, "crateBig", 60, 60, 0, 0, "dynamic", "wood", false},
    {16, "onion", 120, 120, 0, 0, "dynamic", "", false},
    {17, "planka", 10, 45, 0, 0, "", "", true},
    {20, "plankaLiggande", 45, 10, 0, 0, "", "", true},
    {29, "pelare", 42, 75, 0, 0, "dynamic", "", true},
    {32, "head", 30, 41, 0, 0, "", "", true},
};

std::string imagePath(const std::string& key) { return "assets/objects/" + key + ".png"; }

}  // namespace

TEST_F(Props, EachPropIsOneDynamicBodyOfItsImageAtThePlacement) {
  for (const PropCase& c : kProps) {
    SCOPED_TRACE(c.type);
    auto e = place(c.type, 321, 123);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id, c.type);
    EXPECT_TRUE(e->active);
    ASSERT_TRUE(e->sprite);
    EXPECT_EQ(e->sprite->parent(), level.get());
    EXPECT_EQ(e->sprite->fill.image, imagePath(c.image));
    EXPECT_FLOAT_EQ(e->sprite->width, c.width);
    EXPECT_FLOAT_EQ(e->sprite->height, c.height);
    EXPECT_FLOAT_EQ(e->sprite->x, 321);
    EXPECT_FLOAT_EQ(e->sprite->y, 123);
    const auto& b = e->sprite->body;
    ASSERT_TRUE(b && b->valid());
    EXPECT_EQ(b->bodyType(), BodyType::Dynamic);
    // Looser than the sprite check: near 321 a float comparison allows about 0.0001, while the
    // body's own position may be off by 0.001.
    EXPECT_NEAR(b->position().x, 321, 1e-3);
    EXPECT_NEAR(b->linearDamping(), c.linearDamping, 1e-6);
    EXPECT_NEAR(b->angularDamping(), c.angularDamping, 1e-6);
    EXPECT_FLOAT_EQ(b->gravityScale(), 1);
    EXPECT_EQ(b->type, c.collisionType);
    EXPECT_EQ(game::fieldsOf(*b).snd, c.snd);
    for (const auto& f : b->fixtures()) {
      EXPECT_EQ(f.filter.categoryBits, 2) << "props collide like the drone";
      // Mask 3 is bits 1 and 2 together, so it admits category 1 and also category 2, the props'
      // own; props can therefore hit each other.
      EXPECT_EQ(f.filter.maskBits, 3);
    }
    EXPECT_FALSE(e->eye) << "props have no eye";
    EXPECT_EQ(e->sprite->body->collisionFunction, nullptr) << "and no trigger body";
  }
}

// Densities 0.02 make the pillar and the head light; the others keep the table's.
TEST_F(Props, PillarAndHeadAreBuiltWithTheirLightDensity) {
  for (int type : {29, 32}) {
    auto e = place(type, 200, 100);
    ASSERT_TRUE(e);
    for (const auto& f : e->sprite->body->fixtures()) EXPECT_FLOAT_EQ(f.density, 0.02f) << type;
  }
}

// Kinds are drawn at random, so 120 pieces are built to see them all. If the ten trash kinds are
// equally likely, a given one is missed with chance 0.9^120, about 3 in a million.
TEST_F(Props, RandomPiecesComeInEveryKindWithTheirSizes) {
  struct Kind {
    int type;
    int kinds;
    const char* prefix;
  };
  // Both tables are indexed by kind - 1, as kinds count from 1: rock kind 1 is 25 by 13 and kind 7
  // is 10 by 5.
  const float rocks[7][2] = {{25, 13}, {22, 14}, {24, 19}, {18, 13}, {18, 9}, {11, 7}, {10, 5}};
  const float trash[10][2] = {{18, 17}, {26, 17}, {28, 18}, {15, 29}, {11, 23},
                              {75, 6},  {15, 14}, {10, 14}, {34, 17}, {18, 18}};
  for (const Kind& k : {Kind{5, 7, "meteoritSmall"}, Kind{6, 10, "trash"}}) {
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
      auto e = placeInEditor(k.type, 100, 100);
      ASSERT_TRUE(e);
      // The cast is unchecked, so the type number must match the class: 5 is AsteroidSmall and the
      // other branch assumes Trash. A third type in the loop needs its own branch.
      const int kind = k.type == 5 ? static_cast<game::events::AsteroidSmall&>(*e).kind
                                   : static_cast<game::events::Trash&>(*e).kind;
      // These two stop the test on a bad kind, since the size lookup below would otherwise read
      // outside its table.
      ASSERT_GE(kind, 1);
      ASSERT_LE(kind, k.kinds);
      seen.insert(kind);
      EXPECT_EQ(e->sprite->fill.image, imagePath(k.prefix + std::to_string(kind)));
      const float* size = k.type == 5 ? rocks[kind - 1] : trash[kind - 1];
      EXPECT_FLOAT_EQ(e->sprite->width, size[0]);
      EXPECT_FLOAT_EQ(e->sprite->height, size[1]);
      const auto& b = *e->sprite->body;
      EXPECT_FLOAT_EQ(b.linearDamping(), 0);
      EXPECT_FLOAT_EQ(b.angularDamping(), 0);
      e->destroy();
    }
    EXPECT_EQ(static_cast<int>(seen.size()), k.kinds) << k.prefix;
  }
}

TEST_F(Props, TrashGetsItsSmallPushOnlyInPlay) {
  // With no gravity the push is the only source of speed, so the vertical part can be held to
  // zero.
  engine::physics::world().setGravity(0, 0);
  auto played = place(game::events::Trash::kType, 200, 100);
  auto edited = placeInEditor(game::events::Trash::kType, 300, 100);
  ASSERT_TRUE(played && edited);
  const auto v = played->sprite->body->linearVelocity();
  EXPECT_LT(v.x, 0) << "pushed to the left";
  EXPECT_NEAR(v.y, 0, 1e-4);
  EXPECT_GT(v.x, -20) << "a small push";
  EXPECT_FLOAT_EQ(edited->sprite->body->linearVelocity().x, 0);
  EXPECT_FLOAT_EQ(edited->sprite->body->angularVelocity(), 0);
  EXPECT_EQ(edited->sprite->parent(), nullptr);
}

TEST_F(Props, TrashEndsOnceTheDroneIsMoreThan350PastIt) {
  floorAt(300, 200, 2000);
  auto trash = place(game::events::Trash::kType, 300, 180);
  ASSERT_TRUE(trash);
  makeDrone(300, 60);
  frames(30);  // it settles on the floor
  // Kept apart from the trash so the sprite can still be questioned after the trash has ended.
  const auto piece = trash->sprite;
  // Measured after settling, because the starting push moves the piece left of 300 and the limit
  // is tested to within a few units.
  const float pieceX = piece->x;
  drone->moveTo(pieceX + 349, 60);
  frames(2);
  EXPECT_TRUE(trash->active);
  EXPECT_FALSE(piece->removed());
  // 349 was inside the limit of 350 and 352 is just beyond it, so the two moves bracket the
  // threshold.
  drone->moveTo(pieceX + 352, 60);
  frames(2);
  EXPECT_FALSE(trash->active);
  EXPECT_TRUE(piece->removed());
  EXPECT_EQ(bodiesOf(*piece), 0) << "its body no longer blocks anything";
  EXPECT_TRUE(run.empty()) << "the play scene dropped it";
  // A drone behind the trash never ends it.
  resetRun();
  floorAt(300, 200, 2000);
  auto other = place(game::events::Trash::kType, 300, 180);
  // The drone is about 500 from the trash, well over 350, but on the left. This shows that the
  // distance is signed, not absolute.
  makeDrone(-200, 60);
  frames(10);
  EXPECT_TRUE(other->active);
}

TEST_F(Props, PropsFallOntoTerrainAndTheDroneShovesThemWithoutHarm) {
  floorAt(240, 250, 600);
  makeDrone(100, 235);
  auto crate = place(10, 200, 150);
  ASSERT_TRUE(crate);
  frames(90);
  // The floor's top is 250 and the crate is 30 high, so its centre settles 15 above, at 235.
  EXPECT_NEAR(crate->sprite->y, 250 - 15, 1.5f) << "rests on the floor";
  // The drone flies into it from the left.
  drone->object()->body->setLinearVelocity(150, 0);
  // Read after the crate has landed, so only the shove counts towards the 5 units.
  const float before = crate->sprite->x;
  // At 150 a second, 40 frames of a sixtieth carry an unslowed drone 100 units, the starting gap
  // between the two centres.
  frames(40);
  EXPECT_GT(crate->sprite->x, before + 5) << "the drone pushes the crate";
  EXPECT_TRUE(drone->hurts.empty()) << "props never hurt the drone";
}

TEST_F(Props, DestroyRemovesTheBodyExceptWhereTheGroupTakesIt) {
  for (const PropCase& c : kProps) {
    SCOPED_TRACE(c.type);
    auto e = place(c.type, 200, 100);
    ASSERT_TRUE(e);
    // Holds the sprite so its state and body count can be read after the event is destroyed.
    const auto sprite = e->sprite;
    e->destroy();
    frames(1);
    EXPECT_EQ(sprite->removed(), c.destroyRemovesBody);
    EXPECT_EQ(bodiesOf(*sprite), c.destroyRemovesBody ? 0 : 1);
    EXPECT_EQ(e->liveTimerCount(), 0);
  }
  // The end of the run removes the level's group, and with it what destroy left.
  run.clear();
  level->removeSelf();
  frames(1);
  // Types 11 and 16 left two bodies behind, so zero here means that removing the level took both.
  EXPECT_EQ(engine::physics::world().bodyCount(), 0);
}

// Sharing the table ties the two builds together: the collision type must match the one in play,
// while the parent must be null instead of the level.
TEST_F(Props, EditorBuildsTheSameBodyInNoGroup) {
  for (const PropCase& c : kProps) {
    auto e = placeInEditor(c.type, 150, 90);
    ASSERT_TRUE(e) << c.type;
    EXPECT_EQ(e->sprite->parent(), nullptr);
    EXPECT_FLOAT_EQ(e->sprite->x, 150);
    ASSERT_TRUE(e->sprite->body);
    EXPECT_EQ(e->sprite->body->type, c.collisionType);
    e->destroy();
  }
}
