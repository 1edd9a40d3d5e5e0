#pragma once
// Type 39: a turning disc labelled with a level number; a body part touching it calls the
// warp hook of GAME with that level. Zones to levels above 11 are hidden and inert.
#include "game/events/eventObject.h"

namespace game::events {

class WarpZone : public EventObject {
 public:
  static constexpr int kType = 39;
  static constexpr float kWidth = 58.8f, kHeight = 57.4f;
  static constexpr float kRadius = 22;
  static constexpr int kLastShownLevel = 11;
  static constexpr float kTurnPerFrame = 3;  // degrees, backwards

  WarpZone() { id = kType; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;
  void collision(const engine::physics::Collision& report) override;

  double warpLevel = 10;  // kept when the placement has no eventData number
  bool showing = true;
  std::shared_ptr<engine::Shape> disc;  // the sprite
  std::shared_ptr<engine::Text> label;
};

}  // namespace game::events
