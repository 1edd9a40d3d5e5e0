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
    {700, "5_play", "game.playButtons"},
    {1600, "6_result", "game.scoreView2"},
    {1715, "7_shopNextLevel", "game.cutScene"},
};
constexpr long kFrames = 1720;

json readJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

}  // namespace

TEST(Tour, TitleLevelSelectShopPlayResultAndTheNextShop) {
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
                    std::string(HOVIX_BUILD_DIR) + "/hovix --headless --window 480x320 --frames " +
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

  // The flight reached the goal; the result paid the sparks taken plus 20 per star, once.
  const json result = readJson(out / "6_result.json");
  ASSERT_TRUE(result.contains("result"));
  const json& r = result["result"];
  EXPECT_EQ(r["playerLevel"], false);
  EXPECT_EQ(r["award"], r["sparks"].get<long long>() + 20 * r["bonus"].get<long long>());
  EXPECT_EQ(result["save"]["totalSparks"], r["award"]);
  EXPECT_EQ(result["game"]["SPARKS"], r["award"]);
  // The first attempt at level 1 left its record: the stars, and 12 minus the drone's 10 bodies.
  EXPECT_EQ(result["save"]["1_1"], (json{{"bonus", r["bonus"]}, {"parts", 2}}));

  // NEXT LEVEL led to the shop with level 2; the first drone is still the chosen one, nothing
  // was bought and nothing more paid.
  const json end = readJson(out / "end.json");
  EXPECT_EQ(end["scene"], "game.cutScene");
  EXPECT_EQ(end["game"]["currentLevel"], 2);
  EXPECT_EQ(end["game"]["droneIndex"], 1);
  EXPECT_EQ(end["save"]["totalSparks"], r["award"]);
  EXPECT_FALSE(end.contains("result"));  // the result screen is gone
  fs::remove_all(save);
}
