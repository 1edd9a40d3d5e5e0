// What later opaque triangles cover, and image rectangles cut down to the rows left seen: a
// pixel is only ever counted covered when a triangle surely fills it, the inner edges of a
// triangulated shape leave no seam, and every pixel a cut rectangle still fills samples the
// image where the whole rectangle did.
#include "../../engine/src/render/cover_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using engine::render_detail::CoverMask;
using engine::render_detail::coverTriangles;
using engine::render_detail::cutCoveredRows;
using engine::render_detail::FrameSpec;
using engine::render_detail::kMaxBatchVertices;
using engine::render_detail::onlyAxisQuads;
using engine::render_detail::Vertex;

namespace {

constexpr int kW = 64, kH = 48;

FrameSpec frame(int w = kW, int h = kH) {
  FrameSpec f;
  f.pixelWidth = w;
  f.pixelHeight = h;
  return f;
}

// How far inside the triangle a point is: its least distance to the three edge lines, negative
// outside.
double inside(const float (&x)[3], const float (&y)[3], double px, double py) {
  const double area = (double(x[1]) - x[0]) * (y[2] - y[0]) - (double(x[2]) - x[0]) * (y[1] - y[0]);
  double least = 1e30;
  for (int e = 0; e < 3; ++e) {
    const double ax = x[e], ay = y[e], dx = x[(e + 1) % 3] - ax, dy = y[(e + 1) % 3] - ay;
    const double d = ((dx * (py - ay) - dy * (px - ax)) * (area > 0 ? 1 : -1)) / std::hypot(dx, dy);
    least = std::min(least, d);
  }
  return least;
}

Vertex at(float x, float y, float u = 0, float v = 0) {
  return {x, y, u, v, 0xffffffffu, 0, 0, {0, 0}};
}

TEST(CoverMask, MarksOnlyPixelsSurelyInsideATriangleAndAllThatAreWellInside) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-20, 84);
  for (int trial = 0; trial < 300; ++trial) {
    float x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = coord(rng);
      y[k] = coord(rng) * kH / kW;
    }
    CoverMask m;
    m.reset(kW, kH);
    m.addTriangle(x, y);
    for (int r = 0; r < kH; ++r)
      for (int c = 0; c < kW; ++c) {
        const double d = inside(x, y, c + 0.5, r + 0.5);
        const bool marked = m.covered(r, c, c + 1);
        if (marked) {
          ASSERT_GT(d, 1.0 / 64) << "trial " << trial << " pixel " << c << "," << r;
        }
        if (d > 1.0 / 16) {
          ASSERT_TRUE(marked) << "trial " << trial << " pixel " << c << "," << r;
        }
      }
  }
}

TEST(CoverMask, OverlappingTrianglesOfEitherWindingMarkOnlyWhatOneOfThemHolds) {
  // Where triangles taken round opposite ways overlap their windings cancel: the pixels there
  // may go unmarked, but no pixel outside every triangle may ever be marked.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> coord(-10, 74);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Vertex> verts;
    std::vector<uint16_t> idx;
    const int n = 2 + trial % 4;
    for (int k = 0; k < 3 * n; ++k) {
      idx.push_back(static_cast<uint16_t>(verts.size()));
      verts.push_back(at(coord(rng), coord(rng) * kH / kW));
    }
    CoverMask m;
    m.reset(kW, kH);
    coverTriangles(m, frame(), verts, idx);
    for (int r = 0; r < kH; ++r)
      for (int c = 0; c < kW; ++c) {
        if (!m.covered(r, c, c + 1)) continue;
        double best = -1e30;
        for (int t = 0; t < n; ++t) {
          const float x[3] = {verts[3 * t].x, verts[3 * t + 1].x, verts[3 * t + 2].x};
          const float y[3] = {verts[3 * t].y, verts[3 * t + 1].y, verts[3 * t + 2].y};
          best = std::max(best, inside(x, y, c + 0.5, r + 0.5));
        }
        ASSERT_GT(best, 1.0 / 64) << "trial " << trial << " pixel " << c << "," << r;
      }
  }
}

