// The level editor's two costs a player feels: opening a big stored level (60 polygons, 100
// events) into the editor, and one frame of dragging a corner of a 24-point polygon, whose shape
// is drawn again from its handles on every touch event.
#include "game/editor/editor.h"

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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/editor/addEventPanel.h"
#include "game/events/eventObject.h"
#include "game/game.h"
#include "game/hovix.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;
namespace ed = game::editor::editor;

namespace {

// Owns the game. global::GAME is handed the bare pointer, so it is set to null before this one is
// replaced or reset.
std::unique_ptr<game::Game> g_game;
fs::path g_dir;

// Gives each benchmark a fresh runtime, a fixed random seed and a new save folder, so that runs
// start alike and leave the player's saves alone. The editor scene is registered here and has to
// be before gotoScene names it.
void setUp() {
  engine::resetRuntime();
  engine::setAssetRoot(HOVIX_ASSET_ROOT);
  engine::seedRandom(1);
  g_dir = testsupport::makeTempDir("hovix_bench_editor");
  global::GAME.set(nullptr);
  g_game = game::init(std::make_unique<engine::SaveBox>(game::saveBoxName(), g_dir),
                      game::loadGameData());
  global::GAME.set(g_game.get());
  global::screen = global::ScreenRect{};
  // A do-nothing handler, so event sounds add no work to the timings.
  game::events::eventEnvironment().sound = [](const std::string&, bool) {};
  ed::registerScene();
  engine::registerFont(global::font.main, "assets/fonts/HandDrawnShapes-Regular.otf");
}

// Undoes setUp in reverse: the scene is removed and a tick run while the game still exists, then
// the global pointer is cleared, the game destroyed, and last the folder its save box was given is
// deleted.
void tearDown() {
  engine::removeScene(ed::kSceneName);
  engine::tick();
  global::GAME.set(nullptr);
  g_game.reset();
  fs::remove_all(g_dir);
}

// A stored level: 60 concave polygons of 12 points in rows along the canvas, and 100 events
// taken from the catalogue in turn.
json bigLevel() {
  json polygons = json::array();
  for (int p = 0; p < 60; ++p) {
    json v = json::array();
    for (int k = 0; k < 12; ++k) {
      // The radius alternates between 60 at even k and 30 at odd k, which gives a star with six
      // tips. Corner 0 lies at (60, 0).
      const double a = 2 * M_PI * k / 12, r = k % 2 ? 30 : 60;
      v.push_back(r * std::cos(a));
      v.push_back(r * std::sin(a));
    }
    // Two rows of 30, spaced 150 apart: p = 31 lands at x = 250, y = 60. The last column is at x =
    // 4450, short of the goal at 4600.
    json row = {{"x", 100 + 150 * (p % 30)}, {"y", p < 30 ? 260 : 60}, {"vertices", v}};
    // Six polygons get a belt: p = 0, 20 and 40 with force -1, p = 10, 30 and 50 with force 1.
    if (p % 10 == 0) row["conveyorBeltForce"] = p % 20 ? 1 : -1;
    polygons.push_back(std::move(row));
  }
  json events = json::array();
  std::vector<int> types;
  // Catalogue items without an index have no event id to store and are left out. The modulo below
  // needs at least one that has.
  for (const auto& item : game::editor::addEventPanel::editorItemTable())
    if (item.index) types.push_back(*item.index);
  // The ids wrap round when the catalogue has fewer than 100. The x positions run from 120 to
  // 4575, again short of the goal.
  for (int e = 0; e < 100; ++e)
    events.push_back({{"id", types[static_cast<std::size_t>(e) % types.size()]},
                      {"x", 120 + 45 * e},
                      {"y", 150},
                      {"type", "event"},
                      {"coins", 10}});
  return {{"scene", 1},
          {"localID", 1},
          {"timeCreated", 1714557600},
          {"serverID", -1},
          {"name", "Big one"},
          {"author", "Bench"},
          {"colorConfig", g_game->editorColors.at(0)},
          {"player", {{"x", 225}, {"y", 180}}},
          {"polygons", polygons},
          {"events", events},
          {"goal", 4600}};
}

// CPU time of the calling thread alone, in milliseconds: 2 s and 500,000,000 ns give 2500. Work
// done on other threads shows up in the wall time but not here.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Times the scene change and its one tick, then checks and removes the editor with the timer
// paused, so that each pass builds it anew rather than finding it open.
void BM_ReopenBigLevel(benchmark::State& state) {
  setUp();
  const json level = bigLevel();
  std::vector<double> ms;
  for (auto _ : state) {
    engine::SceneChange c;
    c.params.data = {{"level", level}};
    const auto t0 = std::chrono::steady_clock::now();
    engine::gotoScene(ed::kSceneName, c);
    engine::tick();  // the scene is made, reopened and shown in this tick
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    auto* e = dynamic_cast<ed::Editor*>(engine::getScene(ed::kSceneName));
    // A level that came back incomplete would give a flattering time, so both counts are checked.
    // SkipWithError does not leave the loop body; the removal below still runs.
    if (!e || e->polygons().size() != 60 || e->placedEvents().size() != 100)
      state.SkipWithError("not reopened");
    engine::removeScene(ed::kSceneName);
    engine::tick();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  // With 40 passes this is element 20 of the sorted times, the upper of the two middle ones.
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  tearDown();
}

// One frame of a corner drag: a touch move (the shape drawn again from its handles) and the tick
// that delivers it; `draw` adds the headless render of that frame.
void dragFrames(benchmark::State& state, bool draw, bool move = true) {
  // Opens a one-polygon level, presses on its first corner and holds that touch through the whole
  // timed loop. With `move` false the finger stays down but no move is posted, which gives the
  // baseline for the drawn frame.
  setUp();
  if (draw && !engine::openWindow({true, 480, 320, "bench"})) {
    state.SkipWithError("no GL context");
    return;
  }
  json v = json::array();
  for (int k = 0; k < 24; ++k) {
    // Twelve tips at radius 90 with notches at 50 between them. Corner 0, the one dragged, is at
    // (90, 0) in the polygon's own space.
    const double a = 2 * M_PI * k / 24, r = k % 2 ? 50 : 90;
    v.push_back(r * std::cos(a));
    v.push_back(r * std::sin(a));
  }
  json level = {{"localID", 1},
                {"name", "Drag"},
                {"author", "Bench"},
                {"timeCreated", 1},
                {"colorConfig", g_game->editorColors.at(0)},
                {"player", {{"x", 60}, {"y", 60}}},
                {"polygons", {{{"x", 240}, {"y", 160}, {"vertices", v}}}},
                {"events", json::array()},
                {"goal", 700}};
  engine::SceneChange c;
  c.params.data = {{"level", level}};
  engine::gotoScene(ed::kSceneName, c);
  for (int i = 0; i < 5; ++i) engine::tick();
  auto* e = dynamic_cast<ed::Editor*>(engine::getScene(ed::kSceneName));
  if (!e || e->polygons().size() != 1) {
    state.SkipWithError("no polygon");
    return;
  }
  auto poly = e->polygons()[0];
  // Points are stored in the polygon's space and touches are posted in content coordinates, hence
  // the conversion. It is done once, before the drag, so the offsets below are from a fixed spot
  // and do not add up.
  const engine::Vec2 corner = poly->localToContent({poly->points[0]->x, poly->points[0]->y});
  engine::postTouch(engine::TouchPhase::Began, 1, corner.x, corner.y);
  engine::tick();
  std::vector<double> ms, cpu;
  long frame = 0;
  for (auto _ : state) {
    // Frame 0 gives 0, frame 1 gives 12, frame 2 gives 0 again.
    const float dx = (frame++ % 2) ? 12.0f : 0.0f;  // out and back: the shape changes every frame
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = threadCpuMs();
    if (move) engine::postTouch(engine::TouchPhase::Moved, 1, corner.x + dx, corner.y);
    engine::tick();
    if (draw) {
      engine::renderFrame(engine::stage());
      // GL may queue commands and return early; waiting here puts the drawing inside this frame's
      // time.
      glFinish();
    }
    cpu.push_back(threadCpuMs() - c0);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // Released exactly where it was pressed, whichever offset the last frame used.
  engine::postTouch(engine::TouchPhase::Ended, 1, corner.x, corner.y);
  engine::tick();
  // Corner 0 was given as x = 90; an illegal polygon or a corner left below 89 turns the result
  // into an error. Without moves there is nothing to check.
  if (move && (poly->illegal || poly->points[0]->x < 89))
    state.SkipWithError("the drag did not move the corner");
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["median_cpu_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
  tearDown();
}

void BM_DragCornerFrame(benchmark::State& state) { dragFrames(state, false); }
void BM_DragCornerFrameWithRender(benchmark::State& state) { dragFrames(state, true); }
// The same screen drawn with the finger still: what the drag adds to a drawn frame.
void BM_StillFrameWithRender(benchmark::State& state) { dragFrames(state, true, false); }

}  // namespace

// The iteration counts are fixed, so each median comes from a known number of samples.
BENCHMARK(BM_ReopenBigLevel)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragCornerFrame)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragCornerFrameWithRender)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillFrameWithRender)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
