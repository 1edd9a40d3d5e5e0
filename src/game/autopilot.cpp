/*
 * Turns the drone's position and one level ray ahead into a steering value; a missing body gives
 * 0.
 */
#include "game/autopilot.h"

#include <engine/physics.h>

#include "game/collision.h"

namespace game::autopilot {

std::shared_ptr<Autopilot> newAutopilot() { return std::make_shared<Autopilot>(); }

float Autopilot::update(const hovix::Drone& drone) const {
  auto body = drone.body();
  if (!body) return 0;
  const engine::Vec2 p = body->position();
  // A drone at x 200 probes from 206 to 280.
  const auto hits = engine::physics::world().rayCast(p.x + 6, p.y, p.x + 80, p.y);
  if (!hits.empty() && hits.front().body && hits.front().body->type == collision::type::kStatic)
    return 0;
  return p.y > 100 ? 1.0f : 0.0f;
}

}  // namespace game::autopilot
