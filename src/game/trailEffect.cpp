/*
 * Keeps a short list of positions and rebuilds the line's segments from it on every second call,
 * so width and fade are worked out anew from each point's place in the list, not lowered step by
 * step.
 */
#include "game/trailEffect.h"

#include "main/helpers.h"

namespace game::trailEffect {

void TrailEffect::update(float x, float y) {
  count += 1;
  if (count % 2 == 1) return;
  if (line) line->removeSelf();
  points.push_front({x, y});
  line = engine::newGroup();
  const float n = static_cast<float>(points.size());
  for (size_t i = 1; i < points.size(); ++i) {
    // i counts from 0 here: the segment ending at point i + 1 of n
    const float share = static_cast<float>(i + 1) / n;
    auto seg = engine::newLine(line.get(), {points[i - 1], points[i]});
    seg->stroke = engine::Paint::solid({color[0], color[1], color[2], color[3]});
    seg->strokeWidth = maxWidth - share * maxWidth;
    seg->alpha = startAlpha - share * startAlpha;
    seg->blendMode = engine::BlendMode::Add;
  }
  // Trimmed after drawing: with max 20, the call that makes count 22 draws 11 points, then drops
  // the oldest and leaves 10.
  if (count > max) points.pop_back();
  insert(line);
}

TrailEffectRef newTrailEffect(std::array<float, 4> color, std::optional<float> startAlpha,
                              bool silhouette) {
  auto t = std::make_shared<TrailEffect>();
  t->max = global::RENDER_PROFILE.trailLength * (silhouette ? 2 : 1);
  t->color = color;
  t->startAlpha = startAlpha.value_or(silhouette ? 0.5f : 0.1f);
  return t;
}

}  // namespace game::trailEffect
