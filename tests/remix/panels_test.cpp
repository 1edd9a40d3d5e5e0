// The remix pause and warp panels, and captures of the remix screens drawn with the built art
// (kept under the build folder, screens/remix/, for looking at).
#include <engine/audio.h>
#include <engine/render.h>
#include <engine/window.h>

#include <filesystem>

#include "game/remix/remixContinue.h"
#include "game/remix/remixEnd.h"
#include "game/remix/remixPause.h"
#include "game/remix/remixWarp.h"
#include "screens/screens_fixture.h"
#include "support/screenshots.h"

namespace fs = std::filesystem;
using nlohmann::json;
namespace rp = game::remix::remixPause;

namespace {

// Fixture for the remix panels and screens: a window is open, a run saved at level 13 has been
// restored, and the play scene is up before each test body. The panel tests insert their panel
// into the stage over that scene; the last test moves on to other scenes. Captures made by shoot()
// go to the folder in out_.
class RemixPanels : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(engine::openWindow({true, 960, 640, "remix"}));
    // The box has to be filled before start(), because start-up restores the run from it; the
    // pause panel's "- LEVEL 13 -" comes from here.
    preset({{"remixGame", {{"currentLevel", 13}, {"REMIX_SPARKS", 12}}}, {"remixSparks", 250}});
    start();
    ticks(40);  // the opening iris is done
    out_ = testsupport::shotFolder("remix");
  }
  void TearDown() override {
    ScreensTest::TearDown();
    engine::closeWindow();
  }
  // Captures the stage; returns the share of pixels that are neither black nor white (the sky).
  double shoot(const std::string& name) {
    const testsupport::Capture c(testsupport::shoot(out_, name));
    // A failed capture counts as 0, which fails the EXPECT_GT around it instead of passing
    // unnoticed.
    if (!c.ok()) return 0;
    long coloured = 0, all = 0;
    for (int y = 0; y < c.height(); y += 8)
      for (int x = 0; x < c.width(); x += 8) {
        const testsupport::Pixel p = c.at(x, y);
        const int lo = std::min({p.r, p.g, p.b}), hi = std::max({p.r, p.g, p.b});
        // A pixel is coloured when its channels are more than 30 apart, so greys drop out along
        // with black and white: (100, 120, 140) counts with a spread of 40, (90, 90, 110) with 20
        // does not.
        coloured += (hi - lo > 30) ? 1 : 0;
        ++all;
      }
    return static_cast<double>(coloured) / all;
  }
  fs::path out_;
};

}  // namespace

TEST_F(RemixPanels, PausePanelSwitchesAndMeter) {
  int resumed = 0, hud = 0;
  rp::Callbacks cb;
  // Only the Ended phase adds to the count, so the other phases of a tap do not make it more than
  // one.
  cb.resume = [&](const engine::TouchEvent& e) { resumed += e.phase == engine::TouchPhase::Ended; };
  cb.hud = [&](const game::settingsButton::SelectEvent&) { ++hud; };
  auto panel = rp::newPause(cb);
  engine::stage().insert(panel);
  EXPECT_EQ(panel->meter->text->text, "0.26% COMPLETED") << "until update";
  panel->update(31.2);
  EXPECT_EQ(panel->levelText->text, "- LEVEL 13 -");
  EXPECT_EQ(panel->meter->text->text, "31.2% COMPLETED");
  EXPECT_FALSE(panel->debugExit->isVisible);
  ASSERT_EQ(panel->switches.size(), 4u);
  // The labels are looked up by platform name, so android's shorter list of three can be checked
  // although the panel built here has four switches.
  EXPECT_EQ(rp::switchLabels("android"), (std::vector<std::string>{"MUSIC", "SOUND", "HUD"}));
  EXPECT_GT(shoot("remixPause"), 0.3);

  tap(*panel->resume);
  EXPECT_EQ(resumed, 1);
  ASSERT_NE(panel->switchNamed("SOUND"), nullptr);
  EXPECT_TRUE(panel->switchNamed("SOUND")->on);
  tap(*panel->switchNamed("SOUND"));
  EXPECT_EQ(G().getSetting("soundOn"), false);
  tap(*panel->switchNamed("MUSIC"));
  EXPECT_EQ(G().getSetting("musicOn"), false);
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0);
  // Taken after the SOUND and MUSIC taps, whose settings are stored, so that any difference found
  // below can come only from the HUD tap.
  const json before = G().save().contents();
  tap(*panel->switchNamed("HUD"));
  EXPECT_EQ(hud, 1);
  EXPECT_EQ(G().save().contents(), before) << "the panel stores nothing for HUD";
}

// Both buttons share one callback, which gets the button along with the touch. Tapping "No thanks"
// before "YES" also checks that each tap reports its own button, in order.
TEST_F(RemixPanels, WarpPanelTellsItsButtonsApart) {
  std::vector<std::string> ended;
  auto panel =
      game::remix::remixWarp::newWarp([&](const engine::TouchEvent& e, const engine::Button& b) {
        if (e.phase == engine::TouchPhase::Ended) ended.push_back(b.getLabel());
      });
  engine::stage().insert(panel);
  EXPECT_GT(shoot("remixWarp"), 0.3);
  tap(*panel->no);
  tap(*panel->yes);
  EXPECT_EQ(ended, (std::vector<std::string>{"No thanks", "YES"}));
}

TEST_F(RemixPanels, ScreensDrawnOverTheirSky) {
  EXPECT_GT(shoot("play_level13"), 0.2) << "the silhouette level";
  enter(game::remix::remixContinue::kSceneName, {{"progress", 31.2}});
  runFor(1500);
  EXPECT_GT(shoot("remixContinue"), 0.3);
  enter(game::remix::remixEnd::kSceneName, {{"progress", 31.2}});
  runFor(3500);
  EXPECT_GT(shoot("remixEnd"), 0.3);
  // The same scene is entered twice in this test, so the lost run's end is removed before the won
  // one is entered with other parameters.
  engine::removeScene(game::remix::remixEnd::kSceneName);
  ticks(2);
  // A run has 40 levels, so a current level of 41 stands for a run that cleared them all.
  G().currentLevel = 41;
  enter(game::remix::remixEnd::kSceneName, {{"win", true}, {"progress", 100}});
  runFor(3500);
  EXPECT_GT(shoot("remixEnd_won"), 0.3);
}
