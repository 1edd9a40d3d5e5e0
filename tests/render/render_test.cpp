// Renders small scenes headless and reads key pixels back from the captured PNG.
#include <engine/assets.h>
#include <engine/render.h>
#include <engine/window.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Pixel {
  int r, g, b;
};

class Capture {
 public:
  explicit Capture(const std::string& path) : s_(IMG_Load(path.c_str())) {
    if (s_ != nullptr) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(s_);
      s_ = c;
    }
  }
  ~Capture() { SDL_FreeSurface(s_); }
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  Pixel at(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* s_;
};

::testing::AssertionResult near(Pixel p, Pixel want, int tol = 6) {
  if (std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << p.r << "," << p.g << "," << p.b
                                       << ") expected (" << want.r << "," << want.g << ","
                                       << want.b << ")";
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hovix_render_" + std::to_string(SDL_GetTicks64()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    setAssetRoot(dir_.string());
  }
  void TearDown() override {
    closeWindow();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void open(int w = 480, int h = 320) { ASSERT_TRUE(openWindow({true, w, h, "test"})); }
  // Draws the group and returns its capture.
  Capture draw(Group& root) {
    renderFrame(root);
    const std::string png = (dir_ / "capture.png").string();
    EXPECT_TRUE(captureScreen(png));
    return Capture(png);
  }
  fs::path dir_;
};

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

}  // namespace
