/*
 * Tests how terrain outlines become physics bodies: oriented, split into convex pieces, then added
 * to a Box2D world. Outlines come from a fixed table and from seeded random stars, and both are
 * judged by convexity and by area, where a gap would lower the sum and an overlap would raise it.
 * expectBuiltAsDrawn takes an outline through addNonConvexBody, so a shape that splits well must
 * also be accepted as a body. Coordinates are screen ones, with y growing downwards.
 */
#include "game/bodyseparator.h"

#include <engine/physics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace game;
using engine::physics::BodyRef;
using engine::physics::World;

namespace {

std::vector<Point> reversed(std::vector<Point> p) { return {p.rbegin(), p.rend()}; }

// Angles grow from the right towards positive y, so the corners run clockwise on screen: n = 4 and
// r = 10 around the origin give about (10, 0), (0, 10), (-10, 0), (0, -10).
std::vector<Point> regular(int n, float r, float cx = 0, float cy = 0) {
  std::vector<Point> p;
  for (int i = 0; i < n; ++i)
    p.push_back({cx + r * std::cos(i * 2 * 3.14159265f / n), cy + r * std::sin(i * 2 * 3.14159265f / n)});
  return p;
}

// Takes the cross product of each two successive edges and wants one sign throughout, so either
// winding passes. The square (0, 0), (10, 0), (10, 10), (0, 10) gives 100 at every corner; an L
// has one corner of the other sign.
bool convex(const std::vector<engine::Vec2>& p) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    const double cr = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
    // A point on a straight run has no turn to compare. Without the skip, rounding noise there
    // could fail a convex outline.
    if (std::abs(cr) < 1e-3) continue;
    const int s = cr > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Builds the outline as one static body and checks what Box2D took.
void expectBuiltAsDrawn(const std::vector<Point>& outline, const std::string& name) {
  World w;
  auto g = engine::newGroup();
  NonConvexOptions o;
  o.shape = nlohmann::json::array();
  for (const Point& p : outline) {
    o.shape->push_back(p.x);
    o.shape->push_back(p.y);
  }
  o.bodyType = "static";
  NonConvexResult r = addNonConvexBody(g, o, w);
  // ASSERT leaves just this helper, so a caller's loop goes on to its next outline.
  ASSERT_TRUE(r.body) << name << " failed with code " << r.failure;
  double area = 0;
  for (const auto& f : r.body->fixtures()) {
    // Box2D takes at most 8 corners per polygon by default, so the 24-gon, one piece from
    // convexSplit, has to arrive as several fixtures.
    EXPECT_LE(f.points.size(), 8u) << name;
    EXPECT_TRUE(convex(f.points)) << name;
    area += polygonArea(f.points);
  }
  EXPECT_NEAR(area, polygonArea(outline), polygonArea(outline) * 1e-3) << name;
}

TEST(TerrainOrientation, RunsClockwiseOnScreen) {
  const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const auto same = reverseIfClockwise(square);
  ASSERT_EQ(same.size(), 4u);
  EXPECT_EQ(same[1].x, 10);  // unchanged: its top edge runs left to right
  const auto back = reverseIfClockwise(reversed(square));  // counter-clockwise on screen
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back[i].x, square[i].x);  // comes back reversed: the square's own order
    EXPECT_EQ(back[i].y, square[i].y);
  }
}

struct SplitCase {
  const char* name;
  std::vector<Point> outline;
  int pieces;   // -1: any number
  int failure;  // 0: succeeds
};

// The L has one inward corner, (10, 10); a cut there leaves two pieces whose areas add up to 300.
// Repeating the first point at the end is accepted, while coming back to a point midway, as (5, 5)
// does, counts as not simple.
std::vector<SplitCase> splitCases() {
  return {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, 0},
      {"square counter-clockwise", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1, 0},
      {"L", {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {0, 20}}, 2, 0},
      {"comb",
       {{0, 0}, {50, 0}, {50, 30}, {40, 30}, {40, 10}, {30, 10}, {30, 30}, {20, 30}, {20, 10}, {10, 10},
        {10, 30}, {0, 30}},
       -1, 0},
      {"24-gon", regular(24, 100, 300, 200), 1, 0},
      {"collinear runs", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}, 1, 0},
      {"L with collinear runs",
       {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {15, 10}, {20, 10}, {20, 20}, {10, 20}, {0, 20}, {0, 10}},
       2, 0},
      {"ray through a vertex", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {-5, 25}, {-2, 10}}, -1, 0},
      {"closing point repeats the first", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, 0},
      {"level floor", {{0, 200}, {300, 200}, {300, 320}, {0, 320}}, 1, 0},
      {"self-intersecting", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 0, kSplitNotSimple},
      {"repeated point", {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}, 0, kSplitNotSimple},
      {"too few points", {{0, 0}, {10, 0}}, 0, kSplitNotSimple},
      {"all on one line", {{0, 0}, {10, 0}, {20, 0}}, 0, kSplitNotSimple},
  };
}

