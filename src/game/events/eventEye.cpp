/*
 * Makes blank eyes and empties their part slots.
 */
#include "game/events/eventEye.h"

namespace game::events {

void EventEye::destroy() {
  // The loop walks pointers to the members, so reset clears the members themselves and a second
  // call finds nothing to remove.
  for (engine::Ref* part : {&pupil, &open, &closed}) {
    if (*part) (*part)->removeSelf();
    part->reset();
  }
}

namespace eventEye {

EventEyeRef newEye(float size, float x, float y) {
  auto eye = std::make_shared<EventEye>();
  eye->name = "eventEye";
  eye->size = size;
  eye->x = x;
  eye->y = y;
  return eye;
}

}  // namespace eventEye
}  // namespace game::events
