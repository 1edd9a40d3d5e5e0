// The list of the player's own levels, and a level's whole stay on the device: made in the
// editor, stored, the game started again, reopened from the list.
#include "game/editor/editorLevelSelect.h"

#include "editor_fixture.h"

using editortest::EditorTest;
using nlohmann::json;
namespace ed = game::editor::editor;
namespace list = game::editor::editorLevelSelect;

namespace {

class LevelListTest : public EditorTest {
 protected:
  // Stores levels made at the given times (seconds), named after them.
  void storeLevels(std::vector<std::pair<std::string, std::int64_t>> levels) {
    // Each level takes a fresh id from createLevel() before it is saved under it. The ids follow
    // the order of the argument while timeCreated is free, so a test can make the two disagree.
    for (const auto& [name, t] : levels) {
      game::editor::LevelDocument d;
      d.localID = G().levelHelper->createLevel();
      d.name = name;
      d.timeCreated = t;
      d.goal = 700;
      G().levelHelper->saveLevel(d);
    }
  }
  // Enters the scene and returns its live object. A reference from an earlier visit should not be
  // used after calling this again.
  list::EditorLevelSelect& openList() {
    enter(list::kSceneName);
    return scene<list::EditorLevelSelect>(list::kSceneName);
  }
  static std::vector<std::string> titles(const list::EditorLevelSelect& l) {
    std::vector<std::string> t;
    for (const auto& r : l.rows()) t.push_back(r.title->text);
    return t;
  }
  // The selected row is told by its background: a fill that is more than half opaque.
  static bool filled(const list::Row& r) { return r.back->options.fill.a > 0.5f; }
};

constexpr std::int64_t kTen = 1714557600;  // 10:00; 11:00 and 12:00 follow

}  // namespace

TEST_F(LevelListTest, WithNoLevelOnlyTheWelcomeAndNewInTheMiddle) {
  start();
  list::EditorLevelSelect& l = openList();
  EXPECT_TRUE(l.rows().empty());
  EXPECT_TRUE(l.welcome().isVisible);
  EXPECT_EQ(l.welcome().text,
            "Welcome to the Editor! \n Create your first level by pressing\n'NEW' below. ");
  // The || inside EXPECT_FALSE demands that both are hidden.
  EXPECT_FALSE(l.openButton().isVisible || l.titleHeading().isVisible);
  // With nothing to open, NEW stands alone at 240; once there are levels it moves to 160 to leave
  // room beside it.
  EXPECT_FLOAT_EQ(l.newButton().x, 240);
  EXPECT_EQ(l.selected(), -1);
}

TEST_F(LevelListTest, NewestFirstNumberedDownToOne) {
  start();
  // The levels are stored neither oldest first nor newest first, so the expected order can come
  // only from their times. The numbers count down, giving the oldest level 1.
  storeLevels({{"ten", kTen}, {"twelve", kTen + 7200}, {"eleven", kTen + 3600}});
  list::EditorLevelSelect& l = openList();
  EXPECT_EQ(titles(l), (std::vector<std::string>{"3. twelve", "2. eleven", "1. ten"}));
  // The expected text comes from dateText itself, so this checks which time a row shows and not
  // how dates are written.
  EXPECT_EQ(l.rows()[0].date->text, list::dateText(kTen + 7200));
  EXPECT_FALSE(l.welcome().isVisible);
  EXPECT_TRUE(l.openButton().isVisible && l.titleHeading().isVisible);
  EXPECT_FLOAT_EQ(l.newButton().x, 160);
  EXPECT_EQ(l.selected(), 0);
  EXPECT_TRUE(filled(l.rows()[0]));
  // The tap runs inside printed(), which returns what was logged meanwhile; the name of the button
  // sound is looked up in that text.
  const std::string out = screenstest::printed([&] { tap(*l.rows()[2].back); });
  EXPECT_EQ(l.selected(), 2);
  EXPECT_FALSE(filled(l.rows()[0]));
  EXPECT_TRUE(filled(l.rows()[2]));
  EXPECT_NE(out.find("buttonSmall"), std::string::npos);
}

TEST_F(LevelListTest, DeletingAsksOnceAndCancelKeepsEverything) {
  start();
  storeLevels({{"ten", kTen}, {"eleven", kTen + 3600}, {"twelve", kTen + 7200}});
  list::EditorLevelSelect& l = openList();
  // Row 0 is the newest level, 'twelve', which the message below must name.
  tap(*l.rows()[0].trash);
  ASSERT_EQ(engine::openAlerts().size(), 1u) << "one confirmation";
  auto alert = engine::openAlerts()[0];
  EXPECT_EQ(alert->title->text, "Delete level?");
  EXPECT_EQ(alert->message->text,
            "Are you sure you want to delete 'twelve? You'll never see it again!");
  // Button 0 cancels and button 1 deletes. The count is asserted first because both are reached by
  // index.
  ASSERT_EQ(alert->buttons.size(), 2u);
  EXPECT_EQ(alert->buttons[0]->getLabel(), "Cancel");
  tap(*alert->buttons[0]);
  ticks(2);
  EXPECT_EQ(titles(l).size(), 3u);
  EXPECT_EQ(G().levelHelper->getLevels()->size(), 3u);
  EXPECT_EQ(l.selected(), 0);

  // The same row is tried again after the cancel, which also shows that a closed question can be
  // asked anew.
  tap(*l.rows()[0].trash);
  tap(*engine::openAlerts()[0]->buttons[1]);
  ticks(3);
  // The numbers count from the oldest, so removing the newest leaves the others with the numbers
  // they had.
  EXPECT_EQ(titles(l), (std::vector<std::string>{"2. eleven", "1. ten"}));
  EXPECT_EQ(l.selected(), 0) << "the next one is selected";
  EXPECT_EQ(G().levelHelper->getLevels()->size(), 2u);
  // Three levels were created and the third was deleted, yet the next id is 4: it follows neither
  // the number of levels left nor the highest id still stored.
  EXPECT_EQ(G().levelHelper->createLevel(), 4) << "an id is never handed out twice";
}

