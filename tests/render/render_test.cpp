// Renders small scenes headless and reads key pixels back from the captured PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <engine/assets.h>
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>
#include <support/render_fixture.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using testsupport::Capture;
using testsupport::near;
using testsupport::Pixel;
using testsupport::px;
using testsupport::RenderTest;
using testsupport::writeImage;
namespace fs = std::filesystem;

namespace {

const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST_F(RenderTest, RectFillsItsAreaAndNothingElse) {
  open();
  auto g = newGroup();
  newRect(g.get(), 240, 160, 100, 100)->fill = Paint::solid({1, 0, 0, 1});
  Capture c = draw(*g);
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.width(), 480);
  EXPECT_TRUE(near(c.at(240, 160), {255, 0, 0}));
  EXPECT_TRUE(near(c.at(195, 115), {255, 0, 0}));
  EXPECT_TRUE(near(c.at(185, 160), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(10, 10), {0, 0, 0}));
}

TEST_F(RenderTest, StackedOpaqueAndTranslucentDrawsKeepThePaintersOrder) {
  // Opaque draws go first, nearest first; the translucent ones after, in order: every pixel
  // must still end as drawing them in order leaves it.
  open();
  auto g = newGroup();
  newRect(g.get(), 240, 160, 480, 320)->fill = Paint::solid({1, 0, 0, 1});     // opaque red
  newRect(g.get(), 150, 160, 200, 100)->fill = Paint::solid({0, 0, 1, 0.5f});  // half blue
  newRect(g.get(), 200, 160, 100, 100)->fill = Paint::solid({0, 1, 0, 1});     // opaque green
  newRect(g.get(), 240, 160, 100, 100)->fill = Paint::solid({1, 1, 1, 0.5f});  // half white
  newRect(g.get(), 400, 100, 60, 60)->fill = Paint::solid({1, 1, 0, 1});       // opaque yellow,
  newRect(g.get(), 420, 100, 60, 60)->fill = Paint::solid({0, 1, 1, 1});       // cyan over it
  Capture c = draw(*g);
  ASSERT_TRUE(c.ok());
  EXPECT_TRUE(near(c.at(20, 20), {255, 0, 0}));
  EXPECT_TRUE(near(c.at(70, 160), px(0.5f, 0, 0.5f), 4));   // blue over red
  EXPECT_TRUE(near(c.at(170, 160), {0, 255, 0}));           // green hides the blue
  EXPECT_TRUE(near(c.at(220, 160), px(0.5f, 1, 0.5f), 4));  // white over green
  EXPECT_TRUE(near(c.at(275, 160), px(1, 0.5f, 0.5f), 4));  // white over red
  EXPECT_TRUE(near(c.at(380, 100), {255, 255, 0}));
  EXPECT_TRUE(near(c.at(420, 100), {0, 255, 255}));  // the later opaque draw wins
}

// An opaque picture of the whole content, its colour (x / 2, y * 3 / 4, 160) at pixel x, y.
void writeGround(const fs::path& dir) {
  writeImage(dir, "ground.png", 480, 320, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(x / 2), static_cast<Uint8>(y * 3 / 4), 160, 255};
  });
}
void placeGround(Group& g) {
  auto ground = newImage(&g, "ground.png", 480, 320);
  ground->x = 240;
  ground->y = 160;
}

