/*
 * Builds the offer's pictures once and then replays them on each showing: show resets what the
 * last visit changed and starts the frame listener, frame moves the marquee, stars and drone, and
 * the two buttons lead out through leave. The level's parameters arrive with the scene change and
 * are passed on unchanged to the loading scene. An answer sets the skin in GAME before leaving;
 * taking the offer also waits behind two timers.
 */
#include "game/needHelpScreen.h"

#include <engine/runtime.h>
#include <engine/time.h>
#include <engine/tween.h>

#include <cmath>

#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::needHelpScreen {

using global::GAME;
using global::screen;

// One full pass takes 1511 frames: 1510 steps of 2 bring 1820 to -1200, which is still kept, and
// the next step to -1202 starts again at 1820.
float marqueeStep(float x) {
  x -= kMarqueeStep;
  return x < kMarqueeEnd ? kMarqueeStart : x;
}

// The values follow the field order of Answer. Taking the offer gives skin 1, the curtain, no
// music restart and 1200 + 1000 = 2200 ms of waiting; declining gives skin 0, a music restart and
// no wait.
Answer answer(bool takeOffer) {
  if (takeOffer) return {1, true, false, kTryDelayMs + kTryLoadMs};
  return {0, false, true, 0};
}

namespace {

std::shared_ptr<engine::Shape> picture(engine::Group& v, const std::string& file, float w, float h,
                                       float x, float y) {
  auto p = engine::newImage(&v, "assets/needhelp/" + file, w, h);
  p->name = file;
  p->x = x;
  p->y = y;
  return p;
}

}  // namespace

void NeedHelpScreen::create(const engine::SceneParams& params) {
  params_ = params.data;
  global::setBackColor(global::color.mainBack);
  engine::Group& v = view();
  const float w = screen.width;
  picture(v, "needhelp_back.png", w, 360, 240, 160);
  auto band = engine::newRect(&v, 240, screen.top + 18, w, 36);
  band->fill = engine::Paint::solid({0, 0, 0, 0.4f});
  picture(v, "call_now.png", 179, 15, screen.right - 110, screen.bottom - 10);
  starLeft_ = picture(v, "star_left.png", 249, 216, screen.left + 90, 180);
  starRight_ = picture(v, "star_right.png", 235, 229, screen.right - 80, 170);
  drone_ = picture(v, "strongdrone.png", 235, 235, 240, 124);
  drone_->rotation = -8;
  picture(v, "seen_on_tv.png", 87, 75, screen.left + 80, 80);
  marquee_ = hovixUI::newLabel(&v, kMarquee, 28, kMarqueeStart, screen.top + 18);
  marquee_->name = "marquee";
  no_ = picture(v, "no_thanks.png", 108, 29, 240, 295);
  try_ = picture(v, "try_it_now.png", 238, 56, 240, 250);
  auto vignette = picture(v, "vignette.png", w, 360, 240, 160);
  vignette->blendMode = engine::BlendMode::Add;
  vignette->alpha = 0.15f;

  try_->onTouch = [this](const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) tryItNow();
    return true;
  };
  no_->onTouch = [this](const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) noThanks();
    return true;
  };
}

void NeedHelpScreen::show(engine::ScenePhase phase, const engine::SceneParams& params) {
  // The scene outlives a visit and create runs once, so each showing must take its own parameters
  // here, or leave would load the level of an earlier visit.
  params_ = params.data;
  global::setBackColor("#ffff01");
  // tryItNow hides both buttons, so a later visit has to bring them back.
  try_->isVisible = no_->isVisible = true;
  if (phase != engine::ScenePhase::Did) return;
  engine::addFrameListener(showLife(), [this] { frame(); });
  global::roundTransitionCancel();
  // Undoes the shrink and fade that tryItNow left on the drone; cancelOthers below keeps an
  // unfinished shrink from working against the new growth.
  drone_->xScale = drone_->yScale = 0.1f;
  drone_->alpha = 1;
  engine::TweenOptions grow;
  grow.time = 300;
  grow.easing = engine::Easing::InSine;
  grow.cancelOthers = true;
  engine::tweenTo(drone_, {{"xScale", 1}, {"yScale", 1}}, grow);
  hovixUI::showLetterbox(true);
  if (global::layers.global_takenText) global::layers.global_takenText->isVisible = false;
  if (global::layers.global_takenIcon) global::layers.global_takenIcon->isVisible = false;
}

// Counterpart of the hiding in show: the two global layers outlive this scene, so they are made
// visible again as it goes. Either may be null.
void NeedHelpScreen::hide(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::Will) return;
  if (global::layers.global_takenText) global::layers.global_takenText->isVisible = true;
  if (global::layers.global_takenIcon) global::layers.global_takenIcon->isVisible = true;
}

void NeedHelpScreen::frame() {
  ++c_;
  global::global_backUpdate();
  marquee_->x = marqueeStep(marquee_->x);
  const double c = static_cast<double>(c_);
  // These are steps added to the scale, not the scale itself, so the swing is their running sum:
  // the left star grows by about 0.125 and returns in some 79 frames, while the right one sways
  // about 0.15 each way in some 314.
  const float l = static_cast<float>(std::sin(0.08 * c) * 0.005);
  const float r = static_cast<float>(std::cos(0.02 * c) * 0.003);
  starLeft_->xScale += l;
  starLeft_->yScale += l;
  starRight_->xScale += r;
  starRight_->yScale += r;
  drone_->rotation += static_cast<float>(std::sin(0.08 * c) * 0.3);
}

void NeedHelpScreen::leave() {
  engine::SceneChange change;
  change.params.data = params_;
  engine::gotoScene("game.loadLevel", std::move(change));
}

void NeedHelpScreen::tryItNow() {
  const Answer a = answer(true);
  GAME->skin = a.skin;
  try_->isVisible = no_->isVisible = false;
  global::global_adsTime();
  engine::TweenOptions shrink;
  shrink.time = 1200;
  shrink.easing = engine::Easing::InElastic;
  shrink.cancelOthers = true;
  engine::tweenTo(drone_, {{"xScale", 0.1f}, {"yScale", 0.1f}, {"alpha", 0}}, shrink);
  GAME->click();
  // The wait belongs to this showing: a screen change meanwhile ends it.
  const engine::Life showing = showLife();
  // The inner timer reuses the captured life instead of asking for a new one, so both waits stay
  // tied to the showing in which the button was pressed.
  engine::startTimer(showing, kTryDelayMs, [this, showing] {
    engine::startTimer(showing, kTryLoadMs, [this] { leave(); });
  });
}

void NeedHelpScreen::noThanks() {
  const Answer a = answer(false);
  // Without a song text in the parameters the music is left as it is.
  if (params_.contains("song") && params_["song"].is_string())
    global::playMusic("assets/sounds/" + params_["song"].get<std::string>(), false);
  GAME->skin = a.skin;
  leave();
  GAME->click();
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<NeedHelpScreen>(); });
}

}  // namespace game::needHelpScreen
