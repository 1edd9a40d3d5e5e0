// A player level's whole road through the hovix binary itself, against the real local backend:
// on one device the title's CREATE, a new level named and built from the add panel (a box moved
// under the start, a crate), its test play flown to the goal, the editor's result screen and
// PUBLISH; then on a second device with an empty save, the level's link opens the download and
// the drone shop, and in the flight that follows the drone lands on the published box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

json readJson(const fs::path& p) {
  const std::string text = readText(p);
  return json::parse(text.empty() ? "{}" : text, nullptr, false);
}

// Touches are in content units, whatever the window. The frames leave each screen time to slide
// in; the publish and the download wait for real replies, so the runs go on well past them.
constexpr const char* kFirstDevice = R"(# title: CREATE
100 touch began 1 240 280
103 touch ended 1 240 280
# the list, empty: NEW
170 touch began 2 240 289
173 touch ended 2 240 289
# the new level's settings (raised on this 3:2 window so that OK shows): a name, then OK
260 touch began 3 126 59
262 touch ended 3 126 59
270 text Road trip
290 touch began 4 225 287
292 touch ended 4 225 287
# "+": 100 sparks from the get-sparks button, then a crate
320 touch began 5 40 285
322 touch ended 5 40 285
350 touch began 6 40 268
352 touch ended 6 40 268
600 touch began 7 339 173
602 touch ended 7 339 173
620 touch began 8 330 287
622 touch ended 8 330 287
# "+": a box, dragged under the start marker
650 touch began 9 40 285
652 touch ended 9 40 285
680 touch began 10 145 71
682 touch ended 10 145 71
700 touch began 11 330 287
702 touch ended 11 330 287
730 touch began 12 290 110
735 touch moved 12 260 170
740 touch moved 12 230 230
745 touch ended 12 230 230
# PLAY: the drone lands on the box, climbs on both thrusters, then flies right to the goal
770 touch began 13 420 292
772 touch ended 13 420 292
830 touch began 14 420 200
830 touch began 17 60 200
860 touch ended 17 60 200
1010 touch ended 14 420 200
# the result screen: PUBLISH, and Ok! to the one-time note
1370 touch began 15 240 140
1372 touch ended 15 240 140
1400 touch began 16 310 228
1402 touch ended 16 310 228
)";

// The shop appears once the download has its reply; PLAY is pressed well after that.
constexpr const char* kSecondDevice = R"(# the drone shop: PLAY
600 touch began 1 423 287
603 touch ended 1 423 287
)";

class EditorRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* run = std::getenv("HOVIX_BACKEND_RUN");
    ASSERT_TRUE(run) << "run through ctest: the backend fixture sets HOVIX_BACKEND_RUN";
    settings_ = fs::path(run) / "settings.json";
    ASSERT_FALSE(readText(settings_).empty()) << "the backend is not running";
    scratch_ = testsupport::makeTempDir("hovix_editor_road");
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Runs the game headless at 480 x 320, the content size: the runs draw 3100 frames in
  // software, and a window twice as wide and high has four times the pixels to fill. Dumps (and
  // screenshots) at the given frames, named after them.
  void runGame(const std::string& device, const std::string& script, const std::string& extra,
               long frames, const std::vector<long>& stops) {
    const fs::path dir = scratch_ / device;
    fs::create_directories(dir / "save");
    std::ofstream(dir / "input.txt") << script;
    std::string cmd = "HOVIX_BACKEND_SETTINGS='" + settings_.string() +
                      "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" +
                      (fs::path(HOVIX_BUILD_DIR) / "hovix").string() +
                      "' --headless --window 480x320 --locale US --frames " +
                      std::to_string(frames) + " --save-dir '" + (dir / "save").string() +
                      "' --input '" + (dir / "input.txt").string() + "' " + extra;
    for (long f : stops) {
      cmd += " --dump " + std::to_string(f) + ":'" +
             (dir / (std::to_string(f) + ".json")).string() + "'";
      cmd += " --screenshot " + std::to_string(f) + ":'" +
             (shots() / (device + "_" + std::to_string(f) + ".png")).string() + "'";
    }
    cmd += " > '" + (dir / "game.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readText(dir / "game.log").substr(0, 4000);
  }
  json dumpOf(const std::string& device, long frame) const {
    return readJson(scratch_ / device / (std::to_string(frame) + ".json"));
  }
  // The captures stay in the build folder for a look.
  static fs::path shots() {
    const fs::path p = fs::path(HOVIX_BUILD_DIR) / "screens" / "editorRoad";
    fs::create_directories(p);
    return p;
  }

  fs::path settings_, scratch_;
};

}  // namespace

