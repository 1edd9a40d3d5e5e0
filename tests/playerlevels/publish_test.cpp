// The publish panel and the editor's result screen: what a publish shows, what "close" carries
// in every order of replies and presses, and that nothing runs for a screen that is gone.
#include "game/editor/levelHelper.h"
#include "game/editor/publishPanel.h"
#include "game/scoreViewEditor.h"
#include "playerlevels_fixture.h"

#include <engine/system.h>

using nlohmann::json;
using playerlevelstest::PlayerLevelsTest;
using screenstest::printed;
namespace publishPanel = game::editor::publishPanel;
namespace alertText = game::editor::alertText;

namespace {

// Reply to the login that precedes the first save. In these tests request 0 is the login and
// request 1 the level itself; a later publish from the same panel sends the level straight away.
const char* kLogin = R"({"objectId":"DevUser001","sessionToken":"r:token-one","username":"u"})";

// A stand-in for the editor scene: records what it was entered with.
struct EditorStandIn : engine::Scene {
  // Static, so that the entries can be read without a scene instance and outlive the scene that
  // recorded them. They also outlive a test, which is why SetUp clears them.
  static inline std::vector<json> entries;
  void show(engine::ScenePhase phase, const engine::SceneParams& p) override {
    // Recording in the Will phase alone gives one entry per showing, which the size check in the
    // back-key test depends on.
    if (phase == engine::ScenePhase::Will) entries.push_back(p.data);
  }
};

// Drives the real result screen and its panel against the faked backend. A typical test calls
// startWithStoredLevel, passes the returned document to resultScreen, and attaches listenedPanel
// before publishing, so that no close event is missed.
class PublishTest : public PlayerLevelsTest {
 protected:
  void SetUp() override {
    PlayerLevelsTest::SetUp();
    EditorStandIn::entries.clear();
  }
  // An unpublished level of the device store.
  json storedLevel() {
    // A serverID of -1 marks a level with no record on the server yet. The same document is saved
    // and returned, so a test can later save this old copy again and see which id survives.
    json d = document();
    d["serverID"] = -1;
    G().levelHelper->saveLevel(*game::editor::documentFromJson(d));
    return d;
  }
  // The panel inside a scene of its own (the result screen), entered directly.
  game::scoreViewEditor::ScoreViewEditor& resultScreen(const json& data) {
    // A level folder that exists, so that RESTART's run builds (an unreadable level goes back).
    enter("game.scoreViewEditor",
          {{"bonus", 2}, {"level", {{"id", "editor"}, {"level", "1/1"}}}, {"data", data}});
    return scene<game::scoreViewEditor::ScoreViewEditor>("game.scoreViewEditor");
  }
  // Starts the game with the publishing note accepted and one stored level.
  json startWithStoredLevel() {
    start();
    // With the note already accepted, `publish` sends its first request at once instead of opening
    // an alert.
    G().savePublished();
    return storedLevel();
  }
  // The screen's panel, its "close" events recorded in `closes`.
  publishPanel::PublishPanel& listenedPanel(game::scoreViewEditor::ScoreViewEditor& screen) {
    // The callback writes into this fixture, so it is tied to the life of `listener`, a member of
    // the same fixture.
    screen.panel().onClose(listener.life(),
                           [this](const publishPanel::CloseEvent& e) { closes.push_back(e.serverID); });
    return screen.panel();
  }
  // One entry per close event, in order; an empty entry means the panel closed without an id.
  std::vector<std::optional<std::string>> closes;
  // Declared after `closes` so that it is destroyed first, while the vector its callback writes to
  // still exists.
  engine::Owner listener;
};

}  // namespace

