// Each laser drawn on and off in a small scene with the built art, headless. The captures
// are kept under the build folder (screens/events/) for looking at; the test checks that the
// beam column lights up only while the laser is on.
#include <engine/assets.h>
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/events/LaserBlock.h"
#include "game/events/LaserCat.h"
#include "game/events/LaserRound.h"
#include "support/event_harness.h"
#include "support/screenshots.h"

namespace fs = std::filesystem;

namespace {

// Sum of the colour channels over a small square of the capture (window pixels).
long brightness(const std::string& png, int cx, int cy, int half = 2) {
  const testsupport::Capture c(png);
  if (!c.ok()) return -1;
  const testsupport::Around a = testsupport::around(c, cx, cy, half);
  return a.r + a.g + a.b;
}

class LaserScreens : public testsupport::EventHarness {
 protected:
  void SetUp() override {
    EventHarness::SetUp();
    engine::setAssetRoot(HOVIX_ASSET_ROOT);
    for (const char* art : {"assets/objects/laser.png", "assets/objects/turretBase.png"})
      ASSERT_TRUE(engine::assetExists(art)) << art << " missing: build the hovix_assets target";
    ASSERT_TRUE(engine::openWindow({true, 480, 320, "laser screens"}));
    dir_ = testsupport::shotFolder("events");
    // A dusky backdrop and a floor, so the art and the additive beams both show.
    auto sky = engine::newRect(level.get(), 240, 160, 480, 320);
    sky->fill = engine::Paint::solid({0.16f, 0.2f, 0.3f, 1});
    auto floor = staticBox(240, 290, 480, 40);
    floor->fill = engine::Paint::solid({0.35f, 0.3f, 0.25f, 1});
    makeDrone(240, -400);  // in earshot, out of frame
  }
  void TearDown() override {
    engine::closeWindow();
    EventHarness::TearDown();
  }
  std::string shoot(const std::string& name) { return testsupport::shoot(dir_, name); }
  // Frames until `on` reads `want`, then two more so the beam is placed and shown.
  void runUntil(const std::function<bool()>& on, bool want) {
    for (int i = 0; i < 400 && on() != want; ++i) frames(1);
    ASSERT_EQ(on(), want);
    frames(2);
  }
  fs::path dir_;
};

}  // namespace

TEST_F(LaserScreens, EachLaserOnAndOff) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<game::events::EventObject>()> make;
    std::function<bool(game::events::EventObject&)> on;
    float sampleX, sampleY;  // a point on the beam, content units
  };
  const Case cases[] = {
      {"laserBlock",
       [&] { return place(game::events::LaserBlock::kType, 240, 248); },
       [](game::events::EventObject& e) { return static_cast<game::events::LaserBlock&>(e).on; },
       240, 120},
      {"laserRound",
       [&] { return place(game::events::LaserRound::kType, 240, 160); },
       [](game::events::EventObject& e) { return static_cast<game::events::LaserRound&>(e).on; },
       240, 60},
      {"laserCat",
       [&] { return place(game::events::LaserCat::kType, 300, 249); },
       [](game::events::EventObject& e) { return static_cast<game::events::LaserCat&>(e).on; },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = c.make();
    ASSERT_TRUE(e);
    runUntil([&] { return c.on(*e); }, true);
    float sx = c.sampleX, sy = c.sampleY;
    if (std::string(c.name) == "laserCat") {  // a point along the first beam
      auto& cat = static_cast<game::events::LaserCat&>(*e);
      sx = (cat.x - 14 + cat.hit1.x) / 2;
      sy = (cat.y - 11 + cat.hit1.y) / 2;
    }
    const std::string onPng = shoot(std::string(c.name) + "_on");
    runUntil([&] { return c.on(*e); }, false);
    const std::string offPng = shoot(std::string(c.name) + "_off");
    const long lit = brightness(onPng, static_cast<int>(sx), static_cast<int>(sy));
    const long dark = brightness(offPng, static_cast<int>(sx), static_cast<int>(sy));
    ASSERT_GE(dark, 0);
    EXPECT_GT(lit, dark + 25 * 150) << "the beam brightens its column while on";
    e->destroy();
    std::erase(run, e);
  }
}