TEST_F(RenderTest, ManyBatchesOverAnOpaqueImageKeepThePaintersOrder) {
  // An opaque picture at the bottom, then more batches than the renderer keeps open at once
  // (so it draws them in several goes, each beginning with an opaque one): a run of
  // overlapping rectangles, opaque and half-transparent by turns. Checked against compositing
  // them in order here.
  writeGround(dir_);
  open();
  auto g = newGroup();
  placeGround(*g);
  struct Box {
    float x0, x1, r, g, b, a;
  };
  const Color opaque[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<Box> boxes;
  for (int k = 0; k < 150; ++k) {
    const float x = 20 + k * 3;
    const Color c = k % 2 ? Color{1, 1, 0.2f * (k % 5), 0.5f} : opaque[(k / 2) % 3];
    newRect(g.get(), x, 160, 20, 40)->fill = Paint::solid(c);
    boxes.push_back({x - 10, x + 10, c.r, c.g, c.b, c.a});
  }
  Capture cap = draw(*g);
  ASSERT_TRUE(cap.ok());
  int wrong = 0;
  for (int x = 11; x < 468; x += 2) {
    float r = x / 2 / 255.0f, gr = 120 / 255.0f, b = 160 / 255.0f;  // the picture at y = 160
    for (const Box& o : boxes)
      if (x + 0.5f > o.x0 && x + 0.5f < o.x1) {
        r = o.r * o.a + r * (1 - o.a);
        gr = o.g * o.a + gr * (1 - o.a);
        b = o.b * o.a + b * (1 - o.a);
      }
    if (!near(cap.at(x, 160), px(r, gr, b), 4) && ++wrong <= 3)
      ADD_FAILURE() << "at x = " << x << ": " << near(cap.at(x, 160), px(r, gr, b), 4).message();
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(near(cap.at(100, 60), {50, 45, 160}, 2));  // the picture where nothing covers it
  EXPECT_TRUE(near(cap.at(400, 300), {200, 225, 160}, 2));
  EXPECT_GT(lastRenderStats().drawCalls, 64);
}

TEST_F(RenderTest, APictureUnderAnOpaqueShapeShowsAroundItUnchanged) {
  // An opaque picture at the bottom, a band of terrain across the whole width over it (a
  // concave polygon: its triangles share inner edges), a half-transparent box over both. The
  // CPU rasteriser is not given the rows of the picture the band hides; every pixel must still
  // be what drawing them in order gives.
  writeGround(dir_);
  open();
  auto g = newGroup();
  placeGround(*g);
  auto top = [](float x) { return 120 + 10 * std::sin(x / 40); };
  auto bottom = [](float x) { return 218 + 8 * std::cos(x / 50); };
  std::vector<Vec2> band;
  for (float x = -20; x <= 500; x += 10) band.push_back({x, top(x)});
  for (float x = 500; x >= -20; x -= 10) band.push_back({x, bottom(x)});
  float y0 = 1e9f, y1 = -1e9f;
  for (const Vec2& p : band) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  for (Vec2& p : band) p = {p.x - 240, p.y - (y0 + y1) / 2};  // around the polygon's centre
  newPolygon(g.get(), 240, (y0 + y1) / 2, band)->fill = Paint::solid({0.2f, 0.8f, 0.4f, 1});
  newRect(g.get(), 350, 160, 100, 320)->fill = Paint::solid({1, 1, 1, 0.5f});
  Capture c = draw(*g);
  ASSERT_TRUE(c.ok());
  int wrong = 0, checked = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 480; ++x) {
      const float cx = x + 0.5f, cy = y + 0.5f;
      if (std::fabs(cy - top(cx)) < 1.5f || std::fabs(cy - bottom(cx)) < 1.5f) continue;
      const bool inBand = cy > top(cx) && cy < bottom(cx);
      float r = inBand ? 0.2f : x / 2 / 255.0f, gr = inBand ? 0.8f : (y * 3 / 4) / 255.0f,
            b = inBand ? 0.4f : 160 / 255.0f;
      if (x >= 300 && x < 400) r = (r + 1) / 2, gr = (gr + 1) / 2, b = (b + 1) / 2;
      ++checked;
      if (!near(c.at(x, y), px(r, gr, b), 3) && ++wrong <= 3)
        ADD_FAILURE() << "at " << x << ", " << y << ": "
                      << near(c.at(x, y), px(r, gr, b), 3).message();
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(checked, 140000);
  // Where the fast path serves, it was not given the rows the band covers from edge to edge
  // (130 to 210).
  if (softwareRenderer()) {
    EXPECT_EQ(lastRenderStats().pixelsLeftOut, 480 * 80);
  }
}

TEST_F(RenderTest, PixelsAFrameLeavesBareShowTheClearColourNotTheFrameBefore) {
  // A frame whose opaque picture covers every pixel needs no clear; the next one, which covers
  // only a box, must still be cleared around it.
  writeGround(dir_);
  open();
  auto covered = newGroup();
  placeGround(*covered);
  Capture first = draw(*covered);
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(near(first.at(10, 10), {5, 7, 160}, 2));
  auto bare = newGroup();
  newRect(bare.get(), 240, 160, 100, 100)->fill = Paint::solid({1, 0, 0, 1});
  Capture second = draw(*bare);
  ASSERT_TRUE(second.ok());
  EXPECT_TRUE(near(second.at(240, 160), {255, 0, 0}));
  EXPECT_TRUE(near(second.at(10, 10), {0, 0, 0}));
  EXPECT_TRUE(near(second.at(470, 310), {0, 0, 0}));
}

TEST_F(RenderTest, DepthsLeftByEarlierFramesHideNothing) {
  // Opaque draws mark the depth buffer, which is cleared only when a frame's depths would run
  // past its range. Frame by frame an opaque box swaps sides under a half-white band, with 38
  // small boxes besides (a batch each) so that the range runs out within the run: where the
  // box was a frame before, the band must lie over the ground, at the box on it.
  writeGround(dir_);
  open();
  int wrong = 0;
  for (int frame = 0; frame < 820; ++frame) {
    auto g = newGroup();
    placeGround(*g);
    const float boxX = frame % 2 ? 340.0f : 140.0f;
    newRect(g.get(), boxX, 160, 80, 80)->fill = Paint::solid({0, 0, 1, 1});
    for (int k = 0; k < 38; ++k)
      newRect(g.get(), 20 + k * 2, 300, 10, 10)->fill =
          Paint::solid(k % 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 0.5f});
    newRect(g.get(), 240, 160, 480, 40)->fill = Paint::solid({1, 1, 1, 0.5f});
    const bool look = frame < 2 || frame >= 780;
    if (!look) {
      renderFrame(*g);
      continue;
    }
    Capture c = draw(*g);
    ASSERT_TRUE(c.ok());
    const int other = frame % 2 ? 140 : 340;
    const float gx = other / 2 / 255.0f, gy = 120 / 255.0f, gb = 160 / 255.0f;
    if (!near(c.at(static_cast<int>(boxX), 160), px(0.5f, 0.5f, 1), 3) && ++wrong <= 3)
      ADD_FAILURE() << "frame " << frame << ": the box under the band";
    if (!near(c.at(other, 160), px((gx + 1) / 2, (gy + 1) / 2, (gb + 1) / 2), 3) && ++wrong <= 3)
      ADD_FAILURE() << "frame " << frame << ": the ground under the band where the box was";
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(RenderTest, MadeImagesAtTheBottomKeepThePaintersOrder) {
  // Made images (drawn into textures of the renderer's own) at the bottom, an opaque one and a
  // half-transparent one over half of it, then ordinary draws above them.
  auto made = [](const char* name, float w, Color c) {
    ImageRecipe r;
    r.width = w;
    r.height = 320;
    r.build = [w, c] {
      auto g = newGroup();
      newRect(g.get(), w / 2, 160, w, 320)->fill = Paint::solid(c);
      return g;
    };
    defineImage(name, r);
  };
  made("baked/ground.png", 480, {0.2f, 0.4f, 0.6f, 1});
  made("baked/haze.png", 240, {1, 1, 1, 0.5f});
  open();
  auto g = newGroup();
  newImage(g.get(), "baked/ground.png", 480, 320)->x = 240;
  newImage(g.get(), "baked/haze.png", 240, 320)->x = 120;
  for (auto& c : g->children()) c->y = 160;
  newRect(g.get(), 200, 160, 40, 40)->fill = Paint::solid({1, 0, 0, 1});      // opaque red
  newRect(g.get(), 350, 160, 100, 40)->fill = Paint::solid({1, 0, 0, 1});     // opaque red
  newRect(g.get(), 400, 160, 100, 40)->fill = Paint::solid({0, 0, 1, 0.5f});  // half blue
  draw(*g);  // makes the images, drawing the frame in parts around each
  Capture c = draw(*g);
  ASSERT_TRUE(c.ok());
  EXPECT_TRUE(near(c.at(100, 60), px(0.6f, 0.7f, 0.8f), 3));   // haze over the ground
  EXPECT_TRUE(near(c.at(300, 60), px(0.2f, 0.4f, 0.6f), 3));   // the ground
  EXPECT_TRUE(near(c.at(200, 160), {255, 0, 0}));              // red hides the haze
  EXPECT_TRUE(near(c.at(370, 160), px(0.5f, 0, 0.5f), 3));     // blue over red
  EXPECT_TRUE(near(c.at(430, 160), px(0.1f, 0.2f, 0.8f), 3));  // blue over the ground
}

TEST_F(RenderTest, ImageFilesKeepTheirColoursOnEveryPath) {
  // Quadrants red, green / blue, white, and one half red, half blue at half alpha: each drawn
  // 200 x 200 over (140, 60) and checked on both sides of either diagonal of its quad, where
  // the rasteriser may fill the two triangles differently.
  writeImage(dir_, "quads.png", 32, 32, [](int x, int y) {
    if (y < 16) return x < 16 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 255, 0, 255};
    return x < 16 ? SDL_Color{0, 0, 255, 255} : SDL_Color{255, 255, 255, 255};
  });
  writeImage(dir_, "halves.png", 32, 32, [](int x, int) {
    return x < 16 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 128};
  });
  open();
  const Pixel R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, W{255, 255, 255};
  const Pixel halfBlue = px(0.25f, 0.25f, 0.75f);  // over the grey
  struct Case {
    const char* name;
    const char* image;
    bool backdrop;  // grey below it
    bool breaker;   // a repeated fill drawn between, which the fast path cannot take
    float rotation, alpha;
    Pixel quadrant[4];  // top left, top right, bottom left, bottom right
  } cases[] = {
      {"alone at the bottom", "quads.png", false, false, 0, 1, {R, G, B, W}},
      {"opaque over the bottom", "quads.png", true, false, 0, 1, {R, G, B, W}},
      {"blended over the bottom", "halves.png", true, false, 0, 1, {R, halfBlue, R, halfBlue}},
      // drawn in a colour (its alpha) that the shader multiplies in
      {"at half alpha over the bottom",
       "quads.png",
       true,
       false,
       0,
       0.5f,
       {px(0.75f, 0.25f, 0.25f), px(0.25f, 0.75f, 0.25f), halfBlue, px(0.75f, 0.75f, 0.75f)}},
      {"opaque past the fast path", "quads.png", true, true, 0, 1, {R, G, B, W}},
      {"blended past the fast path", "halves.png", true, true, 0, 1, {R, halfBlue, R, halfBlue}},
      {"turned a little", "quads.png", true, false, 1, 1, {R, G, B, W}},
  };
  for (const Case& c : cases) {
    auto g = newGroup();
    if (c.backdrop)
      newRect(g.get(), 240, 160, 480, 320)->fill = Paint::solid({0.5f, 0.5f, 0.5f, 1});
    if (c.breaker) {
      auto tiles = newRect(g.get(), 420, 290, 40, 40);
      tiles->fill = Paint::imageFill("quads.png");
      tiles->fill.wrapX = WrapMode::Repeat;
    }
    auto pic = newImage(g.get(), c.image, 200, 200);
    pic->x = 240;
    pic->y = 160;
    pic->rotation = c.rotation;
    pic->alpha = c.alpha;
    Capture cap = draw(*g);
    ASSERT_TRUE(cap.ok());
    for (int q = 0; q < 4; ++q) {
      const int cx = 190 + 100 * (q % 2), cy = 110 + 100 * (q / 2);
      for (const auto& [dx, dy] : {std::pair{-25, -25}, {25, 25}, {25, -25}, {-25, 25}})
        EXPECT_TRUE(near(cap.at(cx + dx, cy + dy), c.quadrant[q], 3))
            << c.name << ", quadrant " << q << " at " << cx + dx << ", " << cy + dy;
    }
  }
}

// ---- Paint wrap modes on a concave polygon ---------------------------------------

TEST_F(RenderTest, ImageFillWrapModesRepeatMirrorAndClamp) {
  // Left half red, right half blue: the order of colours along x tells the wrap apart. The
  // sampler wraps images of any size where the driver allows it; the shader does elsewhere.
  for (const int width : {8, 12})
    writeImage(dir_, "halves" + std::to_string(width) + ".png", width, 8, [width](int x, int) {
      return x < width / 2 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
    });
  open();
  for (const int width : {8, 12}) {
    SCOPED_TRACE(width);
    const Pixel R{255, 0, 0}, B{0, 0, 255};
    // Tiles are 100 wide and centred on the box; samples fall at the quarters of tiles.
    struct Case {
      WrapMode wrap;
      Pixel expect[8];
      Pixel besideNotch;
    } cases[] = {
        {WrapMode::Repeat, {B, R, B, R, B, R, B, R}, R},
        {WrapMode::MirroredRepeat, {B, B, R, R, B, B, R, R}, B},
        // One tile in the middle; beyond it the edge texels stretch out.
        {WrapMode::Clamp, {R, R, R, R, B, B, B, B}, R},
    };
    for (const Case& c : cases) {
      auto g = newGroup();
      // A 400 x 100 box with a notch cut into its bottom edge (concave).
      auto poly =
          newPolygon(g.get(), 240, 160,
                     {{0, 0}, {400, 0}, {400, 100}, {250, 100}, {200, 40}, {150, 100}, {0, 100}});
      poly->fill = Paint::imageFill("halves" + std::to_string(width) + ".png");
      poly->fill.scaleX = 0.25f;
      poly->fill.wrapX = c.wrap;
      Capture cap = draw(*g);
      ASSERT_TRUE(cap.ok());
      // The box spans x 40..440, y 110..210.
      for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(near(cap.at(40 + 25 + 50 * i, 120), c.expect[i]))
            << "wrap " << static_cast<int>(c.wrap) << " sample " << i;
      EXPECT_TRUE(near(cap.at(240, 200), {0, 0, 0})) << "the notch stays empty";
      EXPECT_TRUE(near(cap.at(100, 200), c.besideNotch)) << "wrap " << static_cast<int>(c.wrap);
    }
  }
}

TEST_F(RenderTest, ARepeatedImageAtTwoTexelsAPixelReadsAsBilinearSamplingDoes) {
  // A detailed 16-texel image repeated over pieces of ground at 8 units a repeat (two texels a
  // pixel here), the second placed off the pixel grid. Where the CPU rasteriser
  // draws such fills from a half-size image of its own, every pixel must still be what its
  // bilinear reads give: the same pieces drawn into a made image show those.
  writeImage(dir_, "speckle.png", 16, 16, [](int x, int y) {
    const unsigned h = (x * 73856093u) ^ (y * 19349663u) ^ 0x5bd1e995u;
    return SDL_Color{static_cast<Uint8>(h * 2654435761u >> 24), static_cast<Uint8>(h >> 8),
                     static_cast<Uint8>(h >> 16), 255};
  });
  auto pieces = [] {
    auto g = newGroup();
    struct Piece {
      float x, y, w, h, turn;
    };
    // The third is turned a quarter: its corners' offsets differ by whole pairs of texels,
    // though inside it steps otherwise.
    for (const Piece& p : {Piece{120, 120, 160, 120, 0}, Piece{340.37f, 110.61f, 200, 136, 0},
                           Piece{240, 270, 40, 56, 90}}) {
      auto poly = newPolygon(g.get(), p.x, p.y,
                             {{0, 0}, {p.w, 0}, {p.w, p.h * 0.6f}, {p.w / 2, p.h}, {0, p.h}});
      poly->fill = Paint::imageFill("speckle.png");
      poly->fill.scaleX = 8 / p.w;
      poly->fill.scaleY = 8 / p.h;
      poly->fill.rotation = p.turn;
      poly->fill.wrapX = poly->fill.wrapY = WrapMode::Repeat;
      poly->fill.color = {0.9f, 0.8f, 1, 1};
    }
    return g;
  };
  ImageRecipe r;
  r.width = 480;
  r.height = 320;
  r.density = 1;
  r.build = pieces;
  defineImage("baked/pieces.png", r);
  open();
  auto direct = pieces();
  Capture a = draw(*direct);
  ASSERT_TRUE(a.ok());
  if (softwareRenderer()) {
    EXPECT_EQ(lastRenderStats().halfImageDraws, 2);
  }
  auto made = newGroup();
  newImage(made.get(), "baked/pieces.png", 480, 320)->x = 240;
  made->children().back()->y = 160;
  draw(*made);  // makes the image
  Capture b = draw(*made);
  ASSERT_TRUE(b.ok());
  int wrong = 0, differing = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 480; ++x) {
      const Pixel pa = a.at(x, y), pb = b.at(x, y);
      differing += pa.r != pb.r || pa.g != pb.g || pa.b != pb.b;
      if (!near(pa, pb, 2) && ++wrong <= 3)
        ADD_FAILURE() << "at " << x << ", " << y << ": " << near(pa, pb, 2).message();
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_LT(differing, 480 * 320 / 4);  // the blends are the same; a rounding here and there
}

TEST_F(RenderTest, FillOffsetAndRotationMoveTheTexture) {
  writeImage(dir_, "halves.png", 8, 8, [](int x, int) {
    return x < 4 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
  });
  open();
  auto g = newGroup();
  auto shifted = newRect(g.get(), 120, 160, 200, 100);
  shifted->fill = Paint::imageFill("halves.png");
  shifted->fill.wrapX = WrapMode::Repeat;
  shifted->fill.x = 0.5f;  // half a tile: blue comes first
  auto turned = newRect(g.get(), 360, 160, 100, 100);
  turned->fill = Paint::imageFill("halves.png");
  turned->fill.rotation = 90;  // left/right halves become top/bottom
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(60, 160), {0, 0, 255}));
  EXPECT_TRUE(near(c.at(180, 160), {255, 0, 0}));
  EXPECT_TRUE(near(c.at(360, 130), {255, 0, 0}));
  EXPECT_TRUE(near(c.at(360, 190), {0, 0, 255}));
}