TEST_F(EditorRoad, ALevelMadeOnOneDeviceIsPublishedAndFlownOnAnother) {
  // ---- the maker's device: it has flown the intro before, so the game opens on the title
  fs::create_directories(scratch_ / "maker" / "save");
  std::ofstream(scratch_ / "maker" / "save" / "zephyrgala.json") << R"({"finishedIntro": true})";
  const std::vector<long> makerStops = {90, 150, 300, 760, 800, 1300, 2300};
  runGame("maker", kFirstDevice, "", 2300, makerStops);
  struct Stop {
    long frame;
    const char* scene;
  } stops[] = {{90, "game.titleScreen"},    {150, "game.editor.editorLevelSelect"},
               {300, "game.editor.editor"}, {760, "game.editor.editor"},
               {800, "game.playButtons"},   {1300, "game.scoreViewEditor"}};
  for (const Stop& s : stops)
    EXPECT_EQ(dumpOf("maker", s.frame).value("scene", ""), s.scene) << s.frame;

  const json built = dumpOf("maker", 760)["editor"];
  EXPECT_EQ(built["name"], "Road trip");
  ASSERT_EQ(built["polygons"].size(), 2u) << "the new level's box and the one added";
  EXPECT_EQ(built["events"], 1);
  const json box = built["polygons"][1];
  EXPECT_EQ(box["x"], 180) << "dragged under the start marker";
  EXPECT_EQ(box["y"], 200);

  const json flight = dumpOf("maker", 1300);
  EXPECT_EQ(flight["save"]["editor"]["bonus"], 0) << "the test play's goal left its record";

  const json end = dumpOf("maker", 2300);
  ASSERT_TRUE(end["save"].contains("user_levels"));
  const json stored = end["save"]["user_levels"]["1"];
  EXPECT_EQ(stored["name"], "Road trip");
  ASSERT_TRUE(stored["serverID"].is_string()) << "published: " << stored.dump().substr(0, 300);
  const std::string id = stored["serverID"];
  EXPECT_EQ(end["save"]["published"], true) << "the note was accepted";

  // ---- a second device with an empty save opens the level's link
  const std::vector<long> playerStops = {580, 800};
  runGame("player", kSecondDevice, "--url 'hvx://" + id + "'", 800, playerStops);
  const json shop = dumpOf("player", 580);
  EXPECT_EQ(shop.value("scene", ""), "game.cutScene");
  EXPECT_EQ(shop["startup"]["requestedScene"], "game.loadLevelFromServer");
  const json played = dumpOf("player", 800);
  ASSERT_EQ(played.value("scene", ""), "game.playButtons");
  const json& terrain = played["run"]["editorTerrain"];
  ASSERT_EQ(terrain.size(), 2u) << "both published polygons became terrain";
  // The box under the start: its centre in level coordinates, 100 by 60.
  EXPECT_EQ(terrain[1]["x"], 230);
  EXPECT_EQ(terrain[1]["y"], 230);
  EXPECT_EQ(terrain[1]["hasBody"], true);
  EXPECT_GE(terrain[1]["droneContacts"].get<int>(), 1) << "the drone touched the published polygon";
  EXPECT_EQ(terrain[0]["droneContacts"], 0);
  EXPECT_EQ(played["run"]["dead"], false);
}
