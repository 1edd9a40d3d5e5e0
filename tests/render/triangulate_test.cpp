// Ear clipping checked on its own: the triangles of a simple polygon cover exactly its area.
#include "../../engine/src/render/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using engine::Vec2;
using engine::render_detail::signedArea;
using engine::render_detail::triangulate;

namespace {

// Each triangle counts with its absolute area, so its winding does not matter. Overlapping
// triangles push the sum above the polygon's own area and gaps pull it below, which is how the
// comparison finds both.
double trianglesArea(const std::vector<Vec2>& pts, const std::vector<uint32_t>& idx) {
  double sum = 0;
  // Adding to i instead of subtracting from the unsigned size keeps an empty list from wrapping
  // round.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = pts[idx[i]], b = pts[idx[i + 1]], c = pts[idx[i + 2]];
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
  }
  return sum;
}

TEST(Triangulate, RandomStarPolygonsAreCoveredExactlyInBothWindings) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> radius(5, 100);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 3 + trial % 60;
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
      // The angle only grows around the origin, so no choice of radii makes the outline cross
      // itself.
      const float a = 6.2831853f * i / n, r = radius(rng);
      pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (int pass = 0; pass < 2; ++pass) {
      const std::vector<uint32_t> idx = triangulate(pts);
      EXPECT_EQ(idx.size() % 3, 0u);
      EXPECT_NEAR(trianglesArea(pts, idx), std::fabs(signedArea(pts)), 1e-3 * std::fabs(signedArea(pts)) + 1e-3)
          << "trial " << trial << " pass " << pass;
      // Same points, opposite winding for the second pass.
      std::reverse(pts.begin(), pts.end());
    }
  }
}

TEST(Triangulate, LongTerrainWithCollinearRunsIsCoveredExactly) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= 3000; ++i) {
    // Hills stay between 60 - 55 = 5 and 60 + 55 = 115, clear of the bottom edge at 200, so the
    // outline stays simple.
    const float y = i % 500 < 100 ? 50.0f : 60 + 40 * std::sin(i * 0.013f) + 15 * std::sin(i * 0.071f);
    pts.push_back({static_cast<float>(i), y});  // flat, collinear stretches between the hills
  }
  pts.push_back({3000, 200});
  pts.push_back({1500, 200});  // a point in the middle of the straight bottom edge
  pts.push_back({0, 200});
  const std::vector<uint32_t> idx = triangulate(pts);
  EXPECT_NEAR(trianglesArea(pts, idx), std::fabs(signedArea(pts)), 1e-3 * std::fabs(signedArea(pts)));
}

}  // namespace
