// The speed-run result drawn with the built art, headless: mid-run, and the completion message
// after the last level. The captures are kept under the build folder (screens/modes/).
#include <engine/render.h>
#include <engine/window.h>

#include <filesystem>

#include "game/scoreSpeedView.h"
#include "screens_fixture.h"
#include "support/screenshots.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r = -1, g = -1, b = -1;
};

// The colour of one pixel of a capture (window pixels).
Rgb pixel(const std::string& png, int x, int y) {
  const testsupport::Pixel p = testsupport::Capture(png).at(x, y);
  return {p.r, p.g, p.b};
}

class RunResultShots : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(engine::openWindow({true, 480, 320, "run result"}));
    out_ = testsupport::shotFolder("modes");
  }
  void TearDown() override {
    ScreensTest::TearDown();
    engine::closeWindow();
  }
  std::string shoot(const std::string& name) { return testsupport::shoot(out_, name); }
  fs::path out_;
};

}  // namespace

TEST_F(RunResultShots, MidRunAndTheCompletionMessage) {
  namespace sv = game::scoreSpeedView;
  preset({{"finishedIntro", true}});
  start();
  ASSERT_TRUE(G().startSpeedRun(1));
  G().speedrun->time = 61'500;
  enter(sv::kSceneName, {{"time", 61'500}});
  runFor(1200);
  const std::string mid = shoot("scoreSpeedView_midRun");
  // The NEXT LEVEL bar lies along the bottom edge, in the button green.
  const Rgb bar = pixel(mid, 20, 310);
  EXPECT_LT(bar.r, 60);
  EXPECT_GT(bar.g, 170);

  enter("game.titleScreen");
  G().speedrun->levelIndex = static_cast<int>(G().speedruns[0].size());
  enter(sv::kSceneName, {{"time", 20'000}});
  runFor(800);
  const std::string done = shoot("scoreSpeedView_completed");
  // The message covers the screen: a black bar at the top, the yellow panel in the middle.
  const Rgb top = pixel(done, 240, 10);
  EXPECT_LT(top.r + top.g + top.b, 60);
  const Rgb middle = pixel(done, 20, 150);
  EXPECT_GT(middle.r, 230);
  EXPECT_GT(middle.g, 230);
  EXPECT_LT(middle.b, 40);
}
