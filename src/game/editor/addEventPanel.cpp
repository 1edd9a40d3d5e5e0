/*
 * Builds the editor's panel for buying level objects and handles the choice made in it. One fixed
 * table drives everything: its order gives each cell its place in the scrolling grid and its
 * 1-based row, and ok() looks the chosen row up in the same table. selectCell() keeps the
 * highlight, the name colours and selected_ in step. Placing the object and closing the panel are
 * left to the onAddObject and onCancel callbacks.
 */
#include "game/editor/addEventPanel.h"

#include <engine/log.h>
#include <engine/render.h>

#include <algorithm>

#include "game/editor/editorRules.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::editor::addEventPanel {

using global::GAME;

namespace {

constexpr float kPanelW = 340, kPanelH = 320 - 70;
// The margins leave a view of 310 x 235 inside the 340 x 250 plate; cellPlace() derives the number
// of columns from this width.
constexpr float kViewW = kPanelW - 30, kViewH = kPanelH - 15;
constexpr const char* kNameColour = "#d7e699";
constexpr const char* kPriceColour = "#83a62e";
constexpr float kButtonY = 160, kButtonH = 40;  // OK and CANCEL, below the plate

// A shape is identified by its shape name and has no event index, while event() does the reverse.
// The force is set only for the two movers, which are otherwise plain boxes.
EditorItem shape(const char* name, const char* s, int coins, const char* image,
                 std::optional<int> force = std::nullopt) {
  return {name, "polygon", s, std::nullopt, force, coins, image};
}
EditorItem event(const char* name, int index, int coins, const char* image) {
  return {name, "event", std::nullopt, index, std::nullopt, coins, image};
}

}  // namespace

const std::vector<EditorItem>& editorItemTable() {
  // Built on the first call and shared afterwards, so references into it stay valid. Reordering
  // entries moves their cells, but the event indexes are independent of the position.
  static const std::vector<EditorItem> table = {
      shape("BOX", "box", 0, "box.png"),
      shape("TRIANGLE", "triangle", 0, "triangle.png"),
      shape("5-SIDED", "5poly", 0, "5sided.png"),
      shape("7-SIDED", "7poly", 0, "7sided.png"),
      event("PROPELLER", 1, 5, "propeller.png"),
      event("CRATE", 10, 5, "cratesmall.png"),
      event("BIG CRATE", 11, 5, "cratebig.png"),
      event("BUZZ SAW", 13, 15, "spikeball.png"),
      event("SMALL BUZZ SAW", 25, 10, "spikesmall.png"),
      event("SPRING RIGHT", 35, 10, "spring_right.png"),
      event("SPRING LEFT", 36, 10, "spring_left.png"),
      event("SPRING UP", 37, 10, "spring_up.png"),
      event("SPRING DOWN", 38, 10, "spring_down.png"),
      event("PLANK STANDING", 17, 5, "planka.png"),
      event("PLANK LAYING", 20, 5, "planka2.png"),
      event("BUMPER", 12, 10, "bumper.png"),
      event("FALLING SPIKE", 15, 10, "fallingspike.png"),
      event("ROCK", 5, 5, "meteorit_small.png"),
      event("BIG ROCK", 2, 10, "meteorit.png"),
      event("MONSTER", 7, 50, "monster.png"),
      event("BIG PROPELLER", 14, 20, "propeller2.png"),
      event("BALL", 16, 20, "onion.png"),
      event("FISH MONSTER", 18, 50, "monster_fish.png"),
      event("UFO", 4, 100, "ufo.png"),
      event("WIND PIPE", 21, 30, "windpipe.png"),
      event("LASER", 3, 20, "laser.png"),
      event("DOUBLE LASER", 22, 30, "roundLaser.png"),
      event("STATUE HEAD", 32, 20, "statue_head.png"),
      event("WIND PIPE DOWN", 23, 30, "windpipedown.png"),
      event("BLOB", 24, 30, "blob.png"),
      event("PILLAR", 29, 10, "pelare.png"),
      event("UNCANNY CANNON", 28, 100, "cannon.png"),
      shape("MOVER RIGHT", "box", 10, "conveyor_right.png", 1),
      shape("MOVER LEFT", "box", 10, "conveyor_left.png", -1),
      event("FLIPPY FLIPPER", 27, 50, "flipper.png"),
      event("FLIPPY FLIPPER RIGHT", 31, 50, "flipper_right.png"),
      event("SNAIL", 33, 20, "snail.png"),
      event("LASER CAT", 30, 200, "lasercat.png"),
  };
  return table;
}

