// Image files decoded ahead on worker threads when a frame first misses one: what is drawn
// must be what reading each file on the spot draws.
#include <engine/display.h>
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>
#include <support/render_fixture.h>

#include <string>
#include <vector>

using namespace engine;
using testsupport::Capture;
using testsupport::difference;
using testsupport::RenderTest;
using testsupport::writeImage;

namespace {

class ReadAheadTest : public RenderTest {
 protected:
  // Several files of every kind the walk reads: translucent and opaque pictures (one of the
  // background's size), a sprite sheet, a mask, a mesh's image, one well off the screen and
  // one that is missing.
  void writeFiles() {
    for (const char* name : {"big.png", "hills.png"})
      writeImage(dir_, name, 1320, 640, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x % 256), static_cast<Uint8>(y % 256), 90,
                         static_cast<Uint8>(y < 200   ? 0
                                            : y < 260 ? (y - 200) * 4
                                                      : 255)};
      });
    writeImage(dir_, "opaque.png", 64, 64, [](int x, int y) {
      return SDL_Color{static_cast<Uint8>(x * 4), 200, static_cast<Uint8>(y * 4), 255};
    });
    writeImage(dir_, "sheet.png", 64, 32, [](int x, int) {
      return x < 32 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 128};
    });
    writeImage(dir_, "mask.png", 100, 100, [](int x, int y) {
      const int dx = x - 50, dy = y - 50;
      return SDL_Color{255, 255, 255, static_cast<Uint8>(dx * dx + dy * dy < 1600 ? 255 : 0)};
    });
    writeImage(dir_, "far.png", 16, 16, [](int, int) { return SDL_Color{0, 255, 0, 255}; });
  }

  GroupRef scene() {
    auto g = newGroup();
    newRect(g.get(), 240, 160, 480, 320)->fill = Paint::solid({0.3f, 0.5f, 0.7f, 1});
    newImage(g.get(), "big.png", 660, 320)->x = 240;
    auto hills = newImage(g.get(), "hills.png", 660, 320);
    hills->x = 200;
    hills->y = 220;
    auto tile = newRect(g.get(), 120, 100, 120, 120);
    tile->fill = Paint::imageFill("opaque.png");
    tile->fill.scaleX = tile->fill.scaleY = 0.25f;
    tile->fill.wrapX = tile->fill.wrapY = WrapMode::Repeat;
    SpriteSheet sheet;
    sheet.image = "sheet.png";
    sheet.frameWidth = 32;
    sheet.frameHeight = 32;
    sheet.numFrames = 2;
    auto sprite = newSprite(g.get(), sheet, {});
    sprite->x = 400;
    sprite->y = 80;
    sprite->setFrame(2);
    auto masked = newGroup(g.get());
    masked->maskImage = "mask.png";
    masked->maskX = 360;
    masked->maskY = 230;
    newImage(masked.get(), "opaque.png", 160, 160)->x = 360;
    masked->children().back()->y = 230;
    auto mesh = std::make_shared<Mesh>();
    mesh->image = "sheet.png";
    mesh->quads = {{200, 200, 260, 260, 0, 0, 0.5f, 1, true}};
    g->insert(mesh);
    newImage(g.get(), "far.png", 20, 20)->x = 5000;
    newImage(g.get(), "missing.png", 20, 20)->x = 60;
    return g;
  }
};

}  // namespace

TEST_F(ReadAheadTest, AFirstFrameDrawsWhatFilesReadOnTheSpotDraw) {
  writeFiles();
  const std::vector<std::string> files = {"big.png",   "hills.png", "opaque.png",
                                          "sheet.png", "mask.png",  "missing.png"};

  // Read on the spot: every file asked for before the frame, one after the other.
  open();
  auto spot = scene();
  for (const std::string& f : files) imageSize(f);
  Capture onTheSpot = draw(*spot);
  const ImageColumns spotColumns = *imageColumns("big.png");
  EXPECT_EQ(lastRenderStats().imagesReadAhead, 0);
  closeWindow();

  // A fresh window: the first frame misses, and the files of the tree are decoded ahead.
  open();
  auto ahead = scene();
  Capture readAhead = draw(*ahead);
  // Every file it shows was queued at its first miss; the one far off the screen was not.
  EXPECT_EQ(lastRenderStats().imagesReadAhead, static_cast<int>(files.size()));
  const auto d = difference(onTheSpot, readAhead, 0);
  EXPECT_EQ(d.max, 0) << "share of pixels that differ: " << d.shareOver;
  const ImageColumns* c = imageColumns("big.png");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->top, spotColumns.top);
  EXPECT_EQ(c->bottom, spotColumns.bottom);
  EXPECT_EQ(c->opaqueTop, spotColumns.opaqueTop);
  EXPECT_EQ(c->opaqueBottom, spotColumns.opaqueBottom);

  // The next frame reads nothing: all it needs is made.
  draw(*ahead);
  EXPECT_EQ(lastRenderStats().imagesReadAhead, 0);
}

TEST_F(ReadAheadTest, WhatLiesFarOffTheScreenIsReadWhenItComesIntoView) {
  writeFiles();
  open();
  auto g = scene();
  draw(*g);
  // Brought into view, the far image is read by the frame that shows it.
  g->children()[7]->x = 240;
  g->children()[7]->y = 160;
  Capture cap = draw(*g);
  EXPECT_EQ(lastRenderStats().imagesReadAhead, 1);
  EXPECT_TRUE(testsupport::near(cap.at(240, 160), {0, 255, 0}));
}

namespace {

// Draws one made picture in place of its children, as the layered background does.
class PictureOfChildren : public Group {
 public:
  std::vector<Ref> drawn;
  const std::vector<Ref>& drawnChildren() const override { return drawn; }
};

}  // namespace

TEST_F(ReadAheadTest, APictureOnceMadeDoesNotHaveItsChildrenReadAgain) {
  writeFiles();
  ImageRecipe recipe;
  recipe.width = 480;
  recipe.height = 320;
  recipe.build = [] {
    auto g = newGroup();
    newImage(g.get(), "big.png", 480, 320)->x = 240;
    g->children().back()->y = 160;
    return g;
  };
  defineImage("baked/picture.png", recipe);
  open();
  auto root = newGroup();
  auto picture = std::make_shared<PictureOfChildren>();
  root->insert(picture);
  newImage(picture.get(), "big.png", 480, 320)->x = 240;  // what the picture stands for
  picture->children().back()->y = 160;
  auto shown = newImage(nullptr, "baked/picture.png", 480, 320);
  shown->x = 240;
  shown->y = 160;
  picture->drawn.push_back(shown);

  // The first frame reads the children's file ahead: the picture is made from it.
  draw(*root);
  EXPECT_EQ(lastRenderStats().imagesQueued, 1);
  EXPECT_EQ(lastRenderStats().imagesReadAhead, 1);
  // Long enough for the file's texture, used only to make the picture, to be let go.
  for (int i = 0; i < 400; ++i) renderFrame(*root);
  // A new image makes a frame miss: only that file is read ahead, not the children's.
  newImage(root.get(), "opaque.png", 64, 64)->x = 100;
  root->children().back()->y = 100;
  Capture cap = draw(*root);
  EXPECT_EQ(lastRenderStats().imagesQueued, 1);
  EXPECT_TRUE(testsupport::near(cap.at(100, 100), {128, 200, 128}, 12));
}
