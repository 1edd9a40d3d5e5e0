/*
 * Runs a particle emitter on a fixed stock of images, so that shooting allocates no new particles.
 * init fills the cache, shoot takes particles out and starts the frame handler, and update moves
 * each live one and retires it when it is spent. Once none is live, update stops the handler until
 * the next shoot.
 */
#include "game/flyEffect.h"

#include <engine/random.h>

#include <algorithm>
#include <cmath>

#include "main/helpers.h"

namespace game::flyEffect {

namespace {
// Each handler call counts as 1/60 s, however long the frame really took.
constexpr float kStep = 1.0f / 60;
constexpr float kPi = 3.14159265358979f;
}  // namespace

// ---- the pool ----------------------------------------------------------------------------

Pool::Pool() {
  backGroup = engine::newGroup(this);
  backGroup->isVisible = false;
}

ParticleRef Pool::take() {
  if (cache.empty()) return nullptr;
  ParticleRef p = cache.back();
  cache.pop_back();
  // Inserting into the pool moves the particle out of the hidden group, which is what makes it
  // live for liveCount and liveParticles.
  insert(p);
  p->isVisible = true;
  return p;
}

void Pool::retire(const ParticleRef& p) {
  backGroup->insert(p);
  cache.push_back(p);
}

// Returns a copy, since retire changes the child list while update is walking over it.
std::vector<ParticleRef> Pool::liveParticles() const {
  std::vector<ParticleRef> live;
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (*it != backGroup) live.push_back(std::static_pointer_cast<Particle>(*it));
  return live;
}

void Pool::activate() {
  if (isActive) return;
  isActive = true;
  auto weak = std::weak_ptr<Pool>(std::static_pointer_cast<Pool>(shared_from_this()));
  // The handler holds the pool weakly, so a running emitter does not keep itself alive.
  frame_ = engine::addFrameListener(life(), [weak] {
    if (auto self = weak.lock()) self->update();
  });
}

void Pool::deactivateWhenEmpty() {
  if (liveCount() > 0) return;
  isActive = false;
  frame_.remove();
}

// Empties the cache as well, so a later shoot finds nothing to take until init has run again.
void Pool::stopAndEmpty() {
  isActive = false;
  frame_.remove();
  for (const ParticleRef& p : liveParticles()) p->removeSelf();
  while (backGroup->numChildren() > 0) backGroup->children().back()->removeSelf();
  cache.clear();
}

// ---- the exhaust -------------------------------------------------------------------------

void FlyEffect::init(int count, float xDirection, float yDirection) {
  xDir = xDirection;
  yDir = yDirection;
  for (int i = 0; i < count; ++i) {
    auto p = std::make_shared<Particle>();
    const bool flame = engine::random() > 0.94;
    const float size = silhouette ? (flame ? 4.0f : 5.0f) : 6.0f;
    p->fill = engine::Paint::imageFill(silhouette ? "assets/confetti3.png" : "assets/confetti2.png");
    p->width = p->height = size;
    p->flame = flame && !silhouette;
    p->A = kPi * p->radius * p->radius / 10000;
    p->isVisible = false;
    backGroup->insert(p);
    cache.push_back(p);
  }
}

void FlyEffect::shoot(int n) {
  for (int i = 0; i < n; ++i) {
    ParticleRef p = take();
    if (!p) break;
    p->x = emitX;
    p->y = emitY;
    p->rotation = 0;
    // Without silhouette the start can lie above 1, which delays the fade: from 1.2, at 0.006 a
    // frame, the puff stays opaque for 33 frames.
    p->startAlpha = static_cast<float>(silhouette ? 0.7 + engine::random() * 0.3
                                                  : 0.9 + engine::random() * 0.3);
    p->alpha = std::min(1.0f, p->startAlpha);
    p->maxLife = silhouette ? 150 : 60;
    p->velocity = {static_cast<float>((18 + engine::random() * 9) * xDir),
                   static_cast<float>((20 + engine::random() * 10) * yDir)};
    p->z = static_cast<float>((1.5 + engine::random() * 2.5) * 0.6);
    const float look = (silhouette ? 0.75f : 1.0f) * 1.14f;
    p->xScale = 0.54f * p->z / 2.2f * look;
    p->yScale = 0.57f * p->z / 2.2f * look;
    p->lifeTime = 0;
    p->chaosPeriod = static_cast<float>(5 + engine::random() * 30);
    p->chaosScale = static_cast<float>(0.5 + engine::random() * 1.5);
    p->fill.color = p->flame ? engine::Color{1, 0.4f, 0, 1} : engine::Color{1, 1, 1, 1};
  }
  // Runs even if the cache was empty; the next update then finds nothing live and stops the
  // handler.
  activate();
}

void FlyEffect::update() {
  const float top = global::screen.top;
  for (const ParticleRef& p : liveParticles()) {
    p->lifeTime += 1;
    const float dragX = airDrag(p->A, p->velocity.x), dragY = airDrag(p->A, p->velocity.y);
    // Screen y grows downwards, so the constant -10 is a steady upward pull.
    const float ax = dragX / p->mass, ay = -10 + dragY / p->mass;
    const float alpha = p->startAlpha - p->lifeTime * 0.006f;
    p->alpha = std::clamp(alpha, 0.0f, 1.0f);
    p->velocity.x = 0.98f * p->velocity.x + ax * kStep;
    p->velocity.y = 0.98f * p->velocity.y + ay * kStep;
    const float t = static_cast<float>(p->lifeTime);
    // Depth scales the step: a velocity of 24 at z 1.5 moves 24 / 60 * 20 * 0.75 = 6 points. The
    // sine adds a sideways sway that widens with age.
    p->x += p->velocity.x * kStep * 20 * p->z / 2 -
            std::sin(t / p->chaosPeriod) * p->z * p->chaosScale * t / 200;
    p->y += p->velocity.y * kStep * 20 * p->z / 2;
    p->rotation += p->x * p->velocity.y / 300 + p->velocity.y;
    if (p->yScale > 0.2f) {
      p->yScale -= t * 0.00002f;
      p->xScale = p->yScale;
    }
    // Normal puffs end by age at frame 61, still visible: a start of 0.9 has only faded to about
    // 0.53. A silhouette puff starting at 0.7 fades out first, at frame 109.
    if (p->y > 400 || p->lifeTime > p->maxLife || p->y < top - 50 || alpha <= 0.05f) retire(p);
  }
  deactivateWhenEmpty();
}

void FlyEffect::destroy() {
  stopAndEmpty();
  removeSelf();
}

FlyEffectRef newFlyEffect(bool silhouette) {
  auto e = std::make_shared<FlyEffect>();
  e->silhouette = silhouette;
  return e;
}

}  // namespace game::flyEffect
