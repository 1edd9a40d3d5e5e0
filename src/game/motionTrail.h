#pragma once
// Ghost copies of the drone left behind at speed: a sequence drops one ghost about every 40 ms
// until all are out, each fading in 250 ms; the next sequence may start 250 ms after.
#include <engine/display.h>

#include <memory>
#include <string>
#include <vector>

namespace game::motionTrail {

class MotionTrail : public engine::Group {
 public:
  std::vector<std::shared_ptr<engine::Shape>> images;  // the ghosts, hidden at first
  bool active = false;   // a sequence runs
  int index = 0;         // the ghost placed last, 0 before the first
  double lastUpdate = 0; // clock of the last placement or end of a sequence
  bool silhouette = false;

  void go();
  // Once per frame with the drone's position and rotation.
  void update(float x, float y, float rotation);
  void reset();
  void destroy() {}
};

using MotionTrailRef = std::shared_ptr<MotionTrail>;

// `count` ghosts of the image, each `size` square (black in the silhouette look).
MotionTrailRef newMotionTrail(const std::string& image, float size, int count,
                              bool silhouette = false);

}  // namespace game::motionTrail