AddObject addObjectOf(const EditorItem& item) {
  return {item.coins, item.type, item.index, item.shape, item.conveyorBeltForce};
}

engine::Vec2 cellPlace(int k) {
  // A new line once the cell just placed lies further right than the view's width less 80.
  int column = 0, line = 0;
  // Replays the placing of all earlier cells. Columns lie at x 60, 157 and 254, and 254 is beyond
  // 310 - 80 = 230, so each line holds three: k 2 is at (254, 45) and k 3 at (60, 147).
  for (int i = 0; i < k; ++i) {
    const float x = 97.0f * static_cast<float>(column) + 60;
    ++column;
    if (x > kViewW - 80) {
      column = 0;
      ++line;
    }
  }
  return {97.0f * static_cast<float>(column) + 60, 102.0f * static_cast<float>(line) + 45};
}

namespace {

Cell makeCell(AddEventPanel& panel, engine::Group& content, const EditorItem& item, int row) {
  Cell c;
  // Rows count from 1 and places from 0.
  const engine::Vec2 at = cellPlace(row - 1);
  c.group = engine::newGroup(&content);
  c.group->x = at.x;
  c.group->y = at.y;
  engine::ButtonOptions o;
  o.y = 12;
  o.width = 75;
  o.height = 70;
  o.shape = engine::ButtonOptions::Shape::RoundedRect;
  o.cornerRadius = 10;
  o.fill = o.pressedFill = global::rgb("#edf3a7");
  o.stroke = o.pressedStroke = global::rgb(kPriceColour);
  o.strokeWidth = 3;
  // The panel is captured by plain reference, as the button belongs to a cell of that panel;
  // sharing ownership here would form a cycle.
  o.onRelease = [&panel, row](const engine::TouchEvent&) { panel.selectCell(row); };
  c.face = engine::newButton(c.group.get(), o);
  c.face->name = item.name;
  c.picture = engine::newImage(c.group.get(), kObjectsFolder + item.image, 51, 51);
  c.picture->y = 6;
  c.picture->blendMode = engine::BlendMode::Multiply;
  c.picture->alpha = 0.85f;
  c.scanlines =
      engine::newImage(c.group.get(), std::string(kObjectsFolder) + "select_scanlines.png", 72, 67);
  c.scanlines->y = 12;
  c.scanlines->blendMode = engine::BlendMode::Multiply;
  c.scanlines->alpha = 0.7f;
  c.name = hovixUI::newLabel(c.group.get(), item.name, 10, 0, -32, 85);
  c.name->fill = engine::Paint::solid(global::rgb(kNameColour));
  c.price = hovixUI::newLabel(c.group.get(), std::to_string(item.coins), 11, 0, 38);
  c.price->fill = engine::Paint::solid(global::rgb(kPriceColour));
  // The layout must run before measuredWidth is read for the spark, which sits 6 left of the
  // price's edge: a width of 20 puts it at -16.
  engine::layoutText(*c.price);
  c.spark = engine::newImage(c.group.get(), "assets/spark.png", 8, 8);
  c.spark->x = -c.price->measuredWidth / 2 - 6;
  c.spark->y = 38;
  return c;
}

}  // namespace

