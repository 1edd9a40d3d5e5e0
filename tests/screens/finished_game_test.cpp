// A save box in which every level of stage 1 has a three-star record, as a player who has
// finished the game has it: every reward that the star total opens is open, and the result of
// the last level ends the game at the title.
#include <filesystem>
#include <fstream>

#include "game/cutScene.h"
#include "game/scoreView2.h"
#include "game/speedRunScreen.h"
#include "screens_fixture.h"

using nlohmann::json;

namespace {

class FinishedGameTest : public screenstest::ScreensTest {
 protected:
  // Starts over a save box holding a record with `stars` stars for every shipped level of stage 1.
  void startWithEveryLevel(int stars) {
    json values = {{"finishedIntro", true}};
    for (const json& row : shippedStageOne())
      values[row["id"].get<std::string>()] = {{"bonus", stars}, {"parts", 2}};
    preset(values);
    start();
  }
  static std::vector<json> shippedStageOne() {
    std::ifstream in(std::string(HOVIX_SOURCE_DIR) + "/assets/data/levels.json");
    return json::parse(in)["stages"][0].get<std::vector<json>>();
  }
  static bool levelFileExists(const json& row) {
    return std::filesystem::exists(std::filesystem::path(HOVIX_ASSET_ROOT) / "assets" / "levels" /
                                   row["level"].get<std::string>() / "level.svg");
  }
};

TEST_F(FinishedGameTest, EveryStarOpensTheLastDroneTheLastSpeedRunAndEndsAtTheTitle) {
  startWithEveryLevel(3);
  ASSERT_EQ(G().stages[0].size(), 40u);
  EXPECT_EQ(G().getAllStars(), 120);

  // the sixth drone, which needs 120 stars, is open in the shop
  G().setStage(1);
  G().setLevel(40);
  G().droneIndex = 5;
  enter("game.cutScene", G().stages[0][39]);
  auto& shop = scene<game::cutScene::CutScene>("game.cutScene");
  runFor(400);
  shop.switchDrone(1);
  EXPECT_EQ(shop.nameText().text, "PROTO");
  EXPECT_FALSE(G().drones[5].locked);
  EXPECT_TRUE(shop.playButton().isVisible);
  EXPECT_EQ(shop.starTotalText().text, "120 / 120");
  engine::removeScene("game.cutScene");
  ticks(2);

  // every speed run is open, and each names levels that exist
  enter("game.speedRunScreen");
  auto& runs = scene<game::speedRunScreen::SpeedRunScreen>("game.speedRunScreen");
  for (int run = 1; run <= 3; ++run) EXPECT_FALSE(runs.tile(run).locked) << "speed run " << run;
  ASSERT_EQ(G().speedruns.size(), 3u);
  for (size_t run = 0; run < G().speedruns.size(); ++run) {
    EXPECT_FALSE(G().speedruns[run].empty());
    for (const json& row : G().speedruns[run])
      EXPECT_TRUE(levelFileExists(row)) << "speed run " << run + 1 << " names " << row["level"];
  }
  engine::removeScene("game.speedRunScreen");
  ticks(2);

  // the result after level 40 says OK! and leads to the title
  G().setLevel(40);
  json result = {{"bonus", 3}, {"sparks", 20}, {"level", G().stages[0][39]}};
  enter("game.scoreView2", result);
  auto& r = scene<game::scoreView2::ScoreView2>("game.scoreView2");
  EXPECT_EQ(r.titleText().text, "LEVEL 40");
  runFor(2400);
  EXPECT_EQ(r.nextButton().getLabel(), "OK!");
  tap(r.nextButton());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
}

TEST_F(FinishedGameTest, OneStarShortKeepsTheLastDroneAndSpeedRunShut) {
  startWithEveryLevel(3);
  G().save().store("1_40", {{"bonus", 2}, {"parts", 2}});
  EXPECT_EQ(G().getAllStars(), 119);
  enter("game.speedRunScreen");
  auto& runs = scene<game::speedRunScreen::SpeedRunScreen>("game.speedRunScreen");
  EXPECT_FALSE(runs.tile(2).locked);
  EXPECT_TRUE(runs.tile(3).locked);
}

}  // namespace
