#pragma once
// What the two torque propellers share: a dynamic blade pinned to its placement point and
// spun by a random torque every frame, free (angular damping 0.4) and braked (1) by turns
// every 4000 ms.
#include "game/events/eventObject.h"

namespace game::events {

class TorquePropeller : public EventObject {
 public:
  static constexpr float kWidth = 20, kHeight = 100;
  static constexpr float kLinearDamping = 100;
  static constexpr float kFreeDamping = 0.4f, kBrakedDamping = 1;
  static constexpr double kToggleMs = 4000;
  static constexpr float kTorque = 34;  // times a fresh random number in [0, 1)

  // `direction` 1 or -1: the sign of the torque.
  TorquePropeller(int type, float direction) : direction_(direction) { id = type; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;

  // The timer's call: brakes a free blade, frees a braked one, and re-arms.
  void toggle();

  engine::Ref blade;  // the sprite
  engine::Timer toggleTimer;

 private:
  float direction_;
};

// Shared by both propellers: the blade by the prop table, dynamic, weightless, of the
// collision type "dynamic" with the metal sound, at (x, y).
engine::Ref newPropellerBody(const char* key, float width, float height, engine::Group* group,
                             float x, float y, float linearDamping, float angularDamping);

}  // namespace game::events
