#include "game/events/Car.h"

#include <engine/random.h>

namespace game::events {

float drawTopSpeed() { return 210 + static_cast<float>(engine::random()) * 5; }

PropSpec Car::spec() { return {"car", 133, 67}; }

void Car::built(const EventInitParams& /*params*/) { topSpeed = drawTopSpeed(); }

void Car::update(const DroneRef& /*drone*/) {
  engine::physics::Body* b = body();
  if (b == nullptr) return;
  if (active) b->setLinearVelocity(-topSpeed, b->linearVelocity().y);
  // Back to the start, inactive or not; the fall goes on from there.
  if (sprite->y > kResetY) placeAt(*sprite, x, y);
}

}  // namespace game::events
