// The gate for levels from outside: documents the game writes pass whole; hostile ones are
// refused, each for its own reason and never with a crash or an exception.
#include "game/editor/levelValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "levelFixtures.h"

using namespace game::editor;
using nlohmann::json;

namespace {

// Each test takes a document, record or text from the fixtures, changes it, and hands it to one of
// the check functions. Those return a Checked result: a value when accepted, otherwise a refusal
// kind and a reason. Most tests are tables of a label and a change, run in a loop that starts each
// case from a fresh copy. The data layers build on each other: the parsed document first, then the
// text that holds one, then the published record that carries that text. This known content is the
// only state the tests share, and it is const, so their order does not matter.
const KnownContent kKnown = fixtures::knownContent();

TEST(LevelValidator, AnEditorDocumentPassesWhole) {
  json j = fixtures::editorDocument();
  auto checked = checkLevelDocument(j, kKnown);
  // A refused document has no value to read, so this must stop the test before the dereference
  // below, and it prints the reason as it does so.
  ASSERT_TRUE(checked) << checked.reason;
  // This refers into the result rather than copying it, so the result has to outlive every check
  // below.
  const LevelDocument& d = *checked.value;
  EXPECT_EQ(d.scene, 2);
  EXPECT_EQ(d.localID, 3);
  EXPECT_FALSE(d.published());
  EXPECT_EQ(d.name, "Cave run");
  // The colour config may be absent, as a case in the next test shows, so its presence is settled
  // before anything is read through it.
  ASSERT_TRUE(d.colorConfig);
  EXPECT_EQ(d.colorConfig->tile, "tile_cave.png");
  EXPECT_EQ(d.colorConfig->song, "song_02");
  EXPECT_EQ(d.colorConfig->waterLevel, 290);
  EXPECT_EQ(d.colorConfig->toxicWater, true);
  ASSERT_EQ(d.polygons.size(), 2u);
  EXPECT_FALSE(d.polygons[0].conveyorBeltForce);
  EXPECT_EQ(d.polygons[1].conveyorBeltForce, -1);
  // Vertices are a flat run of x and y, so index 2 is the x of the second point. The value 120.5
  // is exact in binary, which makes plain equality a fair test that fractions survive.
  EXPECT_EQ(d.polygons[1].vertices[2], 120.5);
  ASSERT_EQ(d.events.size(), 2u);
  EXPECT_EQ(d.events[1].id, 39);
  EXPECT_EQ(d.goal, 700);
  // What passes is what the store itself would have read.
  EXPECT_EQ(d, *documentFromJson(j));
}

// These cases sit just inside rules that the hostile table tests from the other side: 2.0 passes
// as a whole number while an event id of 2.5 does not, and three points make a polygon while two
// do not. Tightening a check too far shows up here first.
TEST(LevelValidator, GoodDocumentsOfEveryShapePass) {
  struct Case {
    const char* what;
    // The change gets the document by reference, so it can edit one member or replace the whole
    // document, as the minimal case does.
    std::function<void(json&)> change;
  };
  const std::vector<Case> cases = {
      {"minimal document", [](json& j) { j = fixtures::minimalDocument(); }},
      {"published document", [](json& j) { j["serverID"] = "Zx81Qw0PpL"; }},
      {"no colour config", [](json& j) { j.erase("colorConfig"); }},
      {"builder's default tile", [](json& j) { j["colorConfig"]["tile"] = "tile.png"; }},
      {"upper-case colour", [](json& j) { j["backColor"] = "#A0B1C2"; }},
      {"whole numbers written as decimals", [](json& j) { j["scene"] = 2.0; }},
      {"belt force 0 means plain ground",
       [](json& j) { j["polygons"][1]["conveyorBeltForce"] = 0; }},
      {"event without a type", [](json& j) { j["events"][0].erase("type"); }},
      {"triangle", [](json& j) { j["polygons"][0]["vertices"] = {0, 100, 50, 0, 100, 100}; }},
      {"negative coordinates",
       [](json& j) {
         // A braced list of pairs that each begin with a string becomes a JSON object, so this
         // replaces the start point whole.
         j["player"] = {{"x", -40}, {"y", -1.5}};
       }},
      {"multi-byte name of 12 bytes",
       [](json& j) { j["name"] = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"; }},
      {"members this game does not know",
       [](json& j) {
         // An unknown member is ignored, not refused. The oversized text in a later test relies on
         // this, since its padding is also an unknown member.
         j["extra"] = {1, 2, 3};
       }},
  };
  for (const auto& c : cases) {
    json j = fixtures::editorDocument();
    c.change(j);
    auto checked = checkLevelDocument(j, kKnown);
    EXPECT_TRUE(checked) << c.what << ": " << checked.reason;
  }
}

// The document asks for -5000 coins on its first event and is still accepted, but the value that
// comes out is 10. The stored number is neither used nor a ground for refusal.
TEST(LevelValidator, StoredCoinsAreNotTheLevelsToChoose) {
  json j = fixtures::editorDocument();
  j["events"][0]["coins"] = -5000;
  auto checked = checkLevelDocument(j, kKnown);
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked.value->events[0].coins, 10);
}

// Each case spoils a document that passes untouched, so the change alone causes the refusal. The
// loop checks that some reason is given, not which one, so a new case should break a single rule
// or it may pass on account of another.
TEST(LevelValidator, HostileDocumentsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
  };
  // The lambdas that use this text capture it by reference, so it must be declared ahead of the
  // table and live until the loop ends.
  const std::string huge(100000, 'A');
  const std::vector<Case> cases = {
      {"colour word", [](json& j) { j["backColor"] = "red"; }},
      {"short colour", [](json& j) { j["backColor"] = "#12345"; }},
      {"colour with non-hex digits", [](json& j) { j["colorConfig"]["c1"] = "#gggggg"; }},
      {"colour with a trailing byte", [](json& j) { j["colorConfig"]["c2"] = "#ffffff;"; }},
      {"character colour as a number", [](json& j) { j["colorConfig"]["skinColor"] = 16777215; }},
      {"tile climbing out of its folder", [](json& j) { j["colorConfig"]["tile"] = "../x"; }},
      {"tile as an absolute path", [](json& j) { j["colorConfig"]["tile"] = "/etc/passwd"; }},
      {"edge art the game does not ship", [](json& j) { j["colorConfig"]["top"] = "top_x.png"; }},
      {"song with a slash", [](json& j) { j["colorConfig"]["song"] = "music/evil"; }},
      {"song the game does not ship", [](json& j) { j["colorConfig"]["song"] = "song_99"; }},
      {"event 99", [](json& j) { j["events"][0]["id"] = 99; }},
      {"event 0", [](json& j) { j["events"][0]["id"] = 0; }},
      {"event 2.5", [](json& j) { j["events"][0]["id"] = 2.5; }},
      {"event id as text", [](json& j) { j["events"][0]["id"] = "1"; }},
      {"event without a position", [](json& j) { j["events"][0].erase("x"); }},
      {"event type of a kilobyte",
       [](json& j) { j["events"][0]["type"] = std::string(1024, 'e'); }},
      {"odd coordinate count",
       [](json& j) {
         // Five numbers give two full points and an x with no y.
         j["polygons"][0]["vertices"] = {0, 0, 100, 0, 100};
       }},
      {"two points",
       [](json& j) {
         // The count is even here, so the pairing rule is met and what fails is the minimum of
         // three points.
         j["polygons"][0]["vertices"] = {0, 0, 100, 0};
       }},
      {"coordinate as text", [](json& j) { j["polygons"][0]["vertices"][3] = "0"; }},
      {"coordinate null", [](json& j) { j["polygons"][0]["vertices"][3] = nullptr; }},
      {"vertices as an object",
       [](json& j) {
         // The inner pair starts with a string, so this is an object with one member and not a
         // nested list.
         j["polygons"][0]["vertices"] = {{"a", 1}};
       }},
      {"coordinate far out", [](json& j) { j["polygons"][0]["vertices"][0] = 1e300; }},
      {"polygon position far out", [](json& j) { j["polygons"][0]["x"] = -2e6; }},
      {"polygon of 501 points",
       [](json& j) {
         json v = json::array();
         // Each turn adds one x and one y, 1002 numbers in all. They pair up and stay between -1
         // and 1, so neither the parity nor the range rule is what refuses them.
         for (int i = 0; i < 501; ++i) v.push_back(std::cos(i)), v.push_back(std::sin(i));
         j["polygons"][0]["vertices"] = v;
       }},
      {"501 polygons",
       [](json& j) {
         // The fixture already holds two polygons, so 500 more make 502.
         for (int i = 0; i < 500; ++i) j["polygons"].push_back(j["polygons"][0]);
       }},
      {"1001 events",
       [](json& j) {
         for (int i = 0; i < 1000; ++i) j["events"].push_back(j["events"][0]);
       }},
      {"201 polygons",
       [](json& j) {
         // This makes 202 polygons, far fewer than the case above, and so tests the limit more
         // closely.
         for (int i = 0; i < 200; ++i) j["polygons"].push_back(j["polygons"][0]);
       }},
      {"51 events",
       [](json& j) {
         // With the two events of the fixture this makes 52.
         for (int i = 0; i < 50; ++i) j["events"].push_back(j["events"][0]);
       }},
      {"10,001 polygon points in all",
       [](json& j) {
         json v = json::array();
         // The angle runs from 0 to 4.99 radians, short of a full turn, so the 500 points form an
         // arc that does not run over itself.
         for (int i = 0; i < 500; ++i)
           v.push_back(100 * std::cos(i * 0.01)), v.push_back(100 * std::sin(i * 0.01));
         // Twenty polygons of 500 points are 10,000, and the fixture's own two push the sum over
         // that. No added polygon exceeds 500 points and there are only 22 of them, so the total
         // is what counts.
         for (int i = 0; i < 20; ++i)
           j["polygons"].push_back({{"x", 0}, {"y", 0}, {"vertices", v}});
       }},
      {"coordinate past 100,000", [](json& j) { j["polygons"][0]["vertices"][2] = 100001; }},
      {"start point past 100,000", [](json& j) { j["player"]["x"] = -100001; }},
      // Inside the old bound of a million; in float metres the solver found no area in it.
      {"the thin triangle far out",
       [](json& j) { j["polygons"][0]["vertices"] = {999990, 0, 1000000, 0.5, 999995, 0.3}; }},
      {"belt force 5", [](json& j) { j["polygons"][1]["conveyorBeltForce"] = 5; }},
      {"polygon row as a number", [](json& j) { j["polygons"][0] = 7; }},
      {"polygons missing", [](json& j) { j.erase("polygons"); }},
      {"events as an object", [](json& j) { j["events"] = json::object(); }},
      {"goal missing", [](json& j) { j.erase("goal"); }},
      {"goal as text", [](json& j) { j["goal"] = "700"; }},
      {"start point as a list",
       [](json& j) {
         // Neither element is a pair with a string first, so the braces make a list here, unlike
         // the player object in the passing cases.
         j["player"] = {1, 2};
       }},
      {"start point x as text", [](json& j) { j["player"]["x"] = "225"; }},
      {"huge name", [&](json& j) { j["name"] = huge; }},
      {"huge author", [&](json& j) { j["author"] = huge; }},
      {"name as a number", [](json& j) { j["name"] = 5; }},
      {"scene 7", [](json& j) { j["scene"] = 7; }},
      {"colour config scene 0", [](json& j) { j["colorConfig"]["scene"] = 0; }},
      {"scene as text", [](json& j) { j["scene"] = "1"; }},
      {"colour config as text", [](json& j) { j["colorConfig"] = "#ffffff"; }},
      {"toxic water as text", [](json& j) { j["colorConfig"]["toxicWater"] = "yes"; }},
      {"water level as text", [](json& j) { j["colorConfig"]["waterLevel"] = "290"; }},
      {"negative edge height", [](json& j) { j["colorConfig"]["edgeHeight"] = -3; }},
      {"server id with a path", [](json& j) { j["serverID"] = "../../classes/_User"; }},
      {"server id as another number", [](json& j) { j["serverID"] = 5; }},
      {"local id 0", [](json& j) { j["localID"] = 0; }},
      {"negative time", [](json& j) { j["timeCreated"] = -1; }},
      {"document as a list",
       [](json& j) {
         // Reading a list by member name throws in this JSON library, so the root's type has to be
         // settled before any member is looked up.
         j = json::array({1, 2});
       }},
      {"document null", [](json& j) { j = nullptr; }},
  };
  // A loop over an empty table would pass without testing anything; this guards against the table
  // being gutted.
  ASSERT_GE(cases.size(), 20u);
  for (const auto& c : cases) {
    json j = fixtures::editorDocument();
    c.change(j);
    // Declared outside the macro because the assignment happens inside it and the result is
    // examined afterwards.
    Checked<LevelDocument> checked;
    EXPECT_NO_THROW(checked = checkLevelDocument(j, kKnown)) << c.what;
    EXPECT_FALSE(checked) << c.what;
    // Invalid is kept apart from UpdateRequired, which a newer game could resolve; a spoiled
    // document must not be reported as that.
    EXPECT_EQ(checked.refusal, Refusal::Invalid) << c.what;
    EXPECT_FALSE(checked.reason.empty()) << c.what;
  }
}

// The local backend refuses what the game refuses, by the same numbers.
TEST(LevelValidator, TheBackendsLimitsAreTheGamesOwn) {
  // The path starts from a source directory set at build time, so the test does not depend on the
  // folder it is run from.
  std::ifstream in(std::string(HOVIX_SOURCE_DIR) + "/backend/config/limits.json");
  // With exceptions turned off, a missing or malformed file yields a discarded value, which the
  // object check below turns into a plain failure.
  const json l = json::parse(in, nullptr, false);
  ASSERT_TRUE(l.is_object());
  using L = LevelLimits;
  // The JSON is const, so looking up a name does not add it: each name read here must exist in the
  // file. Renaming or changing a limit means editing the file and the constant together.
  EXPECT_EQ(l["maxDataBytes"], L::kMaxDataBytes);
  EXPECT_EQ(l["maxJsonDepth"], L::kMaxJsonDepth);
  EXPECT_EQ(l["maxTextBytes"], L::kMaxTextBytes);
  EXPECT_EQ(l["maxTypeBytes"], L::kMaxTypeBytes);
  EXPECT_EQ(l["maxPolygons"], L::kMaxPolygons);
  EXPECT_EQ(l["maxPolygonPoints"], L::kMaxPolygonPoints);
  EXPECT_EQ(l["maxPoints"], L::kMaxPoints);
  EXPECT_EQ(l["maxEvents"], L::kMaxEvents);
  // Read as a double, the bound may be written in the file as a whole number or as a decimal.
  EXPECT_EQ(l["maxCoordinate"].get<double>(), L::kMaxCoordinate);
  EXPECT_EQ(l["maxEdgeSize"].get<double>(), L::kMaxEdgeSize);
  EXPECT_EQ(l["minEventId"], L::kMinEventId);
  EXPECT_EQ(l["maxEventId"], L::kMaxEventId);
  EXPECT_EQ(l["minScene"], L::kMinScene);
  EXPECT_EQ(l["maxScene"], L::kMaxScene);
  EXPECT_EQ(l["levelVersion"], game::editor::kLevelVersion);
}

TEST(LevelValidator, DataTextThatIsNotALevelIsRefused) {
  // The brackets balance, so this is well-formed JSON and no syntax error ends the parse early. It
  // would exhaust the stack of a parser that recursed once per level.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string doc = fixtures::editorDocument().dump();
  std::string big = doc;
  // The padding goes in just before the closing brace, so the text stays valid JSON. The pad alone
  // is as long as the limit, and the rest of the document takes the total past it.
  big.insert(big.size() - 1, ",\"pad\":\"" + std::string(LevelLimits::kMaxDataBytes, 'x') + "\"");
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not JSON", "this is not a level"},
      {"cut short", doc.substr(0, doc.size() / 2)},
      {"NaN", R"({"goal": NaN})"},
      {"Infinity", R"({"goal": Infinity})"},
      {"number overflow", R"({"goal": 1e999})"},
      {"nesting 100000 deep", deep},
      {"over a megabyte", big},
      {"a bare number", "42"},
      {"invalid UTF-8", std::string("{\"name\":\"\xff\xfe\"}")},
  };
  for (const auto& [what, text] : cases) {
    Checked<LevelDocument> checked;
    EXPECT_NO_THROW(checked = checkLevelData(text, kKnown)) << what;
    EXPECT_FALSE(checked) << what;
  }
  // The unaltered text passes, which shows that the cut and padded variants above fail because of
  // what was done to them.
  EXPECT_TRUE(checkLevelData(doc, kKnown));
}

