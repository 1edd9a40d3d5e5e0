// The loading scene hands each entry's own table, with character colours, to a fresh play scene.
#include "game/loadLevel.h"
#include "startup_fixture.h"

using nlohmann::json;
using startuptest::StartupTest;

namespace {
struct PlayRecorder : engine::Scene {
  static inline std::vector<json> entries;
  static inline int made = 0;
  void create(const engine::SceneParams&) override { ++made; }
  void show(engine::ScenePhase phase, const engine::SceneParams& p) override {
    if (phase == engine::ScenePhase::Will) entries.push_back(p.data);
  }
};
}  // namespace

TEST(LoadLevel, ColourListsAreChannelsOf255) {
  EXPECT_EQ(game::loadLevel::colorList("#ff8000"), (json{255, 128, 0, 255}));
  EXPECT_EQ(game::loadLevel::colorList("#000000"), (json{0, 0, 0, 255}));
}

TEST_F(StartupTest, EachEntryLeadsToAFreshPlaySceneWithItsOwnTable) {
  start();
  engine::registerScene("game.playButtons", [] { return std::make_shared<PlayRecorder>(); });
  ticks(2);
  // The intro level, start-up's first scene, was entered too; count from here.
  PlayRecorder::entries.clear();
  PlayRecorder::made = 0;
  global::layers.global_takenText->isVisible = false;  // the play scene hides the counter
  const json rows[] = {G().stages[0][0], G().stages[0][5]};
  for (const json& row : rows) {
    engine::SceneChange c;
    c.params.data = row;
    engine::gotoScene(game::loadLevel::kSceneName, c);
    ticks(2);
    EXPECT_EQ(engine::getSceneName(), game::loadLevel::kSceneName);
    EXPECT_EQ(global::layers.global_back->fill.color.r, 0);  // the backdrop goes black
    runFor(150);
    EXPECT_EQ(engine::getSceneName(), game::loadLevel::kSceneName);  // not yet
    runFor(100);
    EXPECT_EQ(engine::getSceneName(), "game.playButtons");
    EXPECT_EQ(engine::getScene(game::loadLevel::kSceneName), nullptr);  // removed itself
  }
  ASSERT_EQ(PlayRecorder::entries.size(), 2u);
  EXPECT_EQ(PlayRecorder::made, 2);  // the earlier play scene was removed first
  for (int i = 0; i < 2; ++i) {
    const json& got = PlayRecorder::entries[i];
    EXPECT_EQ(got["id"], rows[i]["id"]);
    for (const char* k : {"skinColor", "shirtColor", "pantsColor"}) {
      ASSERT_TRUE(got.contains(k)) << k;
      EXPECT_EQ(got[k].size(), 4u);
      EXPECT_EQ(got[k][3], 255);
    }
  }
  EXPECT_TRUE(global::layers.global_takenText->isVisible);  // shown again as it left
}
