// Frame cost of the play scene on the busiest built-in level (the one whose level file holds
// the most objects): one whole tick (input, the scene's frame loop, events, emitters,
// physics, timers, tweens) without drawing, and the same tick plus a headless 480 x 320
// render. The drone flies to the right in a held-and-released rhythm, so the run crosses
// the level; a run that ends (goal or death) is started again outside the timing.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <engine/assets.h>
#include <engine/random.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/savebox.h>
#include <engine/scene.h>
#include <engine/time.h>
#include <engine/window.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "busiest_level.h"
#include "game/events/eventObject.h"
#include "game/game.h"
#include "game/hovix.h"
#include "game/levelCreator.h"
#include "game/playButtons.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::unique_ptr<game::Game> g_game;

void setUp() {
  engine::resetRuntime();
  engine::setAssetRoot(HOVIX_ASSET_ROOT);
  engine::seedRandom(1);
  static const testsupport::TempDir dir("hovix_bench_play");
  global::GAME.set(nullptr);
  g_game = game::init(std::make_unique<engine::SaveBox>(game::saveBoxName(), dir.path()),
                      game::loadGameData());
  global::GAME.set(g_game.get());
  global::screen = global::ScreenRect{};
  // Sounds are the mixer's business, not the frame's: keep the console quiet.
  game::hovix::environment().sound = [](const std::string&) {};
  game::events::eventEnvironment().sound = [](const std::string&, bool) {};
  game::playButtons::registerScene();
  engine::registerFont(global::font.main, "assets/fonts/HandDrawnShapes-Regular.otf");
}

bool running() {
  return engine::getSceneName() == game::playButtons::kSceneName && !engine::sceneTransitioning();
}

void enter(const json& row) {
  engine::removeScene(game::playButtons::kSceneName);
  global::GAME->deathCount = 0;
  engine::SceneChange c;
  c.params.data = row;
  engine::gotoScene(game::playButtons::kSceneName, c);
  for (int i = 0; i < 120 && !running(); ++i) engine::tick();
}

// Held 14 frames in every 24: a gentle climb to the right.
void steer(long frame) {
  const long k = frame % 24;
  if (k == 0) engine::postKey(engine::KeyPhase::Down, "right");
  if (k == 14) engine::postKey(engine::KeyPhase::Up, "right");
}

void run(benchmark::State& state, bool draw) {
  setUp();
  if (draw && !engine::openWindow({true, 480, 320, "bench"})) {
    state.SkipWithError("no GL context");
    return;
  }
  int elements = 0;
  const json row = busiestLevel(g_game->stages, elements);
  if (row.is_null()) {
    state.SkipWithError("no built-in level");
    return;
  }
  enter(row);
  // Warm up: the first frames build text and emitter caches.
  for (int i = 0; i < 60; ++i) {
    steer(i);
    engine::tick();
    if (draw) engine::renderFrame(engine::stage());
  }
  std::vector<double> ms;
  float farthest = 0;
  long frame = 60;
  int restarts = 0;
  for (auto _ : state) {
    if (!running()) {
      state.PauseTiming();
      enter(row);
      ++restarts;
      state.ResumeTiming();
    }
    steer(frame++);
    const auto t0 = std::chrono::steady_clock::now();
    engine::tick();
    if (draw) {
      engine::renderFrame(engine::stage());
      glFinish();
    }
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (auto* s = dynamic_cast<game::playButtons::PlayScene*>(
            engine::getScene(game::playButtons::kSceneName)))
      if (s->drone && !s->drone->destroyed()) farthest = std::max(farthest, s->drone->getX());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["elements"] = elements;
  state.counters["restarts"] = restarts;
  state.counters["farthest_x"] = farthest;
  if (draw) {
    const engine::RenderStats rs = engine::lastRenderStats();
    state.counters["draw_calls"] = rs.drawCalls;
    state.counters["triangles"] = rs.triangles;
    state.counters["objects_drawn"] = rs.objectsDrawn;
  }
  state.SetLabel(row.value("level", std::string()));
  engine::removeScene(game::playButtons::kSceneName);
  engine::tick();
  global::GAME.set(nullptr);
  g_game.reset();
}

void BM_PlaySceneLogic(benchmark::State& state) { run(state, false); }
void BM_PlaySceneWithRender(benchmark::State& state) { run(state, true); }

// A player level with state.range(0) events scattered over 3,000 units of level 1's terrain:
// of every kind in turn (state.range(1) 0), or all of the one kind state.range(1) (19, the
// ninja, is the dearest: twelve jointed bodies on a rope each). The logic of a tick alone.
void BM_PlayerLevelEvents(benchmark::State& state) {
  setUp();
  const int count = static_cast<int>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  json events = json::array();
  for (int i = 0; i < count; ++i)
    events.push_back({{"id", kind > 0 ? kind : 1 + i % 39},
                      {"x", 400 + (i * 7919) % 3000},
                      {"y", (i * 104729) % 320},
                      {"type", "event"}});
  const json params = {{"level", "1/1"},
                       {"id", "s_bench"},
                       {"isEditor", true},
                       {"editorEvents", events},
                       {"editorPolys", json::array()},
                       {"player", {{"x", 225}, {"y", 180}}},
                       {"goal", 500 + 40 * count + 200},
                       {"colorConfig", g_game->editorColors.front()}};
  enter(params);
  for (int i = 0; i < 60; ++i) {
    steer(i);
    engine::tick();
  }
  if (auto* s = dynamic_cast<game::playButtons::PlayScene*>(
          engine::getScene(game::playButtons::kSceneName)))
    state.counters["built"] = static_cast<double>(s->events.size());
  std::vector<double> ms;
  long frame = 60;
  for (auto _ : state) {
    if (!running()) {
      state.PauseTiming();
      enter(params);
      state.ResumeTiming();
    }
    steer(frame++);
    const auto t0 = std::chrono::steady_clock::now();
    engine::tick();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  state.counters["events"] = count;
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["mean_ms"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
  state.counters["p99_ms"] = ms.empty() ? 0 : ms[ms.size() * 99 / 100];
  engine::removeScene(game::playButtons::kSceneName);
  engine::tick();
  global::GAME.set(nullptr);
  g_game.reset();
}

}  // namespace

BENCHMARK(BM_PlaySceneLogic)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySceneWithRender)->Iterations(1500)->Unit(benchmark::kMillisecond);
// At the cap of events a player level may hold, below it, and past it to show how the cost
// grows; then the cap of the dearest kind.
BENCHMARK(BM_PlayerLevelEvents)
    ->Args({25, 0})
    ->Args({game::kMaxLevelEvents, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({game::kMaxLevelEvents, 19})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
