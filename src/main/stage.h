#pragma once
// The entry module's stage: the layers stacked around the scene layer and the stage-wide
// effects (iris, flash, big message, shake, the reward curtain, the menu backdrop).
#include <engine/display.h>
#include <engine/lifetime.h>

#include <memory>
#include <string>

namespace game::cameraShake {
struct Shake;
}
namespace game::superBackground {
class SuperBackground;
}

namespace global {

// ---- stage-wide layers (null until start-up makes them) --------------------------------------
struct StageLayers {
  std::shared_ptr<game::superBackground::SuperBackground> menuBackdrop;  // absent in remix builds
  engine::Ref global_back;                         // the tint backdrop (absent in remix builds)
  engine::Ref global_scrollBack;                   // the drifting pattern (absent in remix builds)
  std::shared_ptr<engine::Text> global_takenText;  // the spark counter
  engine::GroupRef global_takenIcon;
  engine::Ref irisRect, flashRect;
  std::shared_ptr<engine::Text> adsText, bigMessageText;
};
extern StageLayers layers;
// The eased value behind the spark counter.
extern float sparksCounterValue;
// One frame of the counter's easing towards `sparks`; returns the number to show.
long long stepSparksCounter(float& value, long long sparks);
// The stage's own shake object.
game::cameraShake::Shake& stageShake();

// The stage's owner: it lives for the whole process. The effects' timers and start-up's
// listeners belong to it.
engine::Owner& stageOwner();

// ---- stage effects ---------------------------------------------------------------------------
void roundTransitionIn(float x, float y, double delay = 0);
void roundTransitionOut(float x, float y);
void roundTransitionCancel();
void flash();
void bigMessage(const std::string& text = "BIG MESSAGE TEXT", float x = 240, float y = 160);
void global_shake(float amount = 3, float speed = 20, float damping = 0.2f);
void global_adsTime();
void toggleBackLayer(bool visible);
void global_backUpdate();
// Recolours the backdrop; screens tint the menus with it.
void setBackColor(const std::string& hex);

// Makes the layers below the scene layer (menu backdrop, tint, pattern) and, once the
// confetti cannon and the side characters exist, those above it.
void makeBackLayers();
void makeTopLayers();

// The side characters speak a line of this kind (1 worried, 2 happy).
void charTrigger(int kind);

// The stage's per-frame handler: the stage shake and the spark counter's easing.
void onGlobalFrame();

}  // namespace global
