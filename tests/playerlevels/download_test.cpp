// The download scene and the current browser: where each reply leads, with which parameters.
#include "game/cutScene.h"
#include "game/editor/levelHelper.h"
#include "game/editor/polygonObject.h"
#include "game/loadLevelFromServer.h"
#include "game/playerLevelSelect2.h"
#include "playerlevels_fixture.h"

using playerlevelstest::PlayerLevelsTest;
using nlohmann::json;
namespace alertText = game::editor::alertText;

using screenstest::printed;

// ---- download ---------------------------------------------------------------------------------

TEST_F(PlayerLevelsTest, ADownloadedLevelGoesToTheShopWithItsLevelParams) {
  // One way into the download scene. `entry` is the table it is entered with, and `cls` the server
  // class it must ask: the featured flag selects HovixFeaturedLevel, its absence HovixLevel.
  // `cleared` is only passed through to the shop.
  struct Case {
    const char* what;
    json entry;
    const char* cls;
    json featured, cleared;  // null: absent from levelParams
  } cases[] = {
      {"current browser, finished before", {{"objectId", "Ab3dE5gH7j"}, {"featured", true}, {"cleared", true}},
       "HovixFeaturedLevel", true, true},
      {"current browser, not finished", {{"objectId", "Ab3dE5gH7j"}, {"featured", true}, {"cleared", false}},
       "HovixFeaturedLevel", true, false},
      {"older browser", {{"objectId", "Ab3dE5gH7j"}, {"featured", true}}, "HovixFeaturedLevel", true, nullptr},
      {"deep link", {{"objectId", "Ab3dE5gH7j"}}, "HovixLevel", nullptr, nullptr},
  };
  start();
  // The cases share one started game, so requests pile up from case to case and none of the checks
  // may assume a fixed request number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests are numbered from 0, so the count before entering is also the index of the request
    // that entering sends.
    const std::size_t before = sentCount();
    enter("game.loadLevelFromServer", c.entry);
    // This reference is good only until the reply is handled, because the scene is removed on the
    // way to the shop.
    auto& dl = scene<game::loadLevelFromServer::LoadLevelFromServer>("game.loadLevelFromServer");
    EXPECT_EQ(dl.loadingText().text, "LOADING");
    ASSERT_EQ(sentCount(), before + 1);
    EXPECT_NE(sent(before).url.find(std::string("classes/") + c.cls), std::string::npos) << sent(before).url;
    const float r0 = dl.loader().rotation;
    // Three frames at 10 degrees each give the 30 checked below.
    ticks(3);
    EXPECT_FLOAT_EQ(dl.loader().rotation - r0, 30) << "10 degrees a frame";

    respondJson(before, {{"results", {record(document())}}});
    // Enough frames for the change of scene to finish after the reply.
    ticks(40);
    ASSERT_EQ(engine::getSceneName(), "game.cutScene");
    EXPECT_EQ(engine::getScene("game.loadLevelFromServer"), nullptr) << "removed on the way out";
    auto& shop = scene<game::cutScene::CutScene>("game.cutScene");
    const json& p = shop.levelParams();
    EXPECT_EQ(p["level"], "editor/1");
    // The id is "s_" followed by the objectId. The same form is the key under which a player
    // level's result is saved, so it must match what the browser looks up.
    EXPECT_EQ(p["id"], "s_Ab3dE5gH7j");
    EXPECT_EQ(p["back"], "#28a189");
    EXPECT_EQ(p["cutscene"], "Twin caves\n by: Mia");
    EXPECT_EQ(p["textColor"], "#ffffff");
    EXPECT_EQ(p["isEditor"], true);
    // The document's `events` list arrives unchanged under the name editorEvents, which is the key
    // the play's parameter reader knows.
    EXPECT_EQ(p["editorEvents"], document()["events"]);
    EXPECT_EQ(p["author"], "Mia") << "the document's own fields stay";
    EXPECT_FALSE(p.contains("editorPolys")) << "polygon objects do not fit in the table";
    // The polygons travel beside it as hidden polygon objects, and the shop hands them on.
    const auto* polys = game::editor::polygonObject::editorPolysOf(shop.params());
    // The shop's params() hold more than the levelParams table. This lookup returns null when
    // there are no polygons, so it is asserted before use.
    ASSERT_NE(polys, nullptr);
    ASSERT_EQ(polys->size(), 2u);
    // The belt force is optional: the first polygon has none, which is different from a force of
    // 0, and the second has -1.
    EXPECT_FALSE((*polys)[0]->conveyorBeltForce);
    EXPECT_EQ((*polys)[1]->conveyorBeltForce, -1);
    EXPECT_FLOAT_EQ((*polys)[1]->x, 400);
    EXPECT_FLOAT_EQ((*polys)[1]->y, 250);
    EXPECT_FALSE((*polys)[1]->isVisible);
    // The vertices are a flat list of x, y pairs: (0,0), (120,0), (120,30), (0,30), a rectangle of
    // 120 by 30. The polygon's place, 400 and 250, is kept apart from them.
    EXPECT_EQ((*polys)[1]->getData().vertices, (std::vector<double>{0, 0, 120, 0, 120, 30, 0, 30}));
    // The test is for the key itself, not its value: a level opened by a deep link must have no
    // `featured` at all, while `cleared` set to false must still be present.
    EXPECT_EQ(p.contains("featured"), !c.featured.is_null());
    if (!c.featured.is_null()) {
      EXPECT_EQ(p["featured"], c.featured);
    }
    EXPECT_EQ(p.contains("cleared"), !c.cleared.is_null());
    if (!c.cleared.is_null()) {
      EXPECT_EQ(p["cleared"], c.cleared);
    }
    EXPECT_TRUE(engine::openAlerts().empty());
  }
}