// A regular 24-gon's interior split into a fan from one corner (many thin triangles), either
// sharing its corners or drawn as separate triangles whose corners only coincide.
TEST(CoverMask, ATriangulatedShapeLeavesNoSeamAlongItsInnerEdges) {
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared corners" : "corners apart");
    std::vector<Vertex> ring;
    for (int k = 0; k < 24; ++k) {
      const double a = k * 2 * M_PI / 24;
      ring.push_back(
          at(static_cast<float>(32 + 30 * std::cos(a)), static_cast<float>(24 + 22 * std::sin(a))));
    }
    std::vector<Vertex> verts;
    std::vector<uint16_t> idx;
    for (uint16_t k = 1; k + 1 < 24; ++k)
      for (uint16_t c : {uint16_t(0), k, uint16_t(k + 1)}) {
        if (shared) {
          idx.push_back(c);
        } else {
          idx.push_back(static_cast<uint16_t>(verts.size()));
          verts.push_back(ring[c]);
        }
      }
    if (shared) verts = ring;
    CoverMask m;
    m.reset(kW, kH);
    coverTriangles(m, frame(), verts, idx);
    // Inside the polygon by more than the margin (its outline is the ring's edges).
    for (int r = 0; r < kH; ++r)
      for (int c = 0; c < kW; ++c) {
        double least = 1e30;
        for (int k = 0; k < 24; ++k) {
          const Vertex &a = ring[k], &b = ring[(k + 1) % 24];
          const double dx = b.x - a.x, dy = b.y - a.y;
          least =
              std::min(least, (dx * (r + 0.5 - a.y) - dy * (c + 0.5 - a.x)) / std::hypot(dx, dy));
        }
        if (least > 1.0 / 16) {
          ASSERT_TRUE(m.covered(r, c, c + 1)) << c << "," << r;
        }
        if (least < 1.0 / 64) {
          ASSERT_FALSE(m.covered(r, c, c + 1)) << c << "," << r;
        }
      }
  }
}

TEST(CoverMask, AnEdgeIsInnerOnlyWithATriangleOnEachSide) {
  // Pixel centres of row 10 lie exactly on the shared edge y = 10.5.
  struct Case {
    const char* name;
    float otherY;  // the second triangle's third corner
    bool rowCovered;
  };
  for (const Case& c : {Case{"one on each side", 0.0f, true}, Case{"both below", 30.0f, false}}) {
    SCOPED_TRACE(c.name);
    const std::vector<Vertex> verts = {at(-4, 10.5f), at(70, 10.5f), at(30, 30), at(30, c.otherY)};
    const std::vector<uint16_t> idx = {0, 1, 2, 1, 0, 3};
    CoverMask m;
    m.reset(kW, kH);
    coverTriangles(m, frame(), verts, idx);
    EXPECT_EQ(m.covered(10, 20, 40), c.rowCovered);
    EXPECT_TRUE(m.covered(14, 20, 40));  // well inside the lower triangle either way
  }
}

// A quad as the renderer emits it: corners round the rectangle, triangles 0 1 2 and 0 2 3.
void addQuad(std::vector<Vertex>& verts, std::vector<uint16_t>& idx, float x0, float y0, float x1,
             float y1, float v0 = 0, float v1 = 1) {
  const uint16_t b = static_cast<uint16_t>(verts.size());
  verts.push_back(at(x0, y0, 0, v0));
  verts.push_back(at(x1, y0, 1, v0));
  verts.push_back(at(x1, y1, 1, v1));
  verts.push_back(at(x0, y1, 0, v1));
  for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<uint16_t>(b + k));
}

// Covers rows [from, to) across the whole target.
CoverMask coverRows(int from, int to, int w = kW, int h = kH) {
  std::vector<Vertex> verts;
  std::vector<uint16_t> idx;
  addQuad(verts, idx, -10, static_cast<float>(from), w + 10.0f, static_cast<float>(to));
  CoverMask m;
  m.reset(w, h);
  coverTriangles(m, frame(w, h), verts, idx);
  return m;
}

// The rows each quad fills, by the pixel-centre rule, with the image's v at each row's centre.
struct Filled {
  int row;
  float v;
};
std::vector<Filled> rowsFilled(const std::vector<Vertex>& verts, const std::vector<uint16_t>& idx) {
  std::vector<Filled> out;
  for (size_t k = 0; k + 5 < idx.size(); k += 6) {
    const Vertex &a = verts[idx[k]], &c = verts[idx[k + 2]];
    const float top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
    for (int r = static_cast<int>(std::ceil(top - 0.5f)); r + 0.5f < bottom; ++r)
      out.push_back({r, a.v + (r + 0.5f - a.y) / (c.y - a.y) * (c.v - a.v)});
  }
  return out;
}

