// Every look's background drawn pre-composed (one image per look for the static picture, its
// lights and the tint, a tinted image per strip, each cut to what shows) against the same
// background drawn layer by layer, headless with the built art. Side-by-side captures (plain,
// pre-composed, their difference) are kept under the build folder (screens/backgrounds/).
#include <engine/assets.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/window.h>
#include <support/capture.h>
#include <support/runtime_fixture.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/superBackground.h"
#include "main/helpers.h"

namespace fs = std::filesystem;
using game::superBackground::BackgroundSet;
using game::superBackground::newSuperBackground;
using game::superBackground::SuperBackgroundRef;

namespace {

struct Look {
  std::string name;
  BackgroundSet set;
};

std::vector<Look> everyLook() {
  const game::GameData data = game::loadGameData();
  std::vector<Look> looks = {{"sky", game::skyBackground()}, {"cave", game::caveBackground()}};
  for (const auto& [n, set] : data.backgrounds) looks.push_back({"set" + std::to_string(n), set});
  looks.push_back({"remix", data.remixBackground});
  return looks;
}

// How the callers place a background: the play scene and the menus.
struct Placement {
  std::string name;
  float xScale, yScale, y;
};

class BackgroundPicture : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::setAssetRoot(HOVIX_ASSET_ROOT);
    ASSERT_TRUE(engine::assetExists("assets/back/sky.png")) << "build the hovix_assets target";
    saved_ = global::screen;
    dir_ = fs::path(HOVIX_BUILD_DIR) / "screens" / "backgrounds";
    fs::create_directories(dir_);
  }
  void TearDown() override {
    global::screen = saved_;
    engine::closeWindow();
    RuntimeTest::TearDown();
  }
  // A background of the set, placed and scrolled; the plain one keeps its lights where the
  // pre-composed one keeps them, where they were made (their drift is what pre-composing drops).
  SuperBackgroundRef make(const BackgroundSet& set, const Placement& at, float position,
                          bool plain) {
    auto back = newSuperBackground(set);
    back->xScale = at.xScale;
    back->yScale = at.yScale;
    back->y = at.y;
    back->update(position);
    back->precomposed = !plain;
    if (plain) {
      bool stripSeen = false, hasStatic = false;
      size_t strip = 0;
      for (const auto& l : set.layers) {
        if (l.speed == 0) {
          hasStatic = true;
          continue;
        }
        const bool light = l.blendMode && *l.blendMode == "add" && !stripSeen && hasStatic;
        if (!light) stripSeen = true;
        auto& tiles = back->layers[strip++];
        if (light) {
          tiles.l1->x = game::superBackground::kTileWidth / 2 + global::screen.left;
          tiles.l2->x = -game::superBackground::kTileWidth / 2 + global::screen.left;
        }
      }
    }
    return back;
  }
  std::string shoot(engine::Group& root, const std::string& name) {
    engine::renderFrame(root);
    const std::string png = (dir_ / (name + ".png")).string();
    EXPECT_TRUE(engine::captureScreen(png));
    return png;
  }
  global::ScreenRect saved_;
  fs::path dir_;
};

}  // namespace

TEST_F(BackgroundPicture, PrecomposedLooksLikeTheLayersForEveryLook) {
  const std::vector<Placement> placements = {{"play", 1.19f, 1.21f, -36.8f},
                                             {"menu", 1.05f, 1.05f, -20}};
  struct Window {
    int w, h;
  };
  for (const Window win : {Window{480, 320}, Window{568, 320}, Window{480, 360}}) {
    ASSERT_TRUE(engine::openWindow({true, win.w, win.h, "backgrounds"}));
    const engine::ScreenRecord r = engine::screenRecord();
    global::screen = global::computeScreen(r.left, r.top, 1, 1);
    for (const Look& look : everyLook())
      for (const Placement& at : placements)
        for (float position : {0.0f, 1234.5f, -5000.0f}) {
          const std::string name = look.name + "_" + at.name + "_" + std::to_string(win.w) + "x" +
                                   std::to_string(win.h) + "_" +
                                   std::to_string(static_cast<int>(position));
          auto plainRoot = engine::newGroup();
          plainRoot->insert(make(look.set, at, position, true));
          auto composedRoot = engine::newGroup();
          composedRoot->insert(make(look.set, at, position, false));
          const testsupport::Capture plain(shoot(*plainRoot, name + "_plain"));
          const testsupport::Capture composed(shoot(*composedRoot, name + "_composed"));
          testsupport::writeSideBySide(plain, composed, (dir_ / (name + ".png")).string());
          fs::remove(dir_ / (name + "_plain.png"));
          fs::remove(dir_ / (name + "_composed.png"));
          // A composed image is sampled once more than its layers (it is made at the density it
          // is shown at, and lands between pixels): one-pixel details soften a little, on a
          // few pixels in a hundred. A missing or wrong layer or tint moves far more.
          const testsupport::CaptureDifference d = testsupport::difference(plain, composed, 24);
          EXPECT_LE(d.mean, 1.5) << name;
          EXPECT_LE(d.shareOver, 0.02) << name;
        }
    engine::closeWindow();
  }
}
