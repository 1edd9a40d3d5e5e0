#pragma once
// A shake that wanders a target offset around points of shrinking amplitude; the owner
// adds the target to the stage or camera position every frame.
#include <engine/display.h>

#include <memory>
#include <optional>

namespace game::cameraShake {

struct Shake {
  engine::Vec2 target{0, 0};
  bool isShaking = false;
  float amount = 3;    // current amplitude, units
  float speed = 20;    // thousandths of the remaining distance per update
  float damping = 0.2f;  // fraction the amplitude loses at each new point
  std::optional<engine::Vec2> shakePos;

  void shake(float amount = 3, float speed = 20, float damping = 0.2f);
  void update();
};

std::unique_ptr<Shake> newShake();

}  // namespace game::cameraShake
