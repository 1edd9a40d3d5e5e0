#include "cover_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine::render_detail {

namespace {

// The rasteriser snaps corners to 1/256 of a pixel; a pixel whose centre is this far from every
// edge of an outline is filled, or not, however the snapping goes.
constexpr double kMargin = 1.0 / 32;
// Corners farther out than this (or not numbers) are left to the rasteriser's own clipping.
constexpr double kFar = 1e6;

double cornersArea(const float (&x)[3], const float (&y)[3]) {
  return (double(x[1]) - x[0]) * (double(y[2]) - y[0]) -
         (double(x[2]) - x[0]) * (double(y[1]) - y[0]);
}

// Whether the six indices from k are a quad as the renderer emits it (corners b .. b + 3 round
// an axis-aligned rectangle: (x0, y0) (x1, y0) (x1, y1) (x0, y1), triangles 0 1 2 and 0 2 3).
bool axisQuadAt(const std::vector<Vertex>& v, const std::vector<uint16_t>& idx, size_t k) {
  if (k + 6 > idx.size()) return false;
  const uint16_t b = idx[k];
  if (static_cast<size_t>(b) + 3 >= v.size() || idx[k + 1] != b + 1 || idx[k + 2] != b + 2 ||
      idx[k + 3] != b || idx[k + 4] != b + 2 || idx[k + 5] != b + 3)
    return false;
  const Vertex &c0 = v[b], &c1 = v[b + 1], &c2 = v[b + 2], &c3 = v[b + 3];
  return c0.y == c1.y && c2.y == c3.y && c0.x == c3.x && c1.x == c2.x;
}

}  // namespace

bool onlyAxisQuads(const std::vector<Vertex>& verts, const std::vector<uint16_t>& idx) {
  if (idx.size() % 6 != 0) return false;
  for (size_t k = 0; k < idx.size(); k += 6)
    if (!axisQuadAt(verts, idx, k)) return false;
  return true;
}

void CoverMask::reset(int width, int height) {
  w_ = std::max(0, width);
  h_ = std::max(0, height);
  any_ = false;
  cells_.assign(static_cast<size_t>(w_) * h_, 0);
}

void CoverMask::addTriangle(const float (&x)[3], const float (&y)[3]) {
  std::vector<OutlineEdge> edges;
  const double area = cornersArea(x, y);
  for (int e = 0; e < 3; ++e) {
    const int n = (e + 1) % 3;
    edges.push_back({x[e], y[e], x[n], y[n]});
  }
  if (area < 0)
    for (OutlineEdge& e : edges) std::swap(e.x0, e.x1), std::swap(e.y0, e.y1);
  addOutline(edges);
}

