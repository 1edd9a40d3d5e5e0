/*
 * Builds the layers stacked around the scenes and runs the effects that play on them.
 * makeBackLayers and makeTopLayers fill the shared `layers` record; the effects read it and return
 * early, or skip a layer, while its pointer is null. Most effects set a starting state, then leave
 * the rest to tweens and timers whose callbacks hold weak pointers, so a pending effect doesn't
 * keep its object alive. onGlobalFrame and global_backUpdate do the per-frame work: the shake
 * offset, the spark counter and the drifting backdrop.
 */
#include "main/stage.h"

#include <engine/audio.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/scene.h>
#include <engine/time.h>
#include <engine/tween.h>

#include <cmath>

#include "game/cameraShake.h"
#include "game/confettiCannon.h"
#include "game/debug.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "game/sideCharacter.h"
#include "game/superBackground.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"

namespace global {

StageLayers layers;
float sparksCounterValue = 0;

engine::Owner& stageOwner() {
  static engine::Owner owner;
  return owner;
}

namespace {
// Handles of the current message's pending fade timer and running fade tween. Both are kept
// because a new message may arrive while the old one is still waiting or already fading.
engine::Timer bigMessageFade;
engine::Tween bigMessageFadeTween;
// Running total handed to the menu backdrop, which gets the sum of all steps so far and not a
// per-frame difference.
float backStep = 0;
}  // namespace

// The shake is made on the first call and kept, so global_shake and onGlobalFrame work on the same
// object.
game::cameraShake::Shake& stageShake() {
  static auto shake = game::cameraShake::newShake();
  return *shake;
}

// Each call closes a tenth of the gap: from 0 towards 100 the value goes 10, 19, 27.1. Once the
// gap is under 2 the exact target is shown, as the easing alone would creep and the floor would
// lag behind it. `value` itself isn't snapped and goes on easing.
long long stepSparksCounter(float& value, long long sparks) {
  value += (static_cast<float>(sparks) - value) * 0.1f;
  if (std::fabs(static_cast<float>(sparks) - value) < 2) return sparks;
  return static_cast<long long>(std::floor(value));
}

// Widens the iris mask around (x, y) from almost nothing to scale 3, then hides the rectangle. It
// is made visible at once, so during `delay` it already stands at the starting scale.
void roundTransitionIn(float x, float y, double delay) {
  auto iris = layers.irisRect;
  if (!iris) return;
  iris->isVisible = true;
  iris->maskX = x;
  iris->maskY = y;
  iris->maskScaleX = iris->maskScaleY = 0.001f;
  engine::TweenOptions o;
  o.time = REMIX ? 500 : 700;
  o.delay = delay;
  o.easing = engine::Easing::InCubic;
  std::weak_ptr<engine::DisplayObject> weak = iris;
  o.onComplete = [weak] {
    if (auto r = weak.lock()) r->isVisible = false;
  };
  engine::tweenTo(iris, {{"maskScaleX", 3}, {"maskScaleY", 3}}, o);
}

// The reverse of roundTransitionIn, shrinking the mask to almost nothing. No completion callback
// hides the rectangle, so it stays visible afterwards until roundTransitionIn finishes or
// roundTransitionCancel is called.
void roundTransitionOut(float x, float y) {
  auto iris = layers.irisRect;
  if (!iris) return;
  iris->isVisible = true;
  iris->maskScaleX = iris->maskScaleY = 3;
  iris->maskX = x;
  iris->maskY = y;
  engine::TweenOptions o;
  o.time = REMIX ? 500 : 600;
  o.easing = engine::Easing::OutCubic;
  engine::tweenTo(iris, {{"maskScaleX", 0.0001f}, {"maskScaleY", 0.0001f}}, o);
}

void roundTransitionCancel() {
  auto iris = layers.irisRect;
  if (!iris) return;
  iris->maskScaleX = iris->maskScaleY = 3;
  iris->isVisible = false;
}

// Starts at alpha 0.7, holds for 100 ms, then fades for 1200 ms, so the rectangle is hidden about
// 1300 ms after the call.
void flash() {
  auto f = layers.flashRect;
  if (!f) return;
  f->alpha = 0.7f;
  f->isVisible = true;
  engine::TweenOptions o;
  o.delay = 100;
  o.time = 1200;
  o.easing = engine::Easing::InQuad;
  std::weak_ptr<engine::DisplayObject> weak = f;
  o.onComplete = [weak] {
    if (auto r = weak.lock()) r->isVisible = false;
  };
  engine::tweenTo(f, {{"alpha", 0}}, o);
}

// The text shrinks from 5 by 4 times its size to normal within 250 ms, the stage shakes at 100 ms,
// the fade starts at 1000 ms and the text is hidden at about 1200 ms.
void bigMessage(const std::string& text, float x, float y) {
  auto t = layers.bigMessageText;
  if (!t) return;
  t->x = x;
  t->y = y;
  t->text = text;
  // A new message restarts: the earlier one's fade must not hide this one.
  bigMessageFade.cancel();
  bigMessageFadeTween.cancel();
  t->toFront();
  t->alpha = 1;
  t->xScale = 5;
  t->yScale = 4;
  t->isVisible = true;
  engine::TweenOptions grow;
  grow.time = 250;
  grow.easing = engine::Easing::OutBounce;
  grow.cancelOthers = true;  // an earlier message's growth must not fight this one
  engine::tweenTo(t, {{"xScale", 1}, {"yScale", 1}}, grow);
  // This timer belongs to the stage and its handle isn't kept, so a following message doesn't
  // cancel it: two messages in quick succession shake the stage twice.
  engine::startTimer(stageOwner().life(), 100, [] { global_shake(5, 1000, 0.4f); });
  std::weak_ptr<engine::Text> weak = t;
  bigMessageFade = engine::startTimer(t->life(), 1000, [weak] {
    auto m = weak.lock();
    if (!m) return;
    engine::TweenOptions fade;
    fade.time = 200;
    fade.onComplete = [weak] {
      if (auto r = weak.lock()) r->isVisible = false;
    };
    bigMessageFadeTween = engine::tweenTo(m, {{"alpha", 0}}, fade);
  });
}

void global_shake(float amount, float speed, float damping) {
  engine::logf(engine::LogLevel::Debug, "main", "SHAKE!!!");
  stageShake().shake(amount, speed, damping);
}

void setBackColor(const std::string& hex) {
  if (layers.global_back) layers.global_back->fill = engine::Paint::solid(rgb(hex));
}

// A curtain of about three seconds: scenes and backdrop vanish, the music is muted, and the text
// slides in from the right. At 2700 ms it slides out to the left, and when that ends 250 ms later
// everything is shown again.
void global_adsTime() {
  auto text = layers.adsText;
  if (!text) return;
  engine::sceneLayer()->isVisible = false;
  if (layers.menuBackdrop) layers.menuBackdrop->isVisible = false;
  setBackColor("#000000");
  text->x = screen.right + 300;
  text->text = "HERE YOU GO!";
  text->isVisible = true;
  engine::setMusicVolume(0);
  engine::TweenOptions in;
  in.time = 250;
  engine::tweenTo(text, {{"x", 240}}, in);
  std::weak_ptr<engine::Text> weak = text;
  engine::startTimer(text->life(), 2700, [weak] {
    auto t = weak.lock();
    if (!t) return;
    engine::TweenOptions out;
    out.time = 250;
    out.onComplete = [weak] {
      engine::sceneLayer()->isVisible = true;
      if (layers.menuBackdrop) layers.menuBackdrop->isVisible = true;
      // The tint returns to the palette's main colour, not to whatever a screen had set before the
      // curtain.
      setBackColor(color.mainBack);
      if (auto r = weak.lock()) r->isVisible = false;
      // Going through the setting, not a fixed volume, keeps the music silent for a player who has
      // turned it off.
      applyMusicVolume();
    };
    engine::tweenTo(t, {{"x", screen.left - 300}}, out);
  });
}

void toggleBackLayer(bool visible) {
  if (REMIX) return;
  for (const engine::Ref& r :
       {engine::Ref(layers.menuBackdrop), layers.global_back, layers.global_scrollBack})
    if (r) r->isVisible = visible;
}

void global_backUpdate() {
  auto scroll = layers.global_scrollBack;
  if (!scroll) return;
  backStep += 3;
  if (layers.menuBackdrop) layers.menuBackdrop->update(backStep);
  // Moves an offset by 0.015 a frame and keeps it above -1, so it can't grow without bound: -0.99
  // becomes -1.005, which wraps to -0.005.
  auto wrap = [](float v) {
    v -= 0.015f;
    while (v <= -1) v += 1;
    return v;
  };
  scroll->fill.x = wrap(scroll->fill.x);
  scroll->fill.y = wrap(scroll->fill.y);
}

void onGlobalFrame() {
  auto& shake = stageShake();
  // The offset is floored to whole units, so -0.3 moves the stage to -1. The shake is updated only
  // after it has been applied, so each frame shows the offset left by the previous update.
  engine::stage().x = std::floor(shake.target.x);
  engine::stage().y = std::floor(shake.target.y);
  shake.update();
  if (global_debug) global_debug->update();
  if (layers.global_takenText)
    layers.global_takenText->text =
        std::to_string(stepSparksCounter(sparksCounterValue, GAME->SPARKS));
}

// ---- side characters -------------------------------------------------------------------------

void charTrigger(int kind) {
  if (!char1 || !char2) return;
  // A coin toss picks who speaks first; the side number passed to say must follow the character, 0
  // for char1 and 1 for char2.
  bool leftFirst = engine::random() < 0.5;
  game::sideCharacter::SideCharacter* first = leftFirst ? char1 : char2;
  game::sideCharacter::SideCharacter* second = leftFirst ? char2 : char1;
  int firstSide = leftFirst ? 0 : 1, secondSide = leftFirst ? 1 : 0;
  first->say("fast", firstSide, kind);
  // One roll decides the reply: up to 0.85 the second character stays silent, above 0.88 it
  // answers after 20 ms, and in the narrow band between it waits a random time of up to a second.
  double r = engine::random();
  if (r <= 0.85) return;
  double delay = r > 0.88 ? 20 : engine::random() * 1000;
  engine::startTimer(second->group->life(), delay,
                     [second, secondSide, kind] { second->say("fast", secondSide, kind); });
  // Reached only when there was a reply, so about 11% of rounds (0.15 times 0.75) start another
  // one after 1 to 1.5 seconds. Each new round rolls afresh, which lets the chatter die out by
  // itself.
  if (engine::random() < 0.75)
    engine::startTimer(stageOwner().life(), 1000 + engine::random() * 500,
                       [kind] { charTrigger(kind); });
}

// ---- the layers ---------------------------------------------------------------------------------

void makeBackLayers() {
  if (REMIX) return;  // remix builds draw no menu backdrop, pattern or tint
  auto& stage = engine::stage();
  // The animated menu background: background set 3, a little larger and raised.
  if (const auto* set = GAME->backgroundSet(3)) {
    layers.menuBackdrop = game::superBackground::newSuperBackground(*set);
    layers.menuBackdrop->name = "menuBackdrop";
    layers.menuBackdrop->xScale = layers.menuBackdrop->yScale = 1.05f;
    layers.menuBackdrop->y = -20;
    stage.insert(layers.menuBackdrop);
  }

  auto back = engine::newRect(&stage, 240, 160, 693, screen.height);
  back->alpha = 0.2f;
  back->fill = engine::Paint::solid(rgb(color.mainBack));
  back->name = "global_back";
  layers.global_back = back;

  float w = screen.width + 30, h = screen.height;
  auto scroll = engine::newRect(&stage, 0, 0, w, h);
  scroll->name = "global_scrollBack";
  engine::Paint p = engine::Paint::imageFill("assets/pattern.png");
  p.wrapX = engine::WrapMode::Repeat;
  p.wrapY = engine::WrapMode::MirroredRepeat;
  p.scaleX = p.scaleY = 0.03f;
  // Scaling the shorter side's factor by the aspect ratio keeps the pattern's proportions: for 510
  // by 320, scaleY becomes about 0.048, and 0.03 times 510 equals 0.048 times 320, roughly 15.3.
  if (w > h)
    p.scaleY *= w / h;
  else
    p.scaleX *= h / w;
  scroll->fill = p;
  scroll->alpha = 0.02f;
  layers.global_scrollBack = scroll;
}

namespace {
std::shared_ptr<engine::Text> stageText(engine::Group& parent, const std::string& text, float size,
                                        float x, float y) {
  engine::TextOptions o;
  o.text = text;
  o.font = font.main;
  o.fontSize = size;
  o.x = x;
  o.y = y;
  o.align = engine::TextAlign::Center;
  return engine::newText(&parent, o);
}
}  // namespace

// The cannon, both characters and `screen` must be ready before this call: the first three are
// dereferenced unchecked, and sizes and positions are read from `screen` once, here. Layers are
// added in stacking order, so moving a block changes what covers what.
void makeTopLayers() {
  auto& stage = engine::stage();
  // Confetti pool below everything; the cannon and the characters above the scenes.
  stage.insert(0, cannon->cache);
  stage.insert(cannon->group);
  stage.insert(char1->group);
  stage.insert(char2->group);

  float coverW = screen.width, coverH = screen.height;
  // Rectangles are placed by their centre, and the flash and iris sit at the origin. A 480 by 320
  // screen is doubled to 960 by 640, which from there just reaches the corner at (480, 320).
  if (coverW < 500) {
    coverW *= 2;
    coverH *= 2;
  }
  auto flashRect = engine::newRect(&stage, 0, 0, coverW, coverH);
  flashRect->name = "flashRect";
  flashRect->fill = engine::Paint::solid({1, 1, 1, 1});
  flashRect->blendMode = engine::BlendMode::Add;
  flashRect->alpha = 0;
  flashRect->isVisible = false;
  layers.flashRect = flashRect;

  layers.adsText = stageText(stage, "ADSTIME!", 50, 240, 150);
  layers.adsText->name = "adsText";
  layers.adsText->isVisible = false;

  layers.bigMessageText = stageText(stage, "BIG MESSAGE TEXT", 40, 240, 160);
  layers.bigMessageText->name = "bigMessageText";
  layers.bigMessageText->fill = engine::Paint::solid(rgb("#e7ee97"));
  layers.bigMessageText->blendMode = engine::BlendMode::Add;
  layers.bigMessageText->isVisible = false;

  // Only a view taller than the content gets bars. With top at -20 and bottom at 340, each is 20
  // high, centred at -10 and 330, so they fill -20 to 0 and 320 to 340.
  if (screen.top < 0) {
    float barH = -screen.top;
    auto top = engine::newRect(&stage, 240, screen.top + barH / 2, 580, barH);
    auto bottom = engine::newRect(&stage, 240, screen.bottom - barH / 2, 580, barH);
    for (auto& bar : {top, bottom}) {
      bar->fill = engine::Paint::solid(rgb(color.black));
      bar->alpha = 0;
      bar->isVisible = false;
    }
    top->name = "topBar";
    bottom->name = "bottomBar";
    GAME->topBar = top;
    GAME->bottomBar = bottom;
  }

  layers.global_takenText = stageText(stage, "30", 20, screen.right - 27, screen.top + 14);
  layers.global_takenText->align = engine::TextAlign::Right;
  layers.global_takenText->name = "global_takenText";
  // Anchored at its right edge, the number grows to the left as it gains digits and never runs
  // into the icon.
  layers.global_takenText->anchorX = 1;
  layers.global_takenText->fill = engine::Paint::solid(rgb("#ffffff"));

  // The icon group must be the next stage child after the counter text: the plate is inserted at
  // the child count minus 2, which is then the text's own index, pushing text and icon above it.
  auto icon = engine::newGroup(&stage);
  icon->name = "global_takenIcon";
  icon->blendMode = engine::BlendMode::Add;
  auto glow = engine::newImage(icon.get(), "assets/sparkglow.png", 28, 28);
  glow->blendMode = engine::BlendMode::Add;
  glow->alpha = 0.5f;
  glow->xScale = glow->yScale = 1.5f;
  auto dot = engine::newCircle(icon.get(), 0, 0, 5);
  dot->fill = engine::Paint::solid({1, 1, 1, 1});
  icon->x = screen.right - 27 + 8;
  icon->y = screen.top + 14 - 1;
  layers.global_takenIcon = icon;
  // Just under the counter's text: a plate that keeps the white count readable on any sky.
  stage.insert(static_cast<int>(stage.children().size()) - 2,
               game::hovixUI::newCounterPlate(layers.global_takenText, icon));

  auto iris = engine::newRect(&stage, 0, 0, coverW, coverH);
  iris->name = "irisRect";
  iris->fill = engine::Paint::solid({0, 0, 0, 1});
  iris->maskImage = "assets/circle_mask.png";
  iris->maskScaleX = iris->maskScaleY = 0.0001f;
  iris->isVisible = false;
  layers.irisRect = iris;
}

}  // namespace global
