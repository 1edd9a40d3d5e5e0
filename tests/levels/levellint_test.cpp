// Runs the built level linter as a program, as CI and level authors do.
#include <gtest/gtest.h>
#include <support/temp_dir.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Holds one finished run: the exit code and everything the program printed. A status of -1 means
// that no exit code was obtained, so it matches none of the codes 0, 1 and 2 that the tests look
// for.
struct LintRun {
  int status;
  std::string out;
};

LintRun lint(const std::string& args) {
  // The shell splits this line at spaces, which is how callers pass several files in one string; a
  // path with a space in it would fall apart. 2>&1 folds stderr into the pipe, so a message is
  // found whichever stream it went to.
  const std::string cmd = std::string(HOVIX_BUILD_DIR) + "/levellint " + args + " 2>&1";
  LintRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  // fgets stores at most 511 characters a call, so a longer line arrives in pieces and is joined
  // again in out.
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p) != nullptr) r.out += buf.data();
  // pclose gives a wait status, not the exit code, so it has to be unpacked. A crash ends as -1,
  // or as 128 plus the signal number when the shell reports it, and cannot pass for exit code 1.
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string fixture(const std::string& name) {
  return std::string(HOVIX_SOURCE_DIR) + "/tests/fixtures/levels/" + name;
}

// Every built-in level must pass; the folder may hold none yet.
TEST(LevelLint, EveryBuiltInLevelIsClean) {
  std::string dir = std::string(HOVIX_SOURCE_DIR) + "/assets/levels";
  if (!std::filesystem::is_directory(dir)) {  // none yet: an empty folder must pass
    // Made under the build folder, so the source tree stays untouched; create_directories accepts
    // a folder left by an earlier run.
    dir = std::string(HOVIX_BUILD_DIR) + "/levellint_empty";
    std::filesystem::create_directories(dir);
  }
  const LintRun r = lint("--assets " + std::string(HOVIX_ASSET_ROOT) + " " + dir);
  EXPECT_EQ(r.status, 0) << r.out;
  // The summary text must be there too: exit code 0 alone would not show that the run got as far
  // as its count.
  EXPECT_NE(r.out.find(" with faults"), std::string::npos) << r.out;
}

TEST(LevelLint, CleanFixturesPass) {
  const LintRun r = lint(fixture("inkscape.svg") + " " + fixture("precedence.svg"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("2 level file(s), 0 with faults"), std::string::npos) << r.out;
}

TEST(LevelLint, ReportsEveryFaultWithAClearMessage) {
  const LintRun r =
      lint("--assets " + std::string(HOVIX_SOURCE_DIR) + " " + fixture("lint_faults.svg"));
  EXPECT_EQ(r.status, 1) << r.out;
  const char* expected[] = {
      "level: no 'goal' attribute",
      "level: 'width' is not a number: \"nine\"",
      "rect 1: no 'height' attribute",
      "rect 2: 'event' must be a whole number from 1 to 39: \"40\"",
      "rect 3: 'texture' must be a plain file name: \"../secret.png\"",
      "rect 4: texture not found:",
      "rect 5: a warp zone (event 39) needs its target level in 'eventData'",
      "path 1: curves are built as straight lines",
      "path 2: not a simple polygon",
      "is not clear of terrain path 3",
      "the goal line",  // no goal: nothing to compare, so not reported
  };
  for (const char* e : expected) {
    // The one entry that must be absent. It is compared as a std::string because == on two char
    // pointers compares addresses.
    if (std::string(e) == "the goal line") {
      EXPECT_EQ(r.out.find(e), std::string::npos) << r.out;
      continue;
    }
    EXPECT_NE(r.out.find(e), std::string::npos) << e << "\n" << r.out;
  }
  EXPECT_EQ(r.out.find("path 4"), std::string::npos) << "noCol paths are not terrain";
  // The goal check needs a level that has a goal, so it gets a fixture of its own.
  const LintRun g = lint(fixture("lint_goal.svg"));
  EXPECT_EQ(g.status, 1);
  EXPECT_NE(g.out.find("the goal line is not to the right of the start point"), std::string::npos)
      << g.out;
}

// Files the game refuses or builds only in part: each a fault with its reason, never a crash.
TEST(LevelLint, ReportsWhatTheGameRefuses) {
  const testsupport::TempDir dir("hovix_lint");
  auto write = [&](const std::string& name, const std::string& body) {
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before another process opens it. The shared goal attribute keeps a missing goal from being
    // the fault that sets the status.
    std::ofstream(dir / name) << "<svg><level goal=\"900\"/>" << body << "</svg>";
    return (dir / name).string();
  };
  struct Case {
    const char* what;
    std::string file;
    const char* fault;
  };
  std::string events;
  // One more than the limit of 50. Rects 10 wide stand 20 apart, so none overlaps the next.
  for (int i = 0; i < 51; ++i)
    events += "<rect x=\"" + std::to_string(i * 20) +
              "\" y=\"0\" width=\"10\" height=\"10\" event=\"3\"/>";
  // The files are written while this table is built, before the first run. Each value lies past
  // its limit: y 2e6 against 100000 units, and 2u << 20, or 2097152, spaces of padding inside an
  // XML comment.
  const Case cases[] = {
      {"a texture name of 300 bytes",
       write("long.svg", "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" texture=\"" +
                             std::string(300, 't') + ".png\"/>"),
       "texture not found"},
      {"a point far out", write("far.svg", "<path d=\"M 0 300 L 1e38 300 L 50 320 Z\"/>"),
       "path 1: points too far out or too many of them: no body is built"},
      {"a rect far out",
       write("rect.svg",
             "<rect x=\"0\" y=\"2e6\" width=\"10\" height=\"10\" style=\"opacity:1\"/>"),
       "rect 1: 'y' beyond 100000 units"},
      {"too many events", write("events.svg", events),
       "51 events (at most 50): the game refuses the file"},
      {"a file of 2 MB", write("huge.svg", "<!--" + std::string(2u << 20, ' ') + "-->"),
       "more than a level file may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LintRun r = lint("--assets " + std::string(HOVIX_ASSET_ROOT) + " " + c.file);
    // Exit code 1 means faults were found, and the text check below ties it to the fault this row
    // is about.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.fault), std::string::npos) << r.out;
  }
}

TEST(LevelLint, WrongUseExitsTwo) {
  // Code 2 stands apart from 1: there was nothing to check, or a path was missing. The last call
  // names a fixture that passes elsewhere, so only the asset folder can be to blame.
  EXPECT_EQ(lint("").status, 2);
  EXPECT_EQ(lint("/no/such/level.svg").status, 2);
  EXPECT_EQ(lint("--assets /no/such/dir " + fixture("inkscape.svg")).status, 2);
}

}  // namespace
