/*
 * Builds a modal-style grid of special objects from a fixed table and reports the chosen one
 * through onAddObject. Construction makes the cells first, then the highlight, the two buttons and
 * a hidden curtain, and ends by selecting row 1. Taps go through selectCell(), which keeps
 * selected_ on an unlocked row, and ok() relies on that when it looks the row up again. OK does
 * not answer at once: it covers the panel and mutes the music for a second, then restores both and
 * hands over the item.
 */
#include "game/editor/addSpecialPanel.h"

#include <engine/audio.h>
#include <engine/time.h>

#include "game/GA.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"

namespace game::editor::addSpecialPanel {

namespace {

constexpr float kW = 480 - 100, kH = 320 - 30;
constexpr float kCellW = 147.6f, kCellH = 94.3f;

std::shared_ptr<engine::Button> plainButton(engine::Group* parent, const std::string& label,
                                            float x, float y, engine::Color fill,
                                            std::function<void()> act) {
  engine::ButtonOptions o;
  o.x = x;
  o.y = y;
  o.width = 60;
  o.height = 28;
  o.label = label;
  o.font = global::font.main;
  o.fontSize = 12;
  o.fill = fill;
  o.pressedFill = global::rgb(global::color.green1);
  o.onRelease = [fn = std::move(act)](const engine::TouchEvent&) { fn(); };
  auto b = engine::newButton(parent, o);
  b->name = label;
  return b;
}

// Two cells to a line, counted from 0: k = 0 gives (100, 50), k = 1 gives (256.6, 50), and k = 2
// starts the next line at (100, 150.05).
engine::Vec2 cellPlace(int k) {
  return {156.6f * static_cast<float>(k % 2) + 100, 100.05f * static_cast<float>(k / 2) + 50};
}

}  // namespace

const std::vector<SpecialItem>& specialItemTable() {
  static const std::vector<SpecialItem> table = {
      {"FLIPPY FLIPPER", "event", 27, "flipper.png", false},
      {"UNCANNY CANNON", "event", 28, "cannon.png", false},
      {"POLICE CAR", "event", 9, "policecar.png", true},
  };
  return table;
}

AddSpecialPanelRef newAddSpecialPanel() {
  auto p = std::make_shared<AddSpecialPanel>();
  p->name = "addSpecialPanel";
  p->x = 240;
  p->y = 160;
  auto back = engine::newRect(p.get(), 0, 0, kW, kH);
  back->fill = engine::Paint::solid(global::rgb("#dee020"));
  back->onTouch = [](const engine::TouchEvent&) { return true; };
  auto title = hovixUI::newLabel(p.get(), "SUPER OBJECTS", 18, 0, -kH / 2 + 18);
  title->fill = engine::Paint::solid({0, 0, 0, 1});

  engine::ScrollViewOptions so;
  so.y = -14;
  so.width = 360;
  so.height = 210;
  so.scrollWidth = 360;
  so.scrollHeight = 800;
  so.horizontalScrollDisabled = true;
  so.background = global::rgb("#dee020");
  p->grid = engine::newScrollView(p.get(), so);
  // The button callbacks hold a plain pointer. The panel owns these buttons, so a shared pointer
  // in their callbacks would form a cycle and keep the panel alive for good.
  AddSpecialPanel* self = p.get();
  const auto& table = specialItemTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SpecialItem& item = table[i];
    const engine::Vec2 at = cellPlace(static_cast<int>(i));
    auto cell = engine::newGroup(p->grid->content.get());
    cell->x = at.x;
    cell->y = at.y;
    engine::ButtonOptions o;
    o.width = kCellW;
    o.height = kCellH;
    o.fill = o.pressedFill =
        global::rgb(item.type == "polygon" ? global::color.ljusRosa : global::color.green5);
    // Rows count from 1 while the table and cells count from 0, so the third entry is row 3 and
    // lives at index 2.
    const int row = static_cast<int>(i) + 1;
    o.onRelease = [self, row](const engine::TouchEvent&) { self->selectCell(row); };
    engine::newButton(cell.get(), o)->name = item.name;
    engine::newImage(cell.get(), "assets/editor/objects/" + item.image, 86.8f, 86.8f)->y = 5;
    hovixUI::newLabel(cell.get(), item.name, 12, 0, -30)->fill = engine::Paint::solid({0, 0, 0, 1});
    if (item.locked) {
      // The cover is added after the cell's button and lies over it, swallowing taps before they
      // reach the button. selectCell() refuses the locked row as well.
      auto cover = engine::newRect(cell.get(), 0, 0, kCellW, kCellH);
      cover->fill = engine::Paint::solid({0, 0, 0, 1});
      cover->onTouch = [](const engine::TouchEvent&) { return true; };
      hovixUI::newLabel(cell.get(), "COMING SOON", 14, 0, 0);
    }
    p->cells.push_back(cell);
  }
  p->highlight = engine::newRect(p->grid->content.get(), 0, 0, 144.4f, 91.7f);
  p->highlight->fill = engine::Paint::solid({0, 0, 0, 0.1f});
  p->highlight->stroke = engine::Paint::solid({1, 1, 1, 1});
  p->highlight->strokeWidth = 4;

  p->okButton = plainButton(p.get(), "OK!", 35, 121, global::rgb(global::color.button),
                            [self] { self->ok(); });
  p->cancelButton = plainButton(p.get(), "CANCEL", -35, 121, global::rgb(global::color.greyLight),
                                [self] { self->cancel(); });
  p->curtain = engine::newRect(p.get(), 0, 0, kW, kH);
  p->curtain->fill = engine::Paint::solid({0, 0, 0, 0.5f});
  p->curtain->onTouch = [](const engine::TouchEvent&) { return true; };
  p->curtain->isVisible = false;
  // This has to come after the cells and the highlight exist, because selecting moves the
  // highlight to the cell's position.
  p->selectCell(1);
  return p;
}

// A row outside 1 to the table's size, or a locked one, leaves the previous selection as it was.
// With three rows and the third locked, 0, 3 and 4 are all ignored.
void AddSpecialPanel::selectCell(int row) {
  const auto& table = specialItemTable();
  if (row < 1 || row > static_cast<int>(table.size()) ||
      table[static_cast<std::size_t>(row - 1)].locked)
    return;
  selected_ = row;
  highlight->x = cells[static_cast<std::size_t>(row - 1)]->x;
  highlight->y = cells[static_cast<std::size_t>(row - 1)]->y;
  highlight->toFront();
}

// The curtain takes touches for the 1000 ms wait, so a second tap on OK or another cell does
// nothing meanwhile. The item is looked up when the timer fires, not when OK is pressed.
void AddSpecialPanel::ok() {
  curtain->isVisible = true;
  curtain->toFront();
  engine::setMusicVolume(0);
  if (global::GA) global::GA->trackEvent("showSpecialRewarded", {{"area", "editor"}});
  engine::startTimer(life(), 1000, [this] {
    curtain->isVisible = false;
    global::applyMusicVolume();
    const SpecialItem& item = specialItemTable()[static_cast<std::size_t>(selected_ - 1)];
    if (onAddObject) onAddObject({item.type, item.index, std::nullopt});
  });
}

void AddSpecialPanel::cancel() {
  if (onCancel) onCancel();
}

}  // namespace game::editor::addSpecialPanel
