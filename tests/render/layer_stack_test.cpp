// Cutting a stack of pictures to what shows: every pixel that shows is drawn by each layer that
// shows there, opaque quads cover only opaque pixels, no layer draws a pixel twice, and what
// nearer opaque pixels hide is left out.
#include <engine/layer_stack.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using AlphaAt = std::function<int(int x, int y)>;  // 0..255 of a pixel of the image

// A picture: its pixels, and its columns as the renderer measures them.
struct Picture {
  int width, height;
  AlphaAt alpha;
  ImageColumns columns;
};

Picture picture(int w, int h, AlphaAt alpha) {
  Picture p{w, h, std::move(alpha), {}};
  ImageColumns& c = p.columns;
  c.width = w;
  c.height = h;
  for (int x = 0; x < w; ++x) {
    int top = 0, bottom = h;
    while (top < h && p.alpha(x, top) == 0) ++top;
    while (bottom > top && p.alpha(x, bottom - 1) == 0) --bottom;
    int bestTop = top, bestBottom = top;
    for (int y = top; y < bottom;) {
      if (p.alpha(x, y) != 255) {
        ++y;
        continue;
      }
      const int start = y;
      while (y < bottom && p.alpha(x, y) == 255) ++y;
      if (y - start > bestBottom - bestTop) bestTop = start, bestBottom = y;
    }
    c.top.push_back(top);
    c.bottom.push_back(bottom);
    c.opaqueTop.push_back(bestTop);
    c.opaqueBottom.push_back(bestBottom);
  }
  return p;
}

// Hills: clear above y = hill(x), a translucent edge two pixels deep, opaque below.
Picture hills(int w, int h, std::function<int(int)> hill) {
  return picture(w, h, [hill](int x, int y) {
    return y < hill(x) ? 0 : y < hill(x) + 2 ? 128 : 255;
  });
}

struct Layer {
  const Picture* picture;
  std::vector<StackRect> places;
  bool hides = true;
};

// The pixel of a layer's picture at a stack point (alpha 0 outside its copies).
int alphaAt(const Layer& l, float x, float y) {
  for (const StackRect& p : l.places) {
    if (x < p.x0 || x >= p.x1 || y < p.y0 || y >= p.y1) continue;
    const int px = std::clamp(static_cast<int>((x - p.x0) / (p.x1 - p.x0) * l.picture->width), 0,
                              l.picture->width - 1);
    const int py = std::clamp(static_cast<int>((y - p.y0) / (p.y1 - p.y0) * l.picture->height), 0,
                              l.picture->height - 1);
    return l.picture->alpha(px, py);
  }
  return 0;
}

// Opaque with every neighbour within a pixel of the picture (bilinear sampling reads them).
bool solidAround(const Layer& l, float x, float y) {
  for (const StackRect& p : l.places) {
    if (x < p.x0 || x >= p.x1 || y < p.y0 || y >= p.y1) continue;
    const float sx = (p.x1 - p.x0) / l.picture->width, sy = (p.y1 - p.y0) / l.picture->height;
    for (float dx : {-sx, 0.0f, sx})
      for (float dy : {-sy, 0.0f, sy}) {
        const float qx = std::clamp(x + dx, p.x0, p.x1 - 1e-3f),
                    qy = std::clamp(y + dy, p.y0, p.y1 - 1e-3f);
        if (alphaAt(l, qx, qy) != 255) return false;
      }
    return true;
  }
  return false;
}

int quadsAt(const Mesh& m, float x, float y, bool* opaque) {
  int n = 0;
  for (const MeshQuad& q : m.quads)
    if (x >= q.x0 && x < q.x1 && y >= q.y0 && y < q.y1) {
      ++n;
      *opaque = q.opaque;
    }
  return n;
}

struct Case {
  std::string name;
  std::vector<Layer> layers;  // back to front
};

// Cuts the stack and checks the three rules at sample points every half unit.
void check(const Case& c, const Group::DrawView& view, float columnPixels) {
  std::vector<StackLayer> stack;
  for (const Layer& l : c.layers) {
    StackLayer s;
    s.mesh = std::make_shared<Mesh>();
    s.places = l.places;
    s.columns = &l.picture->columns;
    s.hides = l.hides;
    stack.push_back(s);
  }
  cutLayerStack(stack, view, columnPixels);
  int failures = 0;
  for (float y = view.visible.yMin + 0.25f; y < view.visible.yMax && failures < 5; y += 0.5f)
    for (float x = view.visible.xMin + 0.25f; x < view.visible.xMax && failures < 5; x += 0.5f) {
      // The frontmost layer opaque here hides the ones behind it.
      int front = 0;
      for (int i = static_cast<int>(c.layers.size()) - 1; i >= 0; --i)
        if (c.layers[i].hides && alphaAt(c.layers[i], x, y) == 255) {
          front = i;
          break;
        }
      for (size_t i = 0; i < c.layers.size(); ++i) {
        bool opaque = false;
        const int n = quadsAt(*stack[i].mesh, x, y, &opaque);
        const int a = alphaAt(c.layers[i], x, y);
        std::string where = c.name + ": layer " + std::to_string(i) + " at (" + std::to_string(x) +
                            ", " + std::to_string(y) + ")";
        if (n > 1) {
          ADD_FAILURE() << where << " is drawn " << n << " times";
          ++failures;
        }
        if (static_cast<int>(i) >= front && a > 0 && n == 0) {
          ADD_FAILURE() << where << " shows but is not drawn";
          ++failures;
        }
        if (n == 1 && opaque && !solidAround(c.layers[i], x, y)) {
          ADD_FAILURE() << where << " is drawn opaque over a pixel that is not";
          ++failures;
        }
      }
    }
}