TEST_F(PlayerLevelsTest, ARefusedOrFailedDownloadAlertsAndReturnsToTheBrowser) {
  // A valid document with one value changed, so the refusal can only come from the tile path that
  // climbs out of its folder.
  json hostile = document();
  hostile["colorConfig"]["tile"] = "../../../etc/passwd";
  json badData = record(document());
  // The record itself is still valid JSON; only the text inside its `data` field fails to parse,
  // so the failure comes at the second decoding step.
  badData["data"] = "{not json";
  // The rows cover a failed transport, a reply that is not JSON, an empty result and records that
  // are refused. Only the newer version gets the update texts, since there the player can do
  // something about it; the others share one error.
  struct Case {
    const char* what;
    engine::HttpResponse reply;
    const char* title;
    const char* message;
  } cases[] = {
      {"newer version", support::reply(200, json{{"results", {record(document(), "Ab3dE5gH7j", 2)}}}.dump()),
       alertText::kUpdateTitle, alertText::kUpdate},
      {"hostile document", support::reply(200, json{{"results", {record(hostile)}}}.dump()),
       alertText::kErrorTitle, alertText::kConnect},
      {"data that does not decode", support::reply(200, json{{"results", {badData}}}.dump()),
       alertText::kErrorTitle, alertText::kConnect},
      {"no connection", support::transportFailure("Couldn't connect to server"), alertText::kErrorTitle,
       alertText::kConnect},
      {"no such level", support::reply(200, R"({"results":[]})"), alertText::kErrorTitle, alertText::kConnect},
      {"not JSON", support::reply(200, "<html>"), alertText::kErrorTitle, alertText::kConnect},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = sentCount();
    enter("game.loadLevelFromServer", {{"objectId", "Ab3dE5gH7j"}, {"featured", true}});
    respond(before, c.reply);
    ticks(30);
    const auto alerts = engine::openAlerts();
    // One alert per failure, not one from the helper and another from the scene.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title->text, c.title);
    EXPECT_EQ(alerts[0]->message->text, c.message);
    // The alert has to be closed before the next round, or the count of open alerts would be 2
    // there.
    alerts[0]->dismiss();
    EXPECT_EQ(engine::getSceneName(), "game.playerLevelSelect2");
    EXPECT_EQ(engine::getScene("game.loadLevelFromServer"), nullptr);
    EXPECT_EQ(engine::getScene("game.cutScene"), nullptr) << "no shop for a refused level";
    // The browser fetches its list again; answer it so the next case starts clean.
    ASSERT_EQ(sentCount(), before + 2);
    EXPECT_NE(sent(before + 1).url.find("classes/HovixFeaturedLevel"), std::string::npos);
    respondJson(before + 1, {{"results", json::array()}});
  }
}

