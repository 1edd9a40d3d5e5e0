// Renders the effects headless for a look by eye: the water over every background set, and every
// particle definition mid-burst on a plain backdrop.
//   effectshots ASSET_ROOT OUT_DIR
#include <SDL.h>
#include <SDL_image.h>
#include <engine/assets.h>
#include <engine/random.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/window.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/eye.h"
#include "game/flyEffect.h"
#include "game/game.h"
#include "game/motionTrail.h"
#include "game/pex.h"
#include "game/sparkEffect.h"
#include "game/superBackground.h"
#include "game/trailEffect.h"
#include "game/waterSurface.h"
#include "main/helpers.h"

namespace {

// The loop ends only because removeSelf() shrinks the list. The stage is shared by the shots, so
// each scene starts with this call, or the last scene's objects would still be in the picture.
void clearStage() {
  engine::Group& s = engine::stage();
  while (s.numChildren() > 0) s.children().back()->removeSelf();
}

// Draws the stage before capturing it. The path goes to stdout only after a successful write; a
// failure comes back as false and ends up in main's exit status.
bool shoot(const std::filesystem::path& file) {
  engine::renderFrame(engine::stage());
  if (!engine::captureScreen(file.string())) {
    std::fprintf(stderr, "effectshots: cannot write %s\n", file.string().c_str());
    return false;
  }
  std::printf("%s\n", file.string().c_str());
  return true;
}

bool waterOver(const game::BackgroundSet& set, bool toxic, float level,
               const std::filesystem::path& file) {
  clearStage();
  auto back = game::superBackground::newSuperBackground(set);
  engine::stage().insert(back);
  auto water = game::waterSurface::newWaterSurface(toxic);
  water->x = -50;
  water->y = level;
  engine::stage().insert(water);
  // A drone-sized splash a moment ago, while the view scrolls on.
  water->drop(260, 14);
  // The background is handed a running value, 0 to 117 in steps of 3, while the water gets the
  // same -3.75 on each of the 40 frames.
  for (int frame = 0; frame < 40; ++frame) {
    back->update(frame * 3.0f);
    water->update(-3 - 0.75f);
    engine::tick();
  }
  return shoot(file);
}

bool burst(const std::string& name, const std::filesystem::path& file) {
  clearStage();
  auto backdrop = engine::newRect(&engine::stage(), 240, 160, 700, 400);
  backdrop->fill = engine::Paint::solid({0.42f, 0.62f, 0.78f, 1});
  // The drone's size, for scale.
  auto drone = engine::newCircle(&engine::stage(), 240, 200, 12);
  drone->fill = engine::Paint::solid({0.95f, 0.95f, 0.95f, 1});
  drone->stroke = engine::Paint::solid({0.12f, 0.1f, 0.17f, 1});
  drone->strokeWidth = 2;
  // The emitter sits on the circle's centre at 240, 200. The cut rectangle in main is built around
  // the same point, so move them together or the contact sheet misses the effect.
  auto loaded = game::pex::loadRG(nullptr, 240, 200, "assets/emitters/" + name + ".rg",
                                  {{"texturePath", "assets/emitters/"}});
  if (!loaded.emitter) return false;
  // Bursts are caught while they fly apart, streams once they run steadily.
  const bool stream = loaded.emitter->params.duration < 0;
  // A negative duration marks a stream, which runs 90 ticks; anything else, zero included, gets
  // 12.
  const int frames = stream ? 90 : 12;
  for (int i = 0; i < frames; ++i) engine::tick();
  return shoot(file);
}

// The drone's own effects on the sky: a drone flying right and up along a curve, leaving its
// trail and ghosts, puffing exhaust from a large pool (this build's profile has none) and
// taking a spark.
bool droneEffects(const game::BackgroundSet& set, const std::filesystem::path& file) {
  clearStage();
  auto back = game::superBackground::newSuperBackground(set);
  engine::stage().insert(back);
  auto world = engine::newGroup(&engine::stage());
  auto trail = game::trailEffect::newTrailEffect({1, 1, 1, 1}, set.trailAlpha * 3);
  world->insert(trail);
  auto ghosts = game::motionTrail::newMotionTrail("assets/skins/char1.png", 24, 4);
  world->insert(ghosts);
  auto left = game::flyEffect::newFlyEffect(), right = game::flyEffect::newFlyEffect();
  world->insert(left);
  world->insert(right);
  left->init(40, -0.35f, 0.4f);
  right->init(40, 0.35f, 0.4f);
  auto drone = engine::newGroup(world.get());
  engine::newImage(drone.get(), "assets/skins/char1.png", 24, 24);
  auto eye1 = game::eye::newEye(0.5f, "1"), eye2 = game::eye::newEye(0.5f, "1");
  eye1->x = -4.5f;
  eye2->x = 4.5f;
  eye1->y = eye2->y = -1;
  drone->insert(eye1);
  drone->insert(eye2);
  auto stars = game::sparkEffect::newSparkEffect();
  world->insert(stars);
  stars->init(20);
  // t runs from 0 to 74/75, never quite 1: the drone goes from 80, 250 to about 376, 104, with y
  // falling as it climbs.
  for (int frame = 0; frame < 75; ++frame) {
    const float t = frame / 75.0f;
    const float x = 80 + 300 * t, y = 250 - 150 * t * t;
    // The path's own speed per frame, for the eyes: 300 / 75 = 4 across and -300 * t / 75 = -4 * t
    // upward. Change the path or the frame count and these must follow.
    const float vx = 4, vy = -4 * t;
    drone->x = x;
    drone->y = y;
    drone->rotation = 12 * t;
    for (auto* e : {eye1.get(), eye2.get()}) {
      e->look(vx);
      e->lookUp(vy);
    }
    left->emitX = x - 7;
    right->emitX = x + 7;
    left->emitY = right->emitY = y + 10;
    // Frames 0, 4 and so on to 72 puff: 16 first, then 18 times 2, so each side asks for 52 in
    // all.
    if (frame % 4 == 0) {
      left->shoot(frame == 0 ? 16 : 2);
      right->shoot(frame == 0 ? 16 : 2);
    }
    trail->update(x, y);
    ghosts->go();
    ghosts->update(x, y, drone->rotation);
    // Fired near the end: seven ticks, those of frames 68 to 74, pass before the shot.
    if (frame == 68) stars->shoot(3, x + 6, y - 4);
    back->update(frame * 3.0f);
    engine::tick();
  }
  return shoot(file);
}

// Cuts the region around each emitter out of its shot and sets them side by side, seven to a
// row, in the order given.
bool contactSheet(const std::vector<std::filesystem::path>& shots, SDL_Rect cut,
                  const std::filesystem::path& file) {
  // Rounds the row count up: 13 shots give (13 + 6) / 7 = 2 rows.
  const int columns = 7, rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cut.w * columns, cut.h * rows, 32,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (sheet == nullptr) return false;
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 40, 255));
  for (size_t i = 0; i < shots.size(); ++i) {
    SDL_Surface* shot = IMG_Load(shots[i].string().c_str());
    // A shot that cannot be loaded leaves its cell grey and doesn't fail the sheet. The cell comes
    // from i, so the others keep their places.
    if (shot == nullptr) continue;
    // Source and target shrink by the same 2 pixels a side, which leaves a 4 pixel grey strip
    // between neighbouring cells.
    SDL_Rect to{static_cast<int>(i % columns) * cut.w + 2, static_cast<int>(i / columns) * cut.h + 2,
                cut.w - 4, cut.h - 4};
    SDL_Rect from{cut.x + 2, cut.y + 2, cut.w - 4, cut.h - 4};
    SDL_BlitSurface(shot, &from, sheet, &to);
    SDL_FreeSurface(shot);
  }
  const bool ok = IMG_SavePNG(sheet, file.string().c_str()) == 0;
  SDL_FreeSurface(sheet);
  if (ok) std::printf("%s\n", file.string().c_str());
  return ok;
}

}  // namespace

