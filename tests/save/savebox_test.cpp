/*
 * Drives SaveBox through real files in a temporary folder and checks what a newly opened box finds
 * there. Most tests follow one path: store, save, open a second box on the same folder, retrieve.
 * The fixture owns the folder and can lay down a history of two saves, so that the box file and
 * its backup hold different numbers. The damage cases start from that history, break the files in
 * between, and tell by the number that comes back which copy was used. The range check on single
 * numbers needs no files.
 */
#include <engine/savebox.h>
#include <engine/system.h>
#include <gtest/gtest.h>
#include <support/temp_dir.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using engine::Json;
using engine::SaveBox;

namespace {

// Binary mode keeps the bytes exact for comparing damaged files. A file that cannot be opened
// reads as empty text.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The kind of value a player's data is made of; JSON's signed and unsigned whole numbers are one.
std::string kind(const Json& v) {
  // Equality alone is not enough for the round trip, since 2 and 2.0 compare equal as JSON
  // numbers, and type_name calls both "number".
  if (v.is_number_integer()) return "whole";
  if (v.is_number_float()) return "fraction";
  return v.type_name();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

class SaveBoxTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::makeTempDir("hovix_savebox"); }
  // One test points the global documents folder into dir_, so the services are reset before the
  // folder goes and the next test starts from the defaults. This runs after a failed assertion
  // too.
  void TearDown() override {
    engine::resetSystemServices();
    fs::remove_all(dir_);
  }
  // Each call reads the folder anew; boxes share nothing but the files, so unsaved changes in one
  // are not seen by another.
  std::unique_ptr<SaveBox> open() { return std::make_unique<SaveBox>("progress", dir_); }

  // A player's box after two saves: the backup holds the first, the file the second.
  void twoSaves() {
    auto box = open();
    box->store("totalSparks", 120);
    box->store("bots", Json::object());
    ASSERT_TRUE(box->save());
    box->store("totalSparks", 340);
    box->store("level1", {{"parts", 0}, {"ropes", 0}, {"bonus", 3}});
    ASSERT_TRUE(box->save());
  }

  fs::path dir_;
};

TEST_F(SaveBoxTest, NestedValuesComeBackAsStored) {
  // The big number is 2^53 + 1: passed through a double it would come back as 9007199254740992 and
  // fail the comparison.
  const Json values = {
      {"int", 42},
      {"negative", -7},
      {"big", 9007199254740993LL},  // beyond a double's exact whole numbers
      {"fraction", 0.1},
      {"tiny", 1e-300},
      {"wholeFloat", 2.0},
      {"yes", true},
      {"no", false},
      {"text", "Hand \"Drawn\" \u00e9\u2603 \\n"},
      {"emptyRecord", Json::object()},
      {"emptyList", Json::array()},
      {"nested", {{"list", {1, {{"inner", Json::array()}}, "x", Json::object()}},
                  {"record", {{"a", {{"b", {{"c", Json::array({Json::array()})}}}}}}}}},
      {"user_levels", {{"1", {{"localID", 1}, {"serverID", -1}, {"polygons", Json::array()}}}}},
  };
  {
    // The scope ends this box before the next one opens, so the checks below can only be met from
    // disk.
    auto box = open();
    for (auto& [k, v] : values.items()) box->store(k, v);
    ASSERT_TRUE(box->save());
  }
  auto box = open();
  EXPECT_EQ(box->opened(), SaveBox::Opened::Loaded);
  for (auto& [k, v] : values.items()) {
    Json got = box->retrieve(k);
    EXPECT_EQ(got, v) << k;
    EXPECT_EQ(kind(got), kind(v)) << k << ": records, lists, whole and fractional numbers kept apart";
  }
  EXPECT_TRUE(box->retrieve("emptyRecord").is_object());
  EXPECT_TRUE(box->retrieve("emptyList").is_array());
  EXPECT_TRUE(box->retrieve("wholeFloat").is_number_float());
  EXPECT_TRUE(box->retrieve("nested")["list"][3].is_object());
  // Equal sizes show that the box adds no keys of its own to the player's data.
  EXPECT_EQ(box->contents().size(), values.size());
}