TEST_F(PlayerLevelsTest, LeavingTheDownloadBeforeItsReplyRunsNothing) {
  start();
  enter("game.loadLevelFromServer", {{"objectId", "Ab3dE5gH7j"}, {"featured", true}});
  ASSERT_EQ(sentCount(), 1u);
  enter("game.titleScreen");
  // Going to the title does not destroy the download scene, so it is removed explicitly. The
  // request is still open at this point, and its reply then arrives for a scene that no longer
  // exists.
  engine::removeScene("game.loadLevelFromServer");
  ticks(2);
  respondJson(0, {{"results", {record(document())}}});
  ticks(30);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_EQ(engine::getScene("game.cutScene"), nullptr);

  // A failure for a scene that is gone still alerts (the helper's own step) but leads nowhere.
  enter("game.loadLevelFromServer", {{"objectId", "Ab3dE5gH7j"}});
  ASSERT_EQ(sentCount(), 2u);
  enter("game.titleScreen");
  engine::removeScene("game.loadLevelFromServer");
  ticks(2);
  // This is the second request of the test, so its index is 1. The failure must not bring up the
  // browser in place of the title.
  respond(1, support::transportFailure("timeout"));
  ticks(30);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
}

TEST_F(PlayerLevelsTest, TheDeepLinkAsksForThePublishedLevel) {
  // The part after the scheme is the objectId. The game starts straight into the download, without
  // passing through the browser.
  start("hovix://Ab3dE5gH7j");
  ticks(5);
  EXPECT_EQ(engine::getSceneName(), "game.loadLevelFromServer");
  ASSERT_GE(sentCount(), 1u);
  // Other requests may go out during the start, so the latest one is taken rather than a fixed
  // index.
  const std::size_t last = sentCount() - 1;
  EXPECT_NE(sent(last).url.find("classes/HovixLevel"), std::string::npos);
  respondJson(last, {{"results", {record(document())}}});
  ticks(40);
  EXPECT_EQ(engine::getSceneName(), "game.cutScene");
  EXPECT_FALSE(scene<game::cutScene::CutScene>("game.cutScene").levelParams().contains("featured"));
}

// ---- current browser --------------------------------------------------------------------------

