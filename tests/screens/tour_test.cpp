// The road of one ordinary level through the hovix binary itself: an input script taps its way
// from the title through the level select and the shop, flies level 1 to its goal with the
// level's proven replay, and takes NEXT LEVEL on the result, with a screenshot of each screen and
// the state dumped as it goes; the save box afterwards holds what the road pays and records.
#include <gtest/gtest.h>
#include <support/temp_dir.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/prover/replayfile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The shop's PLAY ends at frame 403 of tour.input; the play scene's run then starts where a
// replay's run (entered straight at start-up) starts at frame 1.
constexpr long kReplayOffset = 402;
// After the replay's end the result has appeared; its buttons are in 2.3 s after that.
constexpr long kResultShot = 150, kNextTap = 170, kShopShot = 260;

struct Stop {
  long frame;
  std::string name;   // screenshot and dump file stem
  std::string scene;  // the scene showing then
};

json readJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Every event line of a replay moved on by `offset` frames.
std::string shifted(const fs::path& replay, long offset) {
  std::ifstream in(replay);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    out << std::stol(line.substr(0, space)) + offset << line.substr(space) << '\n';
  }
  return out.str();
}

}  // namespace

TEST(Tour, TitleLevelSelectShopPlayResultAndTheNextShop) {
  const fs::path replay = fs::path(HOVIX_SOURCE_DIR) / "tests" / "replays" / "1_1.txt";
  const prover::ReplayHeader h = prover::readReplayHeader(replay.string());
  ASSERT_TRUE(h.valid) << replay;
  ASSERT_EQ(h.level, "1/1");
  const long resultFrame = h.endFrame + kReplayOffset;
  const long frames = resultFrame + kShopShot + 5;
  const std::vector<Stop> stops = {
      {90, "1_title", "game.titleScreen"},
      {160, "2_levelSelect", "game.levelSelect"},
      {250, "3_shop", "game.cutScene"},
      {290, "4_shopSwitch", "game.cutScene"},
      {kReplayOffset + (h.goalFrame * 2) / 3, "5_play", "game.playButtons"},
      {resultFrame + kResultShot, "6_result", "game.scoreView2"},
      {resultFrame + kShopShot, "7_shopNextLevel", "game.cutScene"},
  };

  const fs::path out = fs::path(HOVIX_BUILD_DIR) / "tour";
  const fs::path save = testsupport::makeTempDir("hovix_tour");
  fs::remove_all(out);
  fs::create_directories(out);
  std::ofstream(save / "zephyrgala.json") << R"({"finishedIntro": true})";
  {
    std::ifstream menus(fs::path(HOVIX_SOURCE_DIR) / "tests" / "fixtures" / "screens" / "tour.input");
    std::ofstream script(out / "tour.input");
    script << menus.rdbuf() << "# play scene: the proven run of level 1\n"
           << shifted(replay, kReplayOffset) << "# level result: NEXT LEVEL, once it has slid in\n"
           << resultFrame + kNextTap << " touch began 6 320 282\n"
           << resultFrame + kNextTap + 3 << " touch ended 6 320 282\n";
  }

  std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                    std::string(HOVIX_BUILD_DIR) + "/hovix --headless --window 480x320 --seed " +
                    std::to_string(h.seed) + " --locale US --frames " + std::to_string(frames) +
                    " --save-dir " + save.string() + " --input " + (out / "tour.input").string();
  for (const Stop& s : stops) {
    const std::string stem = (out / s.name).string();
    cmd += " --screenshot " + std::to_string(s.frame) + ":" + stem + ".png";
    cmd += " --dump " + std::to_string(s.frame) + ":" + stem + ".json";
  }
  cmd += " --dump " + std::to_string(frames) + ":" + (out / "end.json").string();
  cmd += " > " + (out / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  for (const Stop& s : stops) {
    SCOPED_TRACE(s.name);
    const json d = readJson(out / (s.name + ".json"));
    EXPECT_EQ(d["scene"], s.scene);
    ASSERT_TRUE(fs::exists(out / (s.name + ".png")));
    EXPECT_GT(fs::file_size(out / (s.name + ".png")), 10000u);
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
  EXPECT_GE(r["bonus"].get<int>(), h.stars);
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
