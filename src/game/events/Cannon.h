#pragma once
// Type 28: a cannon that fires a ball up and to the left every 1500 ms (the first one
// 1100 + 2 x ms after it is built) while the drone is within 720 units, keeping only its
// four newest balls: the fifth removes the oldest in a puff of smoke.
#include <engine/particles.h>

#include <deque>

#include "game/events/eventEye.h"
#include "game/events/propEvent.h"

namespace game::events {

class Cannon : public EventObject {
 public:
  static constexpr int kType = 28;
  static constexpr float kBaseWidth = 51, kBaseHeight = 46;
  static constexpr float kBallSize = 17;
  static constexpr double kFireEveryMs = 1500;
  static constexpr float kRange = 1.5f * 480.0f;  // no ball while the drone is further away
  static constexpr size_t kMaxBalls = 4;
  static constexpr float kCloudSize = 24;

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  // Removes the base, ends the firing timer and the puff; the balls, the cloud and the
  // muzzle fire go with the level's group.
  void destroy() override;

  // The firing timer's call: flips the fire request and re-arms.
  void toggle();
  // One shot at the drone's distance (fires nothing beyond kRange).
  void shoot(const DroneInterface* drone);
  // The cloud at (px, py), from opaque to gone.
  void spawnPuff(float px, float py);

  static double firstShotMs(float x) { return 1100 + 2.0 * x; }

  engine::Ref base;
  bool fireRequest = false;
  std::deque<engine::Ref> balls;         // newest first
  std::shared_ptr<engine::Shape> cloud;  // with a group only
  engine::EmitterRef muzzleFire;
  int shots = 0;  // balls fired so far

 private:
  engine::Timer timer_;
};

}  // namespace game::events