TEST_F(SaveBoxTest, SetIfAbsentNeverOverwrites) {
  {
    // false and 0 are stored on purpose: a default that tested the value and not the presence of
    // the key would overwrite them.
    auto box = open();
    box->store("finishedIntro", false);
    box->store("totalSparks", 0);
    box->store("bots", Json::object({{"pokey", true}}));
    EXPECT_FALSE(box->setIfAbsent("finishedIntro", true));
    EXPECT_FALSE(box->setIfAbsent("totalSparks", 100));
    EXPECT_FALSE(box->setIfAbsent("bots", Json::object()));
    // The return value tells whether the default was stored, so the second try on the same key
    // gives false.
    EXPECT_TRUE(box->setIfAbsent("soundOn", true));
    EXPECT_FALSE(box->setIfAbsent("soundOn", false));
    EXPECT_FALSE(box->setIfAbsent("absent", nullptr)) << "null stores nothing";
    ASSERT_TRUE(box->save());
  }
  auto box = open();  // the defaults pass of the next start
  EXPECT_FALSE(box->setIfAbsent("finishedIntro", true));
  EXPECT_EQ(box->retrieve("finishedIntro"), false);
  EXPECT_EQ(box->retrieve("totalSparks"), 0);
  EXPECT_EQ(box->retrieve("bots"), Json::object({{"pokey", true}}));
  EXPECT_EQ(box->retrieve("soundOn"), true);
  EXPECT_FALSE(box->has("absent"));
}

TEST_F(SaveBoxTest, StoringNullRemovesTheKey) {
  {
    auto box = open();
    box->store("remixGame", {{"REMIX_TIME", 10}});
    ASSERT_TRUE(box->save());
    // The key is already on disk from the first save, so the removal must reach the file as well,
    // which the reopened box at the end confirms.
    box->store("remixGame", nullptr);
    EXPECT_FALSE(box->has("remixGame"));
    EXPECT_TRUE(box->retrieve("remixGame").is_null());
    ASSERT_TRUE(box->save());
  }
  EXPECT_FALSE(open()->has("remixGame"));
}

// Whole plus whole stays whole, 2 + 1 = 3; a fraction on either side makes the result a fraction,
// as in 1.5 + 2 and later 3 + 0.5. On a value that is not a number, the call returns it unchanged.
TEST_F(SaveBoxTest, IncrementAddsToStoredNumbers) {
  auto box = open();
  box->store("plays", 2);
  EXPECT_EQ(box->increment("plays", 1), 3);
  EXPECT_TRUE(box->retrieve("plays").is_number_integer());
  EXPECT_EQ(box->increment("die", 1), 1) << "absent counts as 0";
  box->store("time", 1.5);
  EXPECT_DOUBLE_EQ(box->increment("time", 2).get<double>(), 3.5);
  EXPECT_DOUBLE_EQ(box->increment("plays", 0.5).get<double>(), 3.5);
  box->store("name", "x");
  EXPECT_EQ(box->increment("name", 1), "x");
  EXPECT_EQ(box->retrieve("name"), "x") << "a text is not a number: left alone";
  ASSERT_TRUE(box->save());
  EXPECT_EQ(open()->retrieve("die"), 1);
}

