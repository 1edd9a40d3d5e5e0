#pragma once
// The play scene over a real GAME, with the fixture levels of tests/fixtures/levels/play
// reachable as "assets/levels/test/<name>" next to the built asset tree, and plain scenes
// standing in for the screens a run leads to when their modules are not registered.
#include <engine/app.h>
#include <engine/assets.h>
#include <engine/physics.h>
#include <engine/scene.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/hovix.h"
#include "game/playButtons.h"
#include "main/helpers.h"
#include "support/temp_dir.h"

namespace playtest {

namespace fs = std::filesystem;

// An asset root that holds the built tree plus the fixture levels.
inline std::string fixtureAssetRoot() {
  static std::string root;
  if (!root.empty()) return root;
  static const testsupport::TempDir owner("hovix_play_assets");
  const fs::path& dir = owner.path();
  fs::create_directories(dir / "assets" / "levels" / "test");
  const fs::path built = fs::path(HOVIX_ASSET_ROOT) / "assets";
  if (fs::exists(built)) {
    for (const auto& e : fs::directory_iterator(built)) {
      if (e.path().filename() == "levels") {
        for (const auto& l : fs::directory_iterator(e.path()))
          fs::create_directory_symlink(l.path(), dir / "assets" / "levels" / l.path().filename());
        continue;
      }
      if (e.is_directory())
        fs::create_directory_symlink(e.path(), dir / "assets" / e.path().filename());
      else
        fs::create_symlink(e.path(), dir / "assets" / e.path().filename());
    }
  }
  const fs::path fixtures = fs::path(HOVIX_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "play";
  for (const auto& f : fs::directory_iterator(fixtures)) {
    const fs::path target = dir / "assets" / "levels" / "test" / f.path().stem();
    fs::create_directories(target);
    fs::copy_file(f.path(), target / "level.svg");
  }
  root = dir.string();
  return root;
}

// The screens a run can lead to.
inline const std::vector<std::string>& outgoingScenes() {
  static const std::vector<std::string> names{
      "game.scoreView2",      "game.scoreSpeedView",     "game.needHelpScreen",
      "game.afterIntroScreen", "game.scoreViewEditor",   "game.levelSelect",
      "game.speedRunScreen",   "game.playerLevelSelect2", "game.editor.editor"};
  return names;
}

class PlayTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    gametest::GameTest::SetUp();
    engine::setAssetRoot(fixtureAssetRoot());
    global::screen = global::ScreenRect{};
    game::hovix::resetSharedState();
    game::hovix::resetEnvironment();
    auto& env = game::hovix::environment();
    env.sound = [this](const std::string& n) { sounds.push_back(n); };
    game::playButtons::registerScene();
    for (const std::string& n : outgoingScenes())
      if (!engine::sceneRegistered(n))
        engine::registerScene(n, [] { return std::make_shared<engine::Scene>(); });
    G().setStage(1);
    G().setLevel(1);
  }
  void TearDown() override {
    engine::removeScene(game::playButtons::kSceneName);
    engine::tick();
    engine::physics::world().clear();
    game::hovix::resetEnvironment();
    game::hovix::resetSharedState();
    gametest::GameTest::TearDown();
  }

  // A stage level's parameters on a fixture level.
  static nlohmann::json params(const std::string& level, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json p{{"level", "test/" + level}, {"id", "1_1"}, {"index", 1}, {"song", "song_01.mp3"}};
    for (auto& [k, v] : extra.items()) p[k] = v;
    return p;
  }

  // Enters the play scene and runs its first frame.
  game::playButtons::PlayScene* start(const nlohmann::json& p) {
    engine::SceneChange c;
    c.params.data = p;
    engine::gotoScene(game::playButtons::kSceneName, c);
    // A transition under way (a result screen sliding in) holds the change back a little.
    for (int i = 0; i < 60; ++i) {
      engine::tick();
      if (engine::getSceneName() == game::playButtons::kSceneName && !engine::sceneTransitioning())
        break;
    }
    return scene();
  }
  static game::playButtons::PlayScene* scene() {
    return dynamic_cast<game::playButtons::PlayScene*>(engine::getScene(game::playButtons::kSceneName));
  }
  static std::string showing() { return engine::getSceneName(); }
  static nlohmann::json paramsOf(const std::string& name) {
    engine::Scene* s = engine::getScene(name);
    return s ? s->params().data : nlohmann::json();
  }

  // Runs frames with the script's events posted in their frames (as the app does).
  static void play(const std::vector<engine::ScriptedEvent>& script, long frames) {
    const long first = engine::frameNumber() + 1;
    for (long f = first; f < first + frames; ++f) {
      for (const auto& e : script)
        if (e.frame + first - 1 == f) engine::postScripted(e);
      engine::tick();
    }
  }
  static std::vector<engine::ScriptedEvent> script(const std::string& text) {
    std::istringstream in(text);
    std::string err;
    auto s = engine::parseInputScript(in, err);
    EXPECT_TRUE(s.has_value()) << err;
    return s.value_or(std::vector<engine::ScriptedEvent>{});
  }

  std::vector<std::string> sounds;
};

}  // namespace playtest
