// Frame cost of the renderer: 2,000 textured sprites over a 3,000-unit-wide concave
// terrain polygon with a repeating image fill, 480 x 320 headless.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <engine/assets.h>
#include <engine/render.h>
#include <engine/window.h>
#include <support/temp_dir.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Draws a 32 x 32 orange disc that fades out towards its rim, so drawing it needs alpha blending,
// and saves it as a PNG.
void writeSprite(const fs::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Rows are stepped by pitch, since SDL may pad them beyond 32 * 4 bytes.
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const float d = std::hypot(x - 15.5f, y - 15.5f) / 16;
      p[0] = 255; p[1] = static_cast<uint8_t>(200 * (1 - d)); p[2] = 80;
      // Alpha is about 243 at the middle (d = 0.04) and reaches 0 at 16 pixels out; in the corners
      // d is about 1.37, so the clamp keeps alpha at 0.
      p[3] = static_cast<uint8_t>(std::clamp(1 - d, 0.0f, 1.0f) * 255);
    }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// range(0) is the number of sprites; range(1) is 0 to hide the terrain, which is still built and
// kept in the tree.
void BM_SpritesAndTerrain(benchmark::State& state) {
  const fs::path dir = testsupport::makeTempDir("hovix_bench_render");
  writeSprite(dir / "spark.png");
  writeSprite(dir / "tile.png");
  setAssetRoot(dir.string());
  if (!openWindow({true, 480, 320, "bench"})) {
    state.SkipWithError("no GL context");
    return;
  }
  auto root = newGroup();
  auto world = newGroup(root.get());
  // Terrain: hills every 10 units over 3,000 units, closed along the bottom.
  std::vector<Vec2> hills;
  // 301 points; y stays within 5 to 115, above the bottom edge at 200 (y points down), so the
  // outline never crosses itself.
  for (int i = 0; i <= 300; ++i)
    hills.push_back({i * 10.0f, 60 + 40 * std::sin(i * 0.13f) + 15 * std::sin(i * 0.71f)});
  hills.push_back({3000, 200});
  hills.push_back({0, 200});
  const bool withTerrain = state.range(1) != 0;
  auto terrain = newPolygon(world.get(), 1500, 240, hills);
  terrain->isVisible = withTerrain;
  terrain->fill = Paint::imageFill("tile.png");
  // A repeat covers scale * shape size, so a tile is 3000 * 64 / 3000 = 64 units wide.
  terrain->fill.scaleX = 64.0f / 3000;
  terrain->fill.scaleY = 64.0f / 200;
  terrain->fill.wrapX = terrain->fill.wrapY = WrapMode::Repeat;
  terrain->stroke = Paint::solid({1, 1, 1, 1});
  terrain->strokeWidth = 3;
  // The fixed seed gives every run the same sprite layout.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ux(0, 480), uy(0, 320), ur(0, 360);
  std::vector<std::shared_ptr<Shape>> sprites;
  for (int i = 0; i < state.range(0); ++i) {
    // Sprites hang from the root, not from `world`: scrolling moves the terrain alone, and they
    // draw in front of it.
    auto s = newImage(root.get(), "spark.png", 12, 12);
    s->x = ux(rng);
    s->y = uy(rng);
    s->rotation = ur(rng);
    sprites.push_back(s);
  }
  std::vector<double> ms;
  // User plus system time of the whole process in milliseconds, so driver threads count too.
  auto cpuNow = [] { rusage u{}; getrusage(RUSAGE_SELF, &u); return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3; };
  const double cpu0 = cpuNow();
  int frame = 0;
  for (auto _ : state) {
    // The camera scrolls and every sprite turns, as in play.
    world->x = -std::fmod(frame * 3.0f, 2500.0f);
    for (auto& s : sprites) s->rotation += 1;
    const auto t0 = std::chrono::steady_clock::now();
    renderFrame(*root);
    // Waits until the GL work is done; otherwise the time would cover little more than queuing the
    // commands.
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ++frame;
  }
  // Taken before the sort, so sorting is not charged to the frames.
  if (!ms.empty()) state.counters["cpu_all_ms"] = (cpuNow() - cpu0) / ms.size();
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
  // Figures of the last frame, not an average.
  const RenderStats st = lastRenderStats();
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  closeWindow();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
// Both together, sprites alone, then terrain alone, so each one's share can be told apart.
BENCHMARK(BM_SpritesAndTerrain)->Args({2000, 1})->Args({2000, 0})->Args({0, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A 3,000-point concave outline whose points change every frame, so it is triangulated
// anew each time (a level's first frame, or the water surface, which is rebuilt per frame).
void BM_TerrainTriangulatedEachFrame(benchmark::State& state) {
  if (!openWindow({true, 480, 320, "bench"})) {
    state.SkipWithError("no GL context");
    return;
  }
  auto root = newGroup();
  std::vector<Vec2> pts;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    pts.push_back({i * 3000.0f / n, 60 + 40 * std::sin(i * 0.013f) + 15 * std::sin(i * 0.071f)});
  pts.push_back({3000, 200});
  pts.push_back({0, 200});
  auto terrain = newPolygon(root.get(), 240, 240, pts);
  terrain->fill = Paint::solid({0.4f, 0.7f, 0.3f, 1});
  int frame = 0;
  for (auto _ : state) {
    // y alternates between 60 and 61, so each frame differs from the one before while the shape
    // stays practically the same.
    terrain->points[0].y = 60 + (frame++ % 2);  // a changed point: the cached triangles go
    renderFrame(*root);
    glFinish();
  }
  closeWindow();
}
BENCHMARK(BM_TerrainTriangulatedEachFrame)->Arg(60)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
