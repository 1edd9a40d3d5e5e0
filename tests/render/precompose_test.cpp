// Drawing with fewer pixels: meshes of image pieces, images made from display objects, the
// columns of an image, one batch for clamped and repeated fills, the software pixel limit and
// images let go when unused.
#include <engine/display.h>
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>
#include <support/render_fixture.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

using namespace engine;
using testsupport::Capture;
using testsupport::near;
using testsupport::Pixel;
using testsupport::px;
using testsupport::RenderTest;
using testsupport::writeImage;

namespace {

// Four quadrants: red, green / blue, white; opaque.
void writeQuadrants(const std::filesystem::path& dir) {
  writeImage(dir, "quads.png", 16, 16, [](int x, int y) {
    if (y < 8) return x < 8 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 255, 0, 255};
    return x < 8 ? SDL_Color{0, 0, 255, 255} : SDL_Color{255, 255, 255, 255};
  });
}

std::shared_ptr<Shape> backdrop(Group* g, Color c) {
  auto r = newRect(g, 240, 160, 480, 320);
  r->fill = Paint::solid(c);
  return r;
}

}  // namespace

TEST_F(RenderTest, MeshQuadsTakeTheirPiecesOfTheImage) {
  writeQuadrants(dir_);
  open();
  const Pixel grey = px(0.5f, 0.5f, 0.5f);
  struct Case {
    const char* name;
    float alpha;
    bool opaque;
    Pixel left, right;  // the two quads' centres
  } cases[] = {
      // the green quadrant on the left, the blue one on the right
      {"opaque", 1, true, {0, 255, 0}, {0, 0, 255}},
      {"blended", 1, false, {0, 255, 0}, {0, 0, 255}},
      // at half alpha an "opaque" quad still blends with what lies below
      {"half alpha", 0.5f, true, px(0.25f, 0.75f, 0.25f), px(0.25f, 0.25f, 0.75f)},
  };
  for (const Case& c : cases) {
    auto g = newGroup();
    backdrop(g.get(), {0.5f, 0.5f, 0.5f, 1});
    auto m = std::make_shared<Mesh>();
    m->image = "quads.png";
    m->alpha = c.alpha;
    m->quads = {{100, 100, 200, 200, 0.5f, 0, 1, 0.5f, c.opaque},
                {300, 100, 400, 200, 0, 0.5f, 0.5f, 1, c.opaque}};
    g->insert(m);
    Capture cap = draw(*g);
    EXPECT_TRUE(near(cap.at(150, 150), c.left)) << c.name;
    EXPECT_TRUE(near(cap.at(350, 150), c.right)) << c.name;
    EXPECT_TRUE(near(cap.at(250, 150), grey)) << c.name;  // between the quads: nothing drawn
  }
}

TEST_F(RenderTest, DefinedImageIsDrawnFromItsRecipeWithItsTint) {
  writeQuadrants(dir_);
  open();
  // Left half: an opaque red rectangle; right half: blue light added; the tint green at half.
  ImageRecipe r;
  r.width = 100;
  r.height = 50;
  r.tint = {0, 1, 0, 0.5f};
  r.build = [] {
    auto g = newGroup();
    newRect(g.get(), 25, 25, 50, 50)->fill = Paint::solid({1, 0, 0, 1});
    auto light = newRect(g.get(), 75, 25, 50, 50);
    light->fill = Paint::solid({0, 0, 1, 1});
    light->blendMode = BlendMode::Add;
    return g;
  };
  defineImage("made/pic.png", r);
  EXPECT_TRUE(imageDefined("made/pic.png"));
  EXPECT_FLOAT_EQ(imageSize("made/pic.png").x, 100);
  auto g = newGroup();
  backdrop(g.get(), {0.4f, 0.4f, 0.4f, 1});
  auto pic = newImage(g.get(), "made/pic.png", 200, 100);
  pic->x = 240;
  pic->y = 160;
  Capture cap = draw(*g);
  // The red half moves half way to green; the light keeps no coverage, so the tint only dims
  // it, and the grey shows through it.
  EXPECT_TRUE(near(cap.at(190, 160), px(0.5f, 0.5f, 0)));
  EXPECT_TRUE(near(cap.at(290, 160), px(0.4f, 0.4f, 0.9f)));
  EXPECT_TRUE(near(cap.at(100, 160), px(0.4f, 0.4f, 0.4f)));

  // Its columns come from what was drawn: the red half is opaque, the light half clear.
  const ImageColumns* cols = imageColumns("made/pic.png");
  ASSERT_NE(cols, nullptr);
  ASSERT_GT(cols->width, 0);
  const int red = cols->width / 4, light = cols->width * 3 / 4;
  EXPECT_EQ(cols->opaqueTop[red], 0);
  EXPECT_EQ(cols->opaqueBottom[red], cols->height);
  EXPECT_GE(cols->top[light], cols->bottom[light]);
  EXPECT_EQ(cols->opaqueBottom[light], cols->opaqueTop[light]);
}

