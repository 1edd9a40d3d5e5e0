// Level build time: the 60-polygon, 400-rect fixture built into a fresh group and world.
#include "game/levelCreator.h"

#include <benchmark/benchmark.h>
#include <engine/physics.h>

#include <pugixml.hpp>

#include <string>

namespace {

// Each pass clears the world and makes an empty group off the clock, then times the build together
// with one physics step.
void BM_BuildLevel(benchmark::State& state) {
  pugi::xml_document doc;
  const std::string path = std::string(HOVIX_SOURCE_DIR) + "/tests/fixtures/levels/bench_60poly_400rect.svg";
  if (!doc.load_file(path.c_str())) {
    state.SkipWithError("fixture missing");
    return;
  }
  // Passed to create by address, so it is kept outside the loop and outlives each build.
  const nlohmann::json cc = {{"tile", "tile.png"}, {"c1", "#808080"}, {"c2", "#ff8000"}, {"edgeHeight", 10}};
  size_t bodies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::physics::world().clear();
    auto group = engine::newGroup();
    state.ResumeTiming();
    game::BuiltLevel lvl = game::levelCreator::create(*group, doc.child("svg"), false, &cc);
    engine::physics::world().step(1.0 / 60);  // the bodies made, as the first frame sees them
    benchmark::DoNotOptimize(lvl);
    state.PauseTiming();
    // Has to be read before the group is removed. The counter reports the last pass.
    bodies = static_cast<size_t>(engine::physics::world().bodyCount());
    // Removing the group is not timed, but `lvl` leaves scope after the timer resumes, so its
    // destruction is.
    group->removeSelf();
    state.ResumeTiming();
  }
  state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
