/*
 * Builds the pause panel as one group: the silhouette behind, and over it a portrait column with
 * the texts, the progress meter, the buttons and the switches. Music, sound, haptics and the
 * leaderboards are handled here, while resume, self destruct, debug exit and the HUD switch go to
 * the caller's callbacks. GAME must be set before the panel is built, since the level and the
 * stored settings are read at once.
 */
#include "game/remix/remixPause.h"

#include <engine/audio.h>
#include <engine/services.h>
#include <engine/system.h>

#include "game/game.h"
#include "game/remix/remixStyle.h"
#include "main/globals.h"
#include "main/sound.h"

namespace game::remix::remixPause {

using global::GAME;

// The labels also serve as keys: newPause picks the handler and the setting by this text, and
// switchNamed searches by it, so a renamed label has to change there too.
std::vector<std::string> switchLabels(const std::string& platform) {
  if (platform == "android") return {"MUSIC", "SOUND", "HUD"};
  return {"MUSIC", "SOUND", "HAPTIC FEEDBACK", "HUD"};
}

// The silhouette stays as chosen when the panel was built; only the text and the meter follow the
// run.
void RemixPause::update(double percent) {
  levelText->text = levelLine(GAME->currentLevel);
  meter->set(percent);
}

// The panel keeps ownership of the box. A label that was not offered gives null, such as HAPTIC
// FEEDBACK on Android.
settingsButton::ToggleBox* RemixPause::switchNamed(const std::string& label) const {
  for (const auto& s : switches)
    if (s->label && s->label->text == label) return s.get();
  return nullptr;
}

namespace {

// Lives until the program ends, so a login is not bound to the panel that started it.
engine::Owner& loginOwner() {
  static engine::Owner owner;
  return owner;
}

bool settingOn(const char* key) { return GAME->getSetting(key) == true; }

void onMusic(const settingsButton::SelectEvent& e) {
  global::snd("settingsChange");
  const bool on = e.target->on;
  // Off turns the volume to 0 at once; the setting is stored separately.
  engine::setMusicVolume(on ? global::MUSIC_VOLUME : 0);
  GAME->saveSetting("musicOn", on);
}

void onSound(const settingsButton::SelectEvent& e) {
  // Stored first: switching sound off makes no click, switching it on does.
  GAME->saveSetting("soundOn", e.target->on);
  global::snd("settingsChange");
}

void onHaptics(const settingsButton::SelectEvent& e) {
  global::snd("settingsChange");
  GAME->saveSetting("hapticsOn", e.target->on);
}

}  // namespace

void leaderboards() {
  auto& services = engine::gameServices();
  if (engine::platformName() != "android") {
    services.showLeaderboards("allTime");
    return;
  }
  if (global::loggedIntoGC) {
    services.showLeaderboards();
    return;
  }
  // This tap only starts the login. The flag set on success lets the next tap open the
  // leaderboards.
  services.login(true, loginOwner(), [](const engine::GameServices::Event& e) {
    if (e.phase == "logged in") global::loggedIntoGC = true;
  });
}

RemixPauseRef newPause(Callbacks cb) {
  auto p = std::make_shared<RemixPause>();
  p->name = "remixPause";
  const int level = GAME->currentLevel;
  newSilhouette(*p, silhouetteImage(level, level >= 40));
  const Column col = newColumn(*p);
  engine::Group* g = col.group.get();

  const float pausedY = col.top + 65;
  newRemixText(g, "PAUSED", 80, kCentreX, pausedY);
  p->levelText = newRemixText(g, levelLine(level), 28, kCentreX, pausedY + 40);
  // Shows the start value until the first call of update.
  p->meter = progressMeter::newMeter(progressMeter::kStartPercent);
  p->meter->x = kCentreX - progressMeter::kLineLength / 2;
  p->meter->y = pausedY + 72;
  g->insert(p->meter);

  // The column of buttons steps by 50 units from here: 185, 235 and 285.
  const float resumeY = kCentreY - 55;
  p->resume = newRemixButton(g, {"RESUME", 22, 160, 40, 20, kCentreX, resumeY}, cb.resume);
  p->selfDestruct = newRemixButton(g, {"SELF DESTRUCT", 22, 160, 40, 20, kCentreX, resumeY + 50},
                                   cb.selfDestruct);
  p->debugExit = newRemixButton(g, {"DEBUGEXIT", 12, 50, 20, 5, kCentreX + 100, col.bottom - 40},
                                cb.debugExit);
  p->debugExit->isVisible = false;

  const bool android = engine::platformName() == "android";
  p->leaderboard =
      newRemixButton(g, {"", 22, android ? 80.0f : 75.0f, 40, 20, kCentreX, resumeY + 100},
                     [](const engine::TouchEvent&) { leaderboards(); });
  p->leaderboard->name = "leaderboard";
  if (android)
    engine::newImage(p->leaderboard.get(), "assets/remix/gameservices.png", 31, 22);
  else
    engine::newImage(p->leaderboard.get(), "assets/remix/gamecenter.png", 21, 22);

  auto logo = engine::newImage(g, "assets/remix/logo.png", 74, 40);
  logo->x = kCentreX;
  logo->y = col.bottom - 50;

  const auto labels = switchLabels(engine::platformName());
  const float columnY = col.bottom - 150, gap = 20;
  // Centres the switches on columnY whatever their number. With the bottom at 480, columnY is 330:
  // four switches start at 300, three at 310. The size is unsigned, so the list must not be empty.
  float y = columnY - gap * (labels.size() - 1) / 2;
  for (const std::string& label : labels) {
    settingsButton::SelectFn fn;
    bool on = false;
    if (label == "MUSIC") fn = onMusic, on = settingOn("musicOn");
    if (label == "SOUND") fn = onSound, on = settingOn("soundOn");
    if (label == "HAPTIC FEEDBACK") fn = onHaptics, on = settingOn("hapticsOn");
    if (label == "HUD") fn = cb.hud, on = settingOn("buttonsOn");
    auto box = settingsButton::create(fn, label, 140, 30, std::nullopt,
                                      settingsButton::Channels{1, 1, 1, 1});
    box->x = kCentreX;
    box->y = y;
    box->on = on;
    box->update();
    g->insert(box);
    p->switches.push_back(box);
    y += gap;
  }
  return p;
}

}  // namespace game::remix::remixPause