// The version must be a number equal to 1, so 1.0 passes while the text "1" does not. Any other
// version asks for an update, even 0 or a missing one, and this is decided ahead of the data. Only
// at version 1 do faults in the record or its data count as Invalid.
TEST(LevelValidator, RecordVersionsNewerMissingOrMalformedNeedAnUpdate) {
  const json doc = fixtures::editorDocument();
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    Refusal expected;
  };
  const std::vector<Case> cases = {
      {"version 1", [](json&) {}, Refusal::None},
      {"version 1.0", [](json& r) { r["version"] = 1.0; }, Refusal::None},
      {"version 2", [](json& r) { r["version"] = 2; }, Refusal::UpdateRequired},
      {"version \"2\"", [](json& r) { r["version"] = "2"; }, Refusal::UpdateRequired},
      {"version \"1\"", [](json& r) { r["version"] = "1"; }, Refusal::UpdateRequired},
      {"version missing", [](json& r) { r.erase("version"); }, Refusal::UpdateRequired},
      {"version 1.5", [](json& r) { r["version"] = 1.5; }, Refusal::UpdateRequired},
      {"version 0", [](json& r) { r["version"] = 0; }, Refusal::UpdateRequired},
      {"version null", [](json& r) { r["version"] = nullptr; }, Refusal::UpdateRequired},
      // A newer level is refused as such even when its data no longer reads as ours.
      {"version 2 with other data", [](json& r) { r["version"] = 2, r["data"] = "<level/>"; },
       Refusal::UpdateRequired},
      {"data not JSON", [](json& r) { r["data"] = "{"; }, Refusal::Invalid},
      {"data as an object", [&](json& r) { r["data"] = doc; }, Refusal::Invalid},
      {"data missing", [](json& r) { r.erase("data"); }, Refusal::Invalid},
      {"data with a hostile tile",
       [&](json& r) {
         json d = doc;
         d["colorConfig"]["tile"] = "../../../x";
         // A record carries its document as text, so the altered copy is serialised again.
         // Assigning the object itself would be refused for its type, as a case above shows, and
         // the tile would never be looked at.
         r["data"] = d.dump();
       },
       Refusal::Invalid},
      {"object id with a slash", [](json& r) { r["objectId"] = "a/b"; }, Refusal::Invalid},
      {"object id of 33 characters", [](json& r) { r["objectId"] = std::string(33, 'a'); },
       Refusal::Invalid},
      {"record scene 9", [](json& r) { r["scene"] = 9; }, Refusal::Invalid},
      {"record colour word", [](json& r) { r["backColor"] = "blue"; }, Refusal::Invalid},
      {"record name huge", [](json& r) { r["name"] = std::string(5000, 'n'); }, Refusal::Invalid},
      {"created at not a date", [](json& r) { r["createdAt"] = "yesterday"; }, Refusal::Invalid},
  };
  for (const auto& c : cases) {
    json record = fixtures::publishedRecord(doc);
    c.change(record);
    Checked<PublishedLevel> checked;
    EXPECT_NO_THROW(checked = checkPublishedRecord(record, kKnown)) << c.what;
    EXPECT_EQ(checked.refusal, c.expected) << c.what << ": " << checked.reason;
    // This ties the two halves of the result together: it converts to true exactly when the
    // refusal is None, so callers may test either one.
    EXPECT_EQ(bool(checked), c.expected == Refusal::None) << c.what;
  }
}

