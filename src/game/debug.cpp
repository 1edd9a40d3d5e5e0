/*
 * Keeps a debugging overlay current by sampling the clock on each update and reading the engine's
 * memory and audio state. newDebug() builds the texts, starts the clock and runs the first update;
 * later calls average the frame rate over a window. The polygon and event counts are public fields
 * filled from outside, which update() only prints.
 */
#include "game/debug.h"

#include <engine/audio.h>
#include <engine/physics.h>
#include <engine/render.h>
#include <engine/time.h>

#include <algorithm>
#include <cmath>

#include "game/hovixUI.h"
#include "main/helpers.h"

namespace global {
game::debug::DebugRef global_debug;
}

namespace game::debug {

// Rounds down before capping: 1750 over 30 frames is 58.3 and shows 58.
int shownFrameRate(double totalFPS, int frames) {
  if (frames <= 0) return 60;
  return std::min(60, static_cast<int>(std::floor(totalFPS / frames)));
}

bool frameSample(double dt, double& sample) {
  // Two updates within one tick of the clock: no time has passed, nothing to average.
  if (!(dt > 0)) return false;
  // dt is in milliseconds, so 20 ms counts as 50 frames per second.
  sample = 1000 / dt;
  return true;
}

namespace {
std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, float size,
                                    float x, float y, float width, engine::TextAlign align) {
  auto t = hovixUI::newLabel(parent, text, size, x, y, width, align);
  t->fill = engine::Paint::solid({1, 1, 1, 1});
  return t;
}
}  // namespace

void Debug::update() {
  curTime = engine::now();
  dt = curTime - prevTime;
  prevTime = curTime;
  // Tested before the new sample is added, so a window after a reset takes 61 samples. Without the
  // restart, old frames would weigh down the average and hide a sudden drop.
  if (currFrame > 60) {
    currFrame = 0;
    totalFPS = 0;
  }
  double sample = 0;
  if (frameSample(dt, sample)) {
    currFrame += 1;
    totalFPS += sample;
    fpsText->text = std::to_string(shownFrameRate(totalFPS, currFrame));
  }
  const double mb = static_cast<double>(engine::textureMemory()) / 1e6;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", global::roundToDecimals(mb, 2));
  textureMemory->text = std::string("TEXTURE MEMORY:") + buf;
  // Counts the idle channels, so the first number falls as more sounds play.
  int free = 0;
  for (int ch = 0; ch < engine::channelCount(); ++ch)
    if (!engine::channelPlaying(ch)) ++free;
  audioChannels->text =
      "AUDIO CHANNELS:" + std::to_string(free) + " / " + std::to_string(engine::channelCount());
  staticPolysRendered->text =
      "STATIC POLYGONS: " + std::to_string(statics) + " / " + std::to_string(totalStatics);
  eventsRendered->text =
      "EVENTS RENDERED: " + std::to_string(events) + " / " + std::to_string(totalEvents);
}

void Debug::togglePhysics() {
  debugMode = (debugMode + 1) % 2;
  applyDrawMode();
}

void Debug::applyDrawMode() const {
  engine::physics::world().setDrawMode(debugMode == 1 ? engine::physics::DrawMode::Hybrid
                                                      : engine::physics::DrawMode::Off);
}

DebugRef newDebug() {
  auto d = std::make_shared<Debug>();
  d->name = "debugOverlay";
  const auto& s = global::screen;
  const float top = s.top;
  auto strip = engine::newRect(d.get(), 240, top + 12, 569, 24);
  strip->fill = engine::Paint::solid({0, 0, 0, 1});
  strip->alpha = 0.4f;
  d->fpsText = label(d.get(), "60", 20, 240, top + 12, 0, engine::TextAlign::Center);
  d->fpsText->name = "fps";
  // Two columns of small texts, left of the rate and right of it.
  const float leftCol = 240 - 8 - 60, rightCol = 240 + 14 + 60;
  d->textureMemory = label(d.get(), "", 9, leftCol, top + 6, 120, engine::TextAlign::Left);
  d->audioChannels = label(d.get(), "", 9, rightCol, top + 6, 120, engine::TextAlign::Left);
  d->staticPolysRendered = label(d.get(), "", 9, leftCol, top + 18, 120, engine::TextAlign::Left);
  d->eventsRendered = label(d.get(), "", 9, rightCol, top + 18, 120, engine::TextAlign::Left);
  // The overlay holds the button and the button holds this callback; a shared pointer here would
  // close the circle and keep the overlay alive for good.
  std::weak_ptr<Debug> weak = d;
  d->physicsButton = hovixUI::newPlainButton(
      d.get(), {"DEBUG PHYSICS", 8, s.left + 80, top + 12, 60, 24, {0, 0, 0, 0.01f}}, [weak] {
        if (auto self = weak.lock()) self->togglePhysics();
      });
  // Must precede the first update, which would otherwise take the whole clock reading as one
  // frame's time.
  d->prevTime = engine::now();
  d->update();
  return d;
}

}  // namespace game::debug
