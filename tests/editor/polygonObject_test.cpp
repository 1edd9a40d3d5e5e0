// The editable polygon: its starting shapes, the shape rule that every handle drag obeys, its
// tile and arrow paints, the belt's scrolling, and what it gives the document and play.
#include "game/editor/polygonObject.h"

#include <engine/runtime.h>
#include <engine/scene.h>

#include <cmath>

#include "support/runtime_fixture.h"

namespace po = game::editor::polygonObject;
using engine::TouchPhase;
using engine::Vec2;
using nlohmann::json;

namespace {

// c1 becomes the fill colour and c2 the edge colour; the tests below compare their red parts, 0x4b
// and 0x1a, with what is drawn.
json look(const std::string& tile = "tile_cave.png") {
  return {{"c1", "#4ba47f"}, {"c2", "#1a4f38"}, {"tile", tile}, {"edgeHeight", 10}};
}

class PolygonObjectTest : public testsupport::RuntimeTest {
 protected:
  // A polygon on the stage at (gx, gy), selected so that its handles take touches.
  po::PolygonObjectRef onStage(const std::string& shape, float gx = 100, float gy = 100,
                               const std::vector<double>* vertices = nullptr) {
    json cc = look();
    auto p = po::newPolygonObject(nullptr, shape, 5, vertices, cc);
    p->x = gx;
    p->y = gy;
    engine::stage().insert(p);
    p->select();
    return p;
  }
  // A finger that presses at `from`, moves to `to` and lets go (content units).
  void drag(Vec2 from, Vec2 to) {
    // Each drag gets a fresh id, so it can't be taken for a continuation of an earlier finger. A
    // tick after every phase delivers press, move and release one at a time.
    const long id = ++touch_;
    engine::postTouch(TouchPhase::Began, id, from.x, from.y);
    engine::tick();
    engine::postTouch(TouchPhase::Moved, id, to.x, to.y);
    engine::tick();
    engine::postTouch(TouchPhase::Ended, id, to.x, to.y);
    engine::tick();
  }
  // Handles are placed in the polygon's own coordinates while touches arrive in content units, so
  // every press point has to be converted.
  static Vec2 at(const po::PolygonObject& p, const engine::Group& handle) {
    return p.localToContent({handle.x, handle.y});
  }
  // Measures the outline itself rather than the drawn shape, so it works whether or not a shape
  // exists.
  static float height(const po::PolygonObject& p) {
    float lo = 1e9f, hi = -1e9f;
    for (const Vec2& v : p.outline()) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    return hi - lo;
  }
  long touch_ = 0;
};

}  // namespace

TEST_F(PolygonObjectTest, StartingShapes) {
  const std::vector<double> list = {0, 0, 40, 0, 20, 50};
  // The expected first vertex is in the polygon's own coordinates. The sides value is 5 or 3 where
  // it must be ignored, to show that the name or the list wins.
  struct Case {
    const char* shape;
    int sides;
    const std::vector<double>* vertices;
    std::size_t count;
    Vec2 first;
  } cases[] = {
      {"box", 5, nullptr, 4, {0, 0}},
      {"", 5, nullptr, 4, {0, 0}},  // absent: a box
      {"triangle", 5, nullptr, 3, {0, 100}},
      {"5poly", 5, nullptr, 5, {60, 0}},
      {"7poly", 5, nullptr, 7, {60, 0}},
      {"8poly", 3, nullptr, 8, {60, 0}},  // the name's number, not the sides
      {"box", 5, &list, 3, {0, 0}},       // a vertex list decides
  };
  for (const Case& c : cases) {
    json cc = look();
    auto p = po::newPolygonObject(nullptr, c.shape, c.sides, c.vertices, cc);
    SCOPED_TRACE(c.shape);
    ASSERT_EQ(p->points.size(), c.count);
    EXPECT_EQ(p->edgePoints.size(), c.count);
    EXPECT_NEAR(p->points[0]->x, c.first.x, 1e-4);
    EXPECT_NEAR(p->points[0]->y, c.first.y, 1e-4);
    EXPECT_FALSE(p->illegal);
    ASSERT_TRUE(p->polyObj);
    for (const auto& h : p->points) EXPECT_FALSE(h->isVisible) << "no handle shows before select";
    // Drawn from below to above: the shape, the edge handles, then the corners.
    EXPECT_EQ(p->children().front(), p->polyObj);
    EXPECT_EQ(p->children().back(), p->points.back());
    // The touch area of a corner is nearly transparent, and its alpha depends on whether the
    // outline came from a vertex list or from a named shape.
    EXPECT_FLOAT_EQ(p->points[0]->area->alpha, c.vertices ? 0.02f : 0.01f);
  }
}

