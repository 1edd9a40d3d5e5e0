#include <engine/layer_stack.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Span {
  float top = 1e30f, bottom = -1e30f;  // empty when top >= bottom
  bool empty() const { return top >= bottom; }
};

// What nearer layers hide in a column: one run of rows. Two runs that touch become one; of
// two apart the longer is kept (hiding less than there is never draws a wrong pixel).
void addHidden(Span& hidden, Span run) {
  if (run.empty()) return;
  if (hidden.empty()) {
    hidden = run;
  } else if (run.top <= hidden.bottom && run.bottom >= hidden.top) {
    hidden = {std::min(hidden.top, run.top), std::max(hidden.bottom, run.bottom)};
  } else if (run.bottom - run.top > hidden.bottom - hidden.top) {
    hidden = run;
  }
}

// One copy's rows in one column, in the stack's units, margins for bilinear sampling taken.
struct ColumnRows {
  Span drawn;   // rows with any coverage
  Span opaque;  // rows opaque across the column
};

ColumnRows rowsOf(const ImageColumns* cols, const StackRect& p, float a, float b) {
  ColumnRows r;
  if (cols == nullptr || cols->width <= 0 || cols->height <= 0) {
    r.drawn = {p.y0, p.y1};
    return r;
  }
  const float pxPerUnit = cols->width / (p.x1 - p.x0);
  const float unitsPerRow = (p.y1 - p.y0) / cols->height;
  const int pa = std::max(0, static_cast<int>(std::floor((a - p.x0) * pxPerUnit)) - 1);
  const int pb = std::min(cols->width, static_cast<int>(std::ceil((b - p.x0) * pxPerUnit)) + 1);
  int top = cols->height, bottom = 0, opTop = 0, opBottom = cols->height;
  for (int i = pa; i < pb; ++i) {
    top = std::min<int>(top, cols->top[i]);
    bottom = std::max<int>(bottom, cols->bottom[i]);
    opTop = std::max<int>(opTop, cols->opaqueTop[i]);
    opBottom = std::min<int>(opBottom, cols->opaqueBottom[i]);
  }
  if (top >= bottom) return r;
  auto y = [&](int row) { return p.y0 + row * unitsPerRow; };
  r.drawn = {y(std::max(0, top - 1)), y(std::min(cols->height, bottom + 1))};
  // Rows next to a clear one blend with it when sampled; the image's own edges do not.
  if (opTop > 0) ++opTop;
  if (opBottom < cols->height) --opBottom;
  if (opTop < opBottom) r.opaque = {y(opTop), y(opBottom)};
  return r;
}

// The quads of one copy's previous column and of the one being cut, so that a quad whose
// rows go on unchanged grows instead of a new one starting.
struct QuadRun {
  std::vector<size_t> previous, current;
  void nextColumn() {
    previous.swap(current);
    current.clear();
  }
};

void addQuad(Mesh& mesh, QuadRun& run, const StackRect& p, float a, float b, float y0, float y1,
             bool opaque) {
  if (y1 <= y0 || b <= a) return;
  const float w = p.x1 - p.x0, h = p.y1 - p.y0;
  for (size_t i : run.previous) {
    MeshQuad& q = mesh.quads[i];
    if (q.x1 == a && q.y0 == y0 && q.y1 == y1 && q.opaque == opaque) {
      q.x1 = b;
      q.u1 = (b - p.x0) / w;
      run.current.push_back(i);
      return;
    }
  }
  run.current.push_back(mesh.quads.size());
  mesh.quads.push_back(
      {a, y0, b, y1, (a - p.x0) / w, (y0 - p.y0) / h, (b - p.x0) / w, (y1 - p.y0) / h, opaque});
}

// The rows of `run` left once `hidden` is taken out: up to two pieces.
int visiblePieces(Span run, Span hidden, Span out[2]) {
  if (run.empty()) return 0;
  if (hidden.empty() || hidden.bottom <= run.top || hidden.top >= run.bottom) {
    out[0] = run;
    return 1;
  }
  int n = 0;
  if (run.top < hidden.top) out[n++] = {run.top, hidden.top};
  if (run.bottom > hidden.bottom) out[n++] = {hidden.bottom, run.bottom};
  return n;
}

}  // namespace

void cutLayerStack(std::vector<StackLayer>& layers, const Group::DrawView& view,
                   float columnPixels) {
  const DisplayObject::Bounds& visible = view.visible;
  const float scale = std::max(std::fabs(view.scaleX), 1e-3f);
  const float cw = std::max(columnPixels, 1.0f) / scale;
  // Column edges at whole multiples of the column's pixels.
  const float x0 = -view.offsetX / scale;
  const int c0 = static_cast<int>(std::floor((visible.xMin - x0) / cw));
  const int c1 = static_cast<int>(std::ceil((visible.xMax - x0) / cw));
  const int columns = std::max(0, c1 - c0);
  std::vector<Span> hidden(columns);
  std::vector<Span> layerOpaque(columns);
  std::vector<float> covered(columns);
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!layer->mesh) continue;
    Mesh& mesh = *layer->mesh;
    mesh.quads.clear();
    std::fill(layerOpaque.begin(), layerOpaque.end(), Span{-1e30f, 1e30f});
    std::fill(covered.begin(), covered.end(), 0.0f);
    for (const StackRect& p : layer->places) {
      if (p.x1 <= p.x0 || p.y1 <= p.y0) continue;
      const int first = std::max(0, static_cast<int>(std::floor((p.x0 - x0) / cw)) - c0);
      const int last = std::min(columns, static_cast<int>(std::ceil((p.x1 - x0) / cw)) - c0);
      QuadRun run;
      for (int c = first; c < last; ++c, run.nextColumn()) {
        const float a = std::max({p.x0, x0 + (c0 + c) * cw, visible.xMin});
        const float b = std::min({p.x1, x0 + (c0 + c + 1) * cw, visible.xMax});
        if (b <= a) continue;
        const ColumnRows rows = rowsOf(layer->columns, p, a, b);
        const Span shown{std::max(rows.drawn.top, visible.yMin),
                         std::min(rows.drawn.bottom, visible.yMax)};
        Span pieces[2];
        const int n = visiblePieces(shown, hidden[c], pieces);
        const Span opaque = layer->hides ? rows.opaque : Span{};
        for (int i = 0; i < n; ++i) {
          const Span& s = pieces[i];
          if (opaque.empty() || opaque.bottom <= s.top || opaque.top >= s.bottom) {
            addQuad(mesh, run, p, a, b, s.top, s.bottom, false);
            continue;
          }
          const float o0 = std::max(s.top, opaque.top), o1 = std::min(s.bottom, opaque.bottom);
          addQuad(mesh, run, p, a, b, s.top, o0, false);
          addQuad(mesh, run, p, a, b, o0, o1, true);
          addQuad(mesh, run, p, a, b, o1, s.bottom, false);
        }
        Span& lo = layerOpaque[c];
        lo = {std::max(lo.top, opaque.top), std::min(lo.bottom, opaque.bottom)};
        covered[c] += b - a;
      }
    }
    for (int c = 0; c < columns; ++c) {
      // What of the column shows must be covered whole for the layer to hide it.
      const float shown = std::min(x0 + (c0 + c + 1) * cw, visible.xMax) -
                          std::max(x0 + (c0 + c) * cw, visible.xMin);
      if (covered[c] >= shown - 1e-3f) addHidden(hidden[c], layerOpaque[c]);
    }
  }
}

}  // namespace engine
