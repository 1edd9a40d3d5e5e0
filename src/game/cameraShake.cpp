/*
 * Walks a target offset toward one random point after another, on circles that shrink at each
 * pick. Once the radius falls below 0.1 the shake stops, and the target stays where it got to.
 */
#include "game/cameraShake.h"

#include <engine/random.h>

#include <cmath>

namespace game::cameraShake {

void Shake::shake(float a, float s, float d) {
  amount = a;
  speed = s;
  damping = d;
  isShaking = true;
  shakePos.reset();  // a new shake picks its first point at once
}

void Shake::update() {
  if (!isShaking) return;
  bool arrived = false;
  if (shakePos) {
    float dx = shakePos->x - target.x, dy = shakePos->y - target.y;
    arrived = std::sqrt(dx * dx + dy * dy) < 0.1f;
  }
  if (!shakePos || arrived) {
    // Damping applies to the first point too: with the defaults the radii run 2.4, 1.92, 1.536 and
    // so on, and the sixteenth pick, about 0.084, ends the shake.
    amount -= amount * damping;
    double angle = engine::random() * 2 * M_PI;
    shakePos = engine::Vec2{static_cast<float>(amount * std::cos(angle)),
                            static_cast<float>(amount * std::sin(angle))};
    if (amount < 0.1f) {
      shakePos.reset();
      amount = 0;
      isShaking = false;
    }
    return;
  }
  target.x += (shakePos->x - target.x) * speed / 1000;
  target.y += (shakePos->y - target.y) * speed / 1000;
}

std::unique_ptr<Shake> newShake() { return std::make_unique<Shake>(); }

}  // namespace game::cameraShake
