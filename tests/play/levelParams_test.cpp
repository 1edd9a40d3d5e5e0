// The levelParams table read into its typed record: a field of the wrong type is refused by
// name and counts as absent, and no table can stop a run from being built.
#include "game/levelParams.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/play_fixture.h"

using nlohmann::json;
using playtest::PlayTest;

namespace {

TEST(LevelParamsReader, ReadsAWellTypedTable) {
  // Each value already has the type its field wants, so a single entry in `refused` would mean the
  // reader rejects good input. The nested cases are here too: a record, a list of records, and a
  // list with a null in it.
  const json t{
      {"level", "1/3"},
      {"id", "1_3"},
      {"index", 3},
      {"time", 1234.5},
      {"song", "song_02.mp3"},
      {"isEditor", true},
      {"colorConfig", {{"scene", 4}, {"waterLevel", 250}, {"toxicWater", true}, {"song", "tune"}}},
      {"editorEvents", json::array({{{"id", 7}, {"x", 10}, {"y", 20}}, nullptr})},
      {"player", {{"x", 50}, {"y", 60}}},
      {"goal", 900},
      {"coins", json::array({{{"x", 1}, {"y", 2}}})},
      {"textColor", "#ffffff"}};
  std::vector<std::string> refused;
  const game::LevelParams p = game::readLevelParams(t, "test", &refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(p.level, "1/3");
  EXPECT_EQ(p.id, "1_3");
  EXPECT_EQ(p.index, 3);
  EXPECT_DOUBLE_EQ(p.time, 1234.5);
  EXPECT_EQ(p.song, "song_02.mp3");
  EXPECT_TRUE(p.isEditor);
  EXPECT_EQ(p.look.scene, 4);
  // The table holds the integer 250 and the record gives a float, so a whole number is not refused
  // where a float is kept.
  EXPECT_EQ(p.look.waterLevel, 250.0f);
  EXPECT_TRUE(p.look.toxicWater);
  // lookSong() adds the extension: the table's nested song is "tune" and the result is "tune.mp3".
  // The top-level `song` is kept as written, extension included.
  EXPECT_EQ(p.lookSong(), "tune.mp3");
  // The list is optional and so are its places. The null in second place keeps its slot, so the
  // size stays 2 and indexes still match the table; the assertions guard the dereferences below.
  ASSERT_TRUE(p.editorEvents);
  ASSERT_EQ(p.editorEvents->size(), 2u);
  ASSERT_TRUE((*p.editorEvents)[0]);
  EXPECT_EQ((*p.editorEvents)[0]->id, 7);
  EXPECT_FALSE((*p.editorEvents)[1]) << "a place that is not a record holds nothing";
  ASSERT_TRUE(p.player);
  EXPECT_EQ(p.player->x, 50.0f);
  EXPECT_EQ(p.goal, 900.0f);
  ASSERT_EQ(p.coins.size(), 1u);
  EXPECT_EQ(p.coins[0].y, 2.0f);
  EXPECT_EQ(p.textColor, "#ffffff");
}

// One row of the suite: a table with a single bad value, a part of the message that must be
// reported, and a check that the typed record looks as if that value had never been given.
struct WrongType {
  const char* name;
  json table;
  const char* refusal;  // what the refusal says
  // A check per row is needed because absence looks different by field: an empty text, a zero, an
  // unset optional, or a default such as scene 1.
  std::function<bool(const game::LevelParams&)> absent;
};

class LevelParamsWrongType : public ::testing::TestWithParam<WrongType> {};

TEST_P(LevelParamsWrongType, IsRefusedByNameAndCountsAsAbsent) {
  const WrongType& c = GetParam();
  std::vector<std::string> refused;
  // The capture has to exist before the read, because the warning is written while the table is
  // being read.
  support::LogCapture log(engine::LogLevel::Warning);
  const game::LevelParams p = game::readLevelParams(c.table, "test", &refused);
  // Exactly one refusal: a bad field must not make its neighbours or its parent report as well.
  // The assertion also guards refused[0] below.
  ASSERT_EQ(refused.size(), 1u) << c.name;
  EXPECT_NE(refused[0].find(c.refusal), std::string::npos) << refused[0];
  EXPECT_NE(log.text().find(c.refusal), std::string::npos) << "logged as a warning too";
  EXPECT_TRUE(c.absent(p)) << c.name;
}

using P = const game::LevelParams&;
// A refusal names the full path of the bad value, and only that value is lost. With
// {"colorConfig": {"scene": "x"}} the message says `colorConfig.scene`, colorConfig itself stays
// present, and scene reads as its default 1. In "event field" x is dropped while y still reads 3.
// The "far" row has the right type but not the right size: 1e300 is a valid double, yet far above
// the largest float, about 3.4e38, so the goal is left unset.
INSTANTIATE_TEST_SUITE_P(
    Field, LevelParamsWrongType,
    ::testing::Values(
        WrongType{"level",
                  {{"level", 5}},
                  "`level` must be a text, not a number",
                  [](P p) { return p.level.empty(); }},
        WrongType{"id",
                  {{"id", 3}},
                  "`id` must be a text, not a number",
                  [](P p) { return p.id.empty(); }},
        WrongType{"index",
                  {{"index", "2"}},
                  "`index` must be a number, not a text",
                  [](P p) { return p.index == 0; }},
        WrongType{"time",
                  {{"time", "x"}},
                  "`time` must be a number, not a text",
                  [](P p) { return p.time == 0; }},
        WrongType{"flag",
                  {{"introLevel", 1}},
                  "`introLevel` must be a flag, not a number",
                  [](P p) { return !p.introLevel; }},
        WrongType{"song",
                  {{"song", 7}},
                  "`song` must be a text, not a number",
                  [](P p) { return !p.song; }},
        WrongType{"look",
                  {{"colorConfig", "red"}},
                  "`colorConfig` must be a record, not a text",
                  [](P p) { return !p.colorConfig; }},
        WrongType{"look scene",
                  {{"colorConfig", {{"scene", "x"}}}},
                  "`colorConfig.scene` must be a number",
                  [](P p) { return p.colorConfig && p.look.scene == 1; }},
        WrongType{"look water",
                  {{"colorConfig", {{"toxicWater", 1}}}},
                  "`colorConfig.toxicWater` must be a flag",
                  [](P p) { return !p.look.toxicWater; }},
        WrongType{"player",
                  {{"player", json::array({1})}},
                  "`player` must be a record, not a list",
                  [](P p) { return !p.player; }},
        WrongType{"event field",
                  {{"editorEvents", json::array({{{"x", "a"}, {"y", 3}}})}},
                  "`editorEvents[0].x` must be a number",
                  [](P p) { return !(*p.editorEvents)[0]->x && (*p.editorEvents)[0]->y == 3.0f; }},
        WrongType{"event",
                  {{"editorEvents", json::array({"a"})}},
                  "`editorEvents[0]` must be a record",
                  [](P p) { return p.editorEvents->size() == 1 && !(*p.editorEvents)[0]; }},
        WrongType{"coins",
                  {{"coins", {{"x", 1}}}},
                  "`coins` must be a list, not a record",
                  [](P p) { return p.coins.empty(); }},
        WrongType{"coin",
                  {{"coins", json::array({{{"x", "a"}}})}},
                  "`coins[0].x` must be a number",
                  [](P p) { return p.coins.size() == 1 && !p.coins[0].x; }},
        WrongType{"far", {{"goal", 1e300}}, "`goal` is out of range", [](P p) { return !p.goal; }},
        WrongType{"table", json::array({1}), "must be a record, not a list",
                  [](P p) { return p.level.empty(); }}),
    [](const ::testing::TestParamInfo<WrongType>& i) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "look
      // scene" becomes look_scene. Names must also stay unique after this replacement, or the
      // suite will not register.
      std::string n = i.param.name;
      // The cast below matters because isalnum has undefined behaviour for a negative char.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Null is treated like a missing key, not like a wrong type: {"id": 3} is refused, {"id": null}
// passes silently and leaves the id empty.
TEST(LevelParamsReader, NullCountsAsAbsentWithoutARefusal) {
  std::vector<std::string> refused;
  const game::LevelParams p = game::readLevelParams(
      json{{"id", nullptr}, {"player", nullptr}, {"goal", nullptr}}, "test", &refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_TRUE(p.id.empty());
  EXPECT_FALSE(p.player);
  EXPECT_FALSE(p.goal);
}

// Each of these once stopped the game while the run was built or flown.
class HostileTable : public PlayTest, public ::testing::WithParamInterface<json> {};

TEST_P(HostileTable, BuildsAndFliesTheRun) {
  support::LogCapture log(engine::LogLevel::Warning);
  auto* s = start(params("flight", GetParam()));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->drone) << "the run is built";
  // Thirty frames follow the build, so code that reads the parameters on each frame meets the bad
  // table as well.
  for (int i = 0; i < 30; ++i) engine::tick();
  EXPECT_EQ(showing(), game::playButtons::kSceneName);
  // The searched text ends with the opening backtick, so a warning that names a field must be
  // there; which field depends on the row.
  EXPECT_NE(log.text().find("play: levelParams `"), std::string::npos) << log.text();
  (void)s->dumpRun();
}

// Some rows set a good value beside the bad one so that the bad one matters: waterLevel 250 makes
// the water whose toxic flag is refused, and isEditor goes with the refused colorConfig song.
INSTANTIATE_TEST_SUITE_P(
    Field, HostileTable,
    ::testing::Values(json{{"index", "2"}}, json{{"id", 3}}, json{{"song", 7}}, json{{"time", "x"}},
                      json{{"colorConfig", {{"scene", "x"}}}},
                      json{{"colorConfig", {{"waterLevel", 250}, {"toxicWater", 1}}}},
                      json{{"isEditor", true}, {"colorConfig", {{"song", 3}}}},
                      json{{"editorEvents", json::array()}, {"player", json::array({1})}},
                      json{{"editorEvents", json::array({{{"x", "a"}}})}},
                      json{{"coins", json::array({{{"x", "a"}}})}},
                      json{{"introLevel", "yes"}, {"textColor", 1}}));

// Two bad values at different depths, one inside colorConfig and one at the top, must be dropped
// separately without taking anything else along.
TEST_F(PlayTest, AWrongTypeLeavesTheRestOfTheTableInForce) {
  // The toxic flag is refused; the water level still makes the water, plain.
  auto* s = start(params(
      "flight", {{"colorConfig", {{"waterLevel", 250}, {"toxicWater", "yes"}}}, {"time", "x"}}));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->water);
  EXPECT_FLOAT_EQ(s->water->y, 250);
  EXPECT_FALSE(s->water->toxic);
  EXPECT_EQ(s->levelParams["time"], 0) << "the attempts' time starts from none";
  // The test passes no id, so 1_1 comes from the fixture's own table and shows that untouched
  // fields survive the two refusals.
  EXPECT_EQ(s->typedParams.id, "1_1");
}

}  // namespace
