/*
 * Lists the stored levels and routes taps on them to the editor or to a deletion. Each showing
 * runs rebuild(), which rereads the store, sorts the documents, makes a row for each and
 * preselects the first. From then on select() moves the highlight, and openLevel() passes the
 * selected row's document to the editor. Rows, button callbacks and selected_ all refer to a level
 * by its index in rows_, so they are valid only until the next rebuild().
 */
#include "game/editor/editorLevelSelect.h"

#include <engine/runtime.h>

#include <algorithm>

#include "game/editor/levelHelper.h"
#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::editor::editorLevelSelect {

using global::GAME;
using global::screen;

namespace {

// These work out to a 380 by 246 panel holding a 360 by 210 list, which leaves a 357-wide row 3
// units narrower than the list.
constexpr float kPanelW = 480 - 100, kPanelH = 320 - 74;
constexpr float kListW = kPanelW - 20, kListH = kPanelH - 36;
constexpr float kRowW = 357, kRowH = 24;
constexpr const char* kEditor = "game.editor.editor";
const engine::Color kRowIdle{1, 1, 1, 0.01f};

}  // namespace

std::vector<LevelDocument> listOrder(std::vector<LevelDocument> levels) {
  // The sort is stable, so levels with equal timeCreated keep the order in which they came in.
  std::stable_sort(
      levels.begin(), levels.end(),
      [](const LevelDocument& a, const LevelDocument& b) { return a.timeCreated > b.timeCreated; });
  return levels;
}

// With n = 3, row 0 reads "3. name" and row 2 reads "1. name". The number comes from the position
// alone, so deleting a level renumbers those above it.
std::string rowTitle(int n, int i, const std::string& name) {
  return std::to_string(n - i) + ". " + name;
}

std::string deleteText(const std::string& name) {
  return "Are you sure you want to delete '" + name + "? You'll never see it again!";
}

std::string dateText(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // A time that can't be converted gives an empty text, as does a result too long for buf, since
  // strftime then returns 0 and leaves the buffer unspecified.
  if (localtime_r(&t, &local) == nullptr) return "";
  char buf[128];
  return std::strftime(buf, sizeof buf, "%c", &local) > 0 ? buf : "";
}

// Makes only the fixed parts. list_ stays null until the first rebuild(), so list() must not be
// called before then.
void EditorLevelSelect::create(const engine::SceneParams&) {
  engine::Group& v = view();
  panel_ = hovixUI::newPanel(kPanelW, kPanelH, hovixUI::grey(0.45f));
  panel_->x = 240;
  panel_->y = 135;
  v.insert(panel_);
  welcome_ = hovixUI::newLabel(panel_.get(), kWelcome, 16, 0, -50, 350);
  welcome_->name = "welcome";
  welcome_->fill = engine::Paint::solid(global::rgb("#e7ee97"));
  titleHeading_ = hovixUI::newLabel(panel_.get(), "TITLE", 9, -166, -113);
  createdHeading_ = hovixUI::newLabel(panel_.get(), "CREATED", 9, 85, -113);

  new_ = hovixUI::newMenuButton(&v, {"NEW", 30, hovixUI::kViolet, 150, 50, 160, screen.bottom - 31},
                                [this] { newLevel(); });
  new_->name = "new";
  open_ = hovixUI::newMenuButton(&v, {"OPEN", 30, hovixUI::kCyan, 150, 50, 320, screen.bottom - 31},
                                 [this] { openLevel(); });
  open_->name = "open";
  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [] {
    global::snd("back");
    engine::gotoScene("game.titleScreen");
  });
  back_->name = "back";
}

void EditorLevelSelect::show(engine::ScenePhase phase, const engine::SceneParams&) {
  // The work is done in one phase only; without this test the list would be built again for the
  // other one.
  if (phase != engine::ScenePhase::Did) return;
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
  global::playMusic("assets/sounds/title.mp3", true);
  hovixUI::showLetterbox(true);
  global::setBackColor(global::color.mainBack);
  rebuild();
}

void EditorLevelSelect::hide(engine::ScenePhase phase) {
  // A confirmation still open is dismissed as soon as leaving begins, so it doesn't linger over
  // the next scene.
  if (phase == engine::ScenePhase::Will && confirm_) confirm_->dismiss();
}

