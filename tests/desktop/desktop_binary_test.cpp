// The hovix binary as a desktop program: its help, its exit codes, the message when there is no
// display, a save folder that cannot be written, a level that cannot be opened, and the trace
// line that tells the first frame is drawn.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kBinary = std::string(HOVIX_BUILD_DIR) + "/hovix";

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch folder of this test process, removed at the end.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : dir_(testsupport::makeTempDir("hovix_desktop_" + name)) {}
  ~Scratch() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// Runs the binary with `env` before it (VAR=value words or "env -u VAR" forms) and `args`.
Outcome runHovix(const Scratch& s, const std::string& env, const std::string& args) {
  const fs::path out = s.dir() / "out.txt", err = s.dir() / "err.txt";
  const std::string cmd = env + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + kBinary +
                          " " + args + " > " + out.string() + " 2> " + err.string();
  const int raw = std::system(cmd.c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

json readJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, false);
}

bool built() { return fs::exists(kBinary); }

}  // namespace

TEST(DesktopBinary, HelpNamesEveryOptionAndExitsZero) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  Scratch s("help");
  for (const char* flag : {"--help", "-h"}) {
    const Outcome r = runHovix(s, "", flag);
    EXPECT_EQ(r.status, 0) << flag;
    for (const char* option : {"--help", "--version", "--verbose", "--headless", "--frames",
                               "--seed", "--window", "--assets", "--save-dir", "--url", "--locale",
                               "--scene", "--params", "--screenshot", "--dump", "--input"})
      EXPECT_NE(r.out.find(option), std::string::npos) << flag << " does not name " << option;
    // The controls and the input script's lines.
    for (const char* words : {"arrow key", "Escape", "F11", "touch began|moved|ended",
                              "key down|up", "app start|suspend|resume|exit|open", "hovix"})
      EXPECT_NE(r.out.find(words), std::string::npos) << words;
  }
}

TEST(DesktopBinary, ExitCodesSayWhatWentWrong) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  Scratch s("codes");
  const std::string save = " --save-dir " + (s.dir() / "save").string();
  const std::string gone = (s.dir() / "gone" / "state.json").string();
  struct Case {
    std::string args;
    int status;
    std::string says;  // on stderr, or on stdout for a clean exit
  };
  const std::vector<Case> cases = {
      {"--version", 0, "hovix 1."},
      {"--nonsense", 2, "unknown option \"--nonsense\""},
      {"--frames", 2, "--frames needs a value"},
      {"--headless --frames 5 --scene game.nowhere" + save, 2, "no scene \"game.nowhere\""},
      {"--headless --frames 5 --scene game.playButtons --params {\\\"level\\\":\\\"9/99\\\"}" +
           save,
       2, "no level file assets/levels/9/99/level.svg"},
      {"--headless --frames 5 --scene game.playButtons --params {\\\"level\\\":\\\"1/1\\\"}" + save,
       0, ""},
      // A dump into a folder that is not there (or was removed under the run) fails the run,
      // and the log says why.
      {"--headless --frames 5 --dump 5:" + gone + save, 3,
       "cannot write " + gone + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    const Outcome r = runHovix(s, "", c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    const std::string& said = c.status == 0 ? r.out : r.err;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.args << " said: " << said;
  }
}

TEST(DesktopBinary, WithoutADisplayAWindowedRunStopsAndSaysSo) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  Scratch s("nodisplay");
  const std::string args = "--frames 30 --save-dir " + (s.dir() / "save").string();
  // No display at all, whatever SDL then falls back to; and the offscreen driver named outright.
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen"}) {
    const Outcome r = runHovix(s, env, args);
    EXPECT_EQ(r.status, 1) << env << "\n" << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  }
}

TEST(DesktopBinary, AnUnwritableSaveFolderIsReportedAtStart) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  Scratch s("unwritable");
  // A folder under a plain file can never be made, not even by root.
  std::ofstream(s.dir() / "plain") << "not a folder";
  const fs::path dump = s.dir() / "start.json";
  const Outcome r = runHovix(s, "",
                             "--headless --frames 10 --dump 10:" + dump.string() + " --save-dir " +
                                 (s.dir() / "plain" / "saves").string());
  EXPECT_EQ(r.status, 0) << r.err;  // the game still runs
  EXPECT_NE(r.err.find("progress cannot be saved"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((s.dir() / "plain" / "saves").string()), std::string::npos) << r.err;
  const json d = readJson(dump);
  ASSERT_TRUE(d.is_object());
  ASSERT_EQ(d["alerts"].size(), 1u);
  EXPECT_EQ(d["alerts"][0]["title"], "PROGRESS CANNOT BE SAVED");

  // A folder that can be written says nothing of the kind.
  const Outcome fine =
      runHovix(s, "", "--headless --frames 10 --save-dir " + (s.dir() / "good").string());
  EXPECT_EQ(fine.status, 0);
  EXPECT_EQ(fine.err.find("progress cannot be saved"), std::string::npos) << fine.err;
}