AddEventPanelRef newAddEventPanel() {
  auto p = std::make_shared<AddEventPanel>();
  p->name = "addEventPanel";
  p->x = 240;
  // The buttons reach 160 + 20 = 180 below the panel's centre, further than the plate's 125, so
  // that extent is passed along with the screen's bottom edge.
  p->y = editorRules::panelCentreY(160, kButtonY + kButtonH / 2, global::screen.bottom);
  p->isVisible = false;
  auto plate = hovixUI::newPanel(kPanelW, kPanelH, hovixUI::grey(0.4f));
  plate->x = 0;
  plate->y = 0;
  plate->onTouch = [](const engine::TouchEvent&) { return true; };  // nothing behind reacts
  p->insert(plate);

  engine::ScrollViewOptions so;
  so.width = kViewW;
  so.height = kViewH;
  so.scrollWidth = 320;
  so.scrollHeight = 820;
  so.horizontalScrollDisabled = true;
  so.hideScrollBar = true;
  p->grid = engine::newScrollView(p.get(), so);
  p->grid->name = "grid";
  const auto& table = editorItemTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    p->cells.push_back(makeCell(*p, *p->grid->content, table[i], static_cast<int>(i) + 1));
  // The last cell's lower edge is its place plus the face's offset of 12 and half its height of
  // 70. With 38 items the last is at y 1269, so the edge is 1316 and the scroll height 1328; 820
  // is only the minimum for a shorter table.
  const float last = cellPlace(static_cast<int>(table.size()) - 1).y + 12 + 35;
  p->grid->setScrollHeight(std::max(820.0f, last + 12));

  p->highlight = engine::newRoundedRect(p->grid->content.get(), 0, 0, 75, 70, 10);
  p->highlight->name = "highlight";
  p->highlight->fill = engine::Paint::solid({1, 0, 1, 0.2f});
  p->highlight->stroke = engine::Paint::solid(global::rgb(global::color.pink));
  p->highlight->strokeWidth = 3;
  p->highlight->isVisible = false;

  AddEventPanel* self = p.get();
  p->okButton = hovixUI::newMenuButton(
      p.get(), {"OK", 30, hovixUI::kCyan, 125, kButtonH, 90, kButtonY}, [self] { self->ok(); });
  p->okButton->name = "ok";
  p->cancelButton =
      hovixUI::newMenuButton(p.get(), {"CANCEL", 30, hovixUI::kPink, 125, kButtonH, -90, kButtonY},
                             [self] { self->cancel(); });
  p->cancelButton->name = "cancel";
  for (auto& b : {p->okButton, p->cancelButton}) b->face->cornerRadius = 20;
  // Comes last because it needs the cells and the highlight. It gives ok() a valid row from the
  // start, without a click sound.
  p->selectCell(1, true);
  return p;
}

void AddEventPanel::selectCell(int row, bool silent) {
  // Rows outside the grid are ignored, so selected_ keeps its last valid value and ok() can index
  // the table with it.
  if (row < 1 || row > static_cast<int>(cells.size())) return;
  if (!silent) global::snd("buttonSmall");
  const Cell& c = cells[static_cast<std::size_t>(row - 1)];
  highlight->x = c.group->x;
  // The button face lies 12 below its group's origin, and the highlight must cover the face.
  highlight->y = c.group->y + 12;
  highlight->isVisible = true;
  highlight->toFront();
  // The old name is reset before the new one turns pink; in the other order, choosing the same
  // cell again would leave it in the normal colour.
  cells[static_cast<std::size_t>(selected_ - 1)].name->fill =
      engine::Paint::solid(global::rgb(kNameColour));
  c.name->fill = engine::Paint::solid(global::rgb(global::color.pink));
  selected_ = row;
}

void AddEventPanel::ok() {
  const EditorItem& item = editorItemTable()[static_cast<std::size_t>(selected_ - 1)];
  // Checked before the callback, so an object that cannot be paid for is never placed. A balance
  // equal to the price passes, and items priced 0 need no sparks.
  if (GAME->SPARKS < item.coins) {
    global::bigMessage("NOT ENOUGH!");
    return;
  }
  // The price is taken only once the editor has placed the object.
  if (!onAddObject || !onAddObject(addObjectOf(item))) {
    engine::logf(engine::LogLevel::Info, "editor", "%s could not be placed; nothing was charged",
                 item.name.c_str());
    return;
  }
  global::snd("editorAddObject");
  GAME->SPARKS -= item.coins;
  GAME->saveSparks();
}

// Leaves the selection as it is and does not hide the panel itself; without a callback, only the
// sound plays.
void AddEventPanel::cancel() {
  global::snd("back");
  if (onCancel) onCancel();
}

}  // namespace game::editor::addEventPanel
