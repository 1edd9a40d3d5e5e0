// Every built-in level has a recorded run (tests/replays/<level>.txt, written by tools/prover)
// and the hovix binary still finishes the level with it, taking at least the recorded stars.
// A physics or level change that breaks one is answered by proving the level again
// (`prover --out tests/replays LEVEL`), never by deleting its replay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "../../tools/prover/replayfile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kReplays = fs::path(HOVIX_SOURCE_DIR) / "tests" / "replays";

// Directory order is unspecified, so the names are sorted to keep test order stable. A folder that
// cannot be read sets the error code and gives an empty list instead of throwing.
std::vector<std::string> replayFiles() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kReplays, ec))
    if (e.path().extension() == ".txt") out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Runs the binary with these arguments, its output into `log`; returns its exit status.
int runHovix(const std::vector<std::string>& args, const fs::path& log) {
  const std::string binary = std::string(HOVIX_BUILD_DIR) + "/hovix";
  // execv wants pointers to mutable char, hence the casts. The array only borrows the text of
  // `binary` and `args`, which both outlive the call, and it must end with a null pointer.
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      // Both streams share one open file and so one write position; errors and normal output land
      // in the log without overwriting each other.
      dup2(fd, 1);
      dup2(fd, 2);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the buffers copied from the test process, and 127 makes the caller's check for 0 fail.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A run killed by a signal has no exit status; -1 keeps a crash from looking like success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing file gives null and malformed text gives a discarded value, neither of them an object,
// so callers need just one is_object check and no exception handling.
json readJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) return json();
  return json::parse(in, nullptr, false);
}

class Replays : public ::testing::TestWithParam<std::string> {};

TEST_P(Replays, StillFinishTheLevelWithTheirStars) {
  const fs::path file = kReplays / GetParam();
  const prover::ReplayHeader h = prover::readReplayHeader(file.string());
  ASSERT_TRUE(h.valid) << file << " has no complete header";
  const auto rows = prover::builtInLevels(HOVIX_ASSET_ROOT);
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.folder == h.level; });
  ASSERT_NE(row, rows.end()) << "no row of the level tables plays " << h.level;

  // Each replay has its own folder, emptied first because a run stopped by a failed ASSERT never
  // reaches the removal at the end and leaves its log behind.
  const fs::path work = fs::path(HOVIX_BUILD_DIR) / "replays" / GetParam();
  fs::remove_all(work);
  fs::create_directories(work);
  const std::string save = (work / "save").string();
  prover::prepareSaveDir(*row, save);
  std::vector<std::string> args =
      prover::replayArguments(*row, save, h.seed, file.string(), h.endFrame);
  // The run is still in the dump for 3.5 s after the goal; a little later or earlier is fine.
  std::vector<fs::path> goalDumps;
  // With the goal at frame 1000 and the end at 1100, dumps are asked for at 1030 and 1090; 1150
  // lies past the end and stops the loop. The end frame gets a dump of its own below.
  for (long after : {30L, 90L, 150L}) {
    const long f = h.goalFrame + after;
    if (f >= h.endFrame) break;
    goalDumps.push_back(work / ("goal+" + std::to_string(after) + ".json"));
    args.insert(args.end(), {"--dump", std::to_string(f) + ":" + goalDumps.back().string()});
  }
  const fs::path end = work / "end.json";
  args.insert(args.end(), {"--dump", std::to_string(h.endFrame) + ":" + end.string()});
  ASSERT_EQ(runHovix(args, work / "log.txt"), 0) << "see " << (work / "log.txt");

  bool won = false;
  int stars = -1;
  for (const fs::path& p : goalDumps) {
    const json d = readJson(p);
    if (d.is_object() && d.contains("run") && d["run"].value("won", false)) {
      won = true;
      // The best count over all winning dumps is kept. A dump without a drone gives -1, which
      // cannot raise it.
      stars =
          std::max(stars, d["run"].contains("drone") ? d["run"]["drone"].value("bonus", -1) : -1);
    }
  }
  const std::string reprove = " (prove it again: prover --out tests/replays " + h.level + ")";
  EXPECT_TRUE(won) << h.level << " is no longer finished by its replay" << reprove;
  EXPECT_GE(stars, h.stars) << h.level << " takes fewer stars than its replay recorded" << reprove;
  const json e = readJson(end);
  ASSERT_TRUE(e.is_object()) << "no dump at the end";
  EXPECT_NE(e.value("scene", ""), prover::kPlayScene)
      << "the run of " << h.level << " has not ended";
  fs::remove_all(work);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name: "1_2-stars.txt"
// becomes "1_2_stars". Two files whose stems differ only in punctuation would get the same name,
// which it refuses. The cast matters because isalnum is undefined for negative char values.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string s = fs::path(info.param).stem().string();
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, Replays, ::testing::ValuesIn(replayFiles()), testName);

TEST(ReplaySet, EveryBuiltInLevelHasOne) {
  const auto files = replayFiles();
  for (const auto& row : prover::builtInLevels(HOVIX_ASSET_ROOT)) {
    // Rows of the tables without a level.svg in the source tree need no replay.
    if (!fs::exists(fs::path(HOVIX_SOURCE_DIR) / "assets" / "levels" / row.folder / "level.svg"))
      continue;
    std::string name = row.folder;
    // Replay names are flat, so the level in folder "1/5" is looked up as "1_5.txt".
    std::replace(name.begin(), name.end(), '/', '_');
    EXPECT_NE(std::find(files.begin(), files.end(), name + ".txt"), files.end())
        << row.folder << " has no replay: prover --out tests/replays " << row.folder;
  }
}

// Every star of a stage-1 level is proven takeable: one of the level's replays takes them all
// (where its first replay finishes with fewer, a second one, "<level>-stars.txt", takes them).
TEST(ReplaySet, SomeReplayTakesEveryStarOfEachStageOneLevel) {
  std::map<std::string, int> best;
  for (const auto& f : replayFiles()) {
    const prover::ReplayHeader h = prover::readReplayHeader((kReplays / f).string());
    // Several replays of one level share a key and the highest star count wins.
    if (h.valid) best[h.level] = std::max(best[h.level], h.stars);
  }
  for (const auto& row : prover::builtInLevels(HOVIX_ASSET_ROOT)) {
    // A prefix test: "1/3" passes, "11/3" does not.
    if (row.folder.rfind("1/", 0) != 0) continue;
    const fs::path file =
        fs::path(HOVIX_SOURCE_DIR) / "assets" / "levels" / row.folder / "level.svg";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str())) << file;
    int stars = 0;
    // Only rects directly under the root count, not those inside groups. The attributes are tested
    // for presence, not for their value.
    for (const pugi::xml_node& r : doc.child("svg").children("rect"))
      if (r.attribute("isBonus") && !r.attribute("event")) ++stars;
    EXPECT_EQ(stars, 3) << row.folder << " has " << stars << " stars";
    // A level without a valid replay gets a fresh 0 from the map here and fails against its star
    // count.
    EXPECT_EQ(best[row.folder], stars)
        << row.folder << ": no replay takes all its stars (prover --all-stars "
        << "--suffix -stars --out tests/replays " << row.folder << ")";
  }
}

// The generator must be runnable as python3 from the shell; a failure to start it fails this test
// just as a stale level does.
TEST(LevelSources, GeneratedLevelsAreCurrent) {
  const std::string cmd =
      "python3 " + std::string(HOVIX_SOURCE_DIR) + "/tools/levelgen/levelgen.py --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0)
      << "run tools/levelgen/levelgen.py and commit assets/levels and the rows";
}

}  // namespace