// Level 1 of the level tables points at a folder that is not there: PLAY on the level select and
// PLAY in the shop lead to the play scene, which says so and goes back to the level select.
TEST(DesktopBinary, AMissingLevelGoesBackToTheLevelSelectWithAMessage) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  Scratch s("missinglevel");
  const fs::path built = fs::path(HOVIX_ASSET_ROOT) / "assets";
  const fs::path root = s.dir() / "root" / "assets";
  fs::create_directories(root / "data");
  for (const auto& e : fs::directory_iterator(built))
    if (e.path().filename() != "data") fs::create_symlink(e.path(), root / e.path().filename());
  for (const auto& e : fs::directory_iterator(built / "data"))
    if (e.path().filename() != "levels.json")
      fs::create_symlink(e.path(), root / "data" / e.path().filename());
  json levels = readJson(built / "data" / "levels.json");
  ASSERT_TRUE(levels.is_object());
  levels["stages"][0][0]["level"] = "1/gone";
  std::ofstream(root / "data" / "levels.json") << levels.dump();
  fs::create_directories(s.dir() / "save");
  std::ofstream(s.dir() / "save" / "zephyrgala.json") << R"({"finishedIntro": true})";
  std::ofstream(s.dir() / "taps.input") << "# level select: PLAY 1; shop: PLAY\n"
                                           "30 touch began 1 240 285\n33 touch ended 1 240 285\n"
                                           "120 touch began 2 423 287\n123 touch ended 2 423 287\n";
  const fs::path dump = s.dir() / "back.json";
  const Outcome r = runHovix(
      s, "",
      "--headless --window 480x320 --frames 240 --scene game.levelSelect"
      " --assets " +
          (s.dir() / "root").string() + " --save-dir " + (s.dir() / "save").string() + " --input " +
          (s.dir() / "taps.input").string() + " --dump 240:" + dump.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const json d = readJson(dump);
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["scene"], "game.levelSelect");
  ASSERT_EQ(d["alerts"].size(), 1u);
  EXPECT_EQ(d["alerts"][0]["title"], "LEVEL NOT AVAILABLE");
  EXPECT_EQ(d["game"]["currentLevel"], 1);
  EXPECT_FALSE(d.contains("run"));  // no run is left behind
  // The reason, once.
  const std::string why = "no level file assets/levels/1/gone/level.svg";
  const std::string log = r.out + r.err;
  const auto first = log.find(why);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(why, first + 1), std::string::npos) << log;
}

// A level opened from the command line (as the replays open theirs) over a save in which
// start-up chooses the title: the stage and the level are the row's own, as PLAY on the level
// select would have set them, so the title names it and NEXT LEVEL follows it.
TEST(DesktopBinary, ALevelOpenedDirectlyIsTheLevelBeingPlayed) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  Scratch s("directlevel");
  const json levels = readJson(fs::path(HOVIX_ASSET_ROOT) / "assets" / "data" / "levels.json");
  ASSERT_TRUE(levels.is_object());
  struct Case {
    int stage, level;
  } cases[] = {{1, 7}, {2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.level));
    const fs::path save = s.dir() / ("save" + std::to_string(c.stage));
    fs::create_directories(save);
    std::ofstream(save / "zephyrgala.json") << R"({"finishedIntro": true})";
    const json row = levels["stages"][c.stage - 1][c.level - 1];
    const fs::path params = s.dir() / "params.json", dump = s.dir() / "play.json";
    std::ofstream(params) << row.dump();
    const Outcome run = runHovix(s, "",
                                 "--headless --window 120x80 --frames 30 --locale US --scene "
                                 "game.playButtons --params \"$(cat " +
                                     params.string() + ")\" --save-dir " + save.string() +
                                     " --dump 30:" + dump.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const json d = readJson(dump);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["startup"]["firstScene"], "game.titleScreen") << "start-up chose the title";
    EXPECT_EQ(d["scene"], "game.playButtons");
    EXPECT_EQ(d["game"]["currentStage"], c.stage);
    EXPECT_EQ(d["game"]["currentLevel"], c.level);
  }
}

// Benchmarks time start-up to the line that says the first frame is drawn: said once, and only
// when asked for the trace.
TEST(DesktopBinary, TheFirstDrawnFrameIsToldOnceInTheTrace) {
  if (!built()) GTEST_SKIP() << "hovix not built";
  Scratch s("first_frame");
  const std::string save = " --save-dir " + (s.dir() / "saves").string();
  const Outcome traced = runHovix(s, "", "--headless --frames 5 --verbose" + save);
  ASSERT_EQ(traced.status, 0) << traced.err;
  const std::regex told(R"(first frame drawn \(\d+\.\d{3} s of CPU\))");
  const auto n = std::distance(std::sregex_iterator(traced.out.begin(), traced.out.end(), told),
                               std::sregex_iterator());
  EXPECT_EQ(n, 1) << traced.out;
  const Outcome quiet = runHovix(s, "", "--headless --frames 5" + save);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out.find("first frame drawn"), std::string::npos) << quiet.out;
}
