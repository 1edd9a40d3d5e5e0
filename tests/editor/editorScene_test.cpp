// The editor scene: what a selection shows, dragging, copying at a price, removing, adding,
// the names a level keeps, and what a test play is handed.
#include <engine/physics.h>

#include "editor_fixture.h"
#include "game/editor/editorRules.h"
#include "game/playButtons.h"
#include "game/scoreViewEditor.h"

using editortest::EditorTest;
using game::editor::editorRules::SelectionKind;
using nlohmann::json;
namespace ed = game::editor::editor;

namespace {

// A stored level with one of everything the canvas holds: a plain polygon, a mover, a big
// crate, a big rock and an object whose type is "special".
json storedLevel() {
  // The tests reach these rows by index: polygon 0 is the plain one and polygon 1 the mover with
  // force -1, while events 0, 1 and 2 are the crate, the rock and the special one. Reordering the
  // rows, or changing a position or the goal, breaks the numbers they expect.
  return json::parse(R"({
    "scene": 1, "backColor": "#00e4ff", "localID": 7, "timeCreated": 1714557600,
    "serverID": -1, "name": "Pit stop", "author": "Ann",
    "colorConfig": {"scene": 1, "c1": "#83a854", "c2": "#83a854", "back": "#00e4ff"},
    "player": {"x": 150, "y": 150},
    "polygons": [
      {"x": 100, "y": 220, "vertices": [0, 0, 200, 0, 200, 60, 0, 60]},
      {"x": 320, "y": 230, "conveyorBeltForce": -1, "vertices": [0, 0, 100, 0, 100, 60, 0, 60]}
    ],
    "events": [
      {"id": 11, "x": 260, "y": 120, "type": "event", "coins": 10},
      {"id": 2, "x": 380, "y": 90, "type": "event", "coins": 10},
      {"id": 10, "x": 420, "y": 160, "type": "special", "coins": 10}
    ],
    "goal": 600
  })");
}

}  // namespace