TEST(LevelValidator, APublishedRecordCarriesItsDocument) {
  json doc = fixtures::editorDocument();
  // The same id is put in the document as the fixture gives the record, so the checks below can
  // follow it to both places.
  doc["serverID"] = "Ab3dE5gH7j";
  auto checked = checkPublishedRecord(fixtures::publishedRecord(doc), kKnown);
  ASSERT_TRUE(checked) << checked.reason;
  EXPECT_EQ(checked.value->objectId, "Ab3dE5gH7j");
  EXPECT_EQ(checked.value->version, 1);
  EXPECT_EQ(checked.value->document.serverID, "Ab3dE5gH7j");
  EXPECT_EQ(checked.value->document.events.size(), 2u);
}

// Only the id and the date are required in a list record. The other members may be missing, but
// one that is present must still be valid: no scene passes, scene 5 does not.
TEST(LevelValidator, ListRecordsNeedAnIdAndADate) {
  const json good = {{"objectId", "Q1w2E3r4T5"}, {"createdAt", "2024-05-01T10:00:00.000Z"},
                     {"name", "Hills"},          {"author", "Jo"},
                     {"backColor", "#ffe333"},   {"scene", 3}};
  auto checked = checkLevelSummary(good);
  ASSERT_TRUE(checked) << checked.reason;
  EXPECT_EQ(checked.value->scene, 3);
  EXPECT_EQ(checked.value->backColor, "#ffe333");

  // The list reads absent colours and scenes as the browsers' defaults.
  json bare = {{"objectId", "Q1w2E3r4T5"}, {"createdAt", "2024-05-01T10:00:00.000Z"}};
  checked = checkLevelSummary(bare);
  ASSERT_TRUE(checked);
  // An absent colour stays unset, whereas an absent scene becomes 1 and an absent name becomes
  // empty text.
  EXPECT_FALSE(checked.value->backColor);
  EXPECT_EQ(checked.value->scene, 1);
  EXPECT_EQ(checked.value->name, "");

  const std::vector<std::pair<const char*, std::function<void(json&)>>> hostile = {
      {"no id", [](json& r) { r.erase("objectId"); }},
      {"id with a query", [](json& r) { r["objectId"] = "x?where=1"; }},
      {"no date", [](json& r) { r.erase("createdAt"); }},
      {"date with control bytes", [](json& r) { r["createdAt"] = "2024-05-01\n"; }},
      {"scene 5", [](json& r) { r["scene"] = 5; }},
      {"colour word", [](json& r) { r["backColor"] = "pink"; }},
      {"huge name", [](json& r) { r["name"] = std::string(1000, 'x'); }},
      {"record as text", [](json& r) { r = "Q1w2E3r4T5"; }},
  };
  for (const auto& [what, change] : hostile) {
    // The good record is const and copied for each case, so one change cannot leak into the next.
    json r = good;
    change(r);
    EXPECT_FALSE(checkLevelSummary(r)) << what;
  }
}

TEST(LevelValidator, ObjectIdsAreLettersAndDigitsOfBoundedLength) {
  EXPECT_TRUE(isObjectId("Ab3dE5gH7j"));
  EXPECT_TRUE(isObjectId(std::string(32, 'z')));
  // Letters here means ASCII letters, as the accented case shows. Slashes, dots and percent signs,
  // which have a meaning in a URL path, are refused along with the empty id.
  for (const char* bad : {"", "Ab3dE5gH7j/", "a b", "%41", "..", "abc\xc3\xa9", "a-b"})
    EXPECT_FALSE(isObjectId(bad)) << bad;
  // One character past the longest accepted length, so together with the 32 above this pins the
  // limit exactly.
  EXPECT_FALSE(isObjectId(std::string(33, 'z')));
}

}  // namespace