// ---- Blend modes -------------------------------------------------------------------

TEST_F(RenderTest, BlendModesCombineWithWhatLiesBelow) {
  open();
  const Color bg{0.5f, 0.2f, 0.8f, 1};
  struct Case {
    BlendMode mode;
    Color src;
    Pixel expect;
  } cases[] = {
      {BlendMode::Normal, {0, 1, 0, 0.5f}, px(0.25f, 0.6f, 0.4f)},
      {BlendMode::Add, {0.25f, 0.5f, 0.1f, 1}, px(0.75f, 0.7f, 0.9f)},
      {BlendMode::Add, {0.2f, 0.2f, 0.2f, 0.5f}, px(0.6f, 0.3f, 0.9f)},
      {BlendMode::Multiply, {0.5f, 0.5f, 1, 1}, px(0.25f, 0.1f, 0.8f)},
      {BlendMode::Screen, {0.5f, 0.5f, 0.5f, 1}, px(0.75f, 0.6f, 0.9f)},
      {BlendMode::Darken, {0.3f, 0.6f, 0.9f, 1}, px(0.3f, 0.2f, 0.8f)},
      {BlendMode::Darken, {0, 0, 0, 0.001f}, px(0.5f, 0.2f, 0.8f)},
  };
  for (const Case& c : cases) {
    auto g = newGroup();
    newRect(g.get(), 240, 160, 480, 320)->fill = Paint::solid(bg);
    auto top = newRect(g.get(), 240, 160, 100, 100);
    top->fill = Paint::solid(c.src);
    top->blendMode = c.mode;
    Capture cap = draw(*g);
    EXPECT_TRUE(near(cap.at(240, 160), c.expect, 4)) << "mode " << static_cast<int>(c.mode);
    EXPECT_TRUE(near(cap.at(20, 20), px(0.5f, 0.2f, 0.8f), 4));
  }
}

