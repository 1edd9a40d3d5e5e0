// The road of one ordinary level through the hovix binary itself: an input script taps its way
// from the title to the shop and on, with a screenshot of each screen and the state dumped as it
// goes; the save box afterwards holds what the road pays and records.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Stop {
  long frame;
  const char* name;   // screenshot and dump file stem
  const char* scene;  // the scene showing then
};

// Frames of the script in tests/fixtures/screens/tour.input.
const std::vector<Stop> kStops = {
    {90, "1_title", "game.titleScreen"},
    {160, "2_levelSelect", "game.levelSelect"},
    {250, "3_shop", "game.cutScene"},
    {290, "4_shopSwitch", "game.cutScene"},
};
constexpr long kFrames = 460;

json readJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

}  // namespace

TEST(Tour, TitleToTheShopAndOn) {
  const fs::path out = fs::path(HOVIX_BUILD_DIR) / "tour";
  const fs::path save = fs::temp_directory_path() / ("hovix_tour_" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::remove_all(save);
  fs::create_directories(out);
  fs::create_directories(save);
  {
    std::ofstream box(save / "zephyrgala.json");
    box << R"({"finishedIntro": true})";
  }
  std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                    std::string(HOVIX_BUILD_DIR) + "/hovix --headless --frames " +
                    std::to_string(kFrames) + " --save-dir " + save.string() + " --input " +
                    std::string(HOVIX_SOURCE_DIR) + "/tests/fixtures/screens/tour.input";
  for (const Stop& s : kStops) {
    const std::string stem = (out / s.name).string();
    cmd += " --screenshot " + std::to_string(s.frame) + ":" + stem + ".png";
    cmd += " --dump " + std::to_string(s.frame) + ":" + stem + ".json";
  }
  cmd += " --dump " + std::to_string(kFrames) + ":" + (out / "end.json").string();
  cmd += " > " + (out / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  for (const Stop& s : kStops) {
    SCOPED_TRACE(s.name);
    const json d = readJson(out / (std::string(s.name) + ".json"));
    EXPECT_EQ(d["scene"], s.scene);
    ASSERT_TRUE(fs::exists(out / (std::string(s.name) + ".png")));
    EXPECT_GT(fs::file_size(out / (std::string(s.name) + ".png")), 10000u);
  }
  const json title = readJson(out / "1_title.json");
  EXPECT_EQ(title["game"]["currentLevel"], 0);  // the title sets it

  // PLAY 1 of the level select chose level 1 of stage 1 and left its back action in force.
  const json shop = readJson(out / "3_shop.json");
  EXPECT_EQ(shop["game"]["currentLevel"], 1);
  EXPECT_EQ(shop["game"]["currentStage"], 1);
  EXPECT_EQ(shop["game"]["onBack"], true);

  // After PLAY in the shop the first drone is the chosen one; nothing was bought.
  const json end = readJson(out / "end.json");
  EXPECT_EQ(end["game"]["droneIndex"], 1);
  EXPECT_EQ(end["save"]["totalSparks"], 0);
  fs::remove_all(save);
}
