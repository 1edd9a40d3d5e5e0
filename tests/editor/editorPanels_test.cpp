// The editor's panels and rules: the catalogue and what OK charges, the settings panel's fields,
// colours and scene templates, and the plain rules of the scene.
#include <SDL.h>

#include <cstring>
#include <set>

#include "editor_fixture.h"
#include "game/editor/addEventPanel.h"
#include "game/editor/addSpecialPanel.h"
#include "game/editor/editorRules.h"
#include "game/editor/levelSettingsPanel.h"
#include "game/events/EventCreator.h"

using editortest::EditorTest;
using nlohmann::json;
namespace add = game::editor::addEventPanel;
namespace rules = game::editor::editorRules;
namespace settings = game::editor::levelSettingsPanel;

TEST(EditorRules, WhatASelectionShows) {
  using K = rules::SelectionKind;
  // Each row names a kind of selection and says whether the menu, the duplicate button and the
  // frame should show. A polygon has no frame, a special can be opened but not copied, and start
  // and goal have the frame alone.
  struct Case {
    K kind;
    bool menu, duplicate, frame;
  } cases[] = {
      {K::None, false, false, false}, {K::Polygon, true, true, false},
      {K::Event, true, true, true},   {K::Start, false, false, true},
      {K::Goal, false, false, true},  {K::Special, true, false, true},
  };
  for (const Case& c : cases) {
    const rules::Controls got = rules::controlsFor(c.kind);
    // The kind is cast to a number so a failure message can say which row it was.
    EXPECT_EQ(got.menu, c.menu) << static_cast<int>(c.kind);
    EXPECT_EQ(got.duplicate, c.duplicate) << static_cast<int>(c.kind);
    EXPECT_EQ(got.frame, c.frame) << static_cast<int>(c.kind);
  }
}

TEST(EditorRules, CopiesNamesAndDrags) {
  using C = rules::Charge;
  // The arguments are the price and the balance. Having no price means free even at a balance of
  // 0, and a price equal to the balance can still be paid.
  EXPECT_EQ(rules::duplicateCharge(std::nullopt, 0), C::Free);
  EXPECT_EQ(rules::duplicateCharge(10, 10), C::Paid);
  EXPECT_EQ(rules::duplicateCharge(11, 10), C::TooDear);
  EXPECT_EQ(rules::duplicateLabel(std::nullopt), "DUPLICATE (0)");
  EXPECT_EQ(rules::duplicateLabel(50), "DUPLICATE (50)");
  // Only an empty text or a single space gives way to the default name. Two spaces are kept, so
  // the rule does not trim.
  const std::pair<const char*, const char*> names[] = {
      {"", "Untitled"}, {" ", "Untitled"}, {"  ", "  "}, {"Mia", "Mia"}};
  for (const auto& [typed, kept] : names)
    EXPECT_EQ(rules::levelNameOf(typed, "Untitled"), kept) << typed;
  // The limits are inclusive ends: a value below -20 becomes -20 and one above 340 becomes 340.
  EXPECT_FLOAT_EQ(rules::clampToScreen(-90, -20, 340), -20);
  EXPECT_FLOAT_EQ(rules::clampToScreen(400, -20, 340), 340);
  EXPECT_FLOAT_EQ(rules::polygonPlace("7poly", 100).x, 365);
  EXPECT_FLOAT_EQ(rules::polygonPlace("7poly", 100).y, 120);
  // For the same second argument the triangle is placed at y 80 and the 7poly at 120, so the place
  // depends on the shape.
  EXPECT_FLOAT_EQ(rules::polygonPlace("triangle", 100).y, 80);
}

