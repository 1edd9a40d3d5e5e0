/*
 * Passes a level's table from a menu to the play scene and adds character colours on the way.
 * create() picks the colours once; show() takes the table of the current entry, puts the same
 * colours on it and then starts the timer that ends in loaded().
 */
#include "game/loadLevel.h"

#include <engine/time.h>

#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::loadLevel {

nlohmann::json colorList(const std::string& hex) {
  auto c = global::rgb(hex);
  // Rounded, not cut: 128 / 255 as a float, times 255, may land just under 128, which a plain cast
  // would turn into 127.
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return nlohmann::json::array({ch(c.r), ch(c.g), ch(c.b), 255});
}

void LoadLevelScene::create(const engine::SceneParams& params) {
  if (!global::REMIX) global::setBackColor("#000000");
  params_ = params.data;
  skin_ = colorList(global::GAME->getRandomSkinColor());
  shirt_ = colorList(global::GAME->getRandomColor());
  pants_ = colorList(global::GAME->getRandomColor());
  applyColors();

  auto cover = engine::newRect(&view(), 240, 160, 700, 420);
  cover->fill = engine::Paint::solid({0, 0, 0, 1});
  engine::TextOptions o;
  o.text = "LOADING...";
  o.font = global::font.main;
  o.fontSize = 28;
  o.x = 240;
  o.y = 150;
  o.align = engine::TextAlign::Center;
  auto text = engine::newText(&view(), o);
  text->isVisible = false;
}

void LoadLevelScene::applyColors() {
  // Assigning by key throws on a list or a number, so anything but an object gives way to an empty
  // one.
  if (!params_.is_object()) params_ = nlohmann::json::object();
  params_["skinColor"] = skin_;
  params_["shirtColor"] = shirt_;
  params_["pantsColor"] = pants_;
}

void LoadLevelScene::show(engine::ScenePhase phase, const engine::SceneParams& params) {
  if (phase == engine::ScenePhase::Will) {
    // This entry's parameters replace those of the create phase; they keep the colours.
    params_ = params.data;
    applyColors();
    return;
  }
  engine::startTimer(life(), 200, [this] { loaded(); });
}

void LoadLevelScene::hide(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::Did) return;
  if (global::layers.global_takenText) global::layers.global_takenText->isVisible = true;
  if (global::layers.global_takenIcon) global::layers.global_takenIcon->isVisible = true;
}

void LoadLevelScene::loaded() {
  engine::SceneChange change;
  // The table and the live objects are copied before removeScene(), which may end this scene; no
  // member is used after it.
  change.params.data = params_;
  change.params.live = params().live;  // a player level's polygon objects go along
  engine::removeScene(kSceneName);
  engine::removeScene("game.playButtons");
  engine::gotoScene("game.playButtons", std::move(change));
}

void registerScene() {
  engine::registerScene(kSceneName, [] { return std::make_shared<LoadLevelScene>(); });
}

}  // namespace game::loadLevel
