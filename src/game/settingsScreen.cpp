#include "game/settingsScreen.h"

#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/system.h>

#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::settingsScreen {

using global::GAME;
using global::screen;

namespace {
constexpr float kLabelSize = 22, kLabelBox = 180;
// The text keeps clear of the switch at the box's right end, whose knob reaches 5 units past
// the box while it is off.
constexpr float kLabelRoom = kLabelBox - 12;
}  // namespace

const std::vector<Row>& rows() {
  static const std::vector<Row> r{
      {"MUSIC", "musicOn", "#97eaee", 74, 74},
      {"SOUND FX", "soundOn", "#c3a8ff", 109, 109},
      {"SHOW CONTROLS", "buttonsOn", "#ffa8e1", 144, 144},
      {"HAPTIC FEEDBACK", "hapticsOn", "#e7ee97", 179, std::nullopt},
      {"SIDE CHARACTERS", "sideCharsOn", "#8be584", 214, 182},
      {"INVERT CONTROLS", "invertedControls", "#dde367", 249, 217},
  };
  return r;
}

RowPlace placeRow(const Row& row, bool stored, const std::string& platform) {
  if (platform == "android")
    return {row.androidY.has_value(), row.androidY.value_or(row.y), stored ? 60.f : 55.f, 5};
  return {true, row.y, stored ? 75.f : 70.f, 0};
}

void SettingsScreen::create(const engine::SceneParams&) {
  engine::Group& v = view();
  auto panel = hovixUI::newPanel(320, 285, hovixUI::grey(0.45f));
  panel->x = 240;
  panel->y = 160;
  v.insert(panel);

  auto title = hovixUI::newLabel(&v, "SETTINGS", 30, 240, 54);
  title->fill = engine::Paint::solid(global::rgb("#d5fd8f"));

  const std::string platform = engine::platformName();
  for (const Row& r : rows()) {
    const bool stored = GAME->getSetting(r.key) == true;
    const RowPlace place = placeRow(r, stored, platform);
    auto g = engine::newGroup(&v);
    g->name = r.key;
    g->x = kRowX;
    g->y = place.y;
    g->isVisible = place.visible;
    // The label's box is 180 by 40, its left end at -105 and its centre at y 28; the text
    // stands on one line at the top of the box, made smaller when it would run past the box.
    auto label = hovixUI::newLabel(g.get(), r.label, kLabelSize, -105, 28 - 20, 0,
                                   engine::TextAlign::Left);
    label->anchorX = 0;
    label->anchorY = 0;
    label->fill = engine::Paint::solid(global::rgb(r.color));
    engine::layoutText(*label);
    if (label->measuredWidth > kLabelRoom)
      label->fontSize = kLabelSize * kLabelRoom / label->measuredWidth;
    engine::SwitchOptions o;
    o.left = place.switchLeft;
    o.top = place.switchTop;
    o.initialSwitchState = stored;
    const std::string key = r.key;
    o.onRelease = [this, key](bool on) { changed(key, on); };
    auto sw = engine::newSwitch(g.get(), o);
    sw->name = key;
    rows_.push_back({key, g, sw});
  }

  privacy_ = hovixUI::newLabel(&v, "PRIVACY", 16, screen.left + 45, screen.bottom - 10);
  privacy_->name = "privacy";
  privacy_->fill = engine::Paint::solid({0.1f, 0.1f, 0.1f, 1});
  privacy_->alpha = 0.8f;
  privacy_->isVisible = GAME->getConsent().has_value();
  privacy_->onTouch = [this](const engine::TouchEvent& e) {
    if (!privacy_->isVisible) return false;
    if (e.phase == engine::TouchPhase::Ended) privacy();
    return true;
  };

  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [this] { back(); });
  back_->name = "back";

  // The club line at the panel's bottom right; nothing shows it in this build.
  club_ = engine::newGroup(&v);
  club_->name = "club";
  club_->x = 240 + 160 - 12;
  club_->y = 160 + 142.5f - 14;
  auto clubText = hovixUI::newLabel(club_.get(), " ROPLING CLUB!         243", 15, -85, 0, 0,
                                    engine::TextAlign::Right);
  clubText->fill = engine::Paint::solid({0.1f, 0.1f, 0.1f, 1});
  clubText->alpha = 0.5f;
  auto diamond = engine::newImage(club_.get(), "assets/diamond.png", 18, 18);
  diamond->x = -2;
  club_->isVisible = false;
}

void SettingsScreen::changed(const std::string& key, bool on) {
  global::snd("settingsChange");
  GAME->saveSetting(key, on);
  if (key == "musicOn") global::applyMusicVolume();  // the music keeps running, muted or not
  if (key == "soundOn" && on) GAME->click();
  if (key == "invertedControls") GAME->invertedControls = on;
}

void SettingsScreen::privacy() {
  GAME->click();
  // The question is asked afresh; the back key keeps this screen's action.
  engine::removeScene("game.consent.consentScreen");
  engine::gotoScene("game.consent.consentScreen");
}

void goBack() {
  global::snd("back");
  GAME->clearOnBack();
  engine::gotoScene("game.titleScreen");
}

void SettingsScreen::back() { goBack(); }

engine::Switch* SettingsScreen::toggle(const std::string& key) const {
  for (const auto& r : rows_)
    if (r.key == key) return r.toggle.get();
  return nullptr;
}

engine::Group* SettingsScreen::row(const std::string& key) const {
  for (const auto& r : rows_)
    if (r.key == key) return r.group.get();
  return nullptr;
}

void SettingsScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    hovixUI::showLetterbox(true);
    // Not tied to this showing: the consent screen reached by PRIVACY keeps it.
    GAME->setOnBack(GAME->life(), [](const engine::TouchEvent&) { goBack(); });
    return;
  }
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
}

void SettingsScreen::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::Did) hovixUI::showLetterbox(false);
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<SettingsScreen>(); });
}

}  // namespace game::settingsScreen
