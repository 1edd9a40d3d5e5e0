// Frame cost of particle emitters: 5,000 live particles updated once per 60 Hz frame, and
// drawn headless into a 480 x 320 window.
#include <engine/particles.h>
#include <engine/render.h>
#include <engine/window.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Making a Field already attaches a new group to the stage. Whoever receives one has to call
// world->removeSelf() when done, or its emitters stay on the stage for the next benchmark.
struct Field {
  engine::GroupRef world = engine::newGroup(&engine::stage());
  std::vector<engine::EmitterRef> emitters;
};

// Ten busy emitters (both modes) in a scrolled world, warmed until their pools are full.
Field warmField(bool worldSpace) {
  Field f;
  // A shifted parent makes local and world coordinates differ, so the two settings of worldSpace
  // do not coincide.
  f.world->x = 40;
  for (int i = 0; i < 10; ++i) {
    // Ten pools of 530 allow 5,300 particles, some room above the 5,000 that updateFrame demands.
    // The emitter type alternates, five of each.
    nlohmann::json p = {{"maxParticles", 530},      {"particleLifespan", 1.2},
                        {"emitterType", i % 2},     {"angle", 90},
                        {"angleVariance", 40},      {"speed", 120},
                        {"speedVariance", 30},      {"gravityy", -150},
                        {"radialAcceleration", 10}, {"tangentialAcceleration", 20},
                        {"maxRadius", 120},         {"minRadius", 5},
                        {"rotatePerSecond", 90},    {"startParticleSize", 12},
                        {"finishParticleSize", 2},  {"rotationEnd", 180},
                        {"startColorVarianceRed", 0.2}, {"finishColorAlpha", 0},
                        {"sourcePositionVariancex", 10}};
    auto e = engine::newEmitter(f.world.get(), p);
    e->x = 40.0f * static_cast<float>(i);
    e->y = 160;
    e->worldSpace = worldSpace;
    f.emitters.push_back(e);
  }
  // 240 frames are 4 seconds, more than three lifespans of 1.2 s, so births and deaths have evened
  // out before timing starts.
  for (int frame = 0; frame < 240; ++frame)
    for (auto& e : f.emitters) e->update(kFrame);
  return f;
}

void updateFrame(benchmark::State& state, bool worldSpace) {
  Field f = warmField(worldSpace);
  long live = 0;
  // Takes the group off the stage however the function ends. It is declared after `f`, so it is
  // destroyed first and its reference still holds.
  struct Cleanup {
    Field& f;
    ~Cleanup() { f.world->removeSelf(); }
  } cleanup{f};
  for (auto _ : state) {
    // Counted afresh in each pass; the check and the counter below see the last pass only.
    live = 0;
    for (auto& e : f.emitters) {
      e->update(kFrame);
      live += e->liveCount();
    }
    benchmark::DoNotOptimize(live);
  }
  if (live < 5000) state.SkipWithError("fewer than 5,000 live particles");
  state.counters["live"] = static_cast<double>(live);
}

void BM_Update5000Local(benchmark::State& state) { updateFrame(state, false); }
void BM_Update5000World(benchmark::State& state) { updateFrame(state, true); }

// Drawing only: the particles stay where they are, the renderer batches and draws them.
void BM_Draw5000(benchmark::State& state) {
  // The window is kept between runs, so repetitions and the second argument reuse the one already
  // open.
  if (!engine::windowOpen() && !engine::openWindow({true, 480, 320, "bench"})) {
    state.SkipWithError("no GL context");
    return;
  }
  // Argument 0 draws local-space particles, 1 world-space ones.
  Field f = warmField(state.range(0) != 0);
  long live = 0;
  for (auto& e : f.emitters) live += e->liveCount();
  for (auto _ : state) engine::renderFrame(engine::stage());
  state.counters["live"] = static_cast<double>(live);
  // The statistics describe the last frame drawn, which stands for the rest because nothing is
  // updated between frames.
  state.counters["drawCalls"] = engine::lastRenderStats().drawCalls;
  f.world->removeSelf();
}

}  // namespace

BENCHMARK(BM_Update5000Local)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Update5000World)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_Draw5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
