// The remix and debug programs themselves, headless, driven by input scripts: a remix run that
// is restored, dies, is offered a continue, skips to its end and is scored; the next start; the
// debug build's event test screen. Captures are kept under the build folder (screens/variants/).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Parsed state dumps, keyed by the frame they were taken in.
struct Dumps {
  std::map<long, json> dumps;
};

// Gives each test its own save folder, named after the test and deleted afterwards, so a run finds
// just the save data that its own test planted or an earlier run in that test left. Captures go to
// the build folder and outlast the test.
class VariantRun : public ::testing::Test {
 protected:
  void SetUp() override {
    save_ =
        testsupport::makeTempDir(std::string("hovix_variants_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    shots_ = fs::path(HOVIX_BUILD_DIR) / "screens" / "variants";
    fs::create_directories(shots_);
  }
  void TearDown() override { fs::remove_all(save_); }

  static bool built(const std::string& program) {
    return fs::exists(fs::path(HOVIX_BUILD_DIR) / program);
  }

  // Runs a program over this test's save folder with a script; dumps (and captures, named
  // `<name>_<frame>.png`) the given frames.
  Dumps run(const std::string& program, const std::string& name, long frames,
            const std::string& script, const std::vector<long>& at, const std::string& extra = "") {
    const fs::path input = save_ / (name + ".input");
    // The temporary stream is closed at the end of this statement, so the script is completely on
    // disk before the program starts.
    std::ofstream(input) << script;
    // Dummy audio and offscreen video let the program run without devices. Leak detection is off
    // because a leak report would change the exit status that is checked below.
    std::string cmd =
        "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " +
        (fs::path(HOVIX_BUILD_DIR) / program).string() + " --headless --frames " +
        std::to_string(frames) + " --save-dir " + save_.string() + " --input " + input.string() +
        " " + extra;
    for (long f : at) {
      cmd += " --dump " + std::to_string(f) + ":" +
             (save_ / (name + std::to_string(f) + ".json")).string();
      cmd += " --screenshot " + std::to_string(f) + ":" +
             (shots_ / (name + "_" + std::to_string(f) + ".png")).string();
    }
    // The file redirection must come before 2>&1, or the error output would not follow into the
    // log.
    cmd += " > " + (save_ / (name + ".log")).string() + " 2>&1";
    // An ASSERT cannot be used in a function that returns a value, so a failing program is
    // recorded here and the dumps are still read.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Dumps r;
    for (long f : at) {
      std::ifstream in(save_ / (name + std::to_string(f) + ".json"));
      // With exceptions turned off, a missing or broken dump becomes a discarded value. Callers
      // can catch that with is_object().
      r.dumps[f] = json::parse(in, nullptr, false);
    }
    return r;
  }
  // Plants a save file, replacing one of the same name. Call it before run(), as the program is a
  // separate process that sees just what is on disk.
  void box(const std::string& file, const json& contents) {
    std::ofstream(save_ / file) << contents.dump();
  }

  fs::path save_, shots_;
};

}  // namespace

TEST_F(VariantRun, RemixRunRestoredDiesContinuesSkipsAndIsScored) {
  if (!built("hovix-remix")) GTEST_SKIP() << "hovix-remix not built";
  // The remix has a save file of its own, apart from zephyrgala.json. Level 3 with 4 sparks is
  // what the dumps are compared with: run id 1_3, and too little for a continue that costs 100.
  box("zephyrgalaremix.json", {{"remixGame",
                                {{"currentLevel", 3},
                                 {"REMIX_SPARKS", 4},
                                 {"REMIX_SPARKS_MINUS", 0},
                                 {"REMIX_CONTINUE_COST", 100},
                                 {"REMIX_ADS", 0},
                                 {"REMIX_TIME", 0}}}});
  // Holding the left side flies the drone out past the level's left bound, where it is worn
  // down; then SKIP (the bottom of the offer's column) is tapped.
  const std::string script =
      "10 touch began 1 40 160\n"
      "400 touch ended 1 40 160\n"
      "600 touch began 2 240 293\n"
      "601 touch ended 2 240 293\n";
  // Frame 30 falls within the long touch, 560 between its end at 400 and the tap at 600, and 990
  // shortly before the program stops.
  const Dumps r = run("hovix-remix", "remix", 1000, script, {30, 560, 990});
  const json& play = r.dumps.at(30);
  // Ends the test if the first dump could not be parsed, since the lookups below need an object.
  ASSERT_TRUE(play.is_object());
  EXPECT_EQ(play["scene"], "game.playButtons");
  EXPECT_EQ(play["run"]["id"], "1_3") << "the saved run goes on at its level";
  EXPECT_EQ(play["run"]["silhouette"], true);
  EXPECT_EQ(play["game"]["remix"]["REMIX_SPARKS"], 4);

  const json& offer = r.dumps.at(560);
  EXPECT_EQ(offer["scene"], "game.remix.remixContinue");
  EXPECT_EQ(offer["remixContinue"]["cost"], 100);
  EXPECT_EQ(offer["remixContinue"]["canPay"], false) << "4 sparks do not buy a continue";
  // Uses contains() because looking up an absent key with [] on a const json is undefined.
  EXPECT_FALSE(offer["save"].contains("remixGame")) << "the offer drops the saved run";

  const json& end = r.dumps.at(990);
  EXPECT_EQ(end["scene"], "game.remix.remixEnd");
  EXPECT_EQ(end["remixEnd"]["title"], "GAME OVER");
  // 4000 + 20000 = 24000, the number that is also expected as the shown text and as the stored
  // best.
  EXPECT_EQ(end["remixEnd"]["score"], 4 * 1000 + 2 * 10000);
  EXPECT_EQ(end["remixEnd"]["shown"], "24000");
  EXPECT_EQ(end["save"]["remixPlays"], 1);
  EXPECT_EQ(end["save"]["remixSparks"], 4);
  EXPECT_EQ(end["save"]["remixBest"], 24000);
  EXPECT_EQ(end["save"]["remixBestLevel"], 3);

  // The next start: the ended run is not resumed; a new one begins with the bank kept.
  const Dumps next = run("hovix-remix", "remixNext", 40, "", {30});
  const json& again = next.dumps.at(30);
  EXPECT_EQ(again["run"]["id"], "1_1");
  EXPECT_EQ(again["game"]["remix"]["REMIX_TOTAL_SPARKS"], 4);
  EXPECT_EQ(again["save"]["remixGame"]["currentLevel"], 1);
  EXPECT_FALSE(again["save"].contains("finishedIntro")) << "the remix box keeps no menu keys";
}

TEST_F(VariantRun, TheGameItselfStaysTheGame) {
  if (!built("hovix")) GTEST_SKIP() << "hovix not built";
  const Dumps r = run("hovix", "player", 20, "", {10});
  const json& d = r.dumps.at(10);
  EXPECT_EQ(d["game"]["DEBUG"], false);
  EXPECT_FALSE(d["game"].contains("remix"));
  // The save folder was empty before this run, so the file found here was written by the player's
  // build.
  EXPECT_TRUE(fs::exists(save_ / "zephyrgala.json"));
  EXPECT_FALSE(fs::exists(save_ / "zephyrgalaremix.json"));
}

TEST_F(VariantRun, DebugEventTestScreenOpensTheSecondStageAndTheTestBed) {
  if (!built("hovix-debug")) GTEST_SKIP() << "hovix-debug not built";
  struct Case {
    const char* name;
    float x, y;  // the control tapped at frame 80
    // The run id expected once the tapped control has opened its level.
    const char* id;
  } cases[] = {{"eventTest_slot1", 240, 217, "2_1"}, {"eventTest_testbed", 445, 27, "testbed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = "80 touch began 1 " + std::to_string(c.x) + " " +
                               std::to_string(c.y) + "\n" + "81 touch ended 1 " +
                               std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    // Frame 60 shows the menu before the tap at 80, and 190 leaves over 100 frames for the level
    // to open. Both cases share one save folder, so the second starts with whatever the first one
    // saved.
    const Dumps r =
        run("hovix-debug", c.name, 200, script, {60, 190},
            "--window 960x640 --scene game.eventDebugSelect");  // the taps are laid out for 3:2
    EXPECT_EQ(r.dumps.at(60)["scene"], "game.eventDebugSelect");
    EXPECT_EQ(r.dumps.at(60)["game"]["DEBUG"], true);
    const json& d = r.dumps.at(190);
    EXPECT_EQ(d["scene"], "game.playButtons");
    EXPECT_EQ(d["run"]["id"], c.id);
    EXPECT_EQ(d["game"]["currentStage"], 2);
  }
}

TEST_F(VariantRun, OnlyTheDebugBuildHasTheMakersScreens) {
  if (!built("hovix") || !built("hovix-debug")) GTEST_SKIP() << "programs not built";
  {
    // The player's build has no such screen: asked for it, it says so and stops.
    const fs::path log = save_ / "noTextTest.log";
    // The command is put together here because run() expects exit status 0, while this program has
    // to stop with 2.
    const std::string cmd =
        "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "
        "ASAN_OPTIONS=detect_leaks=0 " +
        (fs::path(HOVIX_BUILD_DIR) / "hovix").string() + " --headless --frames 40 --save-dir " +
        save_.string() + " --scene textTest > " + log.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked; the first
    // check rules out death by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << cmd;
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find("no scene \"textTest\""), std::string::npos) << said;
  }
  // Copied by value: the Dumps returned is a temporary, and a reference into it would dangle after
  // this line.
  const json debug = run("hovix-debug", "textTest", 40, "", {30}, "--scene textTest").dumps.at(30);
  EXPECT_EQ(debug["scene"], "textTest");
  // The single quotes make the shell pass the JSON as one argument with its double quotes intact.
  // The player's build does accept --scene for scenes it has, so the refusal above concerns
  // textTest and not the option.
  const json older = run("hovix", "olderResult", 200, "", {150},
                         "--scene game.ScoreView --params '{\"bonus\": 2, \"sparks\": 5, "
                         "\"level\": {\"id\": \"1_1\", "
                         "\"level\": \"1/1\"}}'")
                         .dumps.at(150);
  EXPECT_EQ(older["scene"], "game.ScoreView");
  const json reward =
      run("hovix", "rewardView", 60, "", {50},
          "--scene game.rewardView --params '{\"bonus\": 1, \"message\": {\"photo\": "
          "\"assets/newspaper.png\", \"message\": \"STAR PILOT\", \"small\": \"25 stars\"}}'")
          .dumps.at(50);
  EXPECT_EQ(reward["scene"], "game.rewardView");
}