size_t quadCount(const std::vector<StackLayer>& stack) {
  size_t n = 0;
  for (const StackLayer& s : stack) n += s.mesh->quads.size();
  return n;
}

}  // namespace

TEST(LayerStack, EveryShownPixelIsDrawnOnceAndOpaqueOnlyWhereItIs) {
  const Picture backdrop = picture(200, 100, [](int, int) { return 255; });
  const Picture near =
      hills(200, 60, [](int x) { return 20 + static_cast<int>(15 * std::sin(x * 0.05)); });
  const Picture far =
      hills(100, 60, [](int x) { return 5 + static_cast<int>(10 * std::cos(x * 0.11)); });
  const Picture island = picture(50, 50, [](int, int y) { return y >= 20 && y < 30 ? 255 : 90; });
  const Picture specks =
      picture(50, 50, [](int x, int y) { return (x % 10 == 3 && y % 7 == 2) ? 200 : 0; });
  const std::vector<Case> cases = {
      {"strip over a backdrop", {{&backdrop, {{0, 0, 200, 100}}}, {&near, {{0, 40, 200, 100}}}}},
      // two copies meet in the middle of a column
      {"two copies side by side",
       {{&backdrop, {{0, 0, 200, 100}}}, {&far, {{-37, 30, 63, 90}, {63, 30, 163, 90}}}}},
      {"a light hides nothing",
       {{&backdrop, {{0, 0, 200, 100}}}, {&near, {{0, 40, 200, 100}}, false}}},
      {"three strips, the middle one lower",
       {{&backdrop, {{0, 0, 200, 100}}},
        {&far, {{0, 50, 100, 110}, {100, 50, 200, 110}}},
        {&near, {{-20, 30, 180, 90}}}}},
      // the backdrop shows both above and below an opaque band
      {"an opaque island in a translucent picture",
       {{&backdrop, {{0, 0, 200, 100}}}, {&island, {{20, 10, 120, 110}}}}},
      {"specks and a copy reaching out of view",
       {{&backdrop, {{0, 0, 200, 100}}},
        {&specks, {{150, -20, 250, 80}}},
        {&near, {{0, 60, 200, 120}}}}},
  };
  Group::DrawView view;
  view.visible = {0, 0, 200, 100};
  view.scaleX = view.scaleY = 2;
  for (const Case& c : cases)
    for (float columnPixels : {8.0f, 32.0f, 64.0f}) check(c, view, columnPixels);
}

TEST(LayerStack, HiddenPartsAreLeftOutAndWideColumnsMakeFewQuads) {
  const Picture backdrop = picture(200, 100, [](int, int) { return 255; });
  const Picture wall = picture(200, 100, [](int, int y) { return y < 50 ? 0 : 255; });
  std::vector<StackLayer> stack(2);
  for (StackLayer& s : stack) s.mesh = std::make_shared<Mesh>();
  stack[0].places = {{0, 0, 200, 100}};
  stack[0].columns = &backdrop.columns;
  stack[1].places = {{0, 0, 200, 100}};
  stack[1].columns = &wall.columns;
  Group::DrawView view;
  view.visible = {0, 0, 200, 100};
  view.scaleX = view.scaleY = 2;
  cutLayerStack(stack, view, 64);
  // The backdrop is drawn only above the wall's top (and a pixel's margin below it).
  for (const MeshQuad& q : stack[0].mesh->quads) EXPECT_LE(q.y1, 51.0f);
  // Straight edges: one quad per layer and kind, however many columns.
  EXPECT_EQ(stack[0].mesh->quads.size(), 1u);
  EXPECT_LE(stack[1].mesh->quads.size(), 2u);
  // Columns follow the target's pixels: an offset view still cuts on their multiples.
  view.offsetX = 10;
  cutLayerStack(stack, view, 64);
  EXPECT_LE(quadCount(stack), 3u);
  // Nothing visible, nothing drawn.
  view.visible = {300, 0, 400, 100};
  cutLayerStack(stack, view, 64);
  EXPECT_EQ(quadCount(stack), 0u);
}
