/*
 * Lays out the two mode buttons, the lock over the second one, a back button and, in debug runs,
 * an admin button, and sends each tap to another scene. The widgets are made in create, while show
 * refreshes what may have changed since. The lock state in locked_ links the two halves: applyLock
 * derives it from the star total, and playerLevels consults it when tapped.
 */
#include "game/levelModeSelect.h"

#include <engine/dialogs.h>
#include <engine/runtime.h>

#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::levelModeSelect {

using global::GAME;
using global::screen;

// The limit itself unlocks: with 9 required, 8 stars stay locked and 9 open the levels.
bool playerLevelsLocked(int stars) { return stars < kPlayerLevelStars; }

namespace {

// A big embossed button on its riveted panel.
std::shared_ptr<engine::Button> modeButton(engine::Group& v, const std::string& label, float y,
                                           const std::string& labelHex, engine::Color pressed,
                                           std::function<void()> act) {
  auto panel = hovixUI::newPanel(352, 50, hovixUI::grey(0.4f));
  panel->x = 240;
  panel->y = y;
  v.insert(panel);
  engine::ButtonOptions o;
  o.x = 240;
  o.y = y;
  o.width = 350;
  o.height = 50;
  o.shape = engine::ButtonOptions::Shape::RoundedRect;
  o.cornerRadius = 25;
  o.label = label;
  o.font = global::font.main;
  o.fontSize = 30;
  o.emboss = true;
  o.labelColor = o.pressedLabelColor = global::rgb(labelHex);
  o.fill = {0, 0, 0, 0.05f};
  o.stroke = global::rgb(global::color.greyLight);
  o.strokeWidth = 3;
  o.pressedFill = o.pressedStroke = pressed;
  // The action is moved into the handler because the button outlives this call. The handlers
  // passed in by create capture the scene itself, so the buttons must not outlive the scene.
  o.onRelease = [fn = std::move(act)](const engine::TouchEvent&) { fn(); };
  auto b = engine::newButton(&v, o);
  b->name = label;
  return b;
}

}  // namespace

void LevelModeSelect::create(const engine::SceneParams&) {
  engine::Group& v = view();
  global::setBackColor(global::color.mainBack);
  standard_ = modeButton(v, "STANDARD LEVELS", 120, global::color.green3, {1, 1, 0.5f, 0.5f},
                         [this] { standardLevels(); });
  player_ = modeButton(v, "PLAYER LEVELS", 185, global::color.pink, {1, 0.5f, 0.5f, 0.5f},
                       [this] { playerLevels(); });
  // Centred on the same y = 185 as the player button and wider than it (370 against 350), so it
  // reaches 10 past each side.
  veil_ = engine::newRect(&v, 240, 185, 370, 40);
  veil_->name = "veil";
  veil_->fill = engine::Paint::solid({0, 0, 0, 0.4f});
  lock_ = engine::newImage(&v, "assets/lock.png", 18, 25);
  lock_->name = "lock";
  lock_->x = 240 + 100;
  lock_->y = 185;
  lock_->alpha = 0.4f;
  auto note = hovixUI::newLabel(&v, "CHECK BACK OFTEN - NEW PLAYER LEVELS ARE ADDED REGULARLY", 12,
                                240, 160 + 90);
  note->fill = engine::Paint::solid(global::rgb(global::color.greyLight));

  // Outside debug runs admin_ stays null, which is why adminButton() gives a pointer while the
  // other accessors give references.
  if (GAME->DEBUG) {
    engine::ButtonOptions o;
    o.x = 240;
    o.y = 220;
    o.width = 370;
    o.height = 40;
    o.label = "LEVELS ADMIN";
    o.font = global::font.main;
    o.fontSize = 20;
    o.fill = global::rgb("#0ff0f0");
    o.pressedFill = global::rgb(global::color.green1);
    o.onRelease = [](const engine::TouchEvent&) { engine::gotoScene("game.levelAdmin"); };
    admin_ = engine::newButton(&v, o);
    admin_->name = "admin";
    engine::showAlert("DDSDS", "dsdsds", {});
  }
  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [this] { back(); });
  // Has to follow the creation of veil_ and lock_, since it dereferences both.
  applyLock();
}

// Recomputes from GAME on each call, so stars won since the scene was made count at the next
// showing. The veil and the flag change together, keeping the picture and the tap in agreement.
void LevelModeSelect::applyLock() {
  locked_ = playerLevelsLocked(GAME->getAllStars());
  veil_->isVisible = lock_->isVisible = locked_;
}

void LevelModeSelect::standardLevels() {
  GAME->click();
  engine::removeScene("game.titleScreen");
  engine::SceneChange change;
  change.params.data = nlohmann::json::object();
  engine::gotoScene("game.levelSelect", std::move(change));
}

void LevelModeSelect::playerLevels() {
  // Tested ahead of the click, so a refused tap shows the alert and leaves the scene as it is.
  if (locked_) {
    engine::showAlert("Locked", "Play Standard Levels and get 9 coins to unlock Player Levels!",
                      {"Ok"});
    return;
  }
  GAME->click();
  engine::gotoScene("game.playerLevelSelect2");
}

void LevelModeSelect::back() {
  global::snd("back");
  GAME->clearOnBack();
  engine::gotoScene("game.titleScreen");
}

void LevelModeSelect::show(engine::ScenePhase phase, const engine::SceneParams&) {
  // show is called with a phase, and the work waits for Did; without this test other phases would
  // add the frame listener too.
  if (phase != engine::ScenePhase::Did) return;
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
  global::setBackColor(global::color.mainBack);
  applyLock();
  hovixUI::showLetterbox(true);
}

void registerScene() {
  // Makes repeated calls harmless: a name already registered keeps its first factory.
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<LevelModeSelect>(); });
}

}  // namespace game::levelModeSelect
