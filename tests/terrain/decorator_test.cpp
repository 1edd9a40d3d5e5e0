/*
 * Builds small terrain outlines by hand and checks what polyDecorator and Triangulator make of
 * them. A helper turns a flat x, y list into a polygon record with a shape and bounds; decorate
 * then puts strips and corners into both that record and a display group, and writes defaults into
 * the colour config it receives. The assertions rely on the order of the decorations: two per
 * edge, strip first, following the outline's edges.
 */
#include "game/Triangulator.h"
#include "game/levelCreator.h"
#include "game/polyDecorator.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

TerrainPolygonRef polygonOf(const std::vector<float>& flat) {
  auto p = std::make_shared<TerrainPolygon>();
  std::vector<engine::Vec2> pts;
  // The bounds start far outside the coordinates used here, so the first point replaces them all.
  // An empty list would leave a width of -2e9, so pass at least one point.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  // Testing i + 1 keeps both halves of a pair in range; an odd trailing number is dropped.
  for (size_t i = 0; i + 1 < flat.size(); i += 2) {
    pts.push_back({flat[i], flat[i + 1]});
    minX = std::min(minX, flat[i]), maxX = std::max(maxX, flat[i]);
    minY = std::min(minY, flat[i + 1]), maxY = std::max(maxY, flat[i + 1]);
  }
  p->shape = engine::newPolygon(nullptr, minX, minY, pts);
  p->minX = minX, p->minY = minY, p->width = maxX - minX, p->height = maxY - minY;
  p->points = flat;
  return p;
}

TEST(TerrainDecoration, StripsAndCornersForEveryEdgeButAClosingEdgeBelowTheLevel) {
  struct Case {
    float bottomY;
    size_t decorations;  // strip and corner per edge
  };
  // The closing edge runs from (200, bottomY) back to (0, bottomY). At 400 it gets nothing, so
  // three edges give 6 decorations; at 300 it is decorated too, giving 8.
  for (const Case c : {Case{400, 6}, Case{300, 8}}) {
    // Clockwise on screen, starting and ending on the bottom edge.
    const std::vector<float> flat{0, c.bottomY, 0, 100, 200, 100, 200, c.bottomY};
    TerrainPolygonRef poly = polygonOf(flat);
    auto group = engine::newGroup();
    nlohmann::json cc = {{"c2", "#ff0000"}};
    polyDecorator::decorate(poly->minX + poly->width / 2, poly->minY + poly->height / 2, flat, *group, *poly, cc);
    EXPECT_EQ(poly->decorations.size(), c.decorations) << c.bottomY;
    EXPECT_EQ(group->numChildren(), static_cast<int>(c.decorations));
    // Missing colour-config fields are filled in the record itself.
    EXPECT_EQ(cc["top"], "top.png");
    EXPECT_EQ(cc["corner"], "corner.png");
    EXPECT_EQ(cc["tile"], "tile.png");
    EXPECT_EQ(cc["edgeHeight"], 10);
    EXPECT_EQ(cc["cornerHeight"], 12);
    // The second strip: the top edge, anchored on its first point, 90 % above it.
    auto* strip = dynamic_cast<engine::Shape*>(poly->decorations[2].get());
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->x, 0);
    EXPECT_FLOAT_EQ(strip->y, 100);
    EXPECT_FLOAT_EQ(strip->width, 200);
    EXPECT_FLOAT_EQ(strip->height, 12);
    EXPECT_FLOAT_EQ(strip->anchorX, 0);
    EXPECT_FLOAT_EQ(strip->anchorY, 0.9f);
    EXPECT_FLOAT_EQ(strip->rotation, 0);
    EXPECT_EQ(strip->fill.image, "assets/tiles/top.png");
    // The scale shrinks as the strip gets longer: 64 / 200 = 0.32 here.
    EXPECT_FLOAT_EQ(strip->fill.scaleX, 64.0f / 200);
    EXPECT_EQ(strip->fill.wrapX, engine::WrapMode::Repeat);
    EXPECT_FLOAT_EQ(strip->fill.color.g, 0);  // tinted with c2
    auto* corner = dynamic_cast<engine::Shape*>(poly->decorations[3].get());
    EXPECT_EQ(corner->fill.image, "assets/tiles/corner.png");
    EXPECT_FLOAT_EQ(corner->width, 12);
    EXPECT_FLOAT_EQ(corner->x, 0);
    EXPECT_FLOAT_EQ(corner->y, 100);
    // The first runs up the left side, the third down the right side.
    EXPECT_FLOAT_EQ(poly->decorations[0]->rotation, -90);
    EXPECT_FLOAT_EQ(poly->decorations[4]->rotation, 90);
    EXPECT_FLOAT_EQ(poly->decorations[4]->x, 200);

    poly->setActive(false);
    EXPECT_FALSE(poly->shape->isVisible);
    for (const auto& d : poly->decorations) EXPECT_FALSE(d->isVisible);
    poly->setActive(true);
    EXPECT_TRUE(poly->shape->isVisible);
    for (const auto& d : poly->decorations) EXPECT_TRUE(d->isVisible);
  }
}

TEST(TerrainDecoration, AnAnticlockwiseOutlineIsDecoratedOnItsOuterSide) {
  const std::vector<float> flat{0, 300, 200, 300, 200, 100, 0, 100};  // anticlockwise on screen
  TerrainPolygonRef poly = polygonOf(flat);
  auto group = engine::newGroup();
  nlohmann::json cc = nlohmann::json::object();
  polyDecorator::decorate(100, 200, flat, *group, *poly, cc);
  // Reversed first, so the top edge runs left to right and its strip sits above it.
  bool topStrip = false;
  // Steps by two to look at strips and skip corners. Unreversed, the top edge would run from (200,
  // 100) to (0, 100) and no strip would have rotation 0 there.
  for (size_t i = 0; i < poly->decorations.size(); i += 2) {
    const auto& s = poly->decorations[i];
    if (s->y == 100 && s->rotation == 0) topStrip = true;
  }
  EXPECT_TRUE(topStrip);
}

TEST(Triangulation, SquareAndAPointInside) {
  std::vector<engine::Vec2> square{{10, 10}, {0, 0}, {10, 0}, {0, 10}};
  auto tris = Triangulator::triangulate(square);
  EXPECT_EQ(tris.size(), 2u);
  EXPECT_EQ(square[0].x, 0) << "sorted by x in place";
  for (const auto& t : tris)
    for (int i : t) EXPECT_LT(i, 4);
  std::vector<engine::Vec2> five{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 4}};
  // Four hull points and one inner point give 2 * 5 - 2 - 4 = 4 triangles.
  EXPECT_EQ(Triangulator::triangulate(five).size(), 4u);
}

}  // namespace