// Each case taps one object and reads the menu, the duplicate button and the frame a tick later.
// The two markers show a frame but no menu, and the special event keeps the menu while losing only
// the duplicate button.
TEST_F(EditorTest, ASelectionDecidesTheMenuDuplicateAndFrame) {
  start();
  ed::Editor& e = open(storedLevel());
  struct Case {
    const char* what;
    // A function rather than a stored reference, so each object is looked up when its case runs
    // and not while the table is being built.
    std::function<engine::Ref()> object;
    SelectionKind kind;
    bool menu, duplicate, frame;
  } cases[] = {
      {"polygon", [&] { return e.polygons()[0]; }, SelectionKind::Polygon, true, true, false},
      {"event", [&] { return e.placedEvents()[0].event->sprite; }, SelectionKind::Event, true, true,
       true},
      {"start", [&] { return engine::Ref(e.startMarker().shared_from_this()); },
       SelectionKind::Start, false, false, true},
      {"goal", [&] { return engine::Ref(e.goalMarker().shared_from_this()); }, SelectionKind::Goal,
       false, false, true},
      {"special", [&] { return e.placedEvents()[2].event->sprite; }, SelectionKind::Special, true,
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Ref o = c.object();
    auto* poly = dynamic_cast<game::editor::polygonObject::PolygonObject*>(o.get());
    // A polygon is tapped at its inner shape polyObj; the PolygonObject around it is what the
    // editor reports on.
    tap(poly ? static_cast<const engine::DisplayObject&>(*poly->polyObj) : *o);
    ticks(1);
    EXPECT_EQ(e.selectionKind(), c.kind);
    EXPECT_EQ(e.objectMenu().isVisible, c.menu);
    EXPECT_EQ(e.duplicateButton().isVisible, c.duplicate);
    EXPECT_EQ(e.frame().isVisible, c.frame);
    if (poly) {
      EXPECT_TRUE(poly->selected()) << "a polygon shows its handles instead";
    }
  }
}

// Covers two limits on a drag: the goal keeps its y however the finger moves, and an object pulled
// beyond the top edge stops where a touch on that edge would leave it.
TEST_F(EditorTest, DraggingFollowsTheFingerButNeverAboveTheScreen) {
  start();
  ed::Editor& e = open(storedLevel());
  engine::Shape& goal = e.goalMarker();
  // Copied before the drag, because the goal moves with the finger and its centre afterwards would
  // no longer be the starting point.
  const engine::Vec2 g = centre(goal);
  drag(g, {g.x + 40, g.y + 50});
  EXPECT_FLOAT_EQ(goal.x, 640) << "the goal moves across";
  EXPECT_FLOAT_EQ(goal.y, 180) << "and only across";
  // The width is measured from the goal's new x, 640, and not from the stored 600. With a screen
  // width of 480 it would come to 1020.
  EXPECT_FLOAT_EQ(e.canvas().scrollWidth(), 640 + global::screen.width - 100)
      << "the canvas follows at once";

  const engine::Ref crate = e.placedEvents()[0].event->sprite;
  const engine::Vec2 c = centre(*crate);
  // The finger ends at -400, far above the screen. Sideways the crate follows in full, 260 + 10 =
  // 270, but its y only moves by the distance from its old centre to the top edge: with a top of 0
  // and a centre at 120 it would end at 0.
  drag(c, {c.x + 10, -400});
  EXPECT_FLOAT_EQ(crate->x, 270);
  EXPECT_FLOAT_EQ(crate->y, 120 + (global::screen.top - c.y))
      << "where a touch at the top would put it";
  EXPECT_FLOAT_EQ(e.frame().x, crate->x) << "the frame follows";
}

// Each case selects an original, sets a balance and presses DUPLICATE once. The rock's stored row
// says coins 10 and yet its copy costs 5, so the price does not come from that field.
TEST_F(EditorTest, CopiesCostTheirPriceAndOnlyWhenTheBalanceHoldsIt) {
  start();
  ed::Editor& e = open(storedLevel());
  // The originals are held from the start, since every copy made by an earlier case adds to the
  // canvas and becomes the selection.
  const engine::Ref plain = e.polygons()[0], mover = e.polygons()[1];
  const engine::Ref crate = e.placedEvents()[0].event->sprite,
                    rock = e.placedEvents()[1].event->sprite;
  // What a copy costs after reopening: the factory's price for events, 10 for movers.
  struct Case {
    const char* what;
    engine::Ref object;
    long long balance;
    const char* label;
    bool copied;
    // The balance expected afterwards: 12 - 5 = 7 for the rock, and an unchanged 9 for the crate
    // that is one short of its 10.
    long long left;
  } cases[] = {
      {"plain polygon, free", plain, 0, "DUPLICATE (0)", true, 0},
      {"mover at its price", mover, 10, "DUPLICATE (10)", true, 0},
      {"big crate, one short", crate, 9, "DUPLICATE (10)", false, 9},
      {"big crate at its price", crate, 10, "DUPLICATE (10)", true, 0},
      {"big rock", rock, 12, "DUPLICATE (5)", true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Ref& o = c.object;
    auto* poly = dynamic_cast<game::editor::polygonObject::PolygonObject*>(o.get());
    tap(poly ? static_cast<const engine::DisplayObject&>(*poly->polyObj) : *o);
    // Checked before this case sets its balance, so the label has to show the price whether or not
    // the player can pay it.
    EXPECT_EQ(e.duplicateButton().getLabel(), c.label);
    G().SPARKS = c.balance;
    // Polygons and events are counted together, so one check serves both kinds of object.
    const std::size_t before = e.polygons().size() + e.placedEvents().size();
    // The press runs inside printed() to catch what it writes, because the refused case must also
    // leave no editorDuplicate line in the output.
    const std::string out = screenstest::printed([&] { tap(e.duplicateButton()); });
    const std::size_t after = e.polygons().size() + e.placedEvents().size();
    EXPECT_EQ(after, before + (c.copied ? 1 : 0));
    EXPECT_EQ(G().SPARKS, c.left);
    if (c.copied) {
      EXPECT_EQ(G().save().retrieve("totalSparks"), c.left) << "the balance is saved";
    }
    if (!c.copied) {
      EXPECT_EQ(global::layers.bigMessageText->text, "NOT ENOUGH!");
      EXPECT_EQ(out.find("editorDuplicate"), std::string::npos);
      EXPECT_EQ(e.selection(), o) << "nothing changes";
    } else {
      EXPECT_NE(e.selection(), o) << "the copy is the selection";
      // A copy lands 20 to the right and 10 below its original, so the crate at 260, 120 gives one
      // at 280, 130.
      EXPECT_FLOAT_EQ(e.selection()->x, o->x + 20);
      EXPECT_FLOAT_EQ(e.selection()->y, o->y + 10);
      // The stored rows are compared with the canvas after the copy, so the duplicate itself must
      // have saved; nothing here calls save().
      EXPECT_EQ(stored(e).polygons.size() + stored(e).events.size(), after) << "a copy is saved";
    }
  }
}

TEST_F(EditorTest, RemovingGivesNothingBackAndWaitsForTheNextSave) {
  start();
  ed::Editor& e = open(storedLevel());
  // The level has to be in the store before the removal: stored() reports a failure for a level it
  // cannot find, and the later count of 3 is the state written here.
  e.save();
  // A small balance that matches no price used here, so even a partial refund would show.
  G().SPARKS = 3;
  tap(*e.placedEvents()[1].event->sprite);
  tap(e.removeButton());
  EXPECT_EQ(e.placedEvents().size(), 2u);
  EXPECT_FALSE(e.selection());
  EXPECT_FALSE(e.objectMenu().isVisible || e.frame().isVisible);
  EXPECT_EQ(G().SPARKS, 3) << "no refund";
  EXPECT_EQ(stored(e).events.size(), 3u) << "a removal is not saved";
  // The markers cannot be removed; the next save takes the removal along.
  tap(e.startMarker());
  // Called directly, since selecting a marker leaves the object menu hidden. Having a parent
  // afterwards shows that the marker is still on the canvas.
  e.removeSelection();
  EXPECT_TRUE(e.startMarker().parent());
  e.save();
  // Two rows are left: the save takes the earlier removal along, and the attempt on the marker has
  // changed nothing.
  EXPECT_EQ(stored(e).events.size(), 2u);
}

// Follows one balance of 5 through a series of purchases: two free shapes, a crate that uses it up
// and a propeller that is refused at 0.
TEST_F(EditorTest, AddingPlacesOnTheScreenWhereverTheCanvasIsAndChargesAfterwards) {
  ed::Editor& e = newLevel();
  G().SPARKS = 5;
  ASSERT_TRUE(buy(e, "BOX"));
  // The box's centre on the unscrolled canvas is the reference point for the triangle placed after
  // scrolling.
  const engine::Vec2 first = centre(*e.polygons().back()->polyObj);
  // Moves the canvas 300 to the left at once; the empty second argument leaves the vertical
  // position alone.
  e.canvas().scrollToPosition(-300, std::nullopt, 0);
  ASSERT_TRUE(buy(e, "TRIANGLE"));
  // Positions are kept in canvas units, so the scrolled 300 is added to the usual 240 and gives
  // 540.
  EXPECT_FLOAT_EQ(e.polygons().back()->x, 300 + 240) << "scroll distance + 240";
  // Content bounds include the scroll. The triangle's first point must lie 50 left of the box's
  // centre on the screen; if the placement ignored the scroll, the difference would be -350.
  EXPECT_NEAR(centre(*e.polygons().back()->points[0]).x - first.x, 0 - 50, 1e-3)
      << "the same place on the screen as an unscrolled one";
  EXPECT_EQ(G().SPARKS, 5) << "plain shapes are free";
  ASSERT_TRUE(buy(e, "CRATE"));
  EXPECT_EQ(G().SPARKS, 0) << "a price equal to the balance leaves 0";
  EXPECT_EQ(e.placedEvents().back().coins, 5) << "marked with the catalogue's price";
  EXPECT_FALSE(e.addPanel().isVisible || e.overlay().isVisible || e.sparksButton().isVisible);
  // The balance is 0 by now. buy() reports false because the number of objects did not grow after
  // OK.
  EXPECT_FALSE(buy(e, "PROPELLER")) << "too dear";
  EXPECT_EQ(global::layers.bigMessageText->text, "NOT ENOUGH!");
  EXPECT_EQ(stored(e).events.size(), 1u) << "each addition is saved";

  // A placement the editor cannot make costs nothing.
  G().SPARKS = 50;
  // Replaces the editor's own handler with one that refuses, which stands for a placement that
  // failed.
  e.addPanel().onAddObject = [](const game::editor::addEventPanel::AddObject&) { return false; };
  // Cells count from 1, as in buy(), which adds 1 to the table index.
  e.addPanel().selectCell(6, true);
  e.addPanel().ok();
  // The charge depends on the handler's answer, so it has to come after the placement; taking the
  // price first would leave less than 50.
  EXPECT_EQ(G().SPARKS, 50);
}

// Only an empty text or exactly one blank is replaced. Two blanks count as a name and are kept as
// typed, so the rule is no general trimming.
TEST_F(EditorTest, AnEmptyNameOrOneBlankIsUntitled) {
  struct Case {
    const char* typed;
    const char* name;
    const char* author;
  } cases[] = {{"", "Untitled", "No name"}, {" ", "Untitled", "No name"}, {"  ", "  ", "  "}};
  start();
  // A new level opens with its settings showing. The second and third cases call ok() on a panel
  // that is already closed, and it still has to take over the texts and save.
  ed::Editor& e = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    e.settingsPanel().textName->setText(c.typed);
    e.settingsPanel().textAuthor->setText(c.typed);
    e.settingsPanel().ok();
    EXPECT_EQ(e.levelName(), c.name);
    EXPECT_EQ(e.levelAuthor(), c.author);
    EXPECT_EQ(stored(e).name, c.name) << "the settings' OK saves";
    EXPECT_FALSE(e.settingsPanel().isVisible || e.overlay().isVisible);
  }
}

TEST_F(EditorTest, ANewLevelStartsWithABoxAndTheSettingsOpen) {
  start();
  // Read before the editor opens, because opening is what raises the counter. It must already be a
  // number by then, as get<int>() throws on a null value.
  const auto before = G().save().retrieve("customLevelCount");
  ed::Editor& e = open();
  EXPECT_EQ(G().save().retrieve("customLevelCount"), before.get<int>() + 1);
  // The id is taken when the level opens but the document is written later, so a level left
  // without saving uses up a number and leaves no entry.
  EXPECT_FALSE(G().levelHelper->getLevels()) << "nothing is stored before the first save";
  ASSERT_EQ(e.polygons().size(), 1u);
  EXPECT_FLOAT_EQ(e.polygons()[0]->x, 200);
  EXPECT_FLOAT_EQ(e.polygons()[0]->y, 5);
  EXPECT_FALSE(e.polygons()[0]->coins);
  EXPECT_FALSE(e.polygons()[0]->conveyorBeltForce);
  EXPECT_EQ(e.selectionKind(), SelectionKind::Polygon);
  EXPECT_TRUE(e.settingsPanel().isVisible && e.overlay().isVisible);
  EXPECT_EQ(e.serverID(), std::nullopt);
  // The name stays empty until the settings' OK, which is where an empty text becomes "Untitled".
  EXPECT_EQ(e.levelName(), "");
}

// The test play gets two things: a JSON table describing the level, and the editor's polygon
// objects themselves, reached through editorPolysOf.
TEST_F(EditorTest, PlayHandsTheTestPlayItsTableAndTheLegalPolygons) {
  start();
  json level = storedLevel();
  // A third polygon 100 wide but only 10 high, which the editor marks as illegal. It goes last so
  // that the indices of the other two stay as they are.
  level["polygons"].push_back(
      {{"x", 500}, {"y", 200}, {"vertices", {0, 0, 100, 0, 100, 10, 0, 10}}});
  ed::Editor& e = open(level);
  ASSERT_TRUE(e.polygons().back()->illegal) << "too flat to draw";
  const engine::SceneParams p = e.testPlayParams();
  EXPECT_EQ(p.data["id"], "editor");
  // The number in this name is not the localID, which is 7 in the stored level.
  EXPECT_EQ(p.data["level"], "editor/1");
  // The stored colorConfig names no song, so this value is supplied by the editor.
  EXPECT_EQ(p.data["song"], "song_01.mp3");
  EXPECT_EQ(p.data["isEditor"], true);
  EXPECT_EQ(p.data["goal"], 600);
  EXPECT_EQ(p.data["player"], json({{"x", 150}, {"y", 150}}));
  EXPECT_EQ(p.data["back"], "#00e4ff");
  EXPECT_EQ(p.data["colorConfig"], e.colorConfig());
  ASSERT_EQ(p.data["editorEvents"].size(), 3u);
  // These rows carry only id and position. The full rows, with type and coins, are in the nested
  // data table checked next.
  EXPECT_EQ(p.data["editorEvents"][0], json({{"id", 11}, {"x", 260}, {"y", 120}}))
      << "no type, no coins";
  for (const json& row : p.data["data"]["events"]) {
    // The third event was stored as "special", yet the rows handed over here must all say "event".
    EXPECT_EQ(row["type"], "event");
    EXPECT_EQ(row["coins"], 10);
  }
  const auto* polys = game::editor::polygonObject::editorPolysOf(p);
  ASSERT_NE(polys, nullptr);
  // Three polygons are on the canvas and two are passed on. Leaving out the last one keeps the
  // mover at index 1, where its force is read below.
  ASSERT_EQ(polys->size(), 2u) << "the illegal one stays out";
  EXPECT_EQ((*polys)[1]->conveyorBeltForce, -1);

  // PLAY saves and leaves the editor alive.
  tap(e.playButton());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons");
  // The editor must outlive the change to the game scene, since the test play uses its polygon
  // objects and its back arrow returns to it.
  EXPECT_NE(engine::getScene(ed::kSceneName), nullptr);
  EXPECT_EQ(stored(e).polygons.size(), 3u) << "the document keeps every polygon";
}

TEST_F(EditorTest, TheBackArrowSavesAndRemovesTheEditor) {
  start();
  ed::Editor& e = open(storedLevel());
  // Copied now, because e must not be used once the scene has been removed.
  const std::int64_t id = e.localID();
  // Set directly and not saved, so finding 650 in the store proves that the arrow itself saves.
  e.goalMarker().x = 650;
  // Only the start of a touch is sent. tap() would also lift the finger, and could not show that
  // the arrow acts on the press.
  engine::postTouch(engine::TouchPhase::Began, 900, centre(e.backButton()).x,
                    centre(e.backButton()).y);
  ticks(3);  // acts as the touch begins
  EXPECT_EQ(engine::getScene(ed::kSceneName), nullptr);
  EXPECT_EQ(engine::getSceneName(), "game.editor.editorLevelSelect");
  EXPECT_EQ(G().levelHelper->getLevels()->at(id).goal, 650);
  // Ends touch 900, so that no finger stays down after the test.
  engine::postTouch(engine::TouchPhase::Ended, 900, 0, 0);
  ticks(1);
}

TEST_F(EditorTest, TheTestPlayFliesOnTheEditorsPolygonsAndEveryRestartKeepsThem) {
  start();
  ed::Editor& e = open(storedLevel());
  tap(e.playButton());
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), "game.playButtons");
  auto* play = dynamic_cast<game::playButtons::PlayScene*>(engine::getScene("game.playButtons"));
  ASSERT_TRUE(play && play->playerTerrain);
  ASSERT_EQ(play->playerTerrain->pieces.size(), 2u);
  EXPECT_EQ(play->playerTerrain->pieces[1]->conveyorBeltForce, -1);
  // One extra object beyond the three stored events, because the level has a single mover.
  EXPECT_EQ(play->events.size(), 3u + 1u) << "the three events and the belt's arrows";
  // The drone starts at y 150, above the plain polygon at y 220, and needs time to fall before
  // piece 0 can count a contact.
  runFor(1500);
  EXPECT_GE(play->dumpRun()["editorTerrain"][0]["droneContacts"].get<int>(), 1)
      << "landed on the ground";

  // The run's own restart, then the result screen's RESTART: the same polygon objects each time.
  const auto first = play->playerTerrain->pieces.size();
  play->reload();
  ticks(3);
  // Looked up again after the restart, since the old pointer may belong to a scene object that is
  // gone.
  play = dynamic_cast<game::playButtons::PlayScene*>(engine::getScene("game.playButtons"));
  ASSERT_TRUE(play && play->playerTerrain);
  EXPECT_EQ(play->playerTerrain->pieces.size(), first);
  // Compares references and not shapes: the restarted play must hold the very objects that are on
  // the editor's canvas.
  EXPECT_EQ(*game::editor::polygonObject::editorPolysOf(play->params()), e.polygons());

  engine::SceneChange result;
  result.params.data = {
      {"bonus", 1}, {"level", play->levelParams}, {"data", play->levelParams["data"]}};
  // The result screen is entered by hand here, so the live part has to be passed on beside the
  // JSON data for its restart to find the polygons.
  result.params.live = play->params().live;
  engine::gotoScene("game.scoreViewEditor", result);
  ticks(3);
  dynamic_cast<game::scoreViewEditor::ScoreViewEditor*>(engine::getScene("game.scoreViewEditor"))
      ->restart();
  ticks(3);
  play = dynamic_cast<game::playButtons::PlayScene*>(engine::getScene("game.playButtons"));
  ASSERT_TRUE(play && play->playerTerrain);
  EXPECT_EQ(play->playerTerrain->pieces.size(), first);
}

TEST_F(EditorTest, TheTestPlaysBackArrowTakesATouchAndReturnsToTheSameEditor) {
  start();
  ed::Editor& e = open(storedLevel());
  tap(e.playButton());
  ticks(3);
  auto* play = dynamic_cast<game::playButtons::PlayScene*>(engine::getScene("game.playButtons"));
  ASSERT_TRUE(play && play->backArrow);
  // The arrow has to be in place first, because tap() aims at where it stands at that moment.
  runFor(1300);           // it slides in
  tap(*play->backArrow);  // above the touch zones, which would take the touch otherwise
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), ed::kSceneName);
  // Comparing addresses proves that the editor was kept and shown again; one reopened from the
  // store would be another object.
  EXPECT_EQ(&scene<ed::Editor>(ed::kSceneName), &e);
  EXPECT_EQ(e.polygons().size(), 2u) << "the canvas as it was";
}