TEST(AddEventPanel, TheCatalogueHoldsEveryOfferedTypeOnceAtItsPrice) {
  const auto& table = add::editorItemTable();
  // The exact size is asserted first because fixed positions up to 37 are read below. The counts
  // at the end add up to it: 4 shapes + 2 movers + 32 events = 38.
  ASSERT_EQ(table.size(), 38u);
  const game::events::EventCreator factory = game::events::newEventCreator();
  std::set<int> types;
  int shapes = 0, movers = 0;
  for (const add::EditorItem& item : table) {
    // Adds the item's name to any failure inside the loop, where a line number would not tell the
    // rows apart.
    SCOPED_TRACE(item.name);
    EXPECT_FALSE(item.image.empty());
    if (item.type == "polygon") {
      ASSERT_TRUE(item.shape);
      (item.conveyorBeltForce ? movers : shapes)++;
      // A polygon with a belt force is a mover and costs 10; a plain shape costs nothing.
      EXPECT_EQ(item.coins, item.conveyorBeltForce ? 10 : 0);
      // Polygons have no event type, so the checks against the factory are skipped for them.
      continue;
    }
    ASSERT_EQ(item.type, "event");
    ASSERT_TRUE(item.index);
    // insert() reports false in second when the type was already in the set, which is how a
    // doubled offer shows up.
    EXPECT_TRUE(types.insert(*item.index).second) << "offered once";
    const auto* row = factory.row(*item.index);
    // Both the row and its price are asserted before they are read, so a type the factory lacks
    // ends the test with a failure and not a crash.
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->coins) << "every offered type has a factory price";
    // Two prices are the catalogue's own; every other one is the factory's.
    const int expected = *item.index == 2 ? 10 : *item.index == 11 ? 5 : *row->coins;
    EXPECT_EQ(item.coins, expected);
  }
  EXPECT_EQ(shapes, 4);
  EXPECT_EQ(movers, 2);
  EXPECT_EQ(types.size(), 32u);
  // A type added to the catalogue from this list must also be taken out here, and the totals above
  // must grow with it.
  for (int absent : {6, 8, 9, 19, 26, 34, 39}) EXPECT_EQ(types.count(absent), 0u) << absent;
  EXPECT_EQ(table[9].name, "SPRING RIGHT");
  EXPECT_EQ(table[9].index, 35);
  EXPECT_EQ(table[10].name, "SPRING LEFT");
  EXPECT_EQ(table[10].index, 36);
  // These positions count from 0, while the panel's cells count from 1: the mover at table[33] is
  // cell 34 in the charging test below.
  EXPECT_EQ(table[32].conveyorBeltForce, 1);
  EXPECT_EQ(table[33].conveyorBeltForce, -1);
  EXPECT_EQ(table[37].name, "LASER CAT");
  EXPECT_EQ(table[37].coins, 200);
}

TEST(AddEventPanel, CellsStandThreeToALine) {
  EXPECT_FLOAT_EQ(add::cellPlace(0).x, 60);
  EXPECT_FLOAT_EQ(add::cellPlace(2).x, 254);
  EXPECT_FLOAT_EQ(add::cellPlace(3).x, 60);
  EXPECT_FLOAT_EQ(add::cellPlace(3).y, 147);
  EXPECT_FLOAT_EQ(add::cellPlace(37).x, 157) << "the last line holds two";
  EXPECT_FLOAT_EQ(add::cellPlace(37).y, 102 * 12 + 45);
}

