// The ninja hanging from a terrain ledge and a warp zone beside it, drawn headless with the
// built art. The captures are kept under the build folder (screens/ragdoll/) for looking at;
// the test checks that the figure, its rope and the disc are drawn where they stand.
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/events/Ninja.h"
#include "game/events/WarpZone.h"
#include "main/helpers.h"
#include "ragdoll/ragdoll_fixture.h"
#include "support/screenshots.h"

namespace fs = std::filesystem;

namespace ragdolltest {
namespace {

struct Rgb {
  long r = 0, g = 0, b = 0;
  long sum() const { return r + g + b; }
};

// Mean colour of a small square of the capture (window pixels).
Rgb sample(const std::string& png, int cx, int cy, int half = 1) {
  const testsupport::Capture c(png);
  if (!c.ok()) return {-1, -1, -1};
  const testsupport::Around a = testsupport::around(c, cx, cy, half);
  if (a.n == 0) return {};
  return {a.r / a.n, a.g / a.n, a.b / a.n};
}

class RagdollScreens : public RagdollBench {
 protected:
  void SetUp() override {
    RagdollBench::SetUp();
    ASSERT_TRUE(engine::openWindow({true, 480, 320, "ragdoll screens"}));
    engine::registerFont(global::font.main, "assets/fonts/HandDrawnShapes-Regular.otf");
    dir_ = testsupport::shotFolder("ragdoll");
    sky_ = engine::newRect(level.get(), 240, 160, 4000, 4000);
    sky_->fill = engine::Paint::solid({0.45f, 0.7f, 0.9f, 1});
    auto ledge = staticBox(240, 20, 480, 40);
    ledge->fill = engine::Paint::solid({0.35f, 0.3f, 0.25f, 1});
  }
  void TearDown() override {
    engine::closeWindow();
    RagdollBench::TearDown();
  }
  std::string shoot(const std::string& name, float scale = 1) {
    level->xScale = level->yScale = scale;
    return testsupport::shoot(dir_, name);
  }
  fs::path dir_;
  std::shared_ptr<engine::Shape> sky_;
};

TEST_F(RagdollScreens, NinjaHangsAndTheWarpZoneTurns) {
  makeDrone(120, 250);
  auto ninja = place(19, 200, 150);
  auto warp = place(39, 330, 200, 7);
  auto far = place(39, 420, 200, 12);
  ASSERT_TRUE(ninja && warp && far);
  auto& doll = *static_cast<game::events::Ninja&>(*ninja).doll;
  for (int i = 0; i < 60 * 8; ++i) frames(1);
  ASSERT_TRUE(doll.t1);
  const std::string png = shoot("ninja_and_warp");
  // The rope is a white line from the ledge down to the hand, brighter than the sky.
  const Rgb skyAbove = sample(png, static_cast<int>(doll.t1->x) + 12, 90, 0);
  long rope = 0;
  const int midY = static_cast<int>((doll.t1->y + doll.getY()) / 2);
  for (int x = static_cast<int>(doll.t1->x) - 2; x <= static_cast<int>(doll.t1->x) + 2; ++x)
    rope = std::max(rope, sample(png, x, midY, 0).sum());
  EXPECT_GT(rope, skyAbove.sum() + 60) << "rope line";
  // The ninja's dark suit over the sky.
  const engine::Vec2 torso = doll.piece(game::ragdollOther::kTorso2).body()->position();
  const Rgb suit = sample(png, static_cast<int>(torso.x), static_cast<int>(torso.y), 0);
  EXPECT_LT(suit.sum(), skyAbove.sum() / 2) << "suit at " << torso.x << ", " << torso.y;
  // The disc of level 7 is drawn; the one to level 12 is not.
  const Rgb disc = sample(png, 330, 200, 10);
  const Rgb sky = sample(png, 420, 200, 10);
  EXPECT_GT(disc.r - sky.r, 40) << "the violet disc covers the sky: " << disc.r << " " << disc.g << " " << disc.b << " / " << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_LT(std::abs(sky.sum() - skyAbove.sum()), 12) << "the hidden zone leaves the sky";
  // A close look at the figure, twice the size.
  level->x = 240 - 2 * doll.getX();
  level->y = 160 - 2 * (doll.getY() + 10);
  shoot("ninja_close", 2);
  level->x = 240 - 3 * 330;
  level->y = 160 - 3 * 200;
  shoot("warp_close", 3);
  level->x = level->y = 0;
}

TEST_F(RagdollScreens, RopeRagdollWithBlood) {
  setting("laserRopeOn", true);
  auto doll = inLevel([] {
    return game::ragdoll::newRagDoll(240 * 2, 140 * 2, "#ffeeaa", "#3aa0ff", "#303040", 2, 0,
                                     "#ffffff", true, 150, 1);
  });
  for (int i = 0; i < 60 * 4; ++i) {
    doll->update(0, 0);
    frames(1);
  }
  ASSERT_TRUE(doll->t1);
  doll->hurtRandomPart();
  for (int i = 0; i < 20; ++i) {
    doll->update(0, 0);
    frames(1);
  }
  doll->splash()->x = doll->getX();
  doll->splash()->y = doll->getY() + 20;
  const std::string png = shoot("rope_ragdoll_blood");
  const Rgb glow = sample(png, static_cast<int>(doll->t1->x),
                          static_cast<int>((doll->t1->y + doll->getY()) / 2), 0);
  EXPECT_GT(glow.sum(), 0);
}

}  // namespace
}  // namespace ragdolltest