// Sums that leave the signed 64-bit range stop at its nearest end instead of wrapping: kMax - 1
// plus 5 gives kMax. A stored unsigned number already above that range also comes out as kMax,
// while 5 - 7 = -2 shows ordinary sums are untouched.
TEST_F(SaveBoxTest, IncrementStopsAtTheEndsOfTheRange) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    Json stored, amount;
    std::int64_t expected;
  };
  const Case cases[] = {
      {kMax, 1, kMax},  {kMax - 1, 5, kMax},
      {kMin, -1, kMin}, {Json::parse("18446744073709551615"), 1, kMax},
      {5, -7, -2},
  };
  auto box = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump() + " + " + c.amount.dump());
    // Storing again replaces the result of the previous case.
    box->store("plays", c.stored);
    EXPECT_EQ(box->increment("plays", c.amount).get<std::int64_t>(), c.expected);
  }
}

// The range is -1000 to 1000 and the fallback 7. Fractions lose their part after the point toward
// zero, so -12.9 gives -12, not -13. Numbers outside the range go to its nearest end, even those
// too big for 64 bits. Anything that is not a number gives the fallback, including the text "12",
// which is not parsed.
TEST(WholeWithin, HoldsStoredNumbersToTheRange) {
  struct Case {
    const char* stored;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"42", 42},
      {"-3", -3},
      {"12.9", 12},
      {"-12.9", -12},
      {"1e300", 1000},
      {"-1e300", -1000},
      {"1001", 1000},
      {"9223372036854775807", 1000},
      {"18446744073709551615", 1000},
      {"\"12\"", 7},
      {"true", 7},
      {"null", 7},
      {"[1]", 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::wholeWithin(Json::parse(c.stored), -1000, 1000, 7), c.expected) << c.stored;
}

// Whatever sits where the save writes its temp file, the save makes a file of its own there
// and never writes through it.
TEST_F(SaveBoxTest, TheTempFileIsAlwaysMadeAnew) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& temp, const fs::path& victim)> plant;
  };
  const Case cases[] = {
      {"a link to another file",
       [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); }},
      {"a link to nowhere",
       [](const fs::path& t, const fs::path&) { fs::create_symlink("gone", t); }},
      {"a leftover save",
       [](const fs::path& t, const fs::path&) { std::ofstream(t) << "{\"x\":"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path victim = dir_ / "victim.txt";
    std::ofstream(victim) << "keep me";
    auto box = open();
    box->store("totalSparks", 77);
    // Planted after the box is open and before it saves, so the save itself has to deal with it.
    c.plant(box->tempFile(), victim);
    ASSERT_TRUE(box->save());
    // Three ways to go wrong are told apart here: writing through the first link would change the
    // victim, writing through the dangling one would create "gone" beside it, and renaming a link
    // into place would leave the box file itself a link.
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
    EXPECT_FALSE(fs::is_symlink(box->file()));
    EXPECT_EQ(open()->retrieve("totalSparks"), 77);
    // Box file and backup go so that the next case starts without a saved box.
    fs::remove(box->file());
    fs::remove(box->backupFile());
  }
}

TEST_F(SaveBoxTest, EachSaveKeepsThePreviousCopyAsBackup) {
  twoSaves();
  auto box = open();
  // Parsed directly, because opening a box would prefer the good main file and never show the
  // backup.
  Json backup = Json::parse(readFile(box->backupFile()));
  EXPECT_EQ(backup["totalSparks"], 120);
  EXPECT_FALSE(backup.contains("level1"));
  EXPECT_EQ(box->retrieve("totalSparks"), 340);
  EXPECT_FALSE(fs::exists(box->tempFile()));
}

// What a crash or a bad disk can leave behind, and what the player must find afterwards.
struct Damage {
  const char* what;
  // The box is passed only for its paths; the damage is done to the files behind its back.
  std::function<void(const SaveBox&)> apply;
  SaveBox::Opened expected;
  int sparks;           // what the reopened box must hold
  bool mainKeptAside;   // the damaged box file moved aside, not overwritten
};

class SaveBoxDamage : public SaveBoxTest, public testing::WithParamInterface<Damage> {};