TEST_F(EditorTest, TheAddPanelChargesOnlyForWhatWasPlaced) {
  start();
  add::AddEventPanelRef panel = add::newAddEventPanel();
  engine::stage().insert(panel);
  EXPECT_FALSE(panel->isVisible);
  // Selection counts from 1, but the cells vector counts from 0, so row 1 and cells[0] are the
  // same BOX.
  EXPECT_EQ(panel->selectedRow(), 1);
  EXPECT_EQ(panel->cells[0].name->fill.color.r, global::rgb(global::color.pink).r) << "BOX in pink";
  std::vector<add::AddObject> asked;
  bool place = true;
  // The handler stands in for the editor. It notes each request and returns whether the object was
  // placed, and the panel charges only when the answer is true.
  panel->onAddObject = [&](const add::AddObject& o) {
    asked.push_back(o);
    return place;
  };
  struct Case {
    const char* what;
    int row;
    long long balance;
    bool placed;
    // This is a running total over all cases and not a count per case, so the order of the rows
    // matters.
    std::size_t asks;  // addObject events so far
    long long left;
    // Cell 6 costs 5. With 5 the purchase leaves 0; with 4 the handler is not called and the total
    // stays 2; with 50 and a failed placement it is called but the 50 remain. The mover costs 10,
    // so 12 leaves 2.
    bool sound;  // "editorAddObject": the purchase went through
  } cases[] = {
      {"a plain shape with nothing", 2, 0, true, 1, 0, true},
      {"the price exactly", 6, 5, true, 2, 0, true},
      {"one short: not even asked", 6, 4, true, 2, 4, false},
      {"a placement that fails", 6, 50, false, 3, 50, false},
      {"a mover", 34, 12, true, 4, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    G().SPARKS = c.balance;
    // The handler reads place by reference, so setting it here decides the answer ok() gets below.
    place = c.placed;
    panel->selectCell(c.row);
    const std::string out = screenstest::printed([&] { panel->ok(); });
    EXPECT_EQ(asked.size(), c.asks);
    EXPECT_EQ(G().SPARKS, c.left);
    EXPECT_EQ(out.find("editorAddObject") != std::string::npos, c.sound);
  }
  // Four requests were noted, since the unaffordable case never reached the handler: triangle,
  // exact price, failed placement, mover. A shape carries no event index and an event no shape.
  EXPECT_EQ(asked[0].shape, "triangle");
  EXPECT_EQ(asked[0].coins, 0);
  EXPECT_FALSE(asked[0].index);
  EXPECT_EQ(asked[1].index, 10);
  EXPECT_FALSE(asked[1].shape);
  EXPECT_EQ(asked[3].conveyorBeltForce, -1);
  // The text dates from the case with 4 sparks; the purchase after it did not overwrite it.
  EXPECT_EQ(global::layers.bigMessageText->text, "NOT ENOUGH!");
  bool cancelled = false;
  panel->onCancel = [&] { cancelled = true; };
  panel->isVisible = true;  // the editor shows it
  EXPECT_NE(screenstest::printed([&] { tap(*panel->cancelButton); }).find("SOUND EVENT: back"),
            std::string::npos);
  EXPECT_TRUE(cancelled);
}

TEST_F(EditorTest, TheSpecialPanelWaitsASecondAndOffersNoLockedCell) {
  start();
  auto panel = game::editor::addSpecialPanel::newAddSpecialPanel();
  engine::stage().insert(panel);
  // Unlike the add panel, this one is visible as soon as it is made.
  EXPECT_TRUE(panel->isVisible);
  // Picking a locked cell is ignored and the earlier selection stays, so ok() could not hand out
  // the locked object.
  panel->selectCell(3);
  EXPECT_EQ(panel->selectedRow(), 1) << "the police car is locked";
  panel->selectCell(2);
  std::vector<int> added;
  panel->onAddObject = [&](const game::editor::addSpecialPanel::AddSpecial& a) {
    added.push_back(a.index);
  };
  panel->ok();
  // The curtain is up from the press on OK until the object is handed over.
  EXPECT_TRUE(panel->curtain->isVisible);
  // 900 ms is short of the second and 200 ms more pass it. The vector then holds a single entry,
  // so the handler ran once.
  runFor(900);
  EXPECT_TRUE(added.empty());
  runFor(200);
  EXPECT_EQ(added, std::vector<int>{28});
  EXPECT_FALSE(panel->curtain->isVisible);
}

// The limit counts bytes, not characters, and a UTF-8 character that would cross it is dropped
// whole. Each of the Japanese characters takes three bytes, so four of them fill the 12 and the
// fifth goes.
TEST(LevelSettingsPanel, NamesAreCutAtTwelveBytesBetweenCharacters) {
  struct Case {
    std::string typed, kept;
  } cases[] = {
      {"Elevenbytes", "Elevenbytes"},
      {"Twelve bytes", "Twelve bytes"},
      {"Thirteen byte", "Thirteen byt"},
      {"Elevenbyteé", "Elevenbyteé"},     // 12 bytes, the last character two of them
      {"Twelve bytesé", "Twelve bytes"},  // the é would take bytes 13 and 14
      {"Elevenbytesé", "Elevenbytes"},    // é over bytes 12 and 13: left out whole
      {"日本語の名", "日本語の"},
  };
  for (const Case& c : cases) EXPECT_EQ(settings::cutText(c.typed), c.kept) << c.typed;
}

namespace {

// Sends text the way the keyboard does, as an SDL event to the field being edited. Editing must
// begin before the event is fed and end after it, or the field would not be the one to take it.
void typeInto(engine::TextField& field, const std::string& text) {
  field.beginEditing();
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event was zeroed and one byte is left free, so the text stays terminated. SDL's buffer is
  // a small fixed array, so longer test strings would arrive shortened.
  std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
  // The mapping returns the point unchanged; text input has no position to convert.
  engine::feedSdlEvent(e, [](float x, float y) { return engine::Vec2{x, y}; });
  field.endEditing();
}

}  // namespace

TEST_F(EditorTest, TheSettingsFieldsTakeTypedTextWithinTheLimit) {
  game::editor::editor::Editor& e = (start(), open());
  settings::LevelSettingsPanel& panel = e.settingsPanel();
  // "Moon base on" is exactly 12 bytes, so the trailing space is the 13th.
  typeInto(*panel.textName, "Moon base on ");
  EXPECT_EQ(panel.textName->text(), "Moon base on") << "a 13th byte is cut";
  typeInto(*panel.textAuthor, "Zoë Ångström");  // the ö would take bytes 13 and 14
  EXPECT_EQ(panel.textAuthor->text(), "Zoë Ångstr");
  // The editor's own name and author are read after ok(), which is what passes the fields on.
  panel.ok();
  EXPECT_EQ(e.levelName(), "Moon base on");
  EXPECT_EQ(e.levelAuthor(), "Zoë Ångstr");
  // A character cut in half would leave broken UTF-8 in the stored level, so the stored text is
  // checked and not just the field.
  EXPECT_TRUE(engine::utf8Valid(stored(e).author));
}

TEST_F(EditorTest, OkHandsACopyOfTheSceneTemplateWithTheChosenColour) {
  start();
  // A copy by value, so it still holds the original templates when they are compared at the end.
  const std::vector<json> templates = G().editorSceneSettings;
  game::editor::editor::Editor& first = open();
  first.settingsPanel().selectScene(2, true);
  // Colours are picked by a number from 1, so 3 is kColours[2] and the 9 further down is
  // kColours[8].
  first.settingsPanel().selectColour(3, true);
  first.settingsPanel().ok();
  // Kept before leave(), because the first level is later looked up in the store by this id.
  const std::int64_t firstId = first.localID();
  EXPECT_EQ(first.colorConfig()["scene"], 2);
  EXPECT_EQ(first.colorConfig()["c1"], settings::kColours[2]);
  EXPECT_EQ(first.colorConfig()["c2"], settings::kColours[2]);
  first.leave();
  ticks(3);

  game::editor::editor::Editor& second = open();
  // The second level takes the same scene on purpose. If OK handed out the template itself, this
  // new colour would show in the templates too.
  second.settingsPanel().selectScene(2, true);
  second.settingsPanel().selectColour(9, true);
  second.settingsPanel().ok();
  EXPECT_EQ(second.colorConfig()["c1"], settings::kColours[8]);
  EXPECT_EQ(G().editorSceneSettings, templates) << "the templates never change";
  auto levels = G().levelHelper->getLevels();
  ASSERT_TRUE(levels);
  // Different ids rule out that the second level simply replaced the first in the store.
  EXPECT_NE(second.localID(), firstId);
  EXPECT_EQ(levels->at(firstId).colorConfig->c1, settings::kColours[2])
      << "the first level keeps its colour";
}

TEST_F(EditorTest, SetInfoSelectsTheStoredLookSilently) {
  start();
  json doc = json::parse(R"({"localID": 4, "name": "Dusk", "author": "Bo", "timeCreated": 5,
    "colorConfig": {"scene": 4, "c1": "#572545", "c2": "#572545"}, "player": {"x": 225, "y": 180},
    "polygons": [], "events": [], "goal": 700})");
  std::string out;
  // A pointer, because the editor is opened inside the lambda and is needed after it.
  game::editor::editor::Editor* e = nullptr;
  // The opening is captured as a whole, so a button sound from selecting the stored scene and
  // colour would be found in the text.
  out = screenstest::printed([&] { e = &open(doc); });
  settings::LevelSettingsPanel& panel = e->settingsPanel();
  EXPECT_EQ(out.find("buttonSmall"), std::string::npos) << "no sound";
  EXPECT_EQ(panel.selectedScene(), 4);
  EXPECT_EQ(panel.selectedColour(), "#572545");
  // The chosen scene picture has a stroke of 3 and the others none; scene 4 is scenes[3].
  EXPECT_FLOAT_EQ(panel.scenes[3]->strokeWidth, 3);
  EXPECT_FLOAT_EQ(panel.scenes[0]->strokeWidth, 0);
  EXPECT_EQ(panel.textName->text(), "Dusk");
  EXPECT_FALSE(panel.isVisible) << "a stored level opens on its canvas";
  EXPECT_EQ(e->selection(), nullptr) << "no polygons, nothing selected";
  EXPECT_FALSE(e->objectMenu().isVisible);
  // A colour that is not one of the sixteen leaves a random one, which OK then gives the level.
  panel.setInfo(std::nullopt, std::nullopt, {{"c1", "#123456"}, {"scene", 9}});
  EXPECT_EQ(panel.selectedColour(), "#572545");
  EXPECT_EQ(panel.selectedScene(), 4);
  EXPECT_EQ(panel.textName->text(), "Dusk") << "an absent name leaves the field";
}
