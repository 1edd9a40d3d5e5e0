// The level document's JSON form: compact, complete, and read back field by field.
#include "game/editor/levelDocument.h"

#include <gtest/gtest.h>

#include "levelFixtures.h"

using namespace game::editor;
using nlohmann::json;

namespace {

// Parsing the text again and comparing whole documents catches a member that is written but not
// read, or the reverse. The two searches hold the text to its compact form.
TEST(LevelDocument, RoundTripsThroughItsJsonText) {
  LevelDocument d = *documentFromJson(fixtures::editorDocument());
  std::string text = toJsonText(d);
  EXPECT_EQ(text.find('\n'), std::string::npos) << "written without indentation";
  EXPECT_EQ(text.find(": "), std::string::npos);
  LevelDocument back = *documentFromJson(json::parse(text));
  EXPECT_EQ(back, d);
}

TEST(LevelDocument, WritesTheRowsTheEditorWrites) {
  LevelDocument d = *documentFromJson(fixtures::editorDocument());
  json j = toJson(d);
  EXPECT_EQ(j["serverID"], -1);
  EXPECT_FALSE(j["polygons"][0].contains("conveyorBeltForce")) << "plain polygon has no force";
  EXPECT_EQ(j["polygons"][1]["conveyorBeltForce"], -1);
  for (const auto& e : j["events"]) {
    EXPECT_EQ(e["type"], "event");
    EXPECT_EQ(e["coins"], 10);
  }
  // Without a server id the document writes the number -1, with one it writes the string, so
  // readers of this key meet both types.
  d.serverID = "Zx81Qw0PpL";
  EXPECT_EQ(toJson(d)["serverID"], "Zx81Qw0PpL");
  // Unset look members stay out of the text, so the builder's defaults apply on reading.
  d.colorConfig->tile.reset();
  d.colorConfig->waterLevel.reset();
  json cc = toJson(d)["colorConfig"];
  EXPECT_FALSE(cc.contains("tile"));
  EXPECT_FALSE(cc.contains("waterLevel"));
}

// Each wrong value costs only itself: a bad field falls back to its default, and an entry that is
// no object is dropped from its list.
TEST(LevelDocument, ReadingKeepsDefaultsForWhatIsMissingOrMistyped) {
  json j = fixtures::editorDocument();
  j.erase("goal");
  j["name"] = 12;
  j["player"] = "here";
  j["polygons"].push_back("not a row");
  j["events"][0]["id"] = "seven";
  auto d = documentFromJson(j);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->goal, 0);
  EXPECT_EQ(d->name, "");
  EXPECT_EQ(d->player, Point{});
  EXPECT_EQ(d->polygons.size(), 2u);
  // The row with the unreadable id is kept with id 0, and its neighbour still reads 39.
  EXPECT_EQ(d->events[0].id, 0);
  EXPECT_EQ(d->events[1].id, 39);
  // Only a top level that is no object makes the whole read fail.
  EXPECT_FALSE(documentFromJson(json::array()));
  EXPECT_FALSE(documentFromJson("text"));
}

TEST(LevelDocument, ANameCutInsideACharacterStillWrites) {
  LevelDocument d = *documentFromJson(fixtures::minimalDocument());
  // The byte c3 opens a two-byte character whose second byte is missing. The JSON library's strict
  // output throws on that, so the writer must substitute the replacement character, ef bf bd.
  d.name = "caf\xc3";  // twelve-byte cut through a two-byte character
  std::string text;
  ASSERT_NO_THROW(text = toJsonText(d));
  auto back = json::parse(text, nullptr, false);
  ASSERT_FALSE(back.is_discarded());
  EXPECT_EQ(back["name"], "caf\xef\xbf\xbd");
}

}  // namespace
