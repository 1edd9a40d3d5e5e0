// A player level's polygons as play terrain: bodies, decorations, belts and their arrows, what
// is left out, and the drone's contacts counted for the dump.
#include "game/playerLevelTerrain.h"

#include <engine/physics.h>

#include "game/bodyFields.h"
#include "support/runtime_fixture.h"

namespace po = game::editor::polygonObject;
namespace terrain = game::playerLevelTerrain;
using nlohmann::json;

namespace {

class PlayerLevelTerrainTest : public testsupport::RuntimeTest {
 protected:
  // The empty shape name and zero sides have no effect here, since the vertex list decides the
  // outline.
  po::PolygonObjectRef polygon(const std::vector<double>& vertices, float x, float y,
                               std::optional<int> force = std::nullopt) {
    auto p = po::newPolygonObject(nullptr, "", 0, &vertices, look_, force);
    // A new polygon starts with force 0 when none is given, so the optional is written back to
    // make a plain polygon carry no force at all.
    p->conveyorBeltForce = force;
    p->x = x;
    p->y = y;
    return p;
  }
  // The build appends to terrainList_ and events_ and adds bodies to world_, so one fixture serves
  // one build per test. The groups go in as terrain, level, world; the life of run_ bounds the
  // contact counting.
  std::shared_ptr<terrain::PlayerTerrain> build(const po::PolygonList& polys) {
    return terrain::build(polys, {*terrainLayer_, *levelLayer_, *worldLayer_}, look_, terrainList_,
                          events_, run_.life(), world_);
  }
  json look_ = {{"c1", "#4ba47f"}, {"c2", "#1a4f38"}, {"tile", "tile.png"}, {"edgeHeight", 10}};
  engine::GroupRef terrainLayer_ = engine::newGroup(), levelLayer_ = engine::newGroup(),
                   worldLayer_ = engine::newGroup();
  std::vector<game::TerrainPolygonRef> terrainList_;
  std::vector<game::events::EventRef> events_;
  engine::Owner run_;
  engine::physics::World world_;
};

// A box 200 wide and 60 high with its first corner at the origin, so a polygon's position is also
// its top left corner.
const std::vector<double> kBox = {0, 0, 200, 0, 200, 60, 0, 60};

}  // namespace

TEST_F(PlayerLevelTerrainTest, EveryLegalPolygonBecomesDecoratedTerrainWithABody) {
  auto ground = polygon(kBox, 100, 250);
  auto belt = polygon({0, 0, 100, 0, 100, 40, 0, 40}, 400, 200, -1);
  // Only 5 units high, below the 20 that the shape rule demands, so it is illegal from the start.
  auto flat = polygon({0, 0, 100, 0, 100, 5, 0, 5}, 600, 200);
  ASSERT_TRUE(flat->illegal);
  auto built = build({ground, nullptr, belt, flat});

  ASSERT_EQ(built->pieces.size(), 2u) << "absent and illegal polygons are left out";
  ASSERT_EQ(terrainList_.size(), 2u);
  EXPECT_EQ(terrainLayer_->numChildren(), 2);
  const auto& g = *built->pieces[0];
  ASSERT_TRUE(g.body);
  EXPECT_EQ(g.body->type, "static");
  EXPECT_EQ(g.body->bodyType(), engine::physics::BodyType::Static);
  // Plain ground must have no force rather than a force of 0, which keeps it distinguishable from
  // a belt.
  EXPECT_FALSE(game::fieldsOf(*g.body).conveyorBeltForce);
  using Rgb = std::array<int, 3>;
  EXPECT_EQ(game::fieldsOf(*g.body).color, (Rgb{0x1a, 0x4f, 0x38})) << "the dust colour";
  // The shape is placed by its centre: 100 + 200 / 2 = 200 across and 250 + 60 / 2 = 280 down.
  EXPECT_FLOAT_EQ(g.terrain->shape->x, 200);
  EXPECT_FLOAT_EQ(g.terrain->shape->y, 280);
  EXPECT_TRUE(g.terrain->decorated);
  EXPECT_FALSE(g.terrain->decorations.empty());
  EXPECT_EQ(g.terrain->decorations[0]->parent(), levelLayer_.get())
      << "decorations go into the level group";
  // The first strip starts on the polygon's first corner, in level coordinates.
  EXPECT_FLOAT_EQ(g.terrain->decorations[0]->x, 100);
  EXPECT_FLOAT_EQ(g.terrain->decorations[0]->y, 250);

  const auto& b = *built->pieces[1];
  ASSERT_TRUE(b.body);
  EXPECT_EQ(game::fieldsOf(*b.body).conveyorBeltForce, -1.0f);
  ASSERT_EQ(events_.size(), 1u) << "the belt's arrows join the events";
  auto arrows = std::dynamic_pointer_cast<terrain::BeltArrows>(events_[0]);
  ASSERT_TRUE(arrows);
  EXPECT_FALSE(arrows->sprite) << "updated every frame, never culled";
  EXPECT_EQ(arrows->arrows()->shape->parent(), worldLayer_.get());
  EXPECT_EQ(arrows->arrows()->shape->fill.image, po::kArrowTile);
  // One update moves the pattern by a fiftieth of a tile, hence the offset of -0.02.
  arrows->update(nullptr);
  EXPECT_NEAR(arrows->arrows()->shape->fill.x, -0.02, 1e-6);
}

TEST_F(PlayerLevelTerrainTest, TheDronesTouchesAreCountedForTheDump) {
  auto ground = polygon(kBox, 100, 250);
  auto built = build({ground});
  // Positive y points down, so both bodies fall towards the ground, whose top lies at y 250.
  world_.setGravity(0, 7);
  auto ball = engine::newCircle(nullptr, 200, 200, 12);
  auto body = world_.addBody(ball, engine::physics::BodyType::Dynamic,
                             engine::physics::FixtureDef::circle(12));
  // The type text is what tells the drone from other bodies. It is set before the first step so
  // that it is there when contact begins.
  body->type = "bodypart";
  // The crate starts 50 units to the left of the ball and above the same ground, so it makes a
  // contact of its own that must not be counted.
  auto crate = engine::newRect(nullptr, 150, 200, 20, 20);
  world_.addBody(crate, engine::physics::BodyType::Dynamic, engine::physics::FixtureDef::box())
      ->type = "dynamic";
  // Ninety steps are one and a half seconds, time to land and rest. The count stays at 1 because
  // it follows the start of a touch, not each step spent touching.
  for (int i = 0; i < 90; ++i) world_.step(1.0 / 60);
  EXPECT_EQ(built->pieces[0]->droneContacts, 1)
      << "the drone landed once; the crate does not count";
  const json d = built->dump();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["droneContacts"], 1);
  EXPECT_EQ(d[0]["x"], 200);
  EXPECT_EQ(d[0]["hasBody"], true);
  // The world and the body outlive the run, so lifting the ball and stepping again produces a
  // second landing. Only the ended life keeps it from being counted.
  run_.release();
  body->setPosition(200, 100);
  for (int i = 0; i < 90; ++i) world_.step(1.0 / 60);
  EXPECT_EQ(built->pieces[0]->droneContacts, 1) << "no counting once the run is over";
}
