// The mixed output of the game, as the sound device gets it, over the replay of the level that
// plays the most sounds: SDL's disk audio driver writes every sample the mixer hands over, and
// none may reach full scale (the limiter on the mix turns loud moments down instead). The device
// takes samples in real time while a headless run goes faster, so the level's sounds come
// closer together than in play: a harder test than the game itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tools/prover/replayfile.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The replays that play the most sounds (counted over every replay with --verbose): 1/17 and
// 1/20 in all (100 and 99 plays), 1/7 per second (4.3).
const char* const kBusiest[] = {"1_17.txt", "1_20.txt", "1_7.txt"};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

class MixCapture : public ::testing::TestWithParam<const char*> {};

TEST_P(MixCapture, TheBusiestLevelsNeverReachFullScale) {
  const std::string binary = std::string(HOVIX_BUILD_DIR) + "/hovix";
  if (!fs::exists(binary)) GTEST_SKIP() << "hovix not built";
  const fs::path replay = fs::path(HOVIX_SOURCE_DIR) / "tests" / "replays" / GetParam();
  const prover::ReplayHeader h = prover::readReplayHeader(replay.string());
  ASSERT_TRUE(h.valid) << replay;
  const auto rows = prover::builtInLevels(HOVIX_ASSET_ROOT);
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.folder == h.level; });
  ASSERT_NE(row, rows.end());

  const fs::path work = testsupport::makeTempDir("hovix_mix_" + replay.stem().string());
  prover::prepareSaveDir(*row, (work / "save").string());
  const fs::path raw = work / "mix.f32";
  std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + quoted(raw.string()) +
                    " ASAN_OPTIONS=detect_leaks=0 " + binary;
  for (const std::string& a :
       prover::replayArguments(*row, (work / "save").string(), h.seed, replay.string(), h.endFrame))
    cmd += " " + quoted(a);
  cmd += " --verbose";  // the log says how loud the mix was before the limiter
  cmd += " > " + quoted((work / "log.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << work / "log.txt";

  // Interleaved 32-bit floats, two channels at 44100 Hz.
  std::ifstream in(raw, std::ios::binary);
  ASSERT_TRUE(in) << raw;
  std::vector<float> samples;
  float v = 0;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  ASSERT_GT(samples.size(), 44100u) << "less than half a second of sound";
  float peak = 0;
  long fullScale = 0;
  for (float s : samples) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
    if (std::fabs(s) >= 1.0f) ++fullScale;
  }
  EXPECT_EQ(fullScale, 0) << "samples at full scale";
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.05f) << "the mix is silent: nothing was captured";
  std::ifstream logFile(work / "log.txt");
  std::string line, before = "(never over the ceiling)";
  while (std::getline(logFile, line))
    if (line.find("loudest moment of the mix") != std::string::npos) before = line;
  std::printf("mix capture of %s: %zu samples, peak %.3f; %s\n", h.level.c_str(), samples.size(),
              peak, before.c_str());
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Replays, MixCapture, ::testing::ValuesIn(kBusiest),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string s = fs::path(i.param).stem().string();
                           for (char& c : s)
                             if (c == '_') c = 'x';
                           return "level" + s;
                         });
