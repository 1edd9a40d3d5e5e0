/*
 * Leaves a run of fading ghosts behind the drone: go opens a run, and update places the next ghost
 * when one is due, until the set is used up and the run closes itself. Both read lastUpdate, which
 * spaces the ghosts as well as the runs.
 */
#include "game/motionTrail.h"

#include <engine/time.h>
#include <engine/tween.h>

namespace game::motionTrail {

void MotionTrail::go() {
  if (active || engine::now() - lastUpdate <= 250) return;
  active = true;
}

void MotionTrail::update(float x, float y, float rotation) {
  if (!active) return;
  const double t = engine::now();
  if (t - lastUpdate <= 40) return;
  index += 1;
  // With 5 ghosts, the sixth due update places nothing and ends the run; its time, stored below,
  // starts the 250 ms wait in go.
  if (index > static_cast<int>(images.size())) {
    reset();
  } else {
    const auto& ghost = images[index - 1];
    ghost->x = x;
    ghost->y = y;
    ghost->rotation = rotation;
    ghost->alpha = silhouette ? 0.25f : 0.15f;
    ghost->isVisible = true;
    engine::TweenOptions fade;
    fade.time = 250;
    fade.cancelOthers = true;
    engine::tweenTo(ghost, {{"alpha", 0}}, fade);
  }
  lastUpdate = t;
}

void MotionTrail::reset() {
  index = 0;
  active = false;
}

MotionTrailRef newMotionTrail(const std::string& image, float size, int count, bool silhouette) {
  auto m = std::make_shared<MotionTrail>();
  m->silhouette = silhouette;
  for (int i = 0; i < count; ++i) {
    auto ghost = engine::newImage(m.get(), image, size, size);
    if (silhouette) ghost->fill.color = {0, 0, 0, 1};
    ghost->isVisible = false;
    m->images.push_back(ghost);
  }
  return m;
}

}  // namespace game::motionTrail