void CoverMask::addOutline(const std::vector<OutlineEdge>& outline) {
  struct Edge {
    double top, bottom;     // its rows' span, y down
    double xTop, dxPerRow;  // x where y = top, and its change a unit of y down
    double x0, x1;          // its x span
    int winding;            // +1 running down the target, -1 up
  };
  std::vector<Edge> edges;
  edges.reserve(outline.size());
  double top = 1e30, bottom = -1e30;
  for (const OutlineEdge& o : outline) {
    for (double v : {o.x0, o.y0, o.x1, o.y1})
      if (!(std::fabs(v) < kFar)) return;
    if (o.y0 == o.y1 && o.x0 == o.x1) continue;
    const bool down = o.y1 > o.y0;
    Edge e;
    e.top = down ? o.y0 : o.y1;
    e.bottom = down ? o.y1 : o.y0;
    e.xTop = down ? o.x0 : o.x1;
    e.dxPerRow = e.bottom > e.top ? ((down ? o.x1 : o.x0) - e.xTop) / (e.bottom - e.top) : 0;
    e.x0 = std::min(o.x0, o.x1);
    e.x1 = std::max(o.x0, o.x1);
    e.winding = o.y1 > o.y0 ? 1 : o.y1 < o.y0 ? -1 : 0;
    edges.push_back(e);
    top = std::min(top, e.top);
    bottom = std::max(bottom, e.bottom);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
  struct Cross {
    double x;
    int winding;
  };
  struct Span {
    double x0, x1;
  };
  std::vector<size_t> active;
  std::vector<Cross> crossings;
  std::vector<Span> spans, keep;
  size_t next = 0;
  const int r0 = std::max(0, static_cast<int>(std::floor(top - kMargin - 0.5)));
  const int r1 = std::min(h_ - 1, static_cast<int>(std::ceil(bottom + kMargin - 0.5)));
  for (int r = r0; r <= r1; ++r) {
    const double yc = r + 0.5;
    while (next < edges.size() && edges[next].top - kMargin <= yc) active.push_back(next++);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](size_t i) { return edges[i].bottom + kMargin < yc; }),
                 active.end());
    // Where the outline winds round the row's pixel centres (the rule that never counts a
    // point no triangle holds, however they overlap)...
    crossings.clear();
    for (size_t i : active) {
      const Edge& e = edges[i];
      if (e.winding != 0 && e.top <= yc && yc < e.bottom)
        crossings.push_back({e.xTop + (yc - e.top) * e.dxPerRow, e.winding});
    }
    if (crossings.size() < 2) continue;
    std::sort(crossings.begin(), crossings.end(),
              [](const Cross& a, const Cross& b) { return a.x < b.x; });
    spans.clear();
    int winding = 0;
    for (size_t k = 0; k < crossings.size(); ++k) {
      if (winding != 0 && crossings[k].x > crossings[k - 1].x)
        spans.push_back({crossings[k - 1].x, crossings[k].x});
      winding += crossings[k].winding;
    }
    // ...less what lies within the margin of any edge: on the row, the x its part within
    // the margin above and below spans, and the margin either side of that.
    for (size_t i : active) {
      const Edge& e = edges[i];
      const double a = std::clamp(yc - kMargin, e.top, e.bottom);
      const double b = std::clamp(yc + kMargin, e.top, e.bottom);
      double xa = e.xTop + (a - e.top) * e.dxPerRow, xb = e.xTop + (b - e.top) * e.dxPerRow;
      if (e.bottom == e.top) xa = e.x0, xb = e.x1;  // a level edge: all of it
      const double cut0 = std::min(xa, xb) - kMargin, cut1 = std::max(xa, xb) + kMargin;
      keep.clear();
      for (const Span& sp : spans) {
        if (cut1 <= sp.x0 || cut0 >= sp.x1) {
          keep.push_back(sp);
          continue;
        }
        if (cut0 > sp.x0) keep.push_back({sp.x0, cut0});
        if (cut1 < sp.x1) keep.push_back({cut1, sp.x1});
      }
      spans.swap(keep);
    }
    for (const Span& sp : spans) {
      const int i0 = std::max(0, static_cast<int>(std::ceil(std::max(sp.x0, -1.0) - 0.5)));
      const int i1 =
          std::min(w_ - 1, static_cast<int>(std::floor(std::min(sp.x1, w_ + 1.0) - 0.5)));
      if (i0 > i1) continue;
      std::memset(&cells_[static_cast<size_t>(r) * w_ + i0], 1, static_cast<size_t>(i1 - i0 + 1));
      any_ = true;
    }
  }
}

