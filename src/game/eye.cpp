/*
 * Places the pupil from the flight values and runs a blink as a two-state switch: update closes
 * the lid and starts a timer, and the timer calls unblink to reopen it. The blink flag stays set
 * for that time, so update starts no second blink meanwhile. newEye makes the three shapes that
 * the other methods use without a null check.
 */
#include "game/eye.h"

#include <engine/random.h>

#include <algorithm>

namespace game::eye {

void Eye::look(float v) {
  if (v == 0) v = 0.5f;
  // Beyond the limits the value jumps back instead of stopping there: 3.9 stays 3.9, but 4.1
  // becomes 3, which at scale 1 puts the pupil at 2.7.
  if (v < -4) v = -3;
  if (v > 4) v = 3;
  eyePupil->x = 0.9f * v * movementScale;
  // The y used here is the one the last lookUp left.
  if (silhouette) {
    eyeBack->x = eyeClosed->x = eyePupil->x / 2;
    eyeBack->y = eyeClosed->y = eyePupil->y / 2;
  }
}

void Eye::lookUp(float v) { eyePupil->y = 0.6f * std::clamp(v, -2.5f, 2.5f); }

void Eye::update() {
  eyeClosed->rotation = -rotation;
  if (blink || eyeClosed->isVisible || engine::random() * 100 <= 98.9) return;
  eyePupil->isVisible = false;
  eyeClosed->isVisible = true;
  blinkTimer.cancel();
  // The weak pointer keeps a pending timer from holding the eye alive.
  auto weak = std::weak_ptr<Eye>(std::static_pointer_cast<Eye>(shared_from_this()));
  blinkTimer = engine::startTimer(life(), 150 + engine::random() * 200, [weak] {
    if (auto self = weak.lock()) self->unblink();
  });
  blink = true;
  if (silhouette) {
    // In silhouette the white itself turns black and the lid disc is made transparent; unblink
    // paints it white again.
    eyeBack->fill.color = {0, 0, 0, 1};
    eyeClosed->alpha = 0;
  }
}

void Eye::unblink() {
  blink = false;
  eyePupil->isVisible = true;
  eyeBack->isVisible = true;
  eyeClosed->isVisible = false;
  if (silhouette) eyeBack->fill.color = {1, 1, 1, 1};
}

void Eye::destroy() { blinkTimer.cancel(); }

EyeRef newEye(float movementScale, const std::string& skin, bool silhouette) {
  auto eye = std::make_shared<Eye>();
  eye->movementScale = movementScale;
  eye->silhouette = silhouette;
  if (silhouette) {
    const std::string dir = "assets/eyes/1";
    eye->eyeBack = engine::newImage(eye.get(), dir + "/eye_left_sil.png", 8, 8);
    eye->eyePupil = engine::newImage(eye.get(), dir + "/pupil_sil.png", 4, 4);
    eye->eyeClosed = engine::newCircle(eye.get(), 0, 0, 4.5f);
    eye->eyeClosed->fill = engine::Paint::solid({0, 0, 0, 1});
  } else {
    const std::string dir = "assets/eyes/" + (skin.empty() ? std::string("1") : skin);
    eye->eyeBack = engine::newImage(eye.get(), dir + "/eye_left.png", 11, 11);
    eye->eyePupil = engine::newImage(eye.get(), dir + "/pupil.png", 4, 4);
    eye->eyeClosed = engine::newImage(eye.get(), dir + "/eye_closed.png", 8, 8);
  }
  eye->eyeClosed->isVisible = false;
  eye->eyePupil->x = 0.6f;
  return eye;
}

}  // namespace game::eye