// Exit status: 0 when the pictures were written, 1 without a window, 2 for wrong use, 3 when at
// least one picture failed.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: effectshots ASSET_ROOT OUT_DIR\n");
    return 2;
  }
  engine::WindowOptions window;
  window.headless = true;
  window.width = 1136;
  window.height = 640;
  if (!engine::openWindow(window)) return 1;
  engine::setAssetRoot(argv[1]);
  const auto viewport = engine::viewport();
  global::screen = global::computeScreen(viewport.originX, viewport.originY,
                                         viewport.contentScaleFactor, viewport.contentScaleFactor);
  const std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  // Seeded once for the whole run, so a scene that draws random numbers shifts the sequence for
  // the scenes after it.
  engine::seedRandom(7);

  const game::GameData data = game::loadGameData();
  std::map<int, game::BackgroundSet> sets = data.backgrounds;
  sets[1] = game::skyBackground();
  sets[2] = game::caveBackground();
  // The calls below stand left of && ok, so a failed shot is remembered but the later ones still
  // run.
  bool ok = true;
  for (const auto& [n, set] : sets)
    ok = waterOver(set, false, 250, out / ("water_set" + std::to_string(n) + ".png")) && ok;
  ok = waterOver(sets[2], true, 270, out / "water_toxic_set2.png") && ok;
  ok = droneEffects(sets[1], out / "drone_effects.png") && ok;

  std::vector<std::filesystem::path> shots;
  for (const char* name : {"hit", "coin", "dust", "damage2", "damage3", "golden", "ropehit",
                           "blood", "blood_green", "fire", "cannonfire", "wind", "artifact"}) {
    shots.push_back(out / (std::string("emitter_") + name + ".png"));
    ok = burst(name, shots.back()) && ok;
  }
  // 160 by 240 units around the emitter, most of it above (smoke, fire and wind rise).
  const float scale = viewport.scale;
  // From stage units to picture pixels: take off the viewport's origin, then scale. The region
  // starts at 160, 20, with 180 units above the emitter and 60 below. With an origin of -44 and a
  // scale of 2, the left edge would be (160 + 44) * 2 = 408.
  const SDL_Rect cut{static_cast<int>((240 - 80 - viewport.originX) * scale),
                     static_cast<int>((200 - 180 - viewport.originY) * scale),
                     static_cast<int>(160 * scale), static_cast<int>(240 * scale)};
  ok = contactSheet(shots, cut, out / "emitters.png") && ok;
  clearStage();
  engine::closeWindow();
  return ok ? 0 : 3;
}
