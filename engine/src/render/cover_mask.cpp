#include "cover_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine::render_detail {

namespace {

double cornersArea(const float (&x)[3], const float (&y)[3]) {
  return (double(x[1]) - x[0]) * (double(y[2]) - y[0]) -
         (double(x[2]) - x[0]) * (double(y[1]) - y[0]);
}

}  // namespace

void CoverMask::reset(int width, int height) {
  w_ = std::max(0, width);
  h_ = std::max(0, height);
  any_ = false;
  cells_.assign(static_cast<size_t>(w_) * h_, 0);
}

void CoverMask::addTriangle(const float (&x)[3], const float (&y)[3], const bool (&outer)[3]) {
  // The rasteriser snaps corners to 1/256 of a pixel; a pixel whose centre is this far inside
  // every edge is filled however the snapping goes.
  constexpr double kMargin = 1.0 / 32;
  const double area = cornersArea(x, y);
  // Corners far outside the target (or not numbers) are left to the rasteriser's own clipping.
  constexpr float kFar = 1e6f;
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(x[k]) < kFar && std::fabs(y[k]) < kFar)) return;
  if (!(std::fabs(area) > 1e-6)) return;
  const double sign = area > 0 ? 1 : -1;
  struct Edge {
    double k, c0, slope;  // inside where k * px >= c0 + slope * (row centre)
  };
  Edge edges[3];
  for (int e = 0; e < 3; ++e) {
    const double ax = x[e], ay = y[e], dx = double(x[(e + 1) % 3]) - ax,
                 dy = double(y[(e + 1) % 3]) - ay;
    // sign * ((p - a) x d) >= margin * |d|, rearranged for px at a given row centre yc.
    const double margin = outer[e] ? kMargin * std::hypot(dx, dy) : 0;
    edges[e] = {-sign * dy, margin - sign * (-dx * ay + dy * ax), -sign * dx};
  }
  const double top = std::min({y[0], y[1], y[2]}), bottom = std::max({y[0], y[1], y[2]});
  const int r0 = std::max(0, static_cast<int>(std::ceil(std::max(top, -1.0) - 0.5)));
  const int r1 = std::min(h_ - 1, static_cast<int>(std::floor(std::min(bottom, h_ + 1.0) - 0.5)));
  for (int r = r0; r <= r1; ++r) {
    const double yc = r + 0.5;
    double lo = -1, hi = w_ + 1;
    for (const Edge& e : edges) {
      const double rhs = e.c0 + e.slope * yc;
      if (e.k > 0) {
        lo = std::max(lo, rhs / e.k);
      } else if (e.k < 0) {
        hi = std::min(hi, rhs / e.k);
      } else if (rhs > 0) {
        lo = hi + 1;  // a level edge the row lies outside
      }
    }
    if (!(lo <= hi)) continue;
    const int i0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
    const int i1 = std::min(w_ - 1, static_cast<int>(std::floor(hi - 0.5)));
    if (i0 > i1) continue;
    std::memset(&cells_[static_cast<size_t>(r) * w_ + i0], 1, static_cast<size_t>(i1 - i0 + 1));
    any_ = true;
  }
}

bool CoverMask::covered(int row, int x0, int x1) const {
  if (row < 0 || row >= h_) return false;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, w_);
  if (x0 >= x1) return false;
  return std::memchr(&cells_[static_cast<size_t>(row) * w_ + x0], 0,
                     static_cast<size_t>(x1 - x0)) == nullptr;
}

bool CoverMask::full() const {
  return any_ && std::memchr(cells_.data(), 0, cells_.size()) == nullptr;
}