TEST(TerrainSplit, TableOfOutlines) {
  for (const SplitCase& c : splitCases()) {
    const SplitResult r = convexSplit(c.outline);
    EXPECT_EQ(r.failure, c.failure) << c.name;
    if (c.failure != 0) {
      EXPECT_TRUE(r.pieces.empty()) << c.name;
      continue;
    }
    if (c.pieces >= 0) {
      EXPECT_EQ(static_cast<int>(r.pieces.size()), c.pieces) << c.name;
    }
    double area = 0;
    for (const auto& p : r.pieces) {
      EXPECT_TRUE(convex(p)) << c.name;
      area += polygonArea(p);
    }
    EXPECT_NEAR(area, polygonArea(c.outline), 1e-2 * polygonArea(c.outline)) << c.name;
    expectBuiltAsDrawn(c.outline, c.name);
  }
}

TEST(TerrainSplit, AConvexPolygonIsOnePieceInTheOrientedOrder) {
  const std::vector<Point> ccw{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const SplitResult r = convexSplit(ccw);
  ASSERT_EQ(r.pieces.size(), 1u);
  const auto oriented = reverseIfClockwise(ccw);
  ASSERT_EQ(r.pieces[0].size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r.pieces[0][i].x, oriented[i].x);
    EXPECT_EQ(r.pieces[0][i].y, oriented[i].y);
  }
}

TEST(TerrainSplit, TheLHitPointOnAVertexIsNotAddedTwice) {
  // The ray from the reflex vertex ends exactly on the vertex (0, 10).
  const SplitResult r = convexSplit({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 10}});
  ASSERT_TRUE(r.ok());
  // Two corners count as one when both x and y differ by less than 0.1. The search stays within a
  // piece, because neighbouring pieces share the corners of their cut.
  for (const auto& piece : r.pieces)
    for (size_t i = 0; i < piece.size(); ++i)
      for (size_t j = i + 1; j < piece.size(); ++j)
        EXPECT_FALSE(std::abs(piece[i].x - piece[j].x) < 0.1 && std::abs(piece[i].y - piece[j].y) < 0.1);
}

// Star-shaped outlines with random radii: simple, often very concave. Every one must
// split, the pieces must cover it exactly, and Box2D must take them all.
TEST(TerrainSplit, RandomStarShapesAllSplitAndCoverTheirArea) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> radius(20, 120);
  std::uniform_int_distribution<int> count(5, 40);
  for (int k = 0; k < 150; ++k) {
    const int n = count(rng);
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) {
      const float a = i * 2 * 3.14159265f / n;
      const float r = std::round(radius(rng));  // whole units, as levels are drawn
      pts.push_back({std::round(500 + r * std::cos(a)), std::round(300 + r * std::sin(a))});
    }
    // Rounding to whole units can make edges touch or cross; convexSplit refuses such outlines, so
    // they are left out.
    if (!isSimplePolygon(pts)) continue;
    const SplitResult res = convexSplit(pts);
    ASSERT_TRUE(res.ok()) << "shape " << k << " failed with code " << res.failure;
    expectBuiltAsDrawn(pts, "star " + std::to_string(k));
  }
}

TEST(TerrainBody, PiecesLieAtTheirLevelCoordinatesOnceTheGroupMovesToTheCorner) {
  World w;
  auto g = engine::newGroup();
  NonConvexOptions o;
  o.shape = nlohmann::json::array({"100", "200", 300, 200, 300, "320.5", 100, 320.5});
  o.bodyType = "static";
  o.friction = 1;
  o.filter = engine::physics::Filter{1, 7, 0};
  NonConvexResult r = addNonConvexBody(g, o, w);
  ASSERT_TRUE(r.body);
  EXPECT_TRUE((*o.shape)[0].is_number()) << "numeric text became a number in the caller's list";
  EXPECT_TRUE((*o.shape)[5].is_number());
  EXPECT_EQ((*o.shape)[5].get<double>(), 320.5);
  // The body's points are relative to the outline's smallest x and y, here (100, 200). Moving the
  // group there brings the top edge back to y = 200; with absolute points it would lie at 400.
  g->x = 100;
  g->y = 200;  // the level builder's move to (minX, minY)
  w.step(1.0 / 60);
  auto hits = w.rayCast(200, 0, 200, 400);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].y, 200, 0.05);
  const auto f = r.body->fixtures();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].friction, 1);
  EXPECT_EQ(f[0].filter.maskBits, 7);
}

TEST(TerrainBody, AFailedSplitBuildsNothingAndSaysWhy) {
  World w;
  auto g = engine::newGroup();
  NonConvexOptions o;
  // A bow tie: the edges (0, 0)-(10, 10) and (10, 0)-(0, 10) cross at (5, 5).
  o.shape = nlohmann::json::array({0, 0, 10, 10, 10, 0, 0, 10});
  NonConvexResult r = addNonConvexBody(g, o, w);
  EXPECT_FALSE(r.body);
  EXPECT_EQ(r.failure, kSplitNotSimple);
  EXPECT_EQ(r.message, kSplitErrorMessage);
  EXPECT_EQ(g->body, nullptr);
  EXPECT_EQ(w.bodyCount(), 0);

  NonConvexOptions none;  // no shape: nothing happens
  EXPECT_FALSE(addNonConvexBody(g, none, w).body);
  // With no shape the failure is 0 although there is no body, so failure alone does not tell
  // whether one was built.
  EXPECT_EQ(addNonConvexBody(g, none, w).failure, 0);
}

}  // namespace