void EditorLevelSelect::rebuild() {
  std::vector<LevelDocument> levels;
  if (auto stored = GAME->levelHelper->getLevels())
    for (auto& [id, doc] : *stored) levels.push_back(doc);
  levels = listOrder(std::move(levels));

  if (list_) list_->removeSelf();
  rows_.clear();
  // Must be reset before select(0) below: an old index, say 4, would make select() reach for a row
  // that may no longer exist.
  selected_ = -1;
  engine::ScrollViewOptions o;
  o.width = kListW;
  o.height = kListH;
  o.scrollWidth = kListW;
  o.scrollHeight = 2000;
  o.horizontalScrollDisabled = true;
  list_ = engine::newScrollView(panel_.get(), o);
  list_->name = "list";
  // The new list was inserted after the welcome text and would otherwise cover it.
  welcome_->toFront();
  const int n = static_cast<int>(levels.size());
  for (int i = 0; i < n; ++i) {
    Row r;
    r.level = levels[static_cast<std::size_t>(i)];
    r.group = engine::newGroup(list_->content.get());
    r.group->x = kListW / 2;
    // Rows are 24 high and 28 apart, leaving gaps of 4: row 0 is centred at 12 and spans 0 to 24,
    // row 1 is centred at 40 and spans 28 to 52.
    r.group->y = 28.0f * static_cast<float>(i) + 12;
    engine::ButtonOptions bo;
    bo.width = kRowW;
    bo.height = kRowH;
    bo.shape = engine::ButtonOptions::Shape::RoundedRect;
    bo.cornerRadius = 4;
    bo.fill = bo.pressedFill = kRowIdle;
    bo.stroke = bo.pressedStroke = global::rgb(global::color.darkerTurkos);
    bo.strokeWidth = 2;
    // Captures the index rather than a pointer to the row, because rows_ may reallocate while it
    // is being filled.
    bo.onRelease = [this, i](const engine::TouchEvent&) { select(i); };
    r.back = engine::newButton(r.group.get(), bo);
    r.back->name = "row";
    r.title = hovixUI::newLabel(r.group.get(), rowTitle(n, i, r.level.name), 11, -kRowW / 2 + 6, 0,
                                0, engine::TextAlign::Left);
    r.title->anchorX = 0;
    r.date = hovixUI::newLabel(r.group.get(), dateText(r.level.timeCreated), 9, kRowW / 4 - 60, 0,
                               0, engine::TextAlign::Left);
    r.date->anchorX = 0;
    engine::ButtonOptions to;
    to.x = 165;
    to.width = 14;
    to.height = 17;
    to.image = "assets/trashcan.png";
    to.onRelease = [this, i](const engine::TouchEvent&) { askDelete(i); };
    r.trash = engine::newButton(r.group.get(), to);
    r.trash->name = "trash";
    rows_.push_back(std::move(r));
  }
  // 71 rows need exactly 2000, so the height starts to grow at 72 rows, with 2028.
  list_->setScrollHeight(std::max(2000.0f, 28.0f * static_cast<float>(n) + 12));
  const bool empty = rows_.empty();
  welcome_->isVisible = empty;
  open_->isVisible = !empty;
  titleHeading_->isVisible = createdHeading_->isVisible = !empty;
  new_->x = empty ? 240 : 160;
  if (!empty) select(0, true);
}

void EditorLevelSelect::select(int index, bool silent) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  // The old row is cleared before the new one is coloured. In the reverse order, tapping the row
  // already selected would remove its highlight.
  if (selected_ >= 0) {
    auto& old = *rows_[static_cast<std::size_t>(selected_)].back;
    old.options.fill = old.options.pressedFill = kRowIdle;
    old.refreshLook();
  }
  auto& now = *rows_[static_cast<std::size_t>(index)].back;
  now.options.fill = now.options.pressedFill = global::rgb(global::color.ljusTurkos);
  now.refreshLook();
  selected_ = index;
  if (!silent) global::snd("buttonSmall");
}

void EditorLevelSelect::enterEditor(engine::SceneChange change) {
  // An editor left behind by a test play (its level was never closed) would show that level
  // instead of the one asked for.
  engine::removeScene(kEditor);
  engine::gotoScene(kEditor, std::move(change));
}

// Passes no "level" parameter, which is what sets this apart from openLevel().
void EditorLevelSelect::newLevel() {
  global::charTrigger(2);
  enterEditor({});
}

void EditorLevelSelect::openLevel() {
  // Nothing is selected when the list is empty.
  if (selected_ < 0) return;
  GAME->click();
  engine::SceneChange c;
  c.params.data = {{"level", toJson(rows_[static_cast<std::size_t>(selected_)].level)}};
  enterEditor(std::move(c));
}

void EditorLevelSelect::askDelete(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  global::snd("back");
  // A copy, since a rebuild() while the dialog is open would destroy the row it came from.
  const LevelDocument level = rows_[static_cast<std::size_t>(index)].level;
  const engine::Life alive = life();
  confirm_ = engine::showAlert(kDeleteTitle, deleteText(level.name), {"Cancel", "OK"},
                               [this, alive, level](int button) {
                                 // The callback holds a plain this, so the life token is tested
                                 // before any member is touched.
                                 if (!alive) return;
                                 confirm_.reset();
                                 // Buttons count from 1, so OK is 2; any other number leaves the
                                 // level alone.
                                 if (button != 2) {
                                   global::snd("back");
                                   return;
                                 }
                                 GAME->click();
                                 GAME->levelHelper->deleteLevel(level.localID);
                                 global::charTrigger(1);
                                 engine::gotoScene(kSceneName);
                               });
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<EditorLevelSelect>(); });
}

}  // namespace game::editor::editorLevelSelect