TEST_F(RenderTest, GroupBlendModeAppliesToItsChildren) {
  open();
  auto g = newGroup();
  newRect(g.get(), 240, 160, 480, 320)->fill = Paint::solid({0.5f, 0.2f, 0.2f, 1});
  auto glow = newGroup(g.get());
  glow->blendMode = BlendMode::Add;
  newRect(glow.get(), 240, 160, 50, 50)->fill = Paint::solid({0.2f, 0.2f, 0.2f, 1});
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(240, 160), px(0.7f, 0.4f, 0.4f), 4));
}

// ---- Masks -------------------------------------------------------------------------

TEST_F(RenderTest, CircularMaskCutsAScalableHoleIntoACover) {
  // White everywhere with a black disc: opaque, so the mask reads luminance.
  writeImage(dir_, "hole.png", 64, 64, [](int x, int y) {
    const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
    return dx * dx + dy * dy < 24 * 24 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
  });
  open();
  struct Case {
    float scale;
    Pixel centre, ring, corner;
  } cases[] = {
      {2, {255, 0, 0}, {0, 0, 0}, {0, 0, 0}},       // hole of radius 48 at the mask point
      {0.0001f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},   // closed: all black
      {20, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}},  // open: the hole covers everything
  };
  for (const Case& c : cases) {
    auto g = newGroup();
    newRect(g.get(), 240, 160, 480, 320)->fill = Paint::solid({1, 0, 0, 1});
    // Like a stage-wide iris: centred on the content origin, twice the screen size.
    auto cover = newRect(g.get(), 0, 0, 960, 640);
    cover->fill = Paint::solid({0, 0, 0, 1});
    cover->maskImage = "hole.png";
    cover->maskX = 300;
    cover->maskY = 160;
    cover->maskScaleX = cover->maskScaleY = c.scale;
    Capture cap = draw(*g);
    EXPECT_TRUE(near(cap.at(300, 160), c.centre)) << "scale " << c.scale;
    EXPECT_TRUE(near(cap.at(300 + 60, 160), c.ring)) << "scale " << c.scale;
    EXPECT_TRUE(near(cap.at(5, 5), c.corner)) << "scale " << c.scale;
  }
}

