#pragma once
// The blank eye many events carry: an empty group that takes the calls an eye
// would (follow the drone, blink, unblink) and draws nothing.
#include <engine/display.h>

#include <memory>

namespace game::events {

class EventEye : public engine::Group {
 public:
  float size = 10;
  bool forceBlink = false;
  float startX = 0, startY = 0;
  // Parts a drawn eye would have; this one never holds any.
  engine::Ref pupil, open, closed;

  // Looks towards a point (the drone's position): nothing to turn.
  void update(float /*x*/, float /*y*/) {}
  void unblink() {}
  // Removes the parts that are present and forgets them.
  void destroy();
};

using EventEyeRef = std::shared_ptr<EventEye>;

namespace eventEye {
// An eye of the given size at (x, y), in no group.
EventEyeRef newEye(float size, float x, float y);
}  // namespace eventEye

}  // namespace game::events
