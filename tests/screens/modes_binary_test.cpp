// The hovix binary itself, headless: a first start in the European Union shows the consent
// screen, and each of the mode screens can be entered on its own. The captures are kept under
// the build folder (screens/modes/) for looking at.
#include <gtest/gtest.h>
#include <support/temp_dir.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct HovixRun {
  json dump;
  bool shot = false;
};

// Runs the binary over a save box holding `box` (none: an empty folder), dumps and captures
// frame 90.
HovixRun runHovix(const std::string& name, const std::string& args, const std::string& box) {
  const fs::path out = fs::path(HOVIX_BUILD_DIR) / "screens" / "modes";
  const fs::path save = testsupport::makeTempDir("hovix_modes_" + name);
  fs::create_directories(out);
  if (!box.empty()) std::ofstream(save / "zephyrgala.json") << box;
  const fs::path png = out / (name + ".png"), state = save / "state.json";
  fs::remove(png);
  const std::string cmd = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                          std::string(HOVIX_BUILD_DIR) + "/hovix --headless --frames 100 " +
                          "--save-dir " + save.string() + " " + args + " --dump 90:" +
                          state.string() + " --screenshot 90:" + png.string() + " > " +
                          (save / "log.txt").string() + " 2>&1";
  HovixRun r;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(state);
  r.dump = json::parse(in, nullptr, false);
  r.shot = fs::exists(png) && fs::file_size(png) > 0;
  fs::remove_all(save);
  return r;
}

bool built() { return fs::exists(std::string(HOVIX_BUILD_DIR) + "/hovix"); }

}  // namespace

TEST(ModesBinary, FirstStartInTheUnionShowsTheConsentScreen) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  const HovixRun r = runHovix("consent_firstStart", "--locale DE", "");
  ASSERT_TRUE(r.dump.is_object());
  EXPECT_EQ(r.dump["scene"], "game.consent.consentScreen");
  EXPECT_EQ(r.dump["save"].value("consent", json()), json());
  EXPECT_TRUE(r.shot);
}

TEST(ModesBinary, EachModeScreenOnItsOwn) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  struct Case {
    const char* name;
    const char* scene;
    const char* box;
  };
  const Case cases[] = {
      {"settings", "game.settingsScreen", R"({"finishedIntro": true, "consent": true})"},
      {"speedRun", "game.speedRunScreen",
       R"({"finishedIntro": true, "speed1": 83450, "1_1": {"bonus": 3, "parts": 2},
           "1_2": {"bonus": 3, "parts": 2}, "1_3": {"bonus": 3, "parts": 2},
           "1_4": {"bonus": 3, "parts": 2}})"},
      {"credits", "game.creditsScreen", R"({"finishedIntro": true})"},
      {"levelModeSelect", "game.levelModeSelect", R"({"finishedIntro": true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HovixRun r = runHovix(c.name, std::string("--scene ") + c.scene, c.box);
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["scene"], c.scene);
    EXPECT_TRUE(r.shot);
  }
}