TEST(CutCoveredRows, LeavesOutLongCoveredRunsAndKeepsWhereTheImageIs) {
  struct Case {
    const char* name;
    int coverFrom, coverTo;
    float top, bottom;      // the quad, content = target pixels here
    std::vector<int> kept;  // rows filled afterwards, as [from, to) pairs
    long leftOut;           // pixels
  };
  const Case cases[] = {
      {"a covered band in the middle", 20, 36, 0.0f, 48.0f, {0, 20, 36, 48}, 16 * 32},
      {"a band too short to cut", 20, 30, 0.0f, 48.0f, {0, 48}, 0},
      {"a short band at the end costs no quad", 40, 48, 0.0f, 48.0f, {0, 40}, 8 * 32},
      {"the quad reaching past the target is cut to it", 0, 10, -20.5f, 70.25f, {10, 48}, 10 * 32},
      {"nothing covered", 0, 0, 3.25f, 44.75f, {3, 45}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vertex> verts;
    std::vector<uint16_t> idx;
    addQuad(verts, idx, 8, c.top, 40, c.bottom, 0.25f, 0.75f);
    const std::vector<Filled> before = rowsFilled(verts, idx);
    const CoverMask m =
        c.coverTo > c.coverFrom ? coverRows(c.coverFrom, c.coverTo) : coverRows(0, 0);
    EXPECT_EQ(cutCoveredRows(verts, idx, m, frame(), 16), c.leftOut);
    const std::vector<Filled> after = rowsFilled(verts, idx);
    std::vector<int> expected;
    for (size_t k = 0; k < c.kept.size(); k += 2)
      for (int r = c.kept[k]; r < c.kept[k + 1]; ++r) expected.push_back(r);
    ASSERT_EQ(after.size(), expected.size());
    for (size_t k = 0; k < after.size(); ++k) {
      EXPECT_EQ(after[k].row, expected[k]);
      for (const Filled& b : before)
        if (b.row == after[k].row) {
          EXPECT_NEAR(after[k].v, b.v, 1e-5f) << "row " << b.row;
        }
    }
  }
}

TEST(CutCoveredRows, LeavesOtherShapesAsTheyAre) {
  struct Case {
    const char* name;
    std::vector<Vertex> verts;
  };
  const Case cases[] = {
      {"a rotated quad", {at(8, 0), at(40, 2), at(38, 48), at(6, 46)}},
      {"an image mapped across the axes",
       {at(8, 0, 0, 0), at(40, 0, 1, 0.1f), at(40, 48, 1, 1), at(8, 48, 0, 1)}},
  };
  const CoverMask m = coverRows(10, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vertex> verts = c.verts;
    std::vector<uint16_t> idx = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(cutCoveredRows(verts, idx, m, frame(), 16), 0);
    EXPECT_EQ(verts.size(), 4u);
    EXPECT_EQ(idx.size(), 6u);
  }
}

TEST(CutCoveredRows, OnlyRectanglesCountAsImageRectangles) {
  std::vector<Vertex> two;
  std::vector<uint16_t> twoIdx;
  addQuad(two, twoIdx, 0, 0, 10, 10);
  addQuad(two, twoIdx, 20, 0, 30, 10);
  EXPECT_TRUE(onlyAxisQuads(two, twoIdx));
  const std::vector<Vertex> turned = {at(8, 0), at(40, 2), at(38, 48), at(6, 46)};
  EXPECT_FALSE(onlyAxisQuads(turned, {0, 1, 2, 0, 2, 3}));
  EXPECT_FALSE(onlyAxisQuads(two, {0, 1, 2}));           // a lone triangle
  EXPECT_FALSE(onlyAxisQuads(two, {0, 1, 2, 1, 2, 3}));  // another split of the corners
  twoIdx.insert(twoIdx.end(), {0, 4, 5, 0, 5, 6});       // a fan across both
  EXPECT_FALSE(onlyAxisQuads(two, twoIdx));
}

TEST(CutCoveredRows, ABatchThatCannotHoldTheCutIsDrawnWhole) {
  // Each quad has a covered band: cut, each would become two, more than a batch's 16-bit
  // indices can reach.
  std::vector<Vertex> verts;
  std::vector<uint16_t> idx;
  while (verts.size() + 4 <= kMaxBatchVertices) addQuad(verts, idx, 8, 0, 40, 48);
  const size_t nv = verts.size(), ni = idx.size();
  EXPECT_EQ(cutCoveredRows(verts, idx, coverRows(20, 40), frame(), 16), 0);
  EXPECT_EQ(verts.size(), nv);
  EXPECT_EQ(idx.size(), ni);
}

}  // namespace