TEST_F(PublishTest, FirstPublishThenAgainFromTheSamePanel) {
  const json d = startWithStoredLevel();
  auto& screen = resultScreen(d);
  auto& panel = listenedPanel(screen);
  EXPECT_FALSE(panel.isVisible);

  screen.publish();
  EXPECT_TRUE(panel.isVisible);
  EXPECT_EQ(panel.state(), publishPanel::PublishPanel::State::Sending);
  EXPECT_EQ(panel.loadingText->text, "SENDING...");
  EXPECT_TRUE(panel.loadingImage->isVisible);
  EXPECT_FALSE(panel.shareBtn->isVisible || panel.wwwButton->isVisible || panel.shareLabel->isVisible);
  const float r0 = panel.loadingImage->rotation;
  ticks(2);
  // Two ticks turn the loader by 20, so 10 degrees per tick.
  EXPECT_FLOAT_EQ(panel.loadingImage->rotation - r0, 20);
  ASSERT_EQ(sentCount(), 1u);
  respond(0, support::reply(201, kLogin));
  // The level is sent only after the login has been answered, and as a Post because it has no id
  // yet.
  ASSERT_EQ(sentCount(), 2u);
  EXPECT_EQ(sent(1).method, engine::HttpMethod::Post);
  // The sound shows up as a printed line, so the output is captured around the reply that triggers
  // it.
  const std::string out =
      printed([&] { respond(1, support::reply(201, R"({"objectId":"NewLevel01","createdAt":"x"})")); });
  EXPECT_NE(out.find("SOUND EVENT: levelPublished"), std::string::npos);
  EXPECT_EQ(panel.loadingText->text, "LEVEL PUBLISHED!");
  EXPECT_FALSE(panel.loadingImage->isVisible);
  EXPECT_FALSE(panel.loaderTurning());
  EXPECT_TRUE(panel.shareBtn->isVisible && panel.wwwButton->isVisible);
  EXPECT_TRUE(panel.shareLabel->isVisible && panel.linkLabel->isVisible);
  EXPECT_FALSE(panel.linkText->isVisible) << "the link text is never shown";
  const std::string base = G().levelHelper->parseSettings().levelPagesUrl;
  // The link is the configured base, a fixed path and the new id; `linkText` holds it even while
  // hidden.
  EXPECT_EQ(panel.link, base + "/level/quorpix2/NewLevel01");
  EXPECT_EQ(panel.linkText->text, panel.link);
  EXPECT_TRUE(closes.empty()) << "nothing closes before OK";

  // The link and the share sheet.
  tap(*panel.wwwButton);
  ASSERT_FALSE(engine::openedUrls().empty());
  EXPECT_EQ(engine::openedUrls().back(), panel.link);
  tap(*panel.shareBtn);
  ASSERT_FALSE(engine::sharedTexts().empty());
  EXPECT_EQ(engine::sharedTexts().back(), std::string(publishPanel::kShareText) + " " + panel.link);

  panel.ok();
  EXPECT_FALSE(panel.isVisible);
  EXPECT_EQ(closes, (std::vector<std::optional<std::string>>{"NewLevel01"}));
  // The close event hands the id to the screen, which also writes it into its own data. That is
  // what turns the next publish into a Put on the same record.
  EXPECT_EQ(screen.serverIdForEditor(), "NewLevel01");
  EXPECT_EQ(screen.data()["serverID"], "NewLevel01");

  // Again: the same record is updated; nothing of the last success shows meanwhile.
  screen.publish();
  EXPECT_EQ(panel.loadingText->text, "SENDING...");
  EXPECT_FALSE(panel.shareBtn->isVisible || panel.wwwButton->isVisible);
  ASSERT_EQ(sentCount(), 3u);
  EXPECT_EQ(sent(2).method, engine::HttpMethod::Put);
  EXPECT_NE(sent(2).url.find("classes/HovixLevel/NewLevel01"), std::string::npos);
  // The reply to an update has no objectId, so the panel has to keep the id it already had.
  respond(2, support::reply(200, R"({"updatedAt":"y"})"));
  EXPECT_EQ(panel.loadingText->text, "LEVEL PUBLISHED!");
  EXPECT_EQ(panel.serverID, "NewLevel01");
}