TEST_F(RenderTest, TranslucentMaskOnAGroupUsesAlpha) {
  // White, transparent on the left half: only the right half of the group shows.
  writeImage(dir_, "halfmask.png", 20, 20, [](int x, int) {
    return SDL_Color{255, 255, 255, static_cast<Uint8>(x < 10 ? 0 : 255)};
  });
  open();
  auto g = newGroup();
  auto masked = newGroup(g.get());
  masked->x = 240;
  masked->y = 160;
  masked->maskImage = "halfmask.png";
  masked->maskScaleX = masked->maskScaleY = 10;  // 200 x 200 units around the group's origin
  newRect(masked.get(), 0, 0, 160, 160)->fill = Paint::solid({0, 1, 0, 1});
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(200, 160), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(280, 160), {0, 255, 0}));
}

// ---- Text --------------------------------------------------------------------------

TEST_F(RenderTest, WrappedTextGrowsDownAndAligns) {
  registerFont("main", kFontFile);
  open();
  auto g = newGroup();
  auto line = newText(g.get(), {"a few words that wrap", "main", 240, 60, 16, 0, TextAlign::Left});
  auto wrapped =
      newText(g.get(), {"a few words that wrap", "main", 240, 200, 16, 100, TextAlign::Left});
  auto centred = newText(g.get(), {"hi", "main", 240, 300, 16, 200, TextAlign::Center});
  layoutText(*line);
  layoutText(*wrapped);
  EXPECT_GT(line->measuredWidth, 100);
  EXPECT_GT(line->measuredHeight, 10);
  EXPECT_FLOAT_EQ(wrapped->measuredWidth, 100);
  EXPECT_GT(wrapped->measuredHeight, 2.5f * line->measuredHeight);
  Capture c = draw(*g);
  // Something white is drawn inside each box; the centred word stays near its middle.
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += c.at(x, y).r > 128;
    return ink;
  };
  const float wx0 = 240 - wrapped->measuredWidth / 2, wy0 = 200 - wrapped->measuredHeight / 2;
  EXPECT_GT(inkIn(wx0, wy0, wx0 + 100, wy0 + 20), 20);
  EXPECT_GT(inkIn(wx0, 200 + wrapped->measuredHeight / 2 - 20, wx0 + 100,
                  200 + wrapped->measuredHeight / 2),
            20);
  EXPECT_EQ(inkIn(140, 290, 220, 310), 0);
  EXPECT_GT(inkIn(225, 290, 255, 310), 10);
}

TEST_F(RenderTest, TextIsTintedByItsFillColour) {
  registerFont("main", kFontFile);
  open();
  auto g = newGroup();
  auto t = newText(g.get(), {"MMMM", "main", 240, 160, 40, 0, TextAlign::Left});
  t->fill = Paint::solid({1, 0, 0, 1});
  Capture c = draw(*g);
  int red = 0, other = 0;
  for (int y = 140; y < 180; ++y)
    for (int x = 180; x < 300; ++x) {
      const Pixel p = c.at(x, y);
      if (p.r > 200) ++red;
      if (p.g > 50 || p.b > 50) ++other;
    }
  EXPECT_GT(red, 200);
  EXPECT_EQ(other, 0);
}

// ---- The letterbox -----------------------------------------------------------------

