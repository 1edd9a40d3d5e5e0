#pragma once
// A GAME over a save box in a fresh temporary folder, with the shipped data tables.
#include <engine/savebox.h>
#include <engine/system.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/game.h"
#include "main/globals.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

namespace gametest {

inline nlohmann::json readJson(const std::string& rel) {
  std::ifstream in(std::string(HOVIX_SOURCE_DIR) + "/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

inline game::GameData shippedData() {
  return game::parseGameData(readJson("assets/data/levels.json"), readJson("assets/data/content.json"));
}

class GameTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    dir_ = testsupport::makeTempDir("hovix_game");
    engine::setLocaleCountry("US");
    open();
  }
  void TearDown() override {
    global::GAME.set(nullptr);
    game_.reset();
    engine::setLocaleCountry("");
    std::filesystem::remove_all(dir_);
    testsupport::RuntimeTest::TearDown();
  }
  // (Re)opens GAME over the same folder, as the next start of the game would; `content`
  // reshapes the shipped tables first (they are read-only once GAME has them).
  void open(const std::function<void(game::GameData&)>& content = {}) {
    global::GAME.set(nullptr);
    game_.reset();
    game::GameData data = shippedData();
    if (content) content(data);
    game_ =
        game::init(std::make_unique<engine::SaveBox>(game::saveBoxName(), dir_), std::move(data));
    global::GAME.set(game_.get());
  }
  game::Game& G() { return *game_; }
  nlohmann::json stored(const std::string& key) { return game_->save().retrieve(key); }

  std::filesystem::path dir_;
  std::unique_ptr<game::Game> game_;
};

}  // namespace gametest
