// Cost of saving and opening a well-used save box: 80 level records and 30 editor levels of
// about 10 KB each. The game saves after nearly every change (the editor after most edits),
// so a save has to fit comfortably in a frame or two.
#include <benchmark/benchmark.h>
#include <engine/savebox.h>
#include <support/temp_dir.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

fs::path makeDir() { return testsupport::makeTempDir("hovix_bench_savebox"); }

void fill(engine::SaveBox& box) {
  for (int i = 1; i <= 80; ++i)
    box.store("level" + std::to_string(i), {{"parts", 0}, {"ropes", 0}, {"bonus", i % 4}});
  engine::Json levels = engine::Json::object();
  for (int l = 1; l <= 30; ++l) {
    engine::Json polygons = engine::Json::array();
    for (int p = 0; p < 12; ++p) {
      engine::Json points = engine::Json::array();
      for (int k = 0; k < 20; ++k) points.push_back({{"x", p * 31.5 + k}, {"y", k * 7.25}});
      polygons.push_back({{"points", points}, {"tile", 2}});
    }
    levels[std::to_string(l)] = {{"localID", l}, {"serverID", -1}, {"name", "My level"},
                                 {"polygons", polygons}, {"events", engine::Json::array()}};
  }
  box.store("user_levels", levels);
}

void BM_SaveWellUsedBox(benchmark::State& state) {
  fs::path dir = makeDir();
  engine::SaveBox box("bench", dir);
  fill(box);
  for (auto _ : state) {
    box.increment("totalSparks", 1);
    if (!box.save()) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(box.file()));
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveWellUsedBox)->Unit(benchmark::kMillisecond);

void BM_OpenWellUsedBox(benchmark::State& state) {
  fs::path dir = makeDir();
  {
    engine::SaveBox box("bench", dir);
    fill(box);
    box.save();
  }
  for (auto _ : state) {
    engine::SaveBox box("bench", dir);
    benchmark::DoNotOptimize(box.contents().size());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_OpenWellUsedBox)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