void coverTriangles(CoverMask& mask, const FrameSpec& f, const std::vector<Vertex>& verts,
                    const std::vector<uint16_t>& idx) {
  // Corners by where they are: pieces drawn apart that meet along an edge share it too.
  std::vector<uint32_t> at(verts.size());
  {
    std::unordered_map<uint64_t, uint32_t> first;
    first.reserve(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
      uint32_t bx, by;
      std::memcpy(&bx, &verts[i].x, 4);
      std::memcpy(&by, &verts[i].y, 4);
      at[i] = first.emplace(uint64_t(bx) << 32 | by, static_cast<uint32_t>(i)).first->second;
    }
  }
  // Each edge by its corners, with the side of it its triangle lies on.
  struct Side {
    uint64_t key;
    int side;
  };
  std::vector<Side> sides;
  sides.reserve(idx.size());
  auto cornersOf = [&](size_t i, float(&x)[3], float(&y)[3]) {
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = verts[idx[i + k]];
      x[k] = pixelX(f, v.x);
      y[k] = pixelY(f, v.y);
    }
  };
  auto edgeKey = [&](size_t i, int e, int& dir) {
    const uint64_t a = at[idx[i + e]], b = at[idx[i + (e + 1) % 3]];
    dir = a < b ? 1 : -1;
    return a < b ? (a << 32 | b) : (b << 32 | a);
  };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    float x[3], y[3];
    cornersOf(i, x, y);
    const double area = cornersArea(x, y);
    if (area == 0 || area != area) continue;
    for (int e = 0; e < 3; ++e) {
      int dir = 0;
      const uint64_t key = edgeKey(i, e, dir);
      sides.push_back({key, (area > 0 ? 1 : -1) * dir});
    }
  }
  std::sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) { return a.key < b.key; });
  auto inner = [&](uint64_t key) {
    auto it = std::lower_bound(sides.begin(), sides.end(), key,
                               [](const Side& s, uint64_t k) { return s.key < k; });
    if (it == sides.end() || it->key != key || it + 1 == sides.end() || (it + 1)->key != key)
      return false;
    // Exactly two triangles, on opposite sides of it.
    return (it + 2 == sides.end() || (it + 2)->key != key) && it->side != (it + 1)->side;
  };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    float x[3], y[3];
    cornersOf(i, x, y);
    bool outer[3];
    for (int e = 0; e < 3; ++e) {
      int dir = 0;
      outer[e] = !inner(edgeKey(i, e, dir));
    }
    mask.addTriangle(x, y, outer);
  }
}

namespace {

// An image rectangle as the renderer emits it, in target pixels.
struct Rect {
  uint16_t first = 0;           // its corner 0
  float top = 0, bottom = 0;    // target pixels, top < bottom
  float vTop = 0, vBottom = 0;  // the image's v along them
  int col0 = 0, col1 = 0;       // the pixel columns it may fill (a column more each side)
  int fill0 = 0, fill1 = 0;     // the columns it fills, clamped to the target
  int row0 = 0, row1 = 0;       // the rows whose centres lie in it, clamped to the target
};

bool rectAt(const std::vector<Vertex>& v, const std::vector<uint16_t>& idx, size_t k,
            const FrameSpec& f, const CoverMask& mask, Rect& r) {
  if (k + 6 > idx.size()) return false;
  const uint16_t b = idx[k];
  if (static_cast<size_t>(b) + 3 >= v.size() || idx[k + 1] != b + 1 || idx[k + 2] != b + 2 ||
      idx[k + 3] != b || idx[k + 4] != b + 2 || idx[k + 5] != b + 3)
    return false;
  const Vertex &c0 = v[b], &c1 = v[b + 1], &c2 = v[b + 2], &c3 = v[b + 3];
  // Corners (x0, y0) (x1, y0) (x1, y1) (x0, y1), u along x only, v along y only.
  if (c0.y != c1.y || c2.y != c3.y || c0.x != c3.x || c1.x != c2.x || c0.u != c3.u ||
      c1.u != c2.u || c0.v != c1.v || c2.v != c3.v)
    return false;
  const float ya = pixelY(f, c0.y), yb = pixelY(f, c2.y);
  const float xa = pixelX(f, c0.x), xb = pixelX(f, c1.x);
  if (!(ya != yb) || !(xa != xb)) return false;
  r.first = b;
  const bool down = ya < yb;
  r.top = down ? ya : yb;
  r.bottom = down ? yb : ya;
  r.vTop = down ? c0.v : c2.v;
  r.vBottom = down ? c2.v : c0.v;
  const float left = std::min(xa, xb), right = std::max(xa, xb);
  if (right < -1 || left > mask.width() + 1 || r.bottom < -1 || r.top > mask.height() + 1)
    return false;  // out of the target: the rasteriser drops it anyway
  r.col0 = static_cast<int>(std::floor(left - 0.5f));
  r.col1 = static_cast<int>(std::ceil(right - 0.5f)) + 1;
  r.fill0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
  r.fill1 = std::min(mask.width(), static_cast<int>(std::ceil(right - 0.5f)));
  r.row0 = std::max(0, static_cast<int>(std::ceil(r.top - 0.5f)));
  r.row1 = std::min(mask.height(), static_cast<int>(std::ceil(r.bottom - 0.5f)));
  return true;
}

struct Run {
  int from, to;  // rows [from, to) to keep
};

// The runs of rows to keep. A covered run of `minRun` rows or more is left out, and so is one
// at either end of the rectangle, which costs no extra quad; shorter ones are kept, not worth a
// quad of their own. Returns how many rows are left out.
int keptRuns(const Rect& r, const CoverMask& mask, int minRun, std::vector<Run>& runs) {
  runs.clear();
  auto keep = [&](int from, int to) {
    if (!runs.empty() && runs.back().to == from)
      runs.back().to = to;
    else
      runs.push_back({from, to});
  };
  int left = 0;
  for (int row = r.row0; row < r.row1;) {
    int seen = row;
    while (seen < r.row1 && !mask.covered(seen, r.col0, r.col1)) ++seen;
    if (seen > row) keep(row, seen);
    int hidden = seen;
    while (hidden < r.row1 && mask.covered(hidden, r.col0, r.col1)) ++hidden;
    if (hidden > seen) {
      if (hidden - seen >= minRun || seen == r.row0 || hidden == r.row1)
        left += hidden - seen;
      else
        keep(seen, hidden);
    }
    row = hidden;
  }
  return left;
}

}  // namespace

