/*
 * Shows a reward between a won level and its result. The message group is made once and presented
 * anew at each showing, which replaces the photo and the texts but keeps the panel, the bars and
 * the OK button. The scene holds on to its parameters from show until OK, then passes the result's
 * part of them on to the score scene. Animations are tied to an owner given by whoever presents
 * the message.
 */
#include "game/rewardView.h"

#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/tween.h>

#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"

namespace game::rewardView {

using global::GAME;
using json = nlohmann::json;

// Anything but an object gives an empty record, and a photo that is not a string counts as absent.
// The two texts may be missing, but when present they must be strings, or value throws.
RewardRecord recordOf(const json& m) {
  RewardRecord r;
  if (!m.is_object()) return r;
  if (m.contains("photo") && m["photo"].is_string()) r.photo = m["photo"].get<std::string>();
  r.message = m.value("message", std::string());
  r.small = m.value("small", std::string());
  return r;
}

// Absent keys are left out, not written as null: a level and a message go in, only the level comes
// out.
json resultParams(const json& params) {
  json out = json::object();
  for (const char* k : {"bonus", "playerLevel", "level", "noAds", "sparks"})
    if (params.is_object() && params.contains(k)) out[k] = params[k];
  return out;
}

RewardMessageRef newRewardMessage(std::function<void()> ok) {
  auto m = std::make_shared<RewardMessage>();
  m->name = "rewardMessage";
  m->panel = engine::newRect(m.get(), 240, 160, 620, 320);
  m->topBar = engine::newRect(m.get(), 240, 20, 620, 40);
  m->bottomBar = engine::newRect(m.get(), 240, 300, 620, 40);
  for (auto& bar : {m->topBar, m->bottomBar}) bar->fill = engine::Paint::solid({0, 0, 0, 1});
  const auto& s = global::screen;
  engine::ButtonOptions o;
  o.x = 240;
  // With the bottom edge at 320 the bar is centred on 260 and spans 240 to 280, directly on top of
  // the black bottom bar.
  o.y = s.bottom - 60;
  o.width = s.width;  // device pixels: wider than the view, so it spans it
  o.height = 40;
  o.label = "OK";
  o.font = global::font.main;
  o.fontSize = 20;
  o.fill = global::rgb("#11ca4a");
  o.pressedFill = global::rgb("#8abf26");
  o.onRelease = [ok = std::move(ok)](const engine::TouchEvent&) {
    if (ok) ok();
  };
  m->okBar = engine::newButton(m.get(), o);
  m->okBar->name = "ok";
  return m;
}

void RewardMessage::present(const RewardRecord& record, bool playerLevel,
                            const engine::Life& owner) {
  if (photo) photo->removeSelf();
  if (message) message->removeSelf();
  if (small) small->removeSelf();
  // Not every record makes a new photo, so the pointer is cleared here; the two texts are always
  // replaced below.
  photo.reset();
  panel->fill = engine::Paint::solid(global::rgb(playerLevel ? "#333333" : global::color.mainBack));
  if (record.photo) {
    photo = engine::newImage(this, *record.photo, 326, 320);
    photo->x = 240;
    photo->y = 160;
    // Starts invisible at triple size and turns through 415 degrees, from 400 to -15, while it
    // shrinks into place.
    photo->xScale = photo->yScale = 3;
    photo->rotation = 400;
    photo->alpha = 0;
    engine::TweenOptions in;
    in.delay = 300;
    in.time = 250;
    in.easing = engine::Easing::OutExpo;
    in.owner = owner;
    engine::tweenTo(photo, {{"xScale", 1}, {"yScale", 1}, {"rotation", -15}, {"alpha", 1}}, in);
  }
  const auto& s = global::screen;
  const float width = s.right - s.left - 20;
  message = hovixUI::newLabel(this, record.message, 36, 240, 160, width);
  // The height must be measured before the two positions below can use it. A message 80 high is
  // centred on 120, and the small text on 200.
  engine::layoutText(*message);
  message->y = 160 - message->measuredHeight / 2;  // its lower edge on the centre
  small = hovixUI::newLabel(this, record.small, 20, 240, 160 + message->measuredHeight / 2, width);
  // The photo and texts were just added above the older bars, so the bars are raised again, with
  // OK last and on top.
  topBar->toFront();
  bottomBar->toFront();
  okBar->toFront();
  // Reset at every showing, since the button is reused and would otherwise still be opaque from
  // the last fade.
  okBar->alpha = 0;
  engine::TweenOptions fade;
  fade.delay = 300;
  fade.time = 300;
  fade.easing = engine::Easing::OutExpo;
  fade.owner = owner;
  engine::tweenTo(okBar, {{"alpha", 1}}, fade);
}

// ---- the scene ----------------------------------------------------------------------------------

void RewardView::create(const engine::SceneParams&) {
  message_ = newRewardMessage([this] { ok(); });
  view().insert(message_);
}

void RewardView::show(engine::ScenePhase phase, const engine::SceneParams& params) {
  if (phase != engine::ScenePhase::Will) return;
  // Kept for ok(), which runs much later. A non-object becomes an empty object because value
  // throws on other types.
  params_ = params.data.is_object() ? params.data : json::object();
  hovixUI::showLetterbox(true);
  const bool player = params_.value("playerLevel", false) == true;
  message_->present(recordOf(params_.value("message", json::object())), player, showLife());
}

void RewardView::hide(engine::ScenePhase phase) {
  // The letterbox stays until the scene has fully gone.
  if (phase == engine::ScenePhase::Did) hovixUI::showLetterbox(false);
}

void RewardView::ok() {
  engine::SceneChange change;
  change.params.data = resultParams(params_);
  engine::gotoScene("game.scoreView2", std::move(change));
}

// Repeated calls do nothing.
void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<RewardView>(); });
}

}  // namespace game::rewardView