TEST_F(PolygonObjectTest, AConfigurationWithoutATileGetsTheDefaultWrittenIntoIt) {
  json cc = {{"c1", "#ffffff"}, {"c2", "#000000"}};
  auto p = po::newPolygonObject(nullptr, "box", 5, nullptr, cc);
  // The configuration is taken by reference and completed in place, so the caller sees the default
  // too. The stored name is bare; the asset folder is added only in the paint.
  EXPECT_EQ(cc["tile"], "tile.png");
  EXPECT_EQ(p->tilePaint().image, "assets/tiles/tile.png");
}

TEST_F(PolygonObjectTest, TheHeightRuleFollowsEveryDrag) {
  // A handle, where the finger presses on it and how far it moves down; the outline's height
  // afterwards, whether the move was taken.
  struct Case {
    // Indices count from 0, so edge 2 is the third one. The limit of 20 is inclusive: the box's
    // bottom at y 60 moved by -40 leaves exactly 20 and is kept, while -40.1 leaves 19.9 and the
    // height returns to 60. The triangle is 100 high, so its limit lies at a move of 80.
    const char* what;
    const char* shape;
    bool edge;
    std::size_t index;
    float dy;
    float heightAfter;
  } cases[] = {
      // The box's bottom edge (edge 3: vertex 3 to 4) carried upwards.
      {"box to 20", "box", true, 2, -40, 20},
      {"box to 19.9", "box", true, 2, -40.1f, 60},
      // The triangle's apex pressed down towards its base.
      {"triangle to 20", "triangle", false, 1, 80, 20},
      {"triangle to 19.9", "triangle", false, 1, 80.1f, 100},
      // The triangle's base (edge 3, vertex 3 back to vertex 1) carried upwards.
      {"edge to 20", "triangle", true, 2, -80, 20},
      {"edge to 19.9", "triangle", true, 2, -80.1f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = onStage(c.shape);
    // Corner and edge handles have different types; the cast gives both branches a common one, so
    // the reference binds to the handle itself.
    const engine::Group& h =
        c.edge ? static_cast<const engine::Group&>(*p->edgePoints[c.index]) : *p->points[c.index];
    const Vec2 from = at(*p, h);
    // The drag is purely vertical, which leaves the width alone and lets the height rule decide by
    // itself.
    drag(from, {from.x, from.y + c.dy});
    EXPECT_NEAR(height(*p), c.heightAfter, 1e-3);
    EXPECT_FALSE(p->illegal) << "a refused move is undone in the same event";
    ASSERT_TRUE(p->polyObj);
    EXPECT_NEAR(p->polyObj->fill.color.r, 0x4b / 255.0f, 1e-4)
        << "the red refusal tint never stays";
    // Every case puts its polygon at the same place, so the old one must leave the stage or it
    // could take the next case's touches.
    p->removeSelf();
  }
}

TEST_F(PolygonObjectTest, AnEdgeDragCarriesBothEndsAndTheHandleAlongTheFinger) {
  auto p = onStage("box", 100, 100);
  // Edge 1 joins corners 1 and 2, from (100, 0) to (100, 60). Moving by (30, 5) gives (130, 5) and
  // (130, 65).
  const Vec2 from = at(*p, *p->edgePoints[1]);  // the right edge, x 100
  drag(from, {from.x + 30, from.y + 5});
  EXPECT_NEAR(p->points[1]->x, 130, 1e-4);
  EXPECT_NEAR(p->points[1]->y, 5, 1e-4);
  EXPECT_NEAR(p->points[2]->x, 130, 1e-4);
  EXPECT_NEAR(p->points[2]->y, 65, 1e-4);
  EXPECT_NEAR(p->edgePoints[1]->x, 130, 1e-4);
  // The neighbouring edge was not touched but shares corner 1, so its midpoint follows: (0 + 130)
  // / 2 = 65.
  EXPECT_NEAR(p->edgePoints[0]->x, 65, 1e-4)
      << "every render puts the edge handles on their midpoints";
}

TEST_F(PolygonObjectTest, AHandleDraggedAboveTheScreenStopsWhereATouchAtTheTopWouldPutIt) {
  auto p = onStage("box", 100, 50);
  const Vec2 corner = at(*p, *p->points[0]);  // (100, 50)
  // The press at (102, 53) is 3 below the corner, and that offset is kept for the whole drag. The
  // finger's y of -200 is taken as 0, so the corner ends at 0 - 3 = -3.
  drag({corner.x + 2, corner.y + 3}, {corner.x + 2, -200});
  // The touch counts as y 0; the corner keeps its offset of 3 above the finger.
  EXPECT_NEAR(p->localToContent({p->points[0]->x, p->points[0]->y}).y, -3, 1e-4);
}

TEST_F(PolygonObjectTest, OutlinesThatCannotBeTerrainAreIllegal) {
  // Each faulty outline breaks one rule only. The upright line is 80 high but has no width, and
  // the crossing and repeating ones are 60 high, so neither size rule can hide the expected fault.
  struct Case {
    const char* what;
    std::vector<double> vertices;
    po::ShapeFault fault;
  } cases[] = {
      {"a box", {0, 0, 100, 0, 100, 60, 0, 60}, po::ShapeFault::None},
      {"too flat", {0, 0, 100, 0, 100, 19.9, 0, 19.9}, po::ShapeFault::TooFlat},
      {"no width", {50, 0, 50, 40, 50, 80}, po::ShapeFault::NoWidth},
      {"crossing itself", {0, 0, 100, 60, 100, 0, 0, 60}, po::ShapeFault::NotSimple},
      {"a repeated vertex", {0, 0, 100, 0, 100, 60, 100, 0, 0, 60}, po::ShapeFault::NotSimple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec2> pts;
    // The list holds x and y in turn; the condition i + 1 < size keeps the loop from reading past
    // the end if a last y were absent.
    for (std::size_t i = 0; i + 1 < c.vertices.size(); i += 2)
      pts.push_back({static_cast<float>(c.vertices[i]), static_cast<float>(c.vertices[i + 1])});
    // The same outline goes through the free function and through a new polygon, so the rule and
    // the flag that is set from it can't drift apart.
    EXPECT_EQ(po::shapeFault(pts), c.fault);
    json cc = look();
    auto p = po::newPolygonObject(nullptr, "", 0, &c.vertices, cc);
    const bool bad = c.fault != po::ShapeFault::None;
    EXPECT_EQ(p->illegal, bad);
    EXPECT_EQ(p->polyObj == nullptr, bad)
        << "a stored outline that is already illegal is never drawn";
    if (bad) {
      // Selecting shows the handles even without a shape. A maintainer can't count on unSelect to
      // hide them again for an illegal polygon.
      p->select();
      p->unSelect();
      EXPECT_TRUE(p->points[0]->isVisible) << "without a drawn shape unSelect leaves the handles";
    }
  }
}

TEST_F(PolygonObjectTest, ADragThatWouldCrossTheOutlineIsRefused) {
  auto p = onStage("box", 100, 100);
  const Vec2 corner = at(*p, *p->points[2]);      // bottom right (200, 160)
  // The corner would land at (-50, 30) in the polygon's coordinates. Its edge from (100, 0) would
  // then cut the left edge at y 20. The height would still be 60, so it is the crossing alone that
  // refuses the move.
  drag(corner, {corner.x - 150, corner.y - 30});  // past the left edge: the outline would cross
  EXPECT_NEAR(p->points[2]->x, 100, 1e-4);
  EXPECT_NEAR(p->points[2]->y, 60, 1e-4);
  EXPECT_FALSE(p->illegal);
}

TEST_F(PolygonObjectTest, EachPolygonKeepsItsOwnTile) {
  // Both configurations stay alive side by side, and the first polygon is read after the second
  // has been made, so a tile shared between polygons would show up here.
  json grass = look("tile.png"), ice = look("tile_ice.png");
  auto first = po::newPolygonObject(nullptr, "box", 5, nullptr, grass);
  auto second = po::newPolygonObject(nullptr, "triangle", 5, nullptr, ice);
  EXPECT_EQ(first->polyObj->fill.image, "assets/tiles/tile.png");
  EXPECT_EQ(first->getDisplayPoly()->shape->fill.image, "assets/tiles/tile.png");
  EXPECT_EQ(second->getDisplayPoly()->shape->fill.image, "assets/tiles/tile_ice.png");
  // The fill repeats every 32 units whatever the size.
  const engine::Paint& f = first->polyObj->fill;
  // The scale is the tile's share of the shape, 32 / 100 across and 32 / 60 down. It has to be
  // worked out per shape, or the tile would stretch with the polygon.
  EXPECT_FLOAT_EQ(f.scaleX, 32.0f / 100);
  EXPECT_FLOAT_EQ(f.scaleY, 32.0f / 60);
  EXPECT_EQ(f.wrapX, engine::WrapMode::Repeat);
}

TEST_F(PolygonObjectTest, BeltArrowsScrollOneTileEveryFiftyFramesInBothDirections) {
  for (int force : {1, -1}) {
    SCOPED_TRACE(force);
    json cc = look();
    auto belt = po::newPolygonObject(nullptr, "box", 5, nullptr, cc, force);
    EXPECT_EQ(belt->polyObj->fill.image, po::kArrowTile) << "the editor shows the arrows too";
    // With a force the display polygon is the scrolling arrow layer; without one, as further down,
    // the same belt gives its plain ground.
    auto arrows = belt->getDisplayPoly(force);
    ASSERT_TRUE(arrows->conveyorBeltForce);
    EXPECT_EQ(*arrows->conveyorBeltForce, force);
    EXPECT_TRUE(arrows->active);
    EXPECT_EQ(arrows->shape->fill.image, po::kArrowTile);
    // Direction lies in the sign of the scale. The offset therefore runs the same way for both
    // forces, and the checks below need no second set of numbers.
    EXPECT_EQ(arrows->shape->fill.scaleX < 0, force < 0) << "a belt to the left is mirrored";
    EXPECT_FLOAT_EQ(arrows->shape->strokeWidth, 0);
    arrows->update();
    EXPECT_NEAR(arrows->shape->fill.x, -0.02, 1e-6);
    // One update has already run, so the 49 here complete the fifty: 50 * 0.02 = 1 tile. Along the
    // way the offset stays above -1 and never exceeds 0.
    for (int i = 1; i < 50; ++i) {
      arrows->update();
      EXPECT_LE(arrows->shape->fill.x, 0);
      EXPECT_GT(arrows->shape->fill.x, -1);
    }
    EXPECT_NEAR(arrows->shape->fill.x, 0, 1e-5);
    // The plain terrain of the same belt does not scroll.
    auto ground = belt->getDisplayPoly();
    EXPECT_FALSE(ground->conveyorBeltForce);
    ground->update();
    EXPECT_FLOAT_EQ(ground->shape->fill.x, 0);
  }
  // Each step subtracts 0.02 and then wraps: -0.98 reaches -1 and becomes 0, -0.99 reaches -1.01
  // and becomes -0.01, and 0.5 drops to 0.48 and becomes -0.52. Tolerances are needed because
  // these steps are not exact in float.
  EXPECT_NEAR(po::nextBeltOffset(-0.98f), 0, 1e-5);
  EXPECT_NEAR(po::nextBeltOffset(-0.99f), -0.01f, 1e-6);
  EXPECT_NEAR(po::nextBeltOffset(0.5f), -0.52f, 1e-6)
      << "wraps into (-1, 0] from a positive offset";
}

TEST_F(PolygonObjectTest, DataAndPlayTerrainFollowTheGroup) {
  json cc = look();
  // A zero edge height means that no decorated strips are drawn, which is what makes the display
  // polygon use a stroke below.
  cc["edgeHeight"] = 0;
  auto p = po::newPolygonObject(nullptr, "triangle", 5, nullptr, cc);
  p->x = 300;
  p->y = 40;
  game::editor::PolygonRow row = p->getData();
  EXPECT_EQ(row.x, 300);
  EXPECT_EQ(row.y, 40);
  EXPECT_EQ(row.conveyorBeltForce, 0) << "new sets 0; a plain polygon's caller clears it";
  // Zero and absent are different values in the saved row, so clearing the optional has to reach
  // the data unchanged.
  p->conveyorBeltForce.reset();
  EXPECT_FALSE(p->getData().conveyorBeltForce);
  // Vertices stay relative to the group; the move to (300, 40) appears only in x and y. Adding it
  // to both would shift the level when it is loaded again.
  EXPECT_EQ(row.vertices, (std::vector<double>{0, 100, 50, 0, 100, 100}));

  auto d = p->getDisplayPoly();
  // The display shape has no parent to supply the group's position, so that position is added to
  // the drawn shape's own offset inside the group.
  EXPECT_FLOAT_EQ(d->shape->x, 300 + p->polyObj->x);
  EXPECT_FLOAT_EQ(d->shape->y, 40 + p->polyObj->y);
  EXPECT_EQ(d->points, (std::vector<float>{0, 100, 50, 0, 100, 100}));
  // The bounds are in the polygon's coordinates too, like the points, and do not include the 300
  // and 40.
  EXPECT_FLOAT_EQ(d->minX, 0);
  EXPECT_FLOAT_EQ(d->maxY, 100);
  EXPECT_FLOAT_EQ(d->shape->strokeWidth, 3) << "no edge strips: an outline instead";
  EXPECT_EQ(d->color, (std::array<int, 3>{0x1a, 0x4f, 0x38}));
  EXPECT_EQ(d->shape->parent(), nullptr) << "the caller inserts it";

  cc["edgeHeight"] = 10;
  auto q = po::newPolygonObject(nullptr, "box", 5, nullptr, cc);
  // With edge strips there is no outline, and the arrow layer made with a force has none either.
  EXPECT_FLOAT_EQ(q->getDisplayPoly()->shape->strokeWidth, 0);
  EXPECT_FLOAT_EQ(q->getDisplayPoly(1)->shape->strokeWidth, 0);
}

TEST_F(PolygonObjectTest, SelectingOutlinesInWhiteAndUnselectingRestoresTheLook) {
  auto p = onStage("box");
  EXPECT_TRUE(p->selected());
  EXPECT_TRUE(p->points[0]->isVisible && p->edgePoints[0]->isVisible);
  // Green tells the two states apart: white has 1, while the edge colour c2 has 0x4f / 255.
  EXPECT_FLOAT_EQ(p->polyObj->stroke.color.g, 1);
  p->unSelect();
  EXPECT_FALSE(p->points[0]->isVisible || p->edgePoints[0]->isVisible);
  EXPECT_NEAR(p->polyObj->stroke.color.r, 0x1a / 255.0f, 1e-4);
  EXPECT_NEAR(p->polyObj->fill.color.r, 0x4b / 255.0f, 1e-4);
}

TEST_F(PolygonObjectTest, PolygonsTravelBesideTheLevelParams) {
  engine::SceneParams params;
  // Params without polygons give a null pointer, not an empty list, so callers have to test it
  // before use.
  EXPECT_EQ(po::editorPolysOf(params), nullptr);
  json cc = look();
  // A row holds x, y, the optional force and the flat vertex list. The first is plain and the
  // second a belt to the left.
  std::vector<game::editor::PolygonRow> rows = {{10, 20, std::nullopt, {0, 0, 50, 0, 50, 30}},
                                                {60, 70, -1, {0, 0, 80, 0, 80, 30, 0, 30}}};
  po::setEditorPolys(params, po::polygonsFromRows(rows, cc));
  const po::PolygonList* polys = po::editorPolysOf(params);
  ASSERT_NE(polys, nullptr);
  ASSERT_EQ(polys->size(), 2u);
  EXPECT_FALSE((*polys)[0]->isVisible) << "hidden until play turns them into terrain";
  // The missing force survives the conversion, although a polygon made without one would start at
  // 0.
  EXPECT_FALSE((*polys)[0]->conveyorBeltForce);
  EXPECT_EQ((*polys)[1]->conveyorBeltForce, -1);
  EXPECT_EQ((*polys)[1]->x, 60);
  EXPECT_EQ((*polys)[1]->getData().vertices, rows[1].vertices);
}
