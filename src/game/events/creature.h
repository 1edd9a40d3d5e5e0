#pragma once
// What the four creatures share: a dynamic body at the placement point (the sprite),
// the trigger flag and the frame count since the trigger, and blank eyes, made only
// in play outside silhouette mode, that sit in a small group following the body.
#include <vector>

#include "game/events/eventEye.h"
#include "game/events/propEvent.h"

namespace game::events {

class Creature : public EventObject {
 public:
  engine::Ref monster;  // the body (also the sprite)
  bool triggered = false;
  int tick = 0;  // frames counted since the trigger
  // The eyes; `eye` is the first of them.
  std::vector<EventEyeRef> eyes;
  engine::GroupRef eyeGroup;  // follows the body's position and rotation

  // Removes the body.
  void destroy() override;

  engine::physics::Body* body() const;
  // How far the body stands to the right of the drone (negative: to its left).
  float leadOver(const DroneInterface& drone) const;

 protected:
  // Makes the body; false (nothing built) when the table lacks the key.
  bool build(const EventInitParams& params, const PropSpec& spec);
  // True when eyes are to be made: in play, outside silhouette mode.
  bool wantsEyes() const;
  // An eye at (ox, oy) of the eye group (made on first use, in the level's group).
  EventEyeRef addEye(float ox, float oy, float scale = 1);
  // Moves the eye group onto the body and turns the eyes to the drone.
  void followBody(const DroneInterface& drone);
  void setForcedBlink(bool on);
  // Ends the forced blink: the eyes open.
  void wake();
};

}  // namespace game::events
