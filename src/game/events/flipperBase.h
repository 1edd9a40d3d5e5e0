#pragma once
// What the two pinball flippers share: a static flipper that is its own trigger body and
// kicks whatever lands on it up and to one side, then shows its kicked pose for a moment.
// One kick per 300 ms.
#include "game/events/eventObject.h"

namespace game::events {

struct FlipperSpec {
  int type;
  const char* key;          // the prop: its image and shape
  float kickSpeedX;         // the kick's horizontal speed before the offset term
  float kickedRotation;     // degrees
  engine::Vec2 kickedOffset;  // from the rest pose's position
  engine::Vec2 eyeOffset;     // from the placement point
};

class FlipperEvent : public EventObject {
 public:
  static constexpr float kWidth = 75, kHeight = 36;
  static constexpr double kGateMs = 300;      // one kick per this long
  static constexpr double kPoseDelayMs = 100;  // the kicked pose waits this long
  static constexpr double kRestAfterMs = 250;  // back at rest from the first frame after this
  static constexpr float kOffsetFactor = 8;    // horizontal speed per unit off the centre
  static constexpr float kKickSpeedY = -450;
  static constexpr float kMaxSpeedX = 300, kMaxSpeedY = 500;
  static constexpr float kBelowTolerance = 5;  // a centre this far below still gets kicked

  explicit FlipperEvent(const FlipperSpec& spec) : spec_(spec) { id = spec.type; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;
  void collision(const engine::physics::Collision& report) override;

  const FlipperSpec& spec() const { return spec_; }
  bool kicked() const;  // shows the kicked pose

  engine::Ref flipper;  // the sprite
  float startX = 0, startY = 0;
  double soundTimer = 0;

 private:
  void pose(float rotation, float px, float py);
  const FlipperSpec& spec_;
};

}  // namespace game::events