TEST_F(RenderTest, ImageColumnsTellCoverageAndTheOpaqueRun) {
  // Column 0 clear; column 1 clear over translucent over opaque; column 2 an opaque island in
  // a translucent column; column 3 opaque rows split by a translucent one (the longer wins).
  const int rows = 10;
  auto alphaAt = [](int x, int y) -> Uint8 {
    switch (x) {
      case 1:
        return y < 3 ? 0 : y < 5 ? 128 : 255;
      case 2:
        return y >= 4 && y < 6 ? 255 : 60;
      case 3:
        return y == 2 ? 100 : 255;
      default:
        return 0;
    }
  };
  writeImage(dir_, "cols.png", 4, rows, [&](int x, int y) {
    return SDL_Color{200, 100, 50, alphaAt(x, y)};
  });
  open();
  const ImageColumns* c = imageColumns("cols.png");
  ASSERT_NE(c, nullptr);
  // A clear column has no rows (top at or past bottom) and no opaque run.
  struct Want {
    int top, bottom, opaqueTop, opaqueBottom;
  } want[] = {{0, 0, 0, 0}, {3, rows, 5, rows}, {0, rows, 4, 6}, {0, rows, 3, rows}};
  EXPECT_GE(c->top[0], c->bottom[0]);
  EXPECT_EQ(c->opaqueTop[0], c->opaqueBottom[0]);
  for (int x = 1; x < 4; ++x) {
    EXPECT_EQ(c->top[x], want[x].top) << x;
    EXPECT_EQ(c->bottom[x], want[x].bottom) << x;
    EXPECT_EQ(c->opaqueTop[x], want[x].opaqueTop) << x;
    EXPECT_EQ(c->opaqueBottom[x], want[x].opaqueBottom) << x;
  }
  EXPECT_EQ(imageColumns("no/such.png"), nullptr);
}

TEST_F(RenderTest, ImageColumnsAgreeWithAColumnByColumnCount) {
  // Runs of clear, translucent and opaque rows of random lengths, cut across a column each:
  // what the row-by-row measure finds must be what walking each column down finds.
  const int w = 29, h = 41;
  std::mt19937 rng(7);
  std::vector<Uint8> alpha(static_cast<size_t>(w) * h);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h;) {
      const Uint8 kinds[] = {0, 255, static_cast<Uint8>(1 + rng() % 254)};
      const Uint8 a = kinds[rng() % 3];
      for (int n = 1 + static_cast<int>(rng() % 9); n > 0 && y < h; --n, ++y)
        alpha[static_cast<size_t>(y) * w + x] = a;
    }
  writeImage(dir_, "runs.png", w, h, [&](int x, int y) {
    return SDL_Color{90, 180, 30, alpha[static_cast<size_t>(y) * w + x]};
  });
  open();
  const ImageColumns* c = imageColumns("runs.png");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->width, w);
  for (int x = 0; x < w; ++x) {
    auto a = [&](int y) { return alpha[static_cast<size_t>(y) * w + x]; };
    int top = 0;
    while (top < h && a(top) == 0) ++top;
    int bottom = h;
    while (bottom > top && a(bottom - 1) == 0) --bottom;
    int runTop = top, runBottom = top;
    for (int y = top; y < bottom; ++y) {
      int end = y;
      while (end < bottom && a(end) == 255) ++end;
      if (end - y > runBottom - runTop) {
        runTop = y;
        runBottom = end;
      }
      y = std::max(y, end);
    }
    EXPECT_EQ(c->top[x], top) << x;
    EXPECT_EQ(c->bottom[x], bottom) << x;
    EXPECT_EQ(c->opaqueTop[x], runTop) << x;
    EXPECT_EQ(c->opaqueBottom[x], runBottom) << x;
  }
}

TEST_F(RenderTest, ClampedAndRepeatedFillsOfOneImageShareABatch) {
  writeQuadrants(dir_);
  open();
  auto g = newGroup();
  auto clamped = newRect(g.get(), 120, 160, 100, 100);
  clamped->fill = Paint::imageFill("quads.png");
  auto repeated = newRect(g.get(), 360, 160, 100, 100);
  repeated->fill = Paint::imageFill("quads.png");
  repeated->fill.scaleX = repeated->fill.scaleY = 0.5f;
  repeated->fill.wrapX = repeated->fill.wrapY = WrapMode::Repeat;
  Capture cap = draw(*g);
  EXPECT_EQ(lastRenderStats().drawCalls, 1);
  // One copy on the left; on the right a copy every 50 units, centred on the box.
  EXPECT_TRUE(near(cap.at(95, 135), {255, 0, 0}));
  EXPECT_TRUE(near(cap.at(145, 185), {255, 255, 255}));
  EXPECT_TRUE(near(cap.at(347, 147), {255, 0, 0}));
  EXPECT_TRUE(near(cap.at(372, 147), {0, 255, 0}));
  EXPECT_TRUE(near(cap.at(397, 147), {255, 0, 0}));
}