long cutCoveredRows(std::vector<Vertex>& verts, std::vector<uint16_t>& idx, const CoverMask& mask,
                    const FrameSpec& f, int minRun) {
  if (mask.empty()) return 0;
  std::vector<Run> runs;
  // First see whether any rectangle is cut at all: most batches are left as they are.
  bool any = false;
  for (size_t k = 0; k + 2 < idx.size() && !any;) {
    Rect r;
    if (rectAt(verts, idx, k, f, mask, r)) {
      any = keptRuns(r, mask, minRun, runs) > 0;
      k += 6;
    } else {
      k += 3;
    }
  }
  if (!any) return 0;
  std::vector<Vertex> outV;
  std::vector<uint16_t> outI;
  outV.reserve(verts.size());
  outI.reserve(idx.size());
  std::vector<int> moved(verts.size(), -1);
  auto keep = [&](uint16_t i) {
    if (moved[i] < 0) {
      moved[i] = static_cast<int>(outV.size());
      outV.push_back(verts[i]);
    }
    outI.push_back(static_cast<uint16_t>(moved[i]));
  };
  long leftOut = 0;
  const float ys = f.yScale();
  for (size_t k = 0; k + 2 < idx.size();) {
    Rect r;
    if (!rectAt(verts, idx, k, f, mask, r)) {
      for (int j = 0; j < 3; ++j) keep(idx[k + j]);
      k += 3;
      continue;
    }
    const int left = keptRuns(r, mask, minRun, runs);
    if (left == 0) {
      for (int j = 0; j < 6; ++j) keep(idx[k + j]);
      k += 6;
      continue;
    }
    leftOut += static_cast<long>(left) * std::max(0, r.fill1 - r.fill0);
    const int firstRow = static_cast<int>(std::ceil(r.top - 0.5f));
    const int endRow = static_cast<int>(std::ceil(r.bottom - 0.5f));
    for (const Run& run : runs) {
      // Ends that are the rectangle's own stay where they were; new ones lie between rows.
      const float t = run.from == firstRow ? r.top : static_cast<float>(run.from);
      const float b = run.to == endRow ? r.bottom : static_cast<float>(run.to);
      auto vAt = [&](float py) {
        if (py == r.top) return r.vTop;
        if (py == r.bottom) return r.vBottom;
        return r.vTop + (py - r.top) / (r.bottom - r.top) * (r.vBottom - r.vTop);
      };
      auto yAt = [&](float py) {
        if (py == r.top || py == r.bottom) {
          const float ya = pixelY(f, verts[r.first].y);
          return py == ya ? verts[r.first].y : verts[r.first + 2].y;
        }
        return f.originY + py / ys;
      };
      const uint16_t base = static_cast<uint16_t>(outV.size());
      const bool firstEdgeOnTop = pixelY(f, verts[r.first].y) == r.top;
      for (int c = 0; c < 4; ++c) {
        Vertex q = verts[r.first + c];
        const float py = (c < 2) == firstEdgeOnTop ? t : b;
        q.y = yAt(py);
        q.v = vAt(py);
        outV.push_back(q);
      }
      // Corners 0 1 on the first edge, 2 3 on the other, in the original order round it.
      const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
      for (uint16_t o : order) outI.push_back(static_cast<uint16_t>(base + o));
    }
    k += 6;
  }
  // A batch's indices are 16 bits: one that cannot hold the quads made is drawn whole.
  if (outV.size() > kMaxBatchVertices) return 0;
  verts.swap(outV);
  idx.swap(outI);
  return leftOut;
}

}  // namespace engine::render_detail
