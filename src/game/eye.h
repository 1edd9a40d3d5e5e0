#pragma once
// One eye of the drone: a white, a pupil that follows the flight, and a blink now and then.
#include <engine/display.h>
#include <engine/time.h>

#include <memory>
#include <string>

namespace game::eye {

class Eye : public engine::Group {
 public:
  std::shared_ptr<engine::Shape> eyeBack;    // the white
  std::shared_ptr<engine::Shape> eyePupil;
  std::shared_ptr<engine::Shape> eyeClosed;  // hidden until a blink
  float movementScale = 1;  // how far the pupil follows sideways movement
  bool blink = false;
  engine::Timer blinkTimer;  // the pending reopening
  bool dropped = false;      // the drone sets it when the eye falls off
  bool silhouette = false;

  // Sideways: 0 counts as 0.5, beyond -4 or 4 as -3 or 3; the pupil goes to 0.9 v scale.
  void look(float v);
  // Upwards: clamped to -2.5..2.5; the pupil goes to 0.6 v.
  void lookUp(float v);
  // One frame: keeps the closed lid level and blinks with a chance of 11 in 1000.
  void update();
  void unblink();
  void destroy();
};

using EyeRef = std::shared_ptr<Eye>;

// An eye of skin `skin` ("1" to "5"). In the silhouette look the skin is always "1" with its
// silhouette images and a black disc for a lid.
EyeRef newEye(float movementScale, const std::string& skin = "1", bool silhouette = false);

}  // namespace game::eye