// Builds the two saves, damages them, reopens, then plays on and saves once more. The bytes of the
// damaged file are noted before reopening, since opening may move that file away.
TEST_P(SaveBoxDamage, LosesNoSavedProgress) {
  const Damage& d = GetParam();
  twoSaves();
  std::string damagedMain;
  {
    // This box opens while the files are still good and is gone before the real one opens, so it
    // does not affect how the damage is judged.
    SaveBox probe("progress", dir_);
    d.apply(probe);
    if (fs::exists(probe.file())) damagedMain = readFile(probe.file());
  }
  auto box = open();
  EXPECT_EQ(box->opened(), d.expected) << d.what;
  EXPECT_EQ(box->retrieve("totalSparks"), d.sparks) << d.what;
  if (d.mainKeptAside) {
    ASSERT_FALSE(box->setAside().empty()) << d.what;
    EXPECT_EQ(readFile(box->setAside()), damagedMain) << d.what;
  } else {
    EXPECT_TRUE(box->setAside().empty()) << d.what;
  }

  // Play on: the next save is good and the kept-aside file stays untouched.
  box->increment("totalSparks", 1);
  ASSERT_TRUE(box->save());
  auto again = open();
  EXPECT_EQ(again->opened(), SaveBox::Opened::Loaded);
  EXPECT_EQ(again->retrieve("totalSparks"), d.sparks + 1);
  if (d.mainKeptAside) {
    // The path comes from the first reopened box, since the later one loaded cleanly and set
    // nothing aside itself.
    EXPECT_EQ(readFile(box->setAside()), damagedMain);
  }
}

// Cutting a record in half drops at least its closing brace, so the rest cannot parse.
std::string half(const std::string& s) { return s.substr(0, s.size() / 2); }

