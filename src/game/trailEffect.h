#pragma once
// The fading line behind the drone: the last few positions joined by additive segments that
// thin out and fade towards the oldest.
#include <engine/display.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>

namespace game::trailEffect {

class TrailEffect : public engine::Group {
 public:
  int max = 20;    // calls a point stays for: the trail holds max / 2 points
  int count = 1;   // calls so far
  std::deque<engine::Vec2> points;  // newest first
  engine::GroupRef line;            // the segments drawn last
  float maxWidth = 10;
  float startAlpha = 0.1f;          // of the newest segment
  std::array<float, 4> color{1, 1, 1, 1};

  // Once per frame; a point is added (and the line redrawn) on every second call.
  void update(float x, float y);
  int segmentCount() const { return line ? line->numChildren() : 0; }
};

using TrailEffectRef = std::shared_ptr<TrailEffect>;

// `color` is red, green, blue, alpha in 0..1. Without a start alpha the trail starts at 0.1
// (0.5 in the silhouette look, which also keeps the trail twice as long).
TrailEffectRef newTrailEffect(std::array<float, 4> color, std::optional<float> startAlpha = {},
                              bool silhouette = false);

}  // namespace game::trailEffect
