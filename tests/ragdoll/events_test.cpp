// The two event types built on this module's pieces: the ninja (type 19), whose doll hangs
// in the drone's way until the drone is past, and the warp zone (type 39), which calls the
// warp hook of GAME when a body part touches it.
#include "game/events/Ninja.h"
#include "game/events/WarpZone.h"
#include "ragdoll/ragdoll_fixture.h"

#include <engine/time.h>

namespace ragdolltest {
namespace {

using game::events::Ninja;
using game::events::WarpZone;
using engine::physics::world;

class NinjaEvent : public RagdollBench {};

TEST_F(NinjaEvent, HangsAtItsPlacementAndEndsOnceTheDroneIsPast) {
  staticBox(400, 20, 1200, 40);
  makeDrone(100, 160);
  const int baseBodies = world().bodyCount();
  auto e = place(19, 300, 160);
  ASSERT_TRUE(e);
  auto& ninja = static_cast<Ninja&>(*e);
  EXPECT_FALSE(ninja.id.has_value());
  EXPECT_FALSE(ninja.sprite);
  EXPECT_FALSE(ninja.coins.has_value());
  EXPECT_TRUE(ninja.active);
  ASSERT_TRUE(ninja.doll);
  EXPECT_EQ(ninja.doll->parent(), level.get());
  EXPECT_NEAR(ninja.doll->piece(game::ragdollOther::kHead).body()->position().x, 300, 1e-3);
  EXPECT_EQ(ninja.doll->args().skinNumber, 1);
  EXPECT_EQ(ninja.doll->args().sizeDivisor, 4.2f);
  // The play scene's pass hands it the drone every frame: the doll hangs on its rope.
  for (int i = 0; i < 60 && !ninja.doll->t1; ++i) frames(1);
  ASSERT_TRUE(ninja.doll->t1);
  game::ragdollOther::sharedState().lastSteer = 0.7f;
  frames(1);
  EXPECT_EQ(game::ragdollOther::sharedState().lastSteer, 0) << "update with steer 0";
  // Exactly 350 past: still there; a little more: it ends itself and leaves the list.
  drone->moveTo(650, 160);
  frames(2);
  EXPECT_TRUE(ninja.active);
  EXPECT_EQ(run.size(), 1u);
  drone->moveTo(650.5f, 160);
  frames(1);
  EXPECT_FALSE(ninja.active);
  EXPECT_TRUE(ninja.doll->destroyed());
  EXPECT_TRUE(run.empty());
  frames(1);
  EXPECT_EQ(world().bodyCount(), baseBodies);
  EXPECT_EQ(world().jointCount(), 0);
}

TEST_F(NinjaEvent, NeedsAGroupAndTheDroneMerelyPushesItsDoll) {
  EXPECT_FALSE(placeInEditor(19, 100, 100)) << "the ninja cannot be built without a group";
  staticBox(240, 20, 960, 40);
  makeDrone(100, 160);
  auto e = place(19, 240, 160);
  auto& ninja = static_cast<Ninja&>(*e);
  for (int i = 0; i < 240; ++i) frames(1);
  ASSERT_TRUE(ninja.doll->t1);
  const engine::Vec2 before = ninja.doll->piece(game::ragdollOther::kTorso2).body()->position();
  // The drone flies through the doll: parts and drone collide, nothing is cut.
  for (int i = 0; i < 40; ++i) {
    drone->moveTo(200 + i * 2.0f, before.y);
    frames(1);
  }
  const engine::Vec2 after = ninja.doll->piece(game::ragdollOther::kTorso2).body()->position();
  EXPECT_GT(std::hypot(after.x - before.x, after.y - before.y), 5) << "the drone shoves it";
  EXPECT_EQ(ninja.doll->getBodyCount(), 12);
  EXPECT_TRUE(drone->hurts.empty());
  ninja.destroy();
  frames(1);
  EXPECT_EQ(world().jointCount(), 0);
  EXPECT_EQ(world().listenerCount(true), 0);
}

class Warp : public RagdollBench {
 protected:
  // Moved by hand, the stand-in drone would fall asleep, and a sleeping body next to a static
  // disc has its contacts left alone; a flying drone is always awake.
  void flyTo(float x, float y) {
    drone->moveTo(x, y);
    drone->object()->body->setAwake(true);
  }
  void SetUp() override {
    RagdollBench::SetUp();
    game_->remixWarp = [this](int level) { warps.push_back(level); };
  }
  std::vector<int> warps;
};

TEST_F(Warp, ShowsLevelsUpToElevenAndWarpsOnBodyParts) {
  struct Case {
    std::optional<double> data;
    bool shows;
    const char* label;
    int warpsTo;
  };
  const Case cases[] = {
      {11, true, "LEVEL 11", 11},
      {12, false, "LEVEL 12", 0},
      {3, true, "LEVEL 3", 3},
      {std::nullopt, true, "LEVEL 10", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    resetRun();
    warps.clear();
    makeDrone(100, 160);
    auto e = place(39, 240, 160, c.data);
    ASSERT_TRUE(e);
    auto& zone = static_cast<WarpZone&>(*e);
    EXPECT_EQ(zone.id, 39);
    EXPECT_TRUE(zone.noSilhouette);
    EXPECT_EQ(zone.sprite, zone.disc);
    EXPECT_EQ(zone.label->text, c.label);
    EXPECT_FLOAT_EQ(zone.label->fontSize, 11);
    EXPECT_FLOAT_EQ(zone.label->y, 168);
    EXPECT_EQ(zone.label->fill.color.r, 0);
    EXPECT_EQ(level->indexOf(zone.label.get()), level->indexOf(zone.disc.get()) + 1);
    const auto body = zone.disc->body;
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isSensor());
    EXPECT_EQ(body->bodyType(), engine::physics::BodyType::Static);
    EXPECT_TRUE(body->fixtures().front().isCircle);
    EXPECT_FLOAT_EQ(body->fixtures().front().radius, 22);
    EXPECT_EQ(body->type, c.shows ? "eventCollision" : "");
    // The drone passes through the disc.
    for (int i = 0; i < 50; ++i) {
      flyTo(150 + i * 4.0f, 160);
      frames(1);
    }
    EXPECT_EQ(zone.disc->isVisible, c.shows);
    EXPECT_EQ(zone.label->isVisible, c.shows);
    if (c.shows) {
      ASSERT_GE(warps.size(), 2u) << "the touch beginning and ending";
      for (int w : warps) EXPECT_EQ(w, c.warpsTo);
    } else {
      EXPECT_TRUE(warps.empty());
    }
  }
}

TEST_F(Warp, OnlyBodyPartsWarpAndOnlyOnceItKnowsTheDrone) {
  auto e = place(39, 240, 160, 5);
  auto& zone = static_cast<WarpZone&>(*e);
  // Before any update there is no stored drone: a body part touching it warps nothing.
  driving = false;
  makeDrone(240, 160);
  frames(3);
  EXPECT_TRUE(warps.empty());
  flyTo(100, 160);
  frames(2);
  driving = true;
  frames(1);
  // A falling crate is no body part.
  auto crate = engine::newRect(level.get(), 240, 120, 10, 10);
  world().addBody(crate, engine::physics::BodyType::Dynamic,
                  engine::physics::FixtureDef::box())->type = "dynamic";
  for (int i = 0; i < 90; ++i) frames(1);
  EXPECT_GT(crate->y, 200) << "fell through the disc";
  EXPECT_TRUE(warps.empty());
  flyTo(240, 160);
  frames(2);
  EXPECT_EQ(warps, std::vector<int>{5});
  (void)zone;
}

TEST_F(Warp, TurnsAndStaysVisibleAtAnyDistance) {
  makeDrone(1240, 160);
  auto e = place(39, 240, 160, 2);
  auto& zone = static_cast<WarpZone&>(*e);
  silhouette = true;
  game::events::applySilhouette(zone);
  EXPECT_EQ(zone.disc->fill.color.r, 1) << "keeps its look in silhouette mode";
  frames(10);
  EXPECT_TRUE(zone.disc->isVisible) << "its own update shows it after the culling";
  EXPECT_FLOAT_EQ(zone.disc->rotation, -30);
  // Inactive, it still turns.
  zone.active = false;
  const float r = zone.disc->rotation;
  zone.update(drone);
  EXPECT_FLOAT_EQ(zone.disc->rotation, r - 3);
}

TEST_F(Warp, EditorModeAndDestroy) {
  auto e = placeInEditor(39, 100, 50);
  ASSERT_TRUE(e);
  auto& zone = static_cast<WarpZone&>(*e);
  EXPECT_EQ(zone.disc->parent(), nullptr);
  EXPECT_EQ(zone.label->parent(), nullptr);
  EXPECT_EQ(zone.label->text, "LEVEL 10");
  const int bodies = world().bodyCount();
  zone.destroy();
  frames(1);
  EXPECT_EQ(world().bodyCount(), bodies - 1);
  EXPECT_EQ(zone.liveTimerCount(), 0);
}

}  // namespace
}  // namespace ragdolltest
