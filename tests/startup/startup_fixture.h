#pragma once
// Runs the game's whole start-up on a fresh engine, over a save box in a temporary folder,
// with the built asset tree.
#include <engine/assets.h>
#include <engine/audio.h>
#include <engine/dump.h>
#include <engine/savebox.h>
#include <engine/scene.h>
#include <engine/services.h>
#include <engine/system.h>
#include <engine/window.h>
#include <unistd.h>

#include <filesystem>

#include "game/confettiCannon.h"
#include "game/game.h"
#include "game/sideCharacter.h"
#include "game/superBackground.h"
#include "main.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

namespace startuptest {

class StartupTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    engine::setAssetRoot(HOVIX_ASSET_ROOT);
    engine::initAudio();
    engine::resetServices();
    engine::clearHapticPulses();
    dir_ = testsupport::makeTempDir("hovix_startup");
    engine::setDocumentsDirectory(dir_);
    engine::setLocaleCountry("US");
  }
  void TearDown() override {
    engine::stopAllChannels();
    engine::stopMusic();
    engine::setLocaleCountry("");
    engine::setDocumentsDirectory({});
    testsupport::RuntimeTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // Stores values in the box before the game starts, as an earlier run would have.
  void preset(const nlohmann::json& values) {
    engine::SaveBox box(game::saveBoxName(), dir_);
    for (auto it = values.begin(); it != values.end(); ++it) box.store(it.key(), *it);
    box.save();
  }
  // `content` reshapes the shipped tables before GAME is made (they are read-only after).
  void start(const std::string& url = "", std::function<void(game::GameData&)> content = {}) {
    global::LaunchOptions o;
    o.url = url;
    o.content = std::move(content);
    global::startup(o);
  }
  game::Game& G() { return *global::GAME; }
  nlohmann::json dump() { return engine::dumpState(); }

  std::filesystem::path dir_;
};

}  // namespace startuptest