TEST(Letterbox, ScreenRecordForCommonWindowSizes) {
  struct Case {
    int w, h;
    ScreenRecord expect;
  } cases[] = {
      {1136, 640, {-44, 0, 524, 320, 1136, 640}},
      {960, 640, {0, 0, 480, 320, 960, 640}},
      {1024, 768, {0, -20, 480, 340, 1024, 768}},
  };
  for (const Case& c : cases) {
    const ScreenRecord r = screenRecordFor(c.w, c.h);
    EXPECT_NEAR(r.left, c.expect.left, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(r.top, c.expect.top, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(r.right, c.expect.right, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(r.bottom, c.expect.bottom, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(r.width, c.expect.width, 1e-2) << c.w << "x" << c.h;
    EXPECT_NEAR(r.height, c.expect.height, 1e-2) << c.w << "x" << c.h;
  }
  const Viewport v = viewportFor(1024, 768);
  EXPECT_NEAR(v.scale, 1024.0f / 480, 1e-5);
  EXPECT_NEAR(v.contentScaleFactor, 480.0f / 1024, 1e-6);
}

TEST_F(RenderTest, WideWindowShowsTheSpareAreaAroundTheContent) {
  open(1136, 640);
  const Vec2 p = windowToContent(88, 640);
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 320, 1e-3);
  EXPECT_NEAR(windowToContent(0, 0).x, -44, 1e-3);
  auto g = newGroup();
  newRect(g.get(), 240, 160, 480, 320)->fill = Paint::solid({0, 0, 1, 1});
  newRect(g.get(), -44 + 5, 160, 10, 10)->fill = Paint::solid({0, 1, 0, 1});  // left of the content
  Capture c = draw(*g);
  ASSERT_EQ(c.width(), 1136);
  EXPECT_TRUE(near(c.at(86, 320), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(90, 320), {0, 0, 255}));
  EXPECT_TRUE(near(c.at(1136 - 90, 320), {0, 0, 255}));
  EXPECT_TRUE(near(c.at(10, 320), {0, 255, 0}));
}

// ---- Shapes, paths, transforms, clipping ----------------------------------------------

TEST_F(RenderTest, ConcavePolygonLinesAndRoundShapes) {
  open();
  auto g = newGroup();
  // An L: the top-right quarter of its bounds is outside.
  auto l =
      newPolygon(g.get(), 100, 100, {{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}});
  l->fill = Paint::solid({1, 1, 0, 1});
  l->stroke = Paint::solid({1, 0, 1, 1});
  l->strokeWidth = 4;
  auto line = newLine(g.get(), {{200, 40}, {300, 40}, {300, 120}});
  line->stroke = Paint::solid({0, 1, 1, 1});
  line->strokeWidth = 6;
  auto circle = newCircle(g.get(), 100, 250, 40);
  circle->fill = Paint::solid({0, 1, 0, 1});
  auto rr = newRoundedRect(g.get(), 300, 250, 120, 80, 30);
  rr->fill = Paint::solid({0, 0, 1, 1});
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(75, 75), {255, 255, 0}));
  EXPECT_TRUE(near(c.at(125, 125), {255, 255, 0}));
  EXPECT_TRUE(near(c.at(125, 75), {0, 0, 0}));      // the cut-out quarter
  EXPECT_TRUE(near(c.at(50, 100), {255, 0, 255}));  // stroke on the left edge
  EXPECT_TRUE(near(c.at(250, 40), {0, 255, 255}));
  EXPECT_TRUE(near(c.at(300, 80), {0, 255, 255}));
  EXPECT_TRUE(near(c.at(250, 80), {0, 0, 0}));  // lines are not filled
  EXPECT_TRUE(near(c.at(100, 250), {0, 255, 0}));
  EXPECT_TRUE(near(c.at(66, 216), {0, 0, 0}));  // outside the circle, inside its box
  EXPECT_TRUE(near(c.at(300, 250), {0, 0, 255}));
  EXPECT_TRUE(near(c.at(242, 212), {0, 0, 0}));  // the rounded-off corner
  EXPECT_TRUE(near(c.at(245, 250), {0, 0, 255}));
}

TEST_F(RenderTest, ChangedPolygonPointsAreTriangulatedAgain) {
  open();
  auto g = newGroup();
  auto p = newPolygon(g.get(), 120, 160, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  p->fill = Paint::solid({1, 1, 1, 1});
  Capture before = draw(*g);
  EXPECT_TRUE(near(before.at(160, 200), {255, 255, 255}));
  // Same bounds, but now a triangle: the lower-right half goes.
  p->points = {{0, 0}, {100, 0}, {0, 100}};
  Capture after = draw(*g);
  EXPECT_TRUE(near(after.at(160, 200), {0, 0, 0}));
  EXPECT_TRUE(near(after.at(80, 120), {255, 255, 255}));
}

TEST_F(RenderTest, DegenerateOutlinesFinishAndDrawWhatTheyCan) {
  open();
  auto g = newGroup();
  auto add = [&](float x, std::vector<Vec2> pts) {
    auto p = newPolygon(g.get(), x, 160, std::move(pts));
    p->fill = Paint::solid({1, 1, 1, 1});
    return p;
  };
  add(60, {{0, 0}, {40, 40}, {40, 0}, {0, 40}});                            // crosses itself
  add(160, {{0, 0}, {20, 0}, {40, 0}, {60, 0}});                            // all on one line
  add(260, {{0, 0}, {0, 0}, {40, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});  // repeated points
  add(360, {{0, 0}, {40, 40}});                                             // too few points
  // A long, wavy outline like terrain: many reflex corners.
  std::vector<Vec2> wave;
  for (int i = 0; i <= 400; ++i) wave.push_back({i * 1.0f, 20 + 10 * std::sin(i * 0.3f)});
  wave.push_back({400, 60});
  wave.push_back({0, 60});
  auto terrain = add(240, wave);
  terrain->y = 280;
  Capture c = draw(*g);
  // At least one lobe of the crossed outline (lobes left and right of its centre).
  EXPECT_TRUE(c.at(48, 160).r == 255 || c.at(72, 160).r == 255);
  EXPECT_TRUE(near(c.at(160, 160), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(260, 160), {255, 255, 255}));
  EXPECT_TRUE(near(c.at(360, 160), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(240, 300), {255, 255, 255}));  // below the waves
  EXPECT_TRUE(near(c.at(240, 252), {0, 0, 0}));        // above them
}

TEST_F(RenderTest, TransformsAlphaVisibilityAndAnchors) {
  open();
  auto g = newGroup();
  auto turned = newGroup(g.get());
  turned->x = 240;
  turned->y = 160;
  turned->rotation = 90;  // +x of the group points down the screen
  turned->xScale = 2;
  auto r = newRect(turned.get(), 40, 0, 10, 10);  // lands at (240, 240), 20 tall
  r->fill = Paint::solid({1, 0, 0, 1});
  auto faded = newRect(g.get(), 60, 60, 40, 40);
  faded->fill = Paint::solid({1, 1, 1, 1});
  faded->alpha = 0.5f;
  auto hidden = newRect(g.get(), 420, 60, 40, 40);
  hidden->fill = Paint::solid({1, 1, 1, 1});
  hidden->isVisible = false;
  auto corner = newRect(g.get(), 400, 250, 40, 40);
  corner->anchorX = corner->anchorY = 0;  // top-left at its position
  corner->fill = Paint::solid({0, 1, 0, 1});
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(240, 240), {255, 0, 0}));
  EXPECT_TRUE(near(c.at(240, 248), {255, 0, 0}));
  EXPECT_TRUE(near(c.at(240, 253), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(60, 60), {128, 128, 128}, 3));
  EXPECT_TRUE(near(c.at(420, 60), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(430, 280), {0, 255, 0}));
  EXPECT_TRUE(near(c.at(395, 245), {0, 0, 0}));
}

TEST_F(RenderTest, GroupClipHidesWhatLiesOutside) {
  open();
  auto g = newGroup();
  auto view = newGroup(g.get());
  view->x = 100;
  view->y = 100;
  view->clip = true;
  view->clipX = 0;
  view->clipY = 0;
  view->clipW = 100;
  view->clipH = 50;
  auto inner = newGroup(view.get());  // nested clips intersect
  inner->clip = true;
  inner->clipX = 50;
  inner->clipY = -100;
  inner->clipW = 200;
  inner->clipH = 300;
  newRect(inner.get(), 50, 25, 400, 400)->fill = Paint::solid({1, 1, 1, 1});
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(175, 125), {255, 255, 255}));
  EXPECT_TRUE(near(c.at(125, 125), {0, 0, 0}));  // cut by the inner clip
  EXPECT_TRUE(near(c.at(175, 155), {0, 0, 0}));  // cut by the outer clip
  EXPECT_TRUE(near(c.at(205, 125), {0, 0, 0}));
}

