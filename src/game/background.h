#pragma once
// The older two-strip background: a sky, a sun or a squid drifting by, and two layers of strips
// (middle and over) moving at their own speeds.
#include <engine/display.h>

#include <memory>
#include <optional>

namespace game::background {

// Module settings, read when a background is made.
extern bool fadeIn;           // start transparent and fade in (after 300 ms, over 500 ms)
extern bool introTransition;  // the strips glide up into place
extern double introDelay;     // ms before they glide

class Background : public engine::Group {
 public:
  std::shared_ptr<engine::Shape> sky, b2;
  std::shared_ptr<engine::Shape> middle1, middle2, over1, over2;
  std::shared_ptr<engine::Shape> squid, sun;  // at most one of them
  float last = 500;  // the previous position
  long updates = 0;  // the squid's bobbing clock

  void update(std::optional<float> position);
  void destroy();
  // Shows the over strips.
  void setVisible();
};

using BackgroundRef = std::shared_ptr<Background>;

// Strips "01": stage 1; "02" (and a squid) when GAME is past stage 1 or the stage number is 2,
// else a sun; "0<n>" for a stage number above 2 (no sun, no squid); the ninja strips when
// `ninja` is true. The sun or squid only comes when `ninja` is given as false.
BackgroundRef newBackground(std::optional<bool> ninja, int stage);

}  // namespace game::background
