/*
 * Runs a debug screen that picks one numbered test level and starts it. The free functions work
 * out each slot's place, colour and label; create lays out the grid, the selection frame and the
 * buttons with them. A touch on an open slot goes to select, which moves the frame and relabels
 * the test button. Both test and testbed set the stage and level on GAME first, then hand the
 * level data to the loading scene.
 */
#include "game/eventDebugSelect.h"

#include <engine/runtime.h>

#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::eventDebugSelect {

using global::GAME;

// With 5 test levels slots 1 to 5 are open; with none every slot is locked, and levels past 27 get
// no slot.
bool slotOpen(int slot, int eventTests) { return slot >= 1 && slot <= eventTests; }

float slotX(int slot) {
  // Half the row, 171, comes off the centre and half a slot is added back: slot 1 sits at 240 -
  // 171 + 19 = 88, slot 9 at 392.
  return 240 - kPerRow * kSlotSize / 2 + kSlotSize / 2 + kSlotSize * ((slot - 1) % kPerRow);
}

float slotY(int slot) {
  const int rows = kSlots / kPerRow;
  // The integer division gives the row, so slots 1, 10 and 19 stand at 102, 140 and 178.
  return 160 - 20 - rows * kSlotSize / 2 + kSlotSize / 2 + kSlotSize * ((slot - 1) / kPerRow);
}

engine::Color slotColor(int slot, bool open) {
  engine::Color c = global::rgb(slot % 2 == 0 ? "#999999" : "#333333");
  // Only the colour channels are dimmed; alpha stays as it was.
  if (!open) {
    c.r *= 0.7f;
    c.g *= 0.7f;
    c.b *= 0.7f;
  }
  return c;
}

std::string testLabel(int slot) { return "TEST #" + std::to_string(slot); }

void EventDebugSelect::create(const engine::SceneParams&) {
  global::setBackColor("#00ff00");
  engine::Group& v = view();
  const int tests = static_cast<int>(GAME->eventTests.size());
  for (int n = 1; n <= kSlots; ++n) {
    const bool open = slotOpen(n, tests);
    engine::ButtonOptions o;
    o.x = slotX(n);
    o.y = slotY(n);
    o.width = o.height = kSlotSize;
    o.label = open ? std::to_string(n) : "";
    o.font = global::font.main;
    o.fontSize = 16;
    o.fill = slotColor(n, open);
    // A locked slot keeps its own fill when pressed, so it shows no reaction.
    o.pressedFill = open ? global::rgb(global::color.button) : o.fill;
    // Any phase of a touch on an open slot selects it; locked slots keep every touch.
    o.onEvent = [this, n, open](const engine::TouchEvent&) {
      if (open) select(n);
      return !open;
    };
    slots_[n - 1] = engine::newButton(&v, o);
    slots_[n - 1]->name = "slot" + std::to_string(n);
  }
  frame_ = engine::newRect(&v, slotX(1), slotY(1), 32, 32);
  frame_->name = "selection";
  frame_->fill = engine::Paint::none();
  frame_->stroke = engine::Paint::solid({1, 1, 1, 1});
  frame_->strokeWidth = 6;
  test_ = hovixUI::newPlainButton(&v, {testLabel(1), 20, 240, 217, 342, 40, global::rgb("#CCCCCC")},
                                  [this] { test(); });
  test_->name = "test";
  const auto& s = global::screen;
  testbed_ = hovixUI::newPlainButton(
      &v, {"TESTBED", 12, s.right - 35, s.top + 27, 50, 35, global::rgb("#333333")},
      [this] { testbed(); });
  testbed_->name = "testbed";
  back_ = hovixUI::newPlainButton(
      &v, {"<", 20, s.left + 28, s.top + 28, 36, 36, global::rgb(global::color.grey)},
      [this] { back(); });
  back_->name = "back";
}

void EventDebugSelect::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) global::setBackColor("#ff00ff");
}

void EventDebugSelect::select(int slot) {
  // The slots' touch handler calls this for open slots only, which keeps the number within the
  // test levels.
  selected_ = slot;
  frame_->x = slotX(slot);
  frame_->y = slotY(slot);
  test_->setLabel(testLabel(slot));
}

void EventDebugSelect::test() {
  // The test levels are the second stage: their records go under its ids, never over a real
  // level's of the first stage.
  GAME->setStage(2);
  GAME->setLevel(selected_);
  GAME->click();
  engine::SceneChange change;
  // Without such a level the scene change goes out with no level data set.
  if (auto level = GAME->stageLevel(2, selected_)) change.params.data = *level;
  engine::gotoScene("game.loadLevel", std::move(change));
}

void EventDebugSelect::testbed() {
  // No level of a stage is current while the test bed flies, so it files no record.
  GAME->setStage(2);
  GAME->setLevel(0);
  engine::SceneChange change;
  change.params.data = GAME->testbed;
  engine::gotoScene("game.loadLevel", std::move(change));
}

void EventDebugSelect::back() {
  GAME->click();
  engine::gotoScene("game.titleScreen");
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<EventDebugSelect>(); });
}

}  // namespace game::eventDebugSelect
