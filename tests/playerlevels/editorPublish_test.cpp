// PUBLISH in the editor: the one-time note, the publish panel over the dark overlay, and the
// server id the level keeps afterwards, so that the next publish updates the same record.
#include "game/editor/editor.h"
#include "game/editor/levelHelper.h"
#include "game/scoreViewEditor.h"
#include "playerlevels_fixture.h"

using nlohmann::json;
using playerlevelstest::PlayerLevelsTest;
namespace ed = game::editor::editor;

namespace {

const char* kLogin = R"({"objectId":"DevUser001","sessionToken":"r:token-one","username":"u"})";

}  // namespace

TEST_F(PlayerLevelsTest, TheEditorPublishesOnceItsNoteIsAcceptedAndKeepsTheServerId) {
  start();
  json level = document();
  level["serverID"] = -1;
  enter(ed::kSceneName, {{"level", level}});
  ed::Editor& e = scene<ed::Editor>(ed::kSceneName);
  ASSERT_FALSE(G().getPublished());

  // The note first: Cancel does nothing.
  tap(e.publishButton());
  ASSERT_EQ(alertTitles(), std::vector<std::string>{"Well done!"});
  auto note = engine::openAlerts()[0];
  ASSERT_EQ(note->buttons.size(), 2u);
  EXPECT_EQ(note->buttons[0]->getLabel(), "Cancel");
  EXPECT_EQ(note->buttons[1]->getLabel(), "OK") << "the editor's label";
  tap(*note->buttons[0]);
  EXPECT_EQ(sentCount(), 0u);
  EXPECT_FALSE(G().getPublished());
  EXPECT_FALSE(e.publishPanel().isVisible);

  // OK: the note is never shown again, and the level goes out behind the dark overlay.
  tap(e.publishButton());
  tap(*engine::openAlerts()[0]->buttons[1]);
  EXPECT_TRUE(G().getPublished());
  EXPECT_TRUE(e.publishPanel().isVisible && e.overlay().isVisible);
  ASSERT_EQ(sentCount(), 1u);
  respond(0, support::reply(201, kLogin));
  ASSERT_EQ(sentCount(), 2u);
  EXPECT_EQ(sent(1).method, engine::HttpMethod::Post);
  respond(1, support::reply(201, R"({"objectId":"NewLevel01","createdAt":"x"})"));
  EXPECT_EQ(e.publishPanel().loadingText->text, "LEVEL PUBLISHED!");
  e.publishPanel().ok();
  EXPECT_FALSE(e.overlay().isVisible);
  EXPECT_EQ(e.serverID(), "NewLevel01");
  e.save();
  EXPECT_EQ(G().levelHelper->getLevels()->at(e.localID()).serverID, "NewLevel01");

  // Again: no note, and the same record is updated.
  tap(e.publishButton());
  EXPECT_TRUE(engine::openAlerts().empty());
  ASSERT_EQ(sentCount(), 3u);
  EXPECT_EQ(sent(2).method, engine::HttpMethod::Put);
  EXPECT_NE(sent(2).url.find("classes/HovixLevel/NewLevel01"), std::string::npos);

  // A publish that fails closes the panel and leaves the id as it was.
  respond(2, support::transportFailure("Couldn't connect to server"));
  for (auto& a : engine::openAlerts()) a->dismiss();
  EXPECT_FALSE(e.publishPanel().isVisible || e.overlay().isVisible);
  EXPECT_EQ(e.serverID(), "NewLevel01");
}

TEST_F(PlayerLevelsTest, TheEditorTakesTheIdItsLevelWasGivenOnTheResultScreen) {
  start();
  json level = document();
  level["serverID"] = -1;
  enter(ed::kSceneName, {{"level", level}});
  ed::Editor& e = scene<ed::Editor>(ed::kSceneName);
  enter("game.scoreViewEditor", {{"bonus", 1},
                                 {"level", e.testPlayParams().data},
                                 {"data", game::editor::toJson(e.toData())}});
  G().savePublished();
  auto& result = scene<game::scoreViewEditor::ScoreViewEditor>("game.scoreViewEditor");
  result.publish();
  respond(0, support::reply(201, kLogin));
  respond(1, support::reply(201, R"({"objectId":"FromResult1","createdAt":"x"})"));
  result.panel().ok();
  result.back();
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), ed::kSceneName);
  EXPECT_EQ(&scene<ed::Editor>(ed::kSceneName), &e) << "the same editor, kept alive";
  EXPECT_EQ(e.serverID(), "FromResult1");
  e.testPlay();
  ticks(3);
  EXPECT_EQ(G().levelHelper->getLevels()->at(e.localID()).serverID, "FromResult1")
      << "PLAY saves it";
}
