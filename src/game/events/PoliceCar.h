#pragma once
// Type 9: a police car; drives like the car.
#include "game/events/Car.h"

namespace game::events {

class PoliceCar : public Car {
 public:
  static constexpr int kType = 9;
  PoliceCar() { id = kType; }

 protected:
  PropSpec spec() override;
};

}  // namespace game::events