TEST_F(PlayerLevelsTest, TheBrowserBuildsItsGridFromTheListLeavingHostileRecordsOut) {
  start();
  // The results are saved before the browser opens. The two differ in bonus, 2 and 0, yet both
  // tiles count as completed: having a record is what matters, not its value.
  G().save().store("s_Lvl0000005", {{"bonus", 2}});
  G().save().store("s_Lvl0000002", {{"bonus", 0}});
  enter("game.playerLevelSelect2");
  auto& b = scene<game::playerLevelSelect2::PlayerLevelSelect2>("game.playerLevelSelect2");
  EXPECT_EQ(b.header().text, "LOADING...");
  EXPECT_FALSE(b.playButton().isVisible);
  ASSERT_EQ(sentCount(), 1u);
  json results = json::array();
  // The list runs from 7 down to 1, so tile index 0 is level 7 and index 2 is level 5.
  for (int i = 7; i >= 1; --i) results.push_back(summary("Lvl000000" + std::to_string(i), "L" + std::to_string(i), i % 4 + 1));
  // The bad id goes into the middle at index 3. Leaving it out must close the gap, so that L4
  // takes the fourth tile and the grid has no hole.
  results.insert(results.begin() + 3, summary("../users", "hostile"));
  json badColour = summary("Lvl0000099", "bad colour");
  // This record has a proper id and only its colour is no colour, so a single bad field is enough
  // to drop it.
  badColour["backColor"] = "javascript:";
  results.push_back(badColour);
  // The reply is answered inside printed() so that whatever is written while the grid is built can
  // be searched below.
  const std::string out = printed([&] { respondJson(0, {{"results", results}}); });

  ASSERT_EQ(b.tiles().size(), 7u) << "the two hostile records are left out";
  EXPECT_EQ(b.header().text, "COMPLETED 2/7");
  EXPECT_TRUE(b.playButton().isVisible);
  EXPECT_EQ(b.tiles()[0]->number->text, "7");
  EXPECT_EQ(b.tiles()[0]->nameText->text, "L7");
  EXPECT_EQ(b.tiles()[6]->number->text, "1");
  // The selection is an index into the tiles, while the button shows the tile's number: index 0
  // reads "PLAY 7".
  EXPECT_EQ(b.selected(), 0);
  EXPECT_EQ(b.playButton().getLabel(), "PLAY 7");
  EXPECT_NE(out.find("SOUND EVENT: buttonSmall"), std::string::npos);
  // Rows of 3, 3 and 1.
  const float xs[] = {58, 168, 278, 58, 168, 278, 58};
  const float ys[] = {50, 50, 50, 152, 152, 152, 254};
  for (int i = 0; i < 7; ++i) {
    EXPECT_FLOAT_EQ(b.tiles()[i]->x, xs[i]) << i;
    EXPECT_FLOAT_EQ(b.tiles()[i]->y, ys[i]) << i;
  }
  EXPECT_TRUE(b.tiles()[2]->cleared) << "Lvl0000005";
  EXPECT_TRUE(b.tiles()[5]->cleared) << "Lvl0000002";
  EXPECT_FALSE(b.tiles()[0]->cleared);
  EXPECT_TRUE(b.frame().isVisible);
  // The frame sits on the selected tile, here the first, in the column at 58.
  EXPECT_FLOAT_EQ(b.frame().x, 58);

  // Selecting another tile gives the first its own colours back.
  b.select(2);
  EXPECT_EQ(b.playButton().getLabel(), "PLAY 5");
  EXPECT_EQ(b.tiles()[0]->stroke->fill.color.r, 1.0f);
  EXPECT_FLOAT_EQ(b.tiles()[2]->stroke->fill.color.r, global::rgb(global::color.pink).r);
  // Selection moves back to the first tile, so the third must lose the pink and show its own
  // colour again.
  b.select(0);
  EXPECT_FLOAT_EQ(b.tiles()[2]->stroke->fill.color.g, global::rgb("#d6fe90").g);

  // PLAY opens the download of the selected level.
  b.select(2);
  b.play();
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.loadLevelFromServer");
  ASSERT_EQ(sentCount(), 2u);
  EXPECT_NE(sent(1).url.find("classes/HovixFeaturedLevel"), std::string::npos);
  // The request names the third tile's id, so it follows the selection and not the first tile,
  // which was selected on arrival.
  EXPECT_NE(sent(1).url.find("Lvl0000005"), std::string::npos);
}

