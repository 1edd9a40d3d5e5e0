#pragma once
// The exhaust of one thruster: pooled puffs that slow in the air, drift up and fade.
//
// Particles are made once by init and move between the emitter's group (alive) and the hidden
// `backGroup` (resting, listed in `cache`); the frame handler runs only while some are alive.
// The pool machinery is shared with the spark burst (game/sparkEffect.h).
#include <engine/display.h>
#include <engine/runtime.h>

#include <memory>
#include <vector>

namespace game::flyEffect {

// Air drag on one axis: quadratic, against the motion.
inline float airDrag(float area, float v) {
  constexpr float kDragCoefficient = 0.47f, kAirDensity = 1.22f;
  return -0.5f * kDragCoefficient * area * kAirDensity * v * (v < 0 ? -v : v);
}

// One pooled particle image and its flight state.
struct Particle : engine::Shape {
  Particle() : engine::Shape(engine::Kind::Image) {}
  float startAlpha = 1;
  int maxLife = 60;  // frames
  engine::Vec2 velocity;
  float z = 1;       // depth: scales size and speed
  int lifeTime = 0;  // frames
  float chaosPeriod = 5, chaosScale = 1;
  float radius = 1.5f, mass = 0.2f;
  float A = 0;       // cross-section
  bool flame = false;
};
using ParticleRef = std::shared_ptr<Particle>;

// A group whose first child is the hidden rest group, followed by the live particles.
class Pool : public engine::Group {
 public:
  float emitX = 0, emitY = 0;
  bool isActive = false;  // the frame handler runs
  engine::GroupRef backGroup;
  std::vector<ParticleRef> cache;  // idle particles

  int liveCount() const { return numChildren() - 1; }
  virtual void update() = 0;

 protected:
  Pool();
  // Puts an idle particle into play (from the end of the cache); null when none is left.
  ParticleRef take();
  void retire(const ParticleRef& p);
  // Live particles, last child first, so retiring one while walking is safe.
  std::vector<ParticleRef> liveParticles() const;
  void activate();
  void deactivateWhenEmpty();
  void stopAndEmpty();

 private:
  engine::Subscription frame_;
};

class FlyEffect : public Pool {
 public:
  float xDir = -1, yDir = 1;
  bool silhouette = false;

  // Makes `count` resting particles (about one in seventeen a flame) and keeps the directions.
  void init(int count, float xDirection, float yDirection);
  // Sends up to n particles from the emit point; fewer when the pool runs dry.
  void shoot(int n);
  void update() override;
  // Stops the handler, removes every particle and the emitter's group.
  void destroy();
};

using FlyEffectRef = std::shared_ptr<FlyEffect>;

FlyEffectRef newFlyEffect(bool silhouette = false);

}  // namespace game::flyEffect
