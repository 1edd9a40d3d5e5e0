/*
 * Runs a pooled burst of star particles, advancing them one fixed step per update() call. init()
 * stocks the pool, shoot() takes stars from it and scatters them round a point, and update() ages,
 * moves and fades them until they are retired.
 */
#include "game/sparkEffect.h"

#include <engine/random.h>

#include <algorithm>

#include "main/helpers.h"

namespace game::sparkEffect {

namespace {
constexpr float kStep = 1.0f / 60;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void SparkEffect::init(int count) {
  for (int i = 0; i < count; ++i) {
    auto p = std::make_shared<Particle>();
    p->fill = engine::Paint::imageFill("assets/star.png");
    p->width = p->height = 6;
    p->radius = 5;
    p->mass = 0.2f;
    // The area of a circle of radius 5, pi * 25, divided by 10000, so it has to follow any change
    // of radius. update() passes it to airDrag().
    p->A = kPi * 25 / 10000;
    p->isVisible = false;
    backGroup->insert(p);
    cache.push_back(p);
  }
}

void SparkEffect::shoot(int n, float x, float y) {
  emitX = x;
  emitY = y;
  for (int i = 0; i < n; ++i) {
    ParticleRef p = take();
    if (!p) break;
    p->lifeTime = 0;
    // Ranges from 0.8 to 1.1, so the alpha set from it is capped at 1.
    p->startAlpha = static_cast<float>(0.8 + engine::random() * 0.3);
    p->alpha = std::min(1.0f, p->startAlpha);
    p->rotation = 0;
    p->x = emitX + static_cast<float>(engine::random() * 5 - 2.5);
    p->y = emitY + static_cast<float>(engine::random() * 5 - 2.5);
    // Sideways speed runs from -6 to 4 and vertical speed from -6 to -4; y grows downwards, so
    // each star starts upwards.
    p->velocity = {static_cast<float>(-6 + engine::random() * 10),
                   static_cast<float>(-6 + engine::random() * 2)};
  }
  activate();
}

void SparkEffect::update() {
  const float top = global::screen.top;
  for (const ParticleRef& p : liveParticles()) {
    p->lifeTime += 1;
    const float ax = flyEffect::airDrag(p->A, p->velocity.x) / p->mass;
    const float ay = 10 + flyEffect::airDrag(p->A, p->velocity.y) / p->mass;
    p->velocity.x = 0.98f * p->velocity.x + ax * kStep;
    p->velocity.y = 0.98f * p->velocity.y + ay * kStep;
    // A step of 1/60 times 20 moves a star by a third of its velocity per call: -6 shifts it by 2
    // units to the left.
    p->x += p->velocity.x * kStep * 20;
    p->y += p->velocity.y * kStep * 20;
    // Falls by 0.04 per call and reaches 0 at lifeTime 25, which retires the star below.
    const float alpha = 1 - p->lifeTime / 25.0f;
    p->alpha = std::clamp(alpha, 0.0f, 1.0f);
    p->rotation += p->x * p->velocity.y / 100 + p->velocity.y;
    if (p->y > 400 || p->lifeTime > 100 || p->y < -top - 10 || alpha <= 0) retire(p);
  }
  deactivateWhenEmpty();
}

void SparkEffect::destroy() { stopAndEmpty(); }

SparkEffectRef newSparkEffect() { return std::make_shared<SparkEffect>(); }

}  // namespace game::sparkEffect
