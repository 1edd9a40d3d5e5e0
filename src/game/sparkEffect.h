#pragma once
// The burst of little stars when the drone takes a spark: pooled, leaning left and up, falling
// as they fade within 25 frames.
#include "game/flyEffect.h"

#include <memory>

namespace game::sparkEffect {

using flyEffect::Particle;
using flyEffect::ParticleRef;

class SparkEffect : public flyEffect::Pool {
 public:
  // Makes `count` resting stars.
  void init(int count);
  // Up to n stars from (x, y); fewer when the pool runs dry.
  void shoot(int n, float x, float y);
  void update() override;
  // Stops the handler and removes every star; the caller removes the group.
  void destroy();
};

using SparkEffectRef = std::shared_ptr<SparkEffect>;

SparkEffectRef newSparkEffect();

}  // namespace game::sparkEffect
