/*
 * Simulates the surface as a ring of points joined by springs and redraws it as one filled polygon
 * on each update. checkObject does not touch the drawing: it calls drop, which shifts a single
 * point, and the next update spreads that shift to the neighbours and shows it. The background
 * waves are added while drawing and never enter the spring state. newWaterSurface has to set up
 * the points, since a bare WaterSurface has them all at x 0.
 */
#include "game/waterSurface.h"

#include <engine/physics.h>
#include <engine/random.h>
#include <engine/time.h>

#include <cmath>
#include <vector>

#include "main/sound.h"

namespace game::waterSurface {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kCentreX = 240, kCentreY = 160;
constexpr float kScreenEdge = 400;  // beyond this screen x nothing counts as in the water
constexpr double kSplashGuardMs = 400;

void setGravityScale(engine::DisplayObject& sprite, float scale) {
  if (sprite.body) sprite.body->setGravityScale(scale);
}
}  // namespace

float WaterSurface::overlapSines(float x) const {
  float sum = 0;
  // sineOffsets stands outside the sine: it shifts the height, not the phase, by up to pi either
  // way for each wave.
  for (int i = 0; i < numBackgroundWaves; ++i)
    sum += sineOffsets[i] +
           sineAmplitudes[i] * std::sin(x * sineStretches[i] + offset * offsetStretches[i]);
  return sum;
}

void WaterSurface::update(float dx) {
  offset += dx;
  for (int pass = 0; pass < iterations; ++pass) {
    // Points change in place, so from point 1 on the left neighbour already holds this pass's
    // height. The modulo joins the ends: a ripple that leaves at point 59 comes in at point 0.
    for (int i = 0; i < numPoints; ++i) {
      SurfacePoint& p = points[i];
      const float left = points[(i + numPoints - 1) % numPoints].y;
      const float right = points[(i + 1) % numPoints].y;
      const float force = springConstant * (left - p.y) + springConstant * (right - p.y) +
                          springConstantBaseline * (yOffset - p.y);
      p.speed = damping * p.speed + force / p.mass;
      p.y += p.speed;
    }
  }

  if (line) line->removeSelf();
  line = engine::newGroup(this);
  std::vector<engine::Vec2> outline;
  outline.reserve(numPoints + 2);
  for (const SurfacePoint& p : points) outline.push_back({p.x, p.y + overlapSines(p.x)});
  // Two bottom corners close the outline so that the fill reaches down from the surface; with the
  // 60 points they make up the 62 reserved.
  outline.push_back({600, 600});
  outline.push_back({0, 600});
  // Placed by its bounds' centre, as polygons are.
  shape = engine::newPolygon(line.get(), kCentreX + 50, kCentreY, std::move(outline));
  shape->strokeWidth = 6;
  if (toxic) {
    shape->stroke = engine::Paint::solid({0, 1, 0, 0.8f});
    shape->fill = engine::Paint::solid({83 / 255.0f, 165 / 255.0f, 34 / 255.0f, 1});
    line->alpha = 0.87f;
  } else {
    shape->stroke = engine::Paint::solid({1, 1, 1, 0.2f});
    shape->fill = engine::Paint::solid({55 / 255.0f, 107 / 255.0f, 185 / 255.0f, 1});
    line->alpha = 0.7f;
  }
}

void WaterSurface::drop(float x, float depth) {
  int nearest = 0;
  float best = INFINITY;
  for (int i = 0; i < numPoints; ++i) {
    const float d = std::fabs(points[i].x - x);
    if (d <= best) {
      best = d;
      nearest = i;
    }
  }
  points[nearest].y += depth;
}

void WaterSurface::checkObject(engine::DisplayObject& sprite, WaterMark& mark, float cameraX,
                               bool isDrone) {
  const bool inWater = sprite.x + cameraX < kScreenEdge && sprite.y > y - 20;
  if (!inWater) {
    setGravityScale(sprite, 1);
    mark.underWater = false;
    return;
  }
  // An object seen only in the water so far (a drone that starts under the line) never splashes.
  const double t = engine::now();
  // An unset underWater does not equal false, so an object's first test can never count as diving
  // in. dropTime is stamped for other sprites too, though only the drone makes a ripple and a
  // sound.
  if (mark.underWater == false && (!mark.dropTime || t - *mark.dropTime > kSplashGuardMs)) {
    mark.dropTime = t;
    if (isDrone) {
      drop(sprite.x + cameraX + 50, static_cast<float>(4 + engine::random() * 10));
      global::snd("waterSplash");
    }
  }
  mark.underWater = true;
  setGravityScale(sprite, -1);
}

WaterSurfaceRef newWaterSurface(bool toxic) {
  auto w = std::make_shared<WaterSurface>();
  w->toxic = toxic;
  for (int i = 0; i < WaterSurface::numPoints; ++i) w->points[i].x = i * 10.0f;
  for (int i = 0; i < WaterSurface::numBackgroundWaves; ++i) {
    w->sineOffsets[i] = static_cast<float>(-kPi + engine::random() * 2 * kPi);
    w->sineAmplitudes[i] = static_cast<float>(engine::random() * w->backgroundWaveMaxHeight);
    w->sineStretches[i] = static_cast<float>(engine::random() * w->backgroundwaveCompression);
    w->offsetStretches[i] = static_cast<float>(engine::random() * w->backgroundwaveCompression);
  }
  return w;
}

}  // namespace game::waterSurface