TEST_F(PublishTest, AFailedPublishClosesAtOnceWithNoId) {
  auto& screen = resultScreen(startWithStoredLevel());
  auto& panel = listenedPanel(screen);
  screen.publish();
  // Failing the login is enough to end the whole publish: the panel hides itself without OK, and
  // the close event carries no id.
  respond(0, support::transportFailure("Couldn't connect to server"));
  EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
  EXPECT_EQ(engine::openAlerts()[0]->message->text, alertText::kConnect);
  EXPECT_FALSE(panel.isVisible);
  EXPECT_FALSE(panel.loaderTurning());
  EXPECT_EQ(closes, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_FALSE(screen.serverIdForEditor());
}

TEST_F(PublishTest, OkWhileSendingClosesWithNoIdThenTheLateIdStillReachesTheCaller) {
  const json d = startWithStoredLevel();
  auto& screen = resultScreen(d);
  auto& panel = listenedPanel(screen);
  screen.publish();
  // OK hides the panel but does not cancel the requests under way; both replies below are still
  // processed.
  panel.ok();
  EXPECT_EQ(closes, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_FALSE(panel.isVisible);
  EXPECT_FALSE(panel.loaderTurning());

  respond(0, support::reply(201, kLogin));
  const std::string out = printed([&] { respond(1, support::reply(201, R"({"objectId":"NewLevel01"})")); });
  EXPECT_NE(out.find("SOUND EVENT: levelPublished"), std::string::npos) << "the success still plays";
  EXPECT_FALSE(panel.isVisible);
  // One publish gives two close events here: the empty one from OK, then one with the id when the
  // reply arrives. A listener must therefore accept an id after an empty close.
  EXPECT_EQ(closes, (std::vector<std::optional<std::string>>{std::nullopt, "NewLevel01"}));
  EXPECT_EQ(screen.serverIdForEditor(), "NewLevel01");

  // An editor that saves its old copy (-1) later keeps the stored id.
  G().levelHelper->saveLevel(*game::editor::documentFromJson(d));
  // `d` still says -1, so the save has to prefer the id in the store; otherwise the next publish
  // would create a second record.
  EXPECT_EQ(G().levelHelper->loadLevel(d["localID"].get<std::int64_t>())->serverID, "NewLevel01");
}

TEST_F(PublishTest, TheNoteComesOnceAndCancelSendsNothing) {
  start();
  ASSERT_FALSE(G().getPublished());
  auto& screen = resultScreen(storedLevel());
  screen.publish();
  auto alerts = engine::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title->text, "Well done!");
  EXPECT_EQ(alerts[0]->message->text, game::scoreViewEditor::kNote);
  ASSERT_EQ(alerts[0]->buttons.size(), 2u);
  EXPECT_EQ(alerts[0]->buttons[0]->getLabel(), "Cancel");
  EXPECT_EQ(alerts[0]->buttons[1]->getLabel(), "Ok!");
  tap(*alerts[0]->buttons[0]);
  ticks(2);
  EXPECT_EQ(sentCount(), 0u);
  EXPECT_FALSE(G().getPublished());

  screen.publish();
  // The alerts are read again because the earlier list still holds the cancelled one.
  alerts = engine::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  tap(*alerts[0]->buttons[1]);
  ticks(2);
  EXPECT_TRUE(G().getPublished());
  // The single request is the login; it is left unanswered, since this test is about the note.
  EXPECT_EQ(sentCount(), 1u);
  EXPECT_TRUE(screen.panel().isVisible);

  screen.panel().ok();
  screen.publish();
  EXPECT_TRUE(engine::openAlerts().empty()) << "no note after it was accepted";
}

TEST_F(PublishTest, LeavingTheResultScreenBeforeThePublishEndsRunsNothingOfIt) {
  // Registered under the editor's scene name, so that `back` lands in a scene that records its
  // parameters.
  engine::registerScene("game.editor.editor", [] { return std::make_shared<EditorStandIn>(); });
  start();
  G().savePublished();
  const json d = storedLevel();
  auto& screen = resultScreen(d);
  screen.publish();
  screen.panel().ok();
  screen.back();
  ticks(5);
  ASSERT_EQ(engine::getSceneName(), "game.editor.editor");
  // From here on `screen` refers to a removed scene and must not be used; the checks below go
  // through the store and the printed output.
  EXPECT_EQ(engine::getScene("game.scoreViewEditor"), nullptr) << "removed once hidden";
  EXPECT_FALSE(G().hasOnBack());
  respond(0, support::reply(201, kLogin));
  // Request 1 exists although the screen is gone: the chain from login to save runs on, and only
  // the screen's part, such as the sound, is dropped.
  const std::string out = printed([&] { respond(1, support::reply(201, R"({"objectId":"NewLevel01"})")); });
  EXPECT_EQ(out.find("levelPublished"), std::string::npos);
  // The store still keeps the id, and a later save of the editor's -1 copy does not undo it.
  G().levelHelper->saveLevel(*game::editor::documentFromJson(d));
  EXPECT_EQ(G().levelHelper->loadLevel(d["localID"].get<std::int64_t>())->serverID, "NewLevel01");
}

TEST_F(PublishTest, TheResultScreenSlidesInAndLeadsBackOrRestarts) {
  engine::registerScene("game.editor.editor", [] { return std::make_shared<EditorStandIn>(); });
  start();
  // Read before the result screen opens, so that a payout made on entry would show in the
  // comparison below.
  const long sparks = static_cast<long>(G().SPARKS);
  auto& screen = resultScreen(storedLevel());
  const std::string t = screen.title().text;
  EXPECT_TRUE(t == "LEVEL DONE!" || t == "IT'S POSSIBLE!" || t == "COOL LEVEL!") << t;
  // The title is one of three texts of different widths, so the expected scale is computed from
  // the measured width. The half unit in the next check allows for rounding.
  EXPECT_FLOAT_EQ(screen.title().xScale, game::scoreViewEditor::titleScale(screen.title().measuredWidth));
  EXPECT_LE(screen.title().measuredWidth * screen.title().xScale, 280.5f) << "fits 280 units";
  // Before the slide, PUBLISH waits beyond the left edge and RESTART beyond the right one.
  EXPECT_LT(screen.publishButton().x, 0);
  EXPECT_GT(screen.restartButton().x, 480);
  runFor(1700);
  EXPECT_FLOAT_EQ(screen.title().y, 50);
  EXPECT_FLOAT_EQ(screen.publishButton().x, 240);
  EXPECT_FLOAT_EQ(screen.publishButton().y, 140);
  EXPECT_FLOAT_EQ(screen.restartButton().x, 240);
  EXPECT_FLOAT_EQ(screen.restartButton().y, 205);
  // The arrow is placed from the actual left edge of the screen, unlike the other two buttons,
  // which end at fixed positions.
  EXPECT_FLOAT_EQ(screen.backButton().x, global::screen.left + 32);
  EXPECT_TRUE(G().hasOnBack());
  EXPECT_EQ(G().SPARKS, sparks) << "a test play pays nothing";

  // The back key does what the arrow does.
  EXPECT_TRUE(G().callOnBack());
  ticks(5);
  EXPECT_EQ(engine::getSceneName(), "game.editor.editor");
  EXPECT_FALSE(G().hasOnBack());
  // The single entry has no serverID key at all, so the editor can tell "nothing published" from a
  // new id.
  ASSERT_EQ(EditorStandIn::entries.size(), 1u);
  EXPECT_FALSE(EditorStandIn::entries[0].contains("serverID")) << "nothing published here";

  // RESTART replays the same test play.
  auto& again = resultScreen(storedLevel());
  // This relies on the existing folder "1/1" set in resultScreen; the run has to build for the
  // play scene to appear.
  again.restart();
  ticks(5);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
}