TEST_F(LevelListTest, OpenAndNewAlwaysShowTheLevelAskedFor) {
  start();
  storeLevels({{"ten", kTen}, {"eleven", kTen + 3600}});
  // A pointer, because the list is opened a second time below and the variable must then refer to
  // the new visit.
  list::EditorLevelSelect* l = &openList();
  // Row 1 is 'ten', the older level, so OPEN must follow the tapped row and not the row selected
  // at first.
  tap(*l->rows()[1].back);
  tap(l->openButton());
  ticks(3);
  // The next line asks for the editor scene by type, so the test stops here if another scene is
  // showing.
  ASSERT_EQ(engine::getSceneName(), ed::kSceneName);
  EXPECT_EQ(scene<ed::Editor>(ed::kSceneName).levelName(), "ten");

  // A test play left through its pause menu leaves the editor in memory; the list still opens
  // what it is asked for.
  enter("game.titleScreen");
  l = &openList();
  // No row is tapped this time, so OPEN takes the newest level, 'eleven'. The editor showed 'ten'
  // before, and a scene that kept its old contents would fail here.
  tap(l->openButton());
  ticks(3);
  EXPECT_EQ(scene<ed::Editor>(ed::kSceneName).levelName(), "eleven");
  enter(list::kSceneName);
  tap(scene<list::EditorLevelSelect>(list::kSceneName).newButton());
  ticks(3);
  EXPECT_EQ(scene<ed::Editor>(ed::kSceneName).levelName(), "") << "a new level";
  EXPECT_TRUE(scene<ed::Editor>(ed::kSceneName).settingsPanel().isVisible);
}

TEST_F(EditorTest, ALevelSurvivesTheStoreAndARestart) {
  // The comma operator runs start() to its end before open(), so the game is up when the editor
  // opens.
  ed::Editor& e = (start(), open());
  e.settingsPanel().textName->setText("Long haul");
  e.settingsPanel().textAuthor->setText("Mia");
  // ok() hands the typed name and author to the level.
  e.settingsPanel().ok();
  G().SPARKS = 100;
  ASSERT_TRUE(buy(e, "MOVER LEFT"));
  ASSERT_TRUE(buy(e, "BIG CRATE"));
  ASSERT_TRUE(buy(e, "ROCK"));
  // The markers are moved off their starting places so the comparison after the restart would
  // notice positions that were not stored.
  e.startMarker().x = 140;
  e.goalMarker().x = 900;
  // The id and a full copy of the document are taken before leave(), as the editor they come from
  // does not outlast what follows.
  const std::int64_t id = e.localID();
  const game::editor::LevelDocument before = e.toData();
  e.leave();
  ticks(3);

  // A new process: the engine and the game start again over the same save folder.
  engine::resetRuntime();
  testsupport::clearStage();
  start();
  auto levels = G().levelHelper->getLevels();
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->at(id), before);
  const game::editor::LevelDocument& d = levels->at(id);
  EXPECT_EQ(d.name, "Long haul");
  EXPECT_EQ(d.serverID, std::nullopt);
  // The box that a new level starts with comes first and the bought mover second.
  ASSERT_EQ(d.polygons.size(), 2u);
  EXPECT_FALSE(d.polygons[0].conveyorBeltForce) << "the new level's box is plain";
  EXPECT_EQ(d.polygons[1].conveyorBeltForce, -1);
  ASSERT_EQ(d.events.size(), 2u);
  // The catalogue test puts type 11 at 5, while the event stored here carries 10, so an event's
  // coins are not simply the catalogue's price.
  EXPECT_EQ(d.events[0].id, 11);
  EXPECT_EQ(d.events[0].type, "event");
  EXPECT_EQ(d.events[0].coins, 10);

  enter(list::kSceneName);
  // It is the only level stored, so it is selected already and OPEN needs no tap on a row.
  tap(scene<list::EditorLevelSelect>(list::kSceneName).openButton());
  ticks(3);
  ed::Editor& again = scene<ed::Editor>(ed::kSceneName);
  // Comparing whole documents covers fields that the checks below do not name, and shows that
  // loading and writing out again changes nothing.
  EXPECT_EQ(again.toData(), before) << "reopened as it was stored";
  EXPECT_EQ(again.polygons().back()->coins, 10) << "a stored mover";
  EXPECT_EQ(again.placedEvents()[0].coins, 10) << "a big crate costs the factory's price";
  EXPECT_EQ(again.placedEvents()[1].coins, 5);
  EXPECT_EQ(again.selection(), again.polygons().back()) << "the last polygon ends selected";
  EXPECT_FALSE(again.settingsPanel().isVisible);
}

TEST_F(LevelListTest, TheTitlesCreateOpensTheListAndItsBackArrowTheTitle) {
  start();
  enter("game.titleScreen");
  engine::Group& title = engine::getScene("game.titleScreen")->view();
  const engine::DisplayObject* create = nullptr;
  // The button is found among the title's children by name. If it is missing the pointer stays
  // null, and the assertion stops the test before the tap uses it.
  for (const auto& c : title.children())
    if (c->name == "create") create = c.get();
  ASSERT_NE(create, nullptr);
  tap(*create);
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), list::kSceneName);
  tap(scene<list::EditorLevelSelect>(list::kSceneName).backButton());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
}