TEST_F(RenderTest, SoftwarePixelLimitDrawsFewerPixelsAndScalesUpOnce) {
  open(960, 640);
  if (!softwareRenderer()) GTEST_SKIP() << "the limit applies to software rasterisers only";
  setSoftwarePixelLimit(1);
  auto g = newGroup();
  backdrop(g.get(), {0, 0, 1, 1});
  newRect(g.get(), 240, 160, 100, 100)->fill = Paint::solid({1, 0, 0, 1});
  Capture cap = draw(*g);
  const RenderStats st = lastRenderStats();
  setSoftwarePixelLimit(0);
  EXPECT_FLOAT_EQ(renderScale(), 2);
  EXPECT_EQ(st.targetWidth, 480);
  EXPECT_EQ(st.targetHeight, 320);
  // The capture is the window's size, as it shows.
  ASSERT_EQ(cap.width(), 960);
  ASSERT_EQ(cap.height(), 640);
  // Every part of the window, not only a few points: the driver may scale each block of the
  // window up on a path of its own.
  int wrong = 0;
  for (int y = 4; y < 640; y += 8)
    for (int x = 4; x < 960; x += 8) {
      const bool nearEdge = std::abs(x - 380) < 4 || std::abs(x - 580) < 4 ||
                            std::abs(y - 220) < 4 || std::abs(y - 420) < 4;
      if (nearEdge) continue;
      const bool inRect = x > 380 && x < 580 && y > 220 && y < 420;
      const Pixel want = inRect ? Pixel{255, 0, 0} : Pixel{0, 0, 255};
      if (!near(cap.at(x, y), want) && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << x << ", " << y << " is not " << (inRect ? "red" : "blue");
    }
  EXPECT_EQ(wrong, 0);
  // Without the limit the scene is drawn at the window's pixels again.
  draw(*g);
  EXPECT_EQ(lastRenderStats().targetWidth, 960);
}

// Where an image's texels fall on pixels one for one it may be sampled nearest; anywhere else
// it must still be smoothed: half a pixel off, scaled, turned, or repeated.
TEST_F(RenderTest, ImagesAreSmoothedUnlessTheirTexelsFallOnPixels) {
  // Columns alternately black and white, 16 x 16 texels, drawn 16 x 16 units (a pixel each).
  writeImage(dir_, "stripes.png", 16, 16, [](int x, int) {
    const Uint8 v = x % 2 ? 255 : 0;
    return SDL_Color{v, v, v, 255};
  });
  open();
  struct Case {
    const char* name;
    float x, scaleX, rotation;
    bool stripes;  // each pixel one texel's colour; else neighbours mixed
  } cases[] = {
      {"on the pixels", 108, 1, 0, true},        {"mirrored on the pixels", 108, -1, 0, true},
      {"half a pixel off", 108.5f, 1, 0, false}, {"scaled", 108, 1.5f, 0, false},
      {"turned a little", 108, 1, 3, false},
  };
  for (const Case& c : cases) {
    auto g = newGroup();
    backdrop(g.get(), {1, 0, 0, 1});
    auto pic = newImage(g.get(), "stripes.png", 16, 16);
    pic->x = c.x;
    pic->y = 108;
    pic->xScale = c.scaleX;
    pic->rotation = c.rotation;
    Capture cap = draw(*g);
    int pure = 0, mixed = 0;
    for (int x = 103; x < 113; ++x) {
      const int v = cap.at(x, 108).g;
      (v <= 2 || v >= 253 ? pure : mixed) += 1;
    }
    if (c.stripes) {
      EXPECT_EQ(mixed, 0) << c.name;
      EXPECT_NE(cap.at(104, 108).g, cap.at(105, 108).g) << c.name;
    } else {
      EXPECT_GE(mixed, 5) << c.name;
    }
  }
}

TEST_F(RenderTest, ImagesNotDrawnForAWhileAreLetGo) {
  writeQuadrants(dir_);
  open();
  auto g = newGroup();
  auto pic = newImage(g.get(), "quads.png", 100, 100);
  pic->x = 240;
  pic->y = 160;
  renderFrame(*g);
  const size_t held = lastRenderStats().imageBytes;
  EXPECT_GE(held, 16u * 16 * 4);
  pic->isVisible = false;
  for (int i = 0; i < 200; ++i) renderFrame(*g);
  EXPECT_EQ(lastRenderStats().imageBytes, held);  // a few seconds are kept
  for (int i = 0; i < 400; ++i) renderFrame(*g);
  EXPECT_LT(lastRenderStats().imageBytes, held);
  // Drawn again, it is read again.
  pic->isVisible = true;
  Capture cap = draw(*g);
  EXPECT_TRUE(near(cap.at(215, 135), {255, 0, 0}));
}
