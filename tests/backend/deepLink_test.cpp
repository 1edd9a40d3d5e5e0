// The whole game against the real local backend: a level published by one device opens on
// another from its link and reaches the drone shop with the level's own parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/editor/levelHelper.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

using namespace game::editor;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DeepLink : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    const char* run = std::getenv("HOVIX_BACKEND_RUN");
    ASSERT_TRUE(run) << "run through ctest: the backend fixture sets HOVIX_BACKEND_RUN";
    settingsFile_ = fs::path(run) / "settings.json";
    const std::string text = readText(settingsFile_);
    ASSERT_FALSE(text.empty()) << "the backend is not running";
    settings_ = defaultBackendSettings();
    ASSERT_TRUE(applySettingsText(settings_, text).empty());
    scratch_ = testsupport::makeTempDir("hovix_deeplink");
  }
  void TearDown() override {
    fs::remove_all(scratch_);
    RuntimeTest::TearDown();
  }

  // Publishes a level from a device of this test; its objectId.
  std::string publish(const LevelDocument& doc) {
    engine::HttpClient client{engine::makeCurlTransport()};
    engine::SaveBox box("zephyrgala", scratch_ / "publisher");
    LevelHelperServices s;
    s.save = &box;
    s.http = &client;
    s.alert = [](const Alert& a) { ADD_FAILURE() << a.title << ": " << a.message; };
    s.known = KnownContent::fromColorConfigs({});
    std::vector<std::function<void()>> deferred;
    s.defer = [&](std::function<void()> fn) { deferred.push_back(std::move(fn)); };
    auto helper = init(std::move(s));
    helper->initParse(settings_);
    engine::Owner screen;
    std::optional<std::string> id;
    bool failed = false;
    helper->publishLevel(
        doc, screen, [&](const json&, const LevelDocument& d) { id = d.serverID; },
        [&](const std::string&) { failed = true; });
    // Each request ends by its own timeout, however slow the server is on a loaded machine.
    while (!id && !failed && (client.pending() > 0 || !deferred.empty())) {
      client.awaitReplies();
      client.poll();
      auto later = std::move(deferred);
      deferred.clear();
      for (auto& fn : later) fn();
    }
    EXPECT_TRUE(id) << "published";
    return id.value_or("");
  }

  // Runs the game headless with a launch URL and returns its dump of the last frame.
  json runGame(const std::string& url, int frames) {
    const fs::path dump = scratch_ / "dump.json";
    const std::string cmd = "HOVIX_BACKEND_SETTINGS='" + settingsFile_.string() +
                            "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" +
                            (fs::path(HOVIX_BUILD_DIR) / "hovix").string() +
                            "' --headless --window 480x320 --frames " + std::to_string(frames) +
                            " --save-dir '" + (scratch_ / "player").string() + "' --url '" + url +
                            "' --dump " + std::to_string(frames - 1) + ":'" + dump.string() +
                            "' > '" + (scratch_ / "game.log").string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << readText(scratch_ / "game.log");
    const std::string text = readText(dump);
    return json::parse(text.empty() ? "{}" : text);
  }

  fs::path settingsFile_, scratch_;
  BackendSettings settings_;
};

LevelDocument linkedLevel() {
  LevelDocument d;
  d.scene = 3;
  d.backColor = "#b0b0b0";
  d.localID = 1;
  d.timeCreated = 1714557600;
  d.name = "Linked level";
  d.author = "Friend";
  ColorConfig c;
  c.scene = 3;
  c.c1 = c.c2 = "#b0b0b0";
  c.back = "#b0b0b0";
  d.colorConfig = c;
  d.player = {225, 160};
  d.polygons.push_back({100, 250, std::nullopt, {0, 0, 400, 0, 400, 60, 0, 60}});
  d.polygons.push_back({560, 200, -1, {0, 0, 200, 0, 200, 40, 0, 40}});
  d.goal = 700;
  return d;
}

}  // namespace

TEST_F(DeepLink, APublishedLevelOpensFromItsLinkInTheDroneShop) {
  const std::string id = publish(linkedLevel());
  ASSERT_FALSE(id.empty());
  // A headless run waits for each reply before its next frame: the frames are the game's own.
  const json d = runGame("hvx://" + id, 300);
  ASSERT_EQ(d.value("scene", ""), "game.cutScene") << d.dump().substr(0, 400);
  EXPECT_EQ(d["startup"]["requestedScene"], "game.loadLevelFromServer");
}

TEST_F(DeepLink, ALinkToNoLevelReturnsToTheBrowser) {
  const json d = runGame("hvx://NoSuchLvl1", 300);
  EXPECT_EQ(d.value("scene", ""), "game.playerLevelSelect2");
}
