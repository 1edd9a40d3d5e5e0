#pragma once
// What level events may ask of the drone. The drone (game.hovix) implements it; events
// hold it only weakly, since a run can end the drone before a stray timer of an event.
#include <engine/display.h>

#include <memory>

namespace game {

class DroneInterface {
 public:
  virtual ~DroneInterface() = default;

  // The position of the drone's main body, in level units; getX() is 0 once that body is
  // gone.
  virtual float getX() const = 0;
  virtual float getY() const = 0;

  // The display object that carries the drone's main physics body (collision type
  // "bodypart"): springs and the bumper compare the objects of a contact report with it,
  // and springs move it. Null once the body is gone.
  virtual engine::Ref mainBody() const = 0;

  // One hit: `part` is the touching body part (null when the hazard names none, as the
  // lasers do) and `amount` the damage. The drone's own rules decide what a hit does,
  // among them that it ignores further hits for 900 ms after one.
  virtual void hurtRandomPart(const engine::Ref& part, float amount) = 0;
};

using DroneRef = std::shared_ptr<DroneInterface>;

}  // namespace game
