#pragma once
// What the four springs share: a static base, a coil that springs out at every touch and
// an invisible trigger rectangle that stops whatever touches it and, 12 ms later, shoots
// it one way (the drone from a launch point of its own). One push per 200 ms.
#include "game/events/eventObject.h"

#include <optional>

namespace game::events {

// One spring's numbers; offsets are from the placement point.
struct SpringSpec {
  int type;
  engine::Vec2 coilRest;         // the coil's place at rest
  float coilRotation;            // degrees
  float coilXScale;              // -1 mirrors it
  bool horizontal;               // the coil moves along x (else along y)
  float coilOut;                 // the offset along that axis it springs out to
  double coilBackMs;             // how long it takes to come back to rest
  bool restFirst;                // put at rest before it springs out
  engine::Vec2 trigger;          // centre of the trigger rectangle
  engine::Vec2 launch;           // where the drone is put before the push
  engine::Vec2 force;            // the push
  float angularImpulse;          // given to the drone at once (0: none)
  std::optional<float> selectionOffsetX, selectionOffsetY;
};

class SpringEvent : public EventObject {
 public:
  static constexpr float kBaseSize = 35;
  static constexpr float kCoilWidth = 44, kCoilHeight = 35;
  static constexpr float kTriggerWidth = 30, kTriggerHeight = 25;
  static constexpr double kGateMs = 200;       // one push per this long
  static constexpr double kPushDelayMs = 12;   // the push waits for the step after the touch
  static constexpr double kCoilOutMs = 20, kCoilHoldMs = 150;
  static constexpr const char* kCoilImage = "assets/objects/spring.png";

  explicit SpringEvent(const SpringSpec& spec);

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;
  void collision(const engine::physics::Collision& report) override;

  const SpringSpec& spec() const { return spec_; }
  // The coil's rest and out places along its axis, in its parent's space.
  float coilRestOnAxis() const;
  float coilOutOnAxis() const;

  engine::Ref base;     // the sprite in play
  engine::Ref coil;
  engine::Ref trigger;  // the invisible trigger rectangle
  double soundTimer = 0;  // the clock at init, then at the last push

 private:
  void push(const engine::Ref& body);
  void springOut();

  const SpringSpec& spec_;
  bool inGroup_ = false;  // false: editor mode, coil and base in a group of their own
};

}  // namespace game::events
