// The real binary, headless: what a first start leaves in the dump.
#include <gtest/gtest.h>
#include <support/temp_dir.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Runs the binary for 120 frames in a temporary folder of its own and returns the parsed state
// dump. `extra` is pasted into the shell command as it stands, so it may hold several options, or
// none. The folder is removed before the return, so whatever a test needs from the run has to be
// in the returned value.
json firstStart(const std::string& extra) {
  const fs::path dir = testsupport::makeTempDir("hovix_bin");
  fs::create_directories(dir / "save");
  const fs::path dump = dir / "state.json";
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + HOVIX_BUILD_DIR +
                          "/hovix --headless --save-dir " + (dir / "save").string() +
                          " --frames 120 --dump 120:" + dump.string() + " " + extra +
                          " > " + (dir / "log.txt").string() + " 2>&1";
  // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is noted
  // here and the code goes on to the parse.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(dump);
  // With exceptions off, an absent or broken dump gives a discarded value instead of a throw. The
  // callers' is_object() check then stops the test before it indexes into that value.
  json d = json::parse(in, nullptr, false);
  fs::remove_all(dir);
  return d;
}
}  // namespace

TEST(Binary, FirstStartDumpsEveryDefaultAndTheIntroLevel) {
  if (!fs::exists(std::string(HOVIX_BUILD_DIR) + "/hovix")) GTEST_SKIP() << "hovix not built";
  json d = firstStart("");
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["frame"], 120);
  EXPECT_EQ(d["startup"]["firstScene"], "game.playButtons");
  EXPECT_EQ(d["startup"]["firstLevel"], "intro");
  const json& save = d["save"];
  for (const char* k : {"totalSparks", "bots", "finishedIntro", "version", "die", "soundOn",
                        "musicOn", "hapticsOn", "buttonsOn", "bloodOn", "invertedControls",
                        "sideCharsOn", "extraBloodOn", "laserRopeOn", "greenBloodOn",
                        "goldRoplingOn", "customLevelCount", "remixPlays", "remixSparks"})
    EXPECT_TRUE(save.contains(k)) << k;
  EXPECT_EQ(save["plays"], 1);  // the application start counts
  EXPECT_EQ(save["bots"], json::object());
  EXPECT_EQ(d["game"]["currentStage"], 1);
  // The intro level is being flown: the back key pauses it.
  EXPECT_EQ(d["game"]["onBack"], true);
  EXPECT_TRUE(d.contains("run"));
}

TEST(Binary, FirstStartInTheUnionAsksForConsent) {
  if (!fs::exists(std::string(HOVIX_BUILD_DIR) + "/hovix")) GTEST_SKIP() << "hovix not built";
  json d = firstStart("--locale DE");
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["startup"]["firstScene"], "game.consent.consentScreen");
  // The consent screen comes before any level, so the dump holds null here, where a first start
  // without the locale option names "intro".
  EXPECT_EQ(d["startup"]["firstLevel"], nullptr);
}

// A wrong asset folder or damaged game tables: a message and a failing exit, never an abort.
TEST(Binary, AWrongAssetFolderIsReportedNotAborted) {
  if (!fs::exists(std::string(HOVIX_BUILD_DIR) + "/hovix")) GTEST_SKIP() << "hovix not built";
  const testsupport::TempDir dir("hovix_assets");
  fs::create_directories(dir / "damaged" / "assets" / "data");
  // Both table files exist, but this one does not parse. That takes the run past the "no game
  // assets" answer (status 2) to the failure while reading (status 1).
  std::ofstream(dir / "damaged" / "assets" / "data" / "levels.json") << "{ not json";
  std::ofstream(dir / "damaged" / "assets" / "data" / "content.json") << "{}";
  struct Case {
    const char* what;
    fs::path assets;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"no such folder", dir / "nowhere", 2, "no game assets in"},
      {"a folder without the game's tables", dir.path(), 2, "no game assets in"},
      {"damaged tables", dir / "damaged", 1, "hovix: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes to the same log, and the shell's ">" empties it first, so a message left by
    // an earlier case cannot satisfy a later one.
    const fs::path log = dir / "log.txt";
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                            HOVIX_BUILD_DIR + "/hovix --headless --frames 5 --save-dir " +
                            (dir / "save").string() + " --assets " + c.assets.string() + " > " +
                            log.string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code, and WEXITSTATUS has a meaning only after
    // WIFEXITED holds. A shell usually reports a child killed by a signal as 128 plus the signal
    // number, so the exact comparison below also tells an abort from the expected 1 or 2.
    ASSERT_TRUE(WIFEXITED(rc)) << "stopped by a signal";
    EXPECT_EQ(WEXITSTATUS(rc), c.status);
    std::ifstream in(log);
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}