// ---- Images: variants, sprites, particles, missing files ------------------------------

TEST_F(RenderTest, ImageVariantFollowsTheContentScale) {
  writeImage(dir_, "pic.png", 10, 10, [](int, int) { return SDL_Color{255, 0, 0, 255}; });
  writeImage(dir_, "pic@2x.png", 20, 20, [](int, int) { return SDL_Color{0, 0, 255, 255}; });
  EXPECT_EQ(chooseImageVariant("pic.png", 0.8f).path, "pic.png");
  EXPECT_EQ(chooseImageVariant("pic.png", 1.0f).path, "pic@2x.png");
  EXPECT_EQ(chooseImageVariant("pic.png", 3.0f).path, "pic@2x.png");  // no @3x: next smaller
  EXPECT_FALSE(chooseImageVariant("none.png", 2).found);
  writeImage(dir_, "pic@3x.png", 30, 30, [](int, int) { return SDL_Color{0, 255, 0, 255}; });
  EXPECT_EQ(chooseImageVariant("pic.png", 3.0f).path, "pic@3x.png");
  EXPECT_FLOAT_EQ(chooseImageVariant("pic.png", 3.0f).factor, 3);

  open(960, 640);
  const Vec2 size = imageSize("pic.png");
  EXPECT_FLOAT_EQ(size.x, 10);
  EXPECT_FLOAT_EQ(size.y, 10);
  auto g = newGroup();
  newImage(g.get(), "pic.png", 40, 40)->x = 240;
  g->children()[0]->y = 160;
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(480, 320), {0, 0, 255}));
}

TEST_F(RenderTest, SpriteShowsItsSheetFrame) {
  // A 2 x 2 grid of 8-pixel frames: red, green / blue, white.
  writeImage(dir_, "sheet.png", 16, 16, [](int x, int y) {
    const int f = (y / 8) * 2 + x / 8;
    const SDL_Color colours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    return colours[f];
  });
  open();
  auto g = newGroup();
  auto s = newSprite(g.get(), {"sheet.png", 8, 8, 4}, {{"all", 1, 4, {}, 400, 0}});
  s->x = 240;
  s->y = 160;
  s->width = s->height = 80;
  const Pixel expect[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int f = 1; f <= 4; ++f) {
    s->setFrame(f);
    Capture c = draw(*g);
    EXPECT_TRUE(near(c.at(240, 160), expect[f - 1])) << "frame " << f;
    EXPECT_TRUE(near(c.at(205, 125), expect[f - 1])) << "frame " << f;
  }
}

TEST_F(RenderTest, ParticlesAddUpWithTheirLayerBlend) {
  open();
  auto g = newGroup();
  auto layer = std::make_shared<ParticleLayer>();
  g->insert(layer);
  layer->blendMode = BlendMode::Add;
  layer->x = 100;  // layer-local particles follow the layer
  layer->particles.push_back({140, 160, 20, 0, {0.4f, 0, 0, 1}});
  layer->particles.push_back({140, 160, 20, 45, {0.4f, 0.2f, 0, 1}});
  auto world = std::make_shared<ParticleLayer>();
  g->insert(world);
  world->worldSpace = true;
  world->x = 100;  // ignored for particles in content space
  world->particles.push_back({60, 60, 10, 0, {0, 1, 0, 1}});
  Capture c = draw(*g);
  EXPECT_TRUE(near(c.at(240, 160), px(0.8f, 0.2f, 0), 4));
  EXPECT_TRUE(near(c.at(60, 60), {0, 255, 0}));
  EXPECT_TRUE(near(c.at(160, 60), {0, 0, 0}));
}

TEST_F(RenderTest, MissingFilesDrawNothingAndDoNotStopTheFrame) {
  open();
  auto g = newGroup();
  newImage(g.get(), "no/such.png", 100, 100)->x = 100;
  auto masked = newRect(g.get(), 300, 160, 50, 50);
  masked->fill = Paint::solid({0, 1, 0, 1});
  masked->maskImage = "no/mask.png";  // shown unmasked
  auto text = newText(g.get(), {"x", "unregistered", 100, 100, 16, 0, TextAlign::Left});
  auto s = newSprite(g.get(), {"no/sheet.png", 8, 8, 4}, {});
  for (int i = 0; i < 2; ++i) {
    Capture c = draw(*g);
    EXPECT_TRUE(near(c.at(100, 0), {0, 0, 0}));
    EXPECT_TRUE(near(c.at(300, 160), {0, 255, 0}));
  }
  EXPECT_EQ(imageSize("no/such.png").x, 0);
}