// The expected order is the box file, then a complete temp file, then the backup. The numbers name
// the source: 340 is in the main file after twoSaves, 120 in the backup, 500 and 777 only in temp
// files. A torn temp file is passed over, and a main file is kept aside only if it exists and is
// unreadable.
INSTANTIATE_TEST_SUITE_P(
    Interrupted, SaveBoxDamage,
    testing::Values(
        Damage{"torn temp file beside a good box file",
               [](const SaveBox& b) { writeFile(b.tempFile(), R"({"totalSparks":999,"lev)"); },
               SaveBox::Opened::Loaded, 340, false},
        Damage{"box file truncated mid-write",
               [](const SaveBox& b) { writeFile(b.file(), half(readFile(b.file()))); },
               SaveBox::Opened::RecoveredFromBackup, 120, true},
        Damage{"box file empty",
               [](const SaveBox& b) { writeFile(b.file(), ""); },
               SaveBox::Opened::RecoveredFromBackup, 120, true},
        Damage{"box file garbage",
               [](const SaveBox& b) { writeFile(b.file(), std::string("\0\0\xff{x", 5)); },
               SaveBox::Opened::RecoveredFromBackup, 120, true},
        Damage{"box file is JSON but not a record",
               [](const SaveBox& b) { writeFile(b.file(), "[1,2]"); },
               SaveBox::Opened::RecoveredFromBackup, 120, true},
        Damage{"box file truncated, finished temp file not yet renamed",
               [](const SaveBox& b) {
                 writeFile(b.tempFile(), R"({"totalSparks":500})");
                 writeFile(b.file(), half(readFile(b.file())));
               },
               SaveBox::Opened::RecoveredFromTemp, 500, true},
        Damage{"box file truncated and temp file torn",
               [](const SaveBox& b) {
                 writeFile(b.tempFile(), R"({"totalSparks":5)");
                 writeFile(b.file(), half(readFile(b.file())));
               },
               SaveBox::Opened::RecoveredFromBackup, 120, true},
        Damage{"crash between moving the box file to backup and renaming the temp file",
               [](const SaveBox& b) {
                 // The rename replaces the old backup, so the backup now holds 340; the complete
                 // temp file with 777 is newer and must still win. No main file is left to set
                 // aside.
                 fs::rename(b.file(), b.backupFile());
                 writeFile(b.tempFile(), R"({"totalSparks":777})");
               },
               SaveBox::Opened::RecoveredFromTemp, 777, false},
        Damage{"box file deleted, backup remains",
               [](const SaveBox& b) { fs::remove(b.file()); },
               SaveBox::Opened::RecoveredFromBackup, 120, false}));

// With box file and backup both torn and no temp file, the box opens empty but stays usable, and
// the bad main file is kept byte for byte.
TEST_F(SaveBoxTest, NothingReadableKeepsTheBadFileAside) {
  twoSaves();
  const fs::path file = dir_ / "progress.json";
  const std::string torn = half(readFile(file));
  writeFile(file, torn);
  writeFile(dir_ / "progress.json.bak", "{\"totalSp");

  auto box = open();
  EXPECT_EQ(box->opened(), SaveBox::Opened::Unreadable);
  EXPECT_TRUE(box->contents().empty());
  ASSERT_FALSE(box->setAside().empty());
  EXPECT_EQ(readFile(box->setAside()), torn);

  // The box is empty, so the default is stored, and 0 is what the next start must find.
  box->setIfAbsent("totalSparks", 0);
  ASSERT_TRUE(box->save());
  ASSERT_TRUE(box->save());  // a second save must not push the bad file anywhere either
  EXPECT_EQ(readFile(box->setAside()), torn);
  EXPECT_EQ(open()->retrieve("totalSparks"), 0);
}

TEST_F(SaveBoxTest, ASaveTheDiskRefusesKeepsTheBoxInMemoryAndOnDisk) {
  twoSaves();
  auto box = open();
  box->store("totalSparks", 1000);
  // Replace the folder's temp path by a folder: the temp file cannot be opened for writing.
  fs::create_directories(box->tempFile());
  EXPECT_FALSE(box->save());
  EXPECT_EQ(box->retrieve("totalSparks"), 1000);
  // With the obstacle gone, the disk must still hold the 340 of the last good save. The same box
  // then saves its 1000 without being told again, so a failed save must not drop the pending
  // change.
  fs::remove_all(box->tempFile());
  EXPECT_EQ(open()->retrieve("totalSparks"), 340);
  EXPECT_TRUE(box->save());
  EXPECT_EQ(open()->retrieve("totalSparks"), 1000);
}

// The bytes 0xff and 0xfe never occur in UTF-8, and one such name must not cost the player the
// rest of the box. Only the first four characters are compared; what stands in for the bad bytes
// is left open.
TEST_F(SaveBoxTest, NotUtf8TextStillSaves) {
  auto box = open();
  box->store("name", std::string("bad \xff\xfe end"));
  box->store("totalSparks", 5);
  ASSERT_TRUE(box->save());
  auto again = open();
  EXPECT_EQ(again->retrieve("totalSparks"), 5);
  EXPECT_EQ(again->retrieve("name").get<std::string>().substr(0, 4), "bad ");
}

TEST_F(SaveBoxTest, DefaultFolderIsTheDocumentsFolder) {
  // Must come before the box is made without a folder. Nothing here creates "docs", so it has to
  // exist by the time the save returns.
  engine::setDocumentsDirectory(dir_ / "docs");
  SaveBox box("zbox");
  EXPECT_EQ(box.file(), dir_ / "docs" / "zbox.json");
  box.store("k", 1);
  ASSERT_TRUE(box.save());
  EXPECT_TRUE(fs::exists(dir_ / "docs" / "zbox.json"));
}

// The name becomes part of a file name, so separators of either kind, the parent folder and an
// empty name are refused at construction, before a box exists to save anything.
TEST_F(SaveBoxTest, NamesThatWouldLeaveTheFolderAreRefused) {
  for (const char* bad : {"", "..", "../up", "a/b", "a\\b"})
    EXPECT_THROW(SaveBox(bad, dir_), std::invalid_argument) << bad;
}

}  // namespace