void CoverMask::addRect(double x0, double y0, double x1, double y1) {
  for (double v : {x0, y0, x1, y1})
    if (!(std::fabs(v) < kFar)) return;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int c0 = std::max(0, static_cast<int>(std::ceil(x0 + kMargin - 0.5)));
  const int c1 = std::min(w_ - 1, static_cast<int>(std::floor(x1 - kMargin - 0.5)));
  const int r0 = std::max(0, static_cast<int>(std::ceil(y0 + kMargin - 0.5)));
  const int r1 = std::min(h_ - 1, static_cast<int>(std::floor(y1 - kMargin - 0.5)));
  if (c0 > c1) return;
  for (int r = r0; r <= r1; ++r) {
    std::memset(&cells_[static_cast<size_t>(r) * w_ + c0], 1, static_cast<size_t>(c1 - c0 + 1));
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
                    const std::vector<uint16_t>& all) {
  // Image rectangles are marked as such (the mesh quads of a picture: many, each simple); the
  // other triangles by their shapes' outline.
  std::vector<uint16_t> idx;
  for (size_t k = 0; k + 2 < all.size();) {
    if (axisQuadAt(verts, all, k)) {
      const Vertex &a = verts[all[k]], &c = verts[all[k + 2]];
      mask.addRect(pixelX(f, a.x), pixelY(f, a.y), pixelX(f, c.x), pixelY(f, c.y));
      k += 6;
      continue;
    }
    idx.insert(idx.end(), all.begin() + k, all.begin() + k + 3);
    k += 3;
  }
  if (idx.empty()) return;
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
  // Each directed edge by its corners. Two triangles of one winding that share an edge run
  // along it in opposite directions: it lies inside their shape and drops out of the outline.
  auto edgeKey = [&](size_t i, int e, bool& forward) {
    const uint64_t a = at[idx[i + e]], b = at[idx[i + (e + 1) % 3]];
    forward = a < b;
    return a < b ? (a << 32 | b) : (b << 32 | a);
  };
  struct Use {
    uint64_t key;
    int turn;  // the triangle's winding, signed by the edge's direction
  };
  std::vector<Use> uses;
  uses.reserve(idx.size());
  std::vector<OutlineEdge> outline;
  auto corner = [&](size_t i, int k) {
    const Vertex& v = verts[idx[i + (k % 3)]];
    return std::pair<double, double>(pixelX(f, v.x), pixelY(f, v.y));
  };
  auto areaOf = [&](size_t i) {
    float x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      const auto c = corner(i, k);
      x[k] = static_cast<float>(c.first);
      y[k] = static_cast<float>(c.second);
    }
    return cornersArea(x, y);
  };
  std::vector<double> areas(idx.size() / 3);
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const double area = areas[i / 3] = areaOf(i);
    if (!(area != 0)) continue;
    for (int e = 0; e < 3; ++e) {
      bool forward = false;
      const uint64_t key = edgeKey(i, e, forward);
      uses.push_back({key, (area > 0 ? 1 : -1) * (forward ? 1 : -1)});
    }
  }
  std::sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return a.key < b.key; });
  auto inner = [&](uint64_t key) {
    auto it = std::lower_bound(uses.begin(), uses.end(), key,
                               [](const Use& u, uint64_t k) { return u.key < k; });
    // Exactly two triangles, running along it in opposite directions with one winding.
    return it != uses.end() && it + 1 != uses.end() && (it + 1)->key == key &&
           (it + 2 == uses.end() || (it + 2)->key != key) && it->turn == -(it + 1)->turn;
  };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const double area = areas[i / 3];
    if (!(area != 0)) continue;
    for (int e = 0; e < 3; ++e) {
      bool forward = false;
      if (inner(edgeKey(i, e, forward))) continue;
      // Every triangle's outline is taken round one way, so that windings add up.
      auto a = corner(i, e), b = corner(i, e + 1);
      if (area < 0) std::swap(a, b);
      outline.push_back({a.first, a.second, b.first, b.second});
    }
  }
  mask.addOutline(outline);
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
  if (!axisQuadAt(v, idx, k)) return false;
  const uint16_t b = idx[k];
  const Vertex &c0 = v[b], &c1 = v[b + 1], &c2 = v[b + 2], &c3 = v[b + 3];
  // The image mapped along the axes: u along x only, v along y only.
  if (c0.u != c3.u || c1.u != c2.u || c0.v != c1.v || c2.v != c3.v) return false;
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
