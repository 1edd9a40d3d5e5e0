// The shipped level and content tables against the forms their readers rely on.
#include "game_fixture.h"

#include <set>

using nlohmann::json;

namespace {
// Loads the shipped JSON tables through the game's own parser, then checks counts, row forms,
// unique ids and song names on the result. The last test works the other way: it spoils copies of
// the raw JSON and expects the parser to refuse them. Rows are reported counting from 1, as the
// parser's own messages do.
void expectRows(const std::vector<json>& rows, const std::string& where) {
  for (size_t i = 0; i < rows.size(); ++i) {
    auto faults = game::checkLevelRow(rows[i]);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(faults.empty()) << where << "[" << i + 1 << "]: " << faults.front();
  }
}
}  // namespace

TEST(GameData, ShippedTablesHaveTheirForms) {
  game::GameData d = gametest::shippedData();  // throws on any fault
  ASSERT_GE(d.stages.size(), 2u);
  EXPECT_EQ(d.stages[0].size(), 40u);  // the level select lists forty
  for (size_t s = 0; s < d.stages.size(); ++s) expectRows(d.stages[s], "stage " + std::to_string(s + 1));
  ASSERT_EQ(d.speedruns.size(), 3u);
  for (auto& run : d.speedruns) {
    expectRows(run, "speed run");
    // A row without the flag reads as false and fails, just like one that sets it to false.
    for (auto& row : run) EXPECT_EQ(row.value("speedrun", false), true);
  }
  expectRows(d.eventTests, "eventTests");
  EXPECT_LE(d.eventTests.size(), 27u);
  EXPECT_TRUE(game::checkLevelRow(d.testbed).empty());
  EXPECT_TRUE(game::checkLevelRow(d.introLevel).empty());
  EXPECT_EQ(d.introLevel["introLevel"], true);
  // The malformed-row test also relies on this, as it spoils the entry at index 6.
  EXPECT_GE(d.editorColors.size(), 7u);
  ASSERT_EQ(d.editorSceneSettings.size(), 4u);
  // Scenes count from 1 and must be in order: entry 0 holds scene 1, entry 3 holds scene 4.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.editorSceneSettings[i]["scene"], i + 1);
  for (int set : {3, 4}) EXPECT_TRUE(game::checkBackgroundSet(d.backgrounds.at(set)).empty());
  EXPECT_TRUE(game::checkBackgroundSet(d.remixBackground).empty());
  for (auto& r : d.rewards) EXPECT_GT(r.coins, 0);
}

TEST(GameData, LevelIdsAreUniqueWithinTheStages) {
  game::GameData d = gametest::shippedData();
  // One set spans all stages, so an id repeated in a different stage is caught too.
  std::set<std::string> ids;
  for (auto& stage : d.stages)
    for (auto& row : stage) EXPECT_TRUE(ids.insert(row["id"].get<std::string>()).second) << row["id"];
  EXPECT_FALSE(ids.count(d.introLevel["id"].get<std::string>()));
}

TEST(GameData, NamesArtAndMusicTheAssetsProvide) {
  game::GameData d = gametest::shippedData();
  const std::set<std::string> songs = {"song_01.mp3", "song_02.mp3", "song_03.mp3",
                                       "song_04.mp3", "song_05.mp3", "song_06.mp3"};
  auto checkSong = [&](const json& row) {
    // A song is optional in a row; only a name that is present has to be known.
    if (row.contains("song")) {
      EXPECT_TRUE(songs.count(row["song"])) << row["song"];
    }
  };
  for (auto& stage : d.stages) {
    for (auto& row : stage) checkSong(row);
  }
  checkSong(d.introLevel);
  for (auto& cc : d.editorColors) {
    // Editor colours store the name without its extension, unlike level rows: "song_01" here,
    // "song_01.mp3" there.
    EXPECT_TRUE(songs.count(cc["song"].get<std::string>() + ".mp3")) << cc["song"];
    EXPECT_EQ(cc["tile"], "tile.png");
  }
}

TEST(GameData, MalformedRowsAreRefusedWithTheirPlace) {
  auto levels = gametest::readJson("assets/data/levels.json");
  auto content = gametest::readJson("assets/data/content.json");
  struct Case {
    const char* what;
    std::function<void(json&, json&)> spoil;
  };
  const Case cases[] = {
      {"a row without id", [](json& l, json&) { l["stages"][0][3].erase("id"); }},
      {"a level outside the tree", [](json& l, json&) { l["stages"][1][0]["level"] = "../etc"; }},
      {"a colour that is not hex", [](json& l, json&) { l["stages"][0][0]["colorConfig"]["c1"] = "green"; }},
      {"a scene out of range", [](json&, json& c) { c["editorColors"][6]["scene"] = 9; }},
      {"too few editor colours", [](json&, json& c) { c["editorColors"].erase(0); c["editorColors"].erase(0); }},
      {"an intro without its flag", [](json& l, json&) { l["introLevel"].erase("introLevel"); }},
      {"a layer outside the backgrounds", [](json&, json& c) { c["backgrounds"]["4"]["layers"][0]["image"] = "x.png"; }},
  };
  for (const Case& k : cases) {
    // Fresh copies for each case, so one case's damage cannot cause the next one's refusal.
    json l = levels, c = content;
    k.spoil(l, c);
    // The type matters: the JSON library's own exceptions do not derive from runtime_error, so one
    // escaping the parser fails the case.
    EXPECT_THROW(game::parseGameData(l, c), std::runtime_error) << k.what;
  }
  try {
    json l = levels;
    l["stages"][0][3].erase("id");
    game::parseGameData(l, content);
  } catch (const std::runtime_error& e) {
    // Indices [0][3] in the JSON are reported as [1][4]. The first case above already demands the
    // throw, so only the wording is checked here.
    EXPECT_NE(std::string(e.what()).find("stages[1][4]"), std::string::npos) << e.what();
  }
}