TEST_F(PlayerLevelsTest, UseCachedRebuildsWithoutARequestOnlyOnceAListArrived) {
  start();
  // Before any list: useCached still fetches (a deep-linked level, then back).
  enter("game.playerLevelSelect2", {{"useCached", true}});
  ASSERT_EQ(sentCount(), 1u);
  respondJson(0, {{"results", {summary("Lvl0000001", "One"), summary("Lvl0000002", "Two")}}});
  // The browser is not removed when the title is entered, so this reference stays usable through
  // the visits below.
  auto& b = scene<game::playerLevelSelect2::PlayerLevelSelect2>("game.playerLevelSelect2");
  ASSERT_EQ(b.tiles().size(), 2u);

  enter("game.titleScreen");
  enter("game.playerLevelSelect2", {{"useCached", true}});
  EXPECT_EQ(sentCount(), 1u) << "rebuilt from the kept list";
  EXPECT_EQ(b.tiles().size(), 2u);
  // Numbers count down from the size of the list: the first of two tiles is 2, although its level
  // is called One.
  EXPECT_EQ(b.playButton().getLabel(), "PLAY 2");

  enter("game.titleScreen");
  enter("game.playerLevelSelect2");
  EXPECT_EQ(sentCount(), 2u) << "a plain entry always asks again";
  // No reply has been given to the second request yet, so tiles seen here could only be left over
  // from the first list.
  EXPECT_TRUE(b.tiles().empty()) << "the old grid is gone while loading";
}

TEST_F(PlayerLevelsTest, AnEmptyListSelectsNothingAndPlayDoesNothing) {
  start();
  enter("game.playerLevelSelect2");
  respondJson(0, {{"results", json::array()}});
  auto& b = scene<game::playerLevelSelect2::PlayerLevelSelect2>("game.playerLevelSelect2");
  EXPECT_EQ(b.header().text, "COMPLETED 0/0");
  // The selection is optional, and unset is not the same as index 0, which would point at a tile
  // that does not exist.
  EXPECT_FALSE(b.selected());
  b.play();
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.playerLevelSelect2");
}

TEST_F(PlayerLevelsTest, AFailedListGoesBackToTheTitle) {
  start();
  enter("game.playerLevelSelect2");
  // Both the alert and the sound are set off by the failed reply, so the output is captured around
  // it; the change of scene needs the frames that follow.
  const std::string out = printed([&] { respond(0, support::transportFailure("Couldn't connect")); });
  ticks(40);
  EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
  EXPECT_NE(out.find("SOUND EVENT: back"), std::string::npos);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
}

TEST_F(PlayerLevelsTest, AListThatArrivesAfterTheBrowserWasLeftRunsNothing) {
  start();
  enter("game.playerLevelSelect2");
  ASSERT_EQ(sentCount(), 1u);
  enter("game.titleScreen");
  respond(0, support::transportFailure("timeout"));
  ticks(30);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  // The scene object still exists although it is not showing, so its state can be read. The late
  // reply must not have marked a list as received, because useCached relies on one having arrived.
  auto& b = scene<game::playerLevelSelect2::PlayerLevelSelect2>("game.playerLevelSelect2");
  EXPECT_FALSE(b.fetchedOnce());
}

TEST_F(PlayerLevelsTest, TheShopHandsTheDownloadedPolygonsOnToThePlay) {
  preset({{"finishedIntro", true}});  // the title first, as a player who has flown the intro
  start();
  enter("game.loadLevelFromServer", {{"objectId", "Ab3dE5gH7j"}});
  respondJson(0, {{"results", {record(document())}}});
  ticks(40);
  ASSERT_EQ(engine::getSceneName(), "game.cutScene");
  auto& shop = scene<game::cutScene::CutScene>("game.cutScene");
  ASSERT_NE(game::editor::polygonObject::editorPolysOf(shop.params()), nullptr);
  // Copies the list, not the pointer to it, because the shop's parameters go with the shop. The
  // elements are themselves pointers, so the copy still refers to the same polygon objects.
  const auto fetched = *game::editor::polygonObject::editorPolysOf(shop.params());  // the shop goes
  shop.play();
  ticks(30);
  ASSERT_EQ(engine::getSceneName(), "game.playButtons");
  const auto* played = game::editor::polygonObject::editorPolysOf(engine::getScene("game.playButtons")->params());
  ASSERT_NE(played, nullptr);
  ASSERT_EQ(played->size(), 2u);
  // Comparing pointers shows that the polygons were handed on and not decoded a second time into
  // equal ones.
  EXPECT_EQ((*played)[0], fetched[0]) << "the same objects";
}
