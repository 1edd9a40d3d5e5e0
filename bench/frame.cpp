// Frame cost of the whole game as a player runs it: the hovix binary flies the busiest
// built-in level along its recorded replay, headless, and the CPU time of the whole process
// (every thread, the rasteriser's included, from getrusage) is taken per frame, at 480 x 320
// and at the default 960 x 640 window, with the render profile the game chooses. A run of the
// level's first 60 frames is taken off a run to the goal, so start-up and the level's build
// do not count. Sizes alternate in rounds (the machine is shared: the medians are the
// figures). Also: start-up to the first frame (wall time of a one-frame run, and the moment
// in it when the game says the frame is drawn, before it shuts down) and the peak memory of
// a run over the level.
//
// bench_frame [ROUNDS [HOVIX]]   (default 5 rounds, the hovix binary next to this one; another
// build's binary measures that build on this build's assets and replay)
#include <engine/assets.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "busiest_level.h"
#include "game/game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  double cpuSeconds = 0, wallSeconds = 0, peakMiB = 0;
  // When the game said it had drawn its first frame (runs with --verbose): the wall time
  // since the start, and the CPU time it reported then.
  double firstFrameWall = -1, firstFrameCpu = -1;
  bool ok = false;
};

// Runs the binary with `args` and returns what the kernel counted for it; its output is read
// for the line that tells the first frame is drawn.
Run runChild(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return Run();
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    if (dup2(out[1], STDOUT_FILENO) < 0 || !freopen("/dev/null", "w", stderr)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  Run r;
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<size_t>(n));
    const size_t at = text.find("first frame drawn (");
    if (r.firstFrameWall < 0 && at != std::string::npos &&
        text.find('\n', at) != std::string::npos) {
      r.firstFrameWall =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      r.firstFrameCpu = std::atof(text.c_str() + at + 19);
    }
    if (text.size() > (1 << 16)) text.erase(0, text.size() - 256);
  }
  close(out[0]);
  int status = 0;
  rusage ru{};
  if (pid < 0 || wait4(pid, &status, 0, &ru) != pid) return r;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.cpuSeconds =
      ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  r.peakMiB = ru.ru_maxrss / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The replay's header line "# key: value".
long headerNumber(const fs::path& replay, const std::string& key) {
  std::ifstream in(replay);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("# " + key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 3);
  return -1;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path self = fs::canonical("/proc/self/exe");
  const std::string binary =
      argc > 2 ? fs::absolute(argv[2]).string() : (self.parent_path() / "hovix").string();
  if (!fs::exists(binary)) {
    std::fprintf(stderr, "no hovix binary at %s\n", binary.c_str());
    return 2;
  }
  engine::setAssetRoot(HOVIX_ASSET_ROOT);
  int elements = 0;
  const game::GameData data = game::loadGameData();
  const nlohmann::json row = busiestLevel(data.stages, elements);
  if (row.is_null()) {
    std::fprintf(stderr, "no built-in level\n");
    return 2;
  }
  const std::string level = row.value("level", std::string());
  std::string id = level;
  std::replace(id.begin(), id.end(), '/', '_');
  const fs::path replay = fs::path(HOVIX_SOURCE_DIR) / "tests" / "replays" / (id + ".txt");
  const long goal = headerNumber(replay, "goal-frame");
  const long seed = std::max(1L, headerNumber(replay, "seed"));
  if (goal <= 120) {
    std::fprintf(stderr, "no replay with a goal frame for level %s (%s)\n", level.c_str(),
                 replay.c_str());
    return 2;
  }
  // A save box that has seen the intro, in a folder of this run's own.
  const fs::path dir = testsupport::makeTempDir("hovix_bench_frame");
  std::ofstream(dir / "zephyrgala.json") << R"({"finishedIntro": true})";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto args = [&](const std::string& window, long frames) {
    return std::vector<std::string>{
        binary,       "--headless",         "--window", window,
        "--seed",     std::to_string(seed), "--locale", "US",
        "--save-dir", dir.string(),         "--assets", HOVIX_ASSET_ROOT,
        "--input",    replay.string(),      "--frames", std::to_string(frames),
        "--scene",    "game.playButtons",   "--params", row.dump()};
  };

  const std::vector<std::string> windows = {"480x320", "960x640"};
  std::vector<std::vector<double>> perFrame(windows.size());
  std::vector<double> startup, startupCpu, firstWall, firstCpu, peak;
  const std::string loadBefore = loadAverage();
  for (int r = 0; r < rounds; ++r) {
    for (size_t w = 0; w < windows.size(); ++w) {
      const Run full = runChild(args(windows[w], goal));
      const Run head = runChild(args(windows[w], 60));
      if (!full.ok || !head.ok) {
        std::fprintf(stderr, "a run of %s failed\n", windows[w].c_str());
        return 1;
      }
      perFrame[w].push_back((full.cpuSeconds - head.cpuSeconds) / (goal - 60) * 1000);
      peak.push_back(full.peakMiB);
    }
    const Run first = runChild(args(windows.back(), 1));
    if (first.ok) {
      startup.push_back(first.wallSeconds);
      startupCpu.push_back(first.cpuSeconds);
    }
    // The same run again, saying when its frame is drawn.
    std::vector<std::string> told = args(windows.back(), 1);
    told.push_back("--verbose");
    const Run drawn = runChild(told);
    if (drawn.ok && drawn.firstFrameWall >= 0) {
      firstWall.push_back(drawn.firstFrameWall);
      firstCpu.push_back(drawn.firstFrameCpu);
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);

  std::printf(
      "%s\nlevel %s (%d elements), frames 60 to %ld of its replay, %d rounds; load %s -> %s\n",
      binary.c_str(), level.c_str(), elements, goal, rounds, loadBefore.c_str(),
      loadAverage().c_str());
  std::printf("| window | CPU per frame, median | min | max |\n| --- | --- | --- | --- |\n");
  for (size_t w = 0; w < windows.size(); ++w) {
    const auto& v = perFrame[w];
    std::printf("| %s | %.2f ms | %.2f ms | %.2f ms |\n", windows[w].c_str(), median(v),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
  }
  std::printf("960x640 / 480x320: %.2f\n", median(perFrame[1]) / median(perFrame[0]));
  std::printf(
      "start-up to the first frame (960x640, a run of one frame): %.3f s wall, %.3f s CPU, "
      "medians\n",
      median(startup), median(startupCpu));
  if (!firstWall.empty())
    std::printf(
        "  of which until the first frame is drawn (the game's own line, before it shuts "
        "down): %.3f s wall, %.3f s CPU, medians\n",
        median(firstWall), median(firstCpu));
  std::printf("peak memory over the level: %.0f MiB (largest of the runs)\n",
              *std::max_element(peak.begin(), peak.end()));
  return 0;
}