TEST_F(RenderTest, OffscreenObjectsAreSkippedAndSpritesBatch) {
  writeImage(dir_, "dot.png", 4, 4, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
  open();
  auto g = newGroup();
  for (int i = 0; i < 100; ++i) newImage(g.get(), "dot.png", 4, 4)->x = 10 + i * 4;
  for (int i = 0; i < 50; ++i) newImage(g.get(), "dot.png", 4, 4)->x = 1000 + i;
  renderFrame(*g);
  const RenderStats st = lastRenderStats();
  EXPECT_EQ(st.objectsDrawn, 100);
  EXPECT_EQ(st.objectsCulled, 50);
  EXPECT_EQ(st.drawCalls, 1);
}

// ---- Every kind in one picture --------------------------------------------------------

TEST_F(RenderTest, GalleryOfEveryDisplayKind) {
  writeImage(dir_, "checker.png", 16, 16, [](int x, int y) {
    return ((x / 8) + (y / 8)) % 2 ? SDL_Color{240, 200, 40, 255} : SDL_Color{40, 120, 220, 255};
  });
  writeImage(dir_, "arrow.png", 16, 16, [](int x, int y) {  // points right; shows mirroring
    return x >= y / 2 && x < 16 - std::abs(y - 8) ? SDL_Color{255, 255, 255, 255}
                                                  : SDL_Color{60, 60, 60, 255};
  });
  writeImage(dir_, "ball.png", 16, 16, [](int x, int y) {
    const float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
    const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / 8);
    return SDL_Color{255, 255, 255, static_cast<Uint8>(a * 255)};
  });
  writeImage(dir_, "hole.png", 64, 64, [](int x, int y) {
    const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
    return dx * dx + dy * dy < 24 * 24 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
  });
  writeImage(dir_, "sheet.png", 16, 16, [](int x, int y) {
    const SDL_Color colours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    return colours[(y / 8) * 2 + x / 8];
  });
  registerFont("main", kFontFile);
  open(960, 640);
  auto g = newGroup();
  auto back = newRect(g.get(), 240, 160, 480, 320);
  back->fill = Paint::solid({0.15f, 0.15f, 0.2f, 1});
  // Terrain-like concave polygon with a repeating image fill and an outline.
  std::vector<Vec2> hills;
  for (int i = 0; i <= 24; ++i) hills.push_back({i * 10.0f, 30 + 20 * std::sin(i * 0.7f)});
  hills.push_back({240, 100});
  hills.push_back({0, 100});
  auto terrain = newPolygon(g.get(), 130, 260, hills);
  terrain->fill = Paint::imageFill("checker.png");
  terrain->fill.scaleX = 16.0f / 240;
  terrain->fill.scaleY = 16.0f / 80;
  terrain->fill.wrapX = terrain->fill.wrapY = WrapMode::Repeat;
  terrain->stroke = Paint::solid({1, 1, 1, 1});
  terrain->strokeWidth = 3;
  auto mirrored = newRect(g.get(), 320, 60, 120, 40);
  mirrored->fill = Paint::imageFill("arrow.png");
  mirrored->fill.scaleX = 1.0f / 3;
  mirrored->fill.wrapX = WrapMode::MirroredRepeat;
  auto rr = newRoundedRect(g.get(), 60, 40, 100, 50, 20);
  rr->fill = Paint::solid({0, 0.8f, 0.9f, 0.5f});
  rr->stroke = Paint::solid({1, 1, 1, 1});
  rr->strokeWidth = 3;
  auto circle = newCircle(g.get(), 170, 40, 22);
  circle->fill = Paint::solid({0.96f, 0.43f, 0.58f, 1});
  auto line = newLine(g.get(), {{20, 110}, {60, 80}, {100, 120}, {140, 90}});
  line->stroke = Paint::solid({1, 0.9f, 0.2f, 1});
  line->strokeWidth = 4;
  auto title = newText(g.get(), {"Hovix renderer: wrapped, centred UTF-8 text — ÅÄÖ", "main", 400,
                                 150, 14, 150, TextAlign::Center});
  title->fill = Paint::solid({1, 1, 0.6f, 1});
  auto sprite = newSprite(g.get(), {"sheet.png", 8, 8, 4}, {{"all", 1, 4, {}, 400, 0}});
  sprite->x = 420;
  sprite->y = 60;
  sprite->width = sprite->height = 40;
  sprite->setFrame(2);
  auto glow = std::make_shared<ParticleLayer>();
  g->insert(glow);
  glow->texture = "ball.png";
  glow->blendMode = BlendMode::Add;
  for (int i = 0; i < 40; ++i)
    glow->particles.push_back({250 + 30 * std::cos(i * 0.5f),
                               150 + 30 * std::sin(i * 0.9f),
                               14,
                               0,
                               {1, 0.5f, 0.1f, 0.6f}});
  auto darkenBar = newRect(g.get(), 240, 290, 460, 16);
  darkenBar->fill = Paint::solid({0.3f, 0.9f, 0.3f, 1});
  darkenBar->blendMode = BlendMode::Darken;
  auto iris = newRect(g.get(), 0, 0, 960, 640);
  iris->fill = Paint::solid({0, 0, 0, 1});
  iris->maskImage = "hole.png";
  iris->maskX = 240;
  iris->maskY = 160;
  iris->maskScaleX = iris->maskScaleY = 9;
  Capture c = draw(*g);
  const std::string keep = std::string(HOVIX_BUILD_DIR) + "/render_gallery.png";
  EXPECT_TRUE(captureScreen(keep));
  // A few spot checks: background, the iris corner, the circle and the sprite frame.
  EXPECT_TRUE(near(c.at(480, 20), px(0.15f, 0.15f, 0.2f), 3));
  EXPECT_TRUE(near(c.at(2, 2), {0, 0, 0}));
  EXPECT_TRUE(near(c.at(340, 80), px(0.96f, 0.43f, 0.58f), 3));
  EXPECT_TRUE(near(c.at(840, 120), {0, 255, 0}));
}

}  // namespace
