/*
 * Builds the level grid and keeps it in step with the player's records. The free functions hold
 * the rules and touch no widget; the scene applies them. create() makes the 54 buttons, and
 * whenever the screen is about to show, refresh() collects the stars, walk() turns them into
 * states_, applyState() copies those to the buttons and markSelected() moves the ring. Taps are
 * checked against the same states_. The scene object can outlive a visit, so show() puts back what
 * play() changed on it.
 */
#include "game/levelSelect.h"

#include <engine/render.h>
#include <engine/runtime.h>

#include <cstdio>

#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::levelSelect {

using engine::Color;
using engine::Paint;
using global::GAME;

// ---- the rules ----------------------------------------------------------------------------------

bool selectable(const std::vector<ButtonState>& buttons, int n) {
  return n >= 1 && n <= static_cast<int>(buttons.size()) && !buttons[n - 1].locked;
}

// One pass settles the locks, a second the selection. With stars {3, 2, -1, -1}, no unlock mode
// and current level 0, levels 1 to 3 are open, level 4 is locked and level 3 ends up selected.
// Zero stars is a record and counts as played.
void walk(std::vector<ButtonState>& buttons, const std::vector<int>& stars, int currentLevel,
          bool unlockMode, int& selected) {
  buttons.resize(kButtons);
  const int levels = static_cast<int>(stars.size());
  bool previousUnplayed = false;
  for (int n = 1; n <= kButtons; ++n) {
    ButtonState& b = buttons[n - 1];
    b.visible = false;
    b.stars = -1;
    if (n <= levels) {
      b.stars = stars[n - 1];
      b.visible = true;
    }
    // Unlock mode forgets the level before, so the next line locks nothing. Otherwise an unplayed
    // level is locked only directly after another unplayed one: with {3, -1, 1, -1} levels 2 and 4
    // are both open.
    if (unlockMode) previousUnplayed = false;
    b.locked = b.stars == -1 && previousUnplayed;
    previousUnplayed = b.stars == -1;
  }
  // Selection after the locks are known, so a level locked now is never chosen on the strength
  // of an earlier walk.
  for (int n = 1; n <= kButtons; ++n) {
    if (buttons[n - 1].stars != -1) continue;
    // A current level takes precedence. Without one, later hits overwrite earlier ones, so the
    // last open unplayed level up to 40 wins; above 40 the 0 fails selectable(). When no button
    // lacks a record, `selected` keeps the caller's value.
    const int want = currentLevel > 0 ? currentLevel : (n <= kAutoSelectLimit ? n : 0);
    if (selectable(buttons, want)) selected = want;
  }
}

std::string playLabel(int level) { return "PLAY " + std::to_string(level); }

std::string starTotal(int stars, int levelCount) {
  return std::to_string(stars) + " / " + std::to_string(3 * levelCount);
}

engine::Vec2 starTotalPlace(float, float top, float right, float bottom, float width,
                            float gridRight, float gridTop) {
  const engine::Vec2 atTop{right - 29, top + 28};
  constexpr float kHalfLine = 10, kGap = 4;  // a 16 pt line, and room between text and button
  const bool covers = atTop.y + kHalfLine > gridTop && atTop.x - width < gridRight + kGap;
  return covers ? engine::Vec2{right - 29, bottom - 25} : atTop;
}

std::string playTarget(const nlohmann::json& level) {
  // A null cutscene counts as none, an empty string still counts as one. contains() comes first
  // because [] on a const json must not be given a missing key.
  const bool hasCutscene = level.is_object() && level.contains("cutscene") &&
                           !level["cutscene"].is_null();
  return hasCutscene ? "game.cutScene" : "game.loadLevel";
}

// ---- the scene ----------------------------------------------------------------------------------

namespace {

// A level button is 0.8 of the cell pitch; its dots and lock are placed from its top-left corner.
constexpr float kButtonSize = 0.8f * kPitch;
constexpr float kHalf = kButtonSize / 2;

// Children of a button are placed from its centre, so corner offsets lose half of 37.6:
// fromCorner(11, 7) is (-7.8, -11.8).
engine::Vec2 fromCorner(float x, float y) { return {x - kHalf, y - kHalf}; }

}  // namespace

void LevelSelectScene::create(const engine::SceneParams& params) {
  // value() throws on JSON that is not an object, hence the test before it. The flag is read only
  // here, so changing it takes a newly created scene.
  unlock_ = params.data.is_object() && params.data.value("unlock", false);
  engine::Group& v = view();
  const float cx = 240, cy = 160;

  grid_ = engine::newGroup(&v);
  grid_->name = "grid";
  buttons_.resize(kButtons);
  states_.assign(kButtons, ButtonState{});
  for (int n = 1; n <= kButtons; ++n) {
    LevelButton& lb = buttons_[n - 1];
    lb.index = n;
    lb.fill = global::rgb(n % 2 == 1 ? global::color.darkTurkos : global::color.pink);
    engine::ButtonOptions o;
    o.shape = engine::ButtonOptions::Shape::RoundedRect;
    o.width = o.height = kButtonSize;
    o.cornerRadius = kButtonSize / 2;
    o.x = kPitch * ((n - 1) % 8);
    o.y = kPitch * ((n - 1) / 8);
    o.fill = lb.fill;
    o.pressedFill = {0, 0, 0, 0.5f};
    o.label = std::to_string(n);
    o.font = global::font.main;
    o.fontSize = 19;
    o.labelOffsetX = 1;
    o.labelOffsetY = 2;
    o.onRelease = [this, n](const engine::TouchEvent&) { tapLevel(n); };
    lb.button = engine::newButton(grid_.get(), o);
    lb.button->name = "level " + std::to_string(n);
    const engine::Vec2 dots[3] = {fromCorner(11, 7), fromCorner(18, 5), fromCorner(25, 7)};
    std::shared_ptr<engine::Shape>* slots[3] = {&lb.c1, &lb.c2, &lb.c3};
    for (int k = 0; k < 3; ++k) {
      *slots[k] = engine::newImage(lb.button.get(), "assets/coinSmall.png", 4, 4);
      (*slots[k])->x = dots[k].x;
      (*slots[k])->y = dots[k].y;
      (*slots[k])->isVisible = false;
    }
  }
  ring_ = engine::newCircle(grid_.get(), 0, 0, 20);
  ring_->name = "selection";
  ring_->fill = Paint::none();
  ring_->stroke = Paint::solid({1, 1, 1, 1});
  ring_->strokeWidth = 3;
  // The grid is centred on its buttons' bounds, whether shown or not.
  const float gridW = kPitch * 7, gridH = kPitch * ((kButtons - 1) / 8);
  // Button 1's centre is the grid's origin, so the group moves back by half the span between the
  // outer centres: 329 / 2 and 282 / 2 give (75.5, 41).
  grid_->x = cx - gridW / 2;
  grid_->y = cy + 22 - gridH / 2;

  play_ = hovixUI::newMenuButton(
      &v, {playLabel(1), 30, hovixUI::kCyan, 150, 50, cx, global::screen.bottom - 35},
      [this] { play(); });
  play_->name = "play";
  back_ = hovixUI::newBackButton(&v, global::screen.left + 32, global::screen.top + 25,
                                 [this] { back(); });

  // Placed for the widest total the stage can show.
  starTotal_ = hovixUI::newLabel(&v, starTotal(3 * kAutoSelectLimit, kAutoSelectLimit), 16, 0, 0);
  // measuredWidth is read below, so the layout has to run first, while the text is still "120 /
  // 120". The place is worked out once; refreshes change the text alone.
  engine::layoutText(*starTotal_);
  const auto& s = global::screen;
  const engine::Vec2 total =
      starTotalPlace(s.left, s.top, s.right, s.bottom, starTotal_->measuredWidth,
                     grid_->x + kPitch * 7 + kButtonSize / 2, grid_->y - kButtonSize / 2);
  const float totalX = total.x, totalY = total.y;
  starTotal_->text = starTotal(0, 40);
  starTotal_->x = totalX;
  starTotal_->y = totalY;
  starTotal_->anchorX = 1;
  starTotal_->align = engine::TextAlign::Right;
  starTotal_->name = "starTotal";
  starTotal_->fill = engine::Paint::solid(hovixUI::kMenuInk);  // white would fade on the sky
  starIcon_ = engine::newImage(&v, "assets/diamond.png", 12, 12);
  starIcon_->x = totalX + 10;
  starIcon_->y = totalY - 1;

  // Paging between worlds: made, never shown (only stage 1 is offered).
  for (int side : {-1, 1}) {
    auto a = engine::newImage(&v, "assets/arrowRight.png", 34, 38);
    a->x = side < 0 ? 30 : 480 - 30;
    a->y = cy - 10;
    if (side < 0) a->xScale = -1;
    a->isVisible = false;
    (side < 0 ? arrowLeft_ : arrowRight_) = a;
  }
  worldTitle_ = hovixUI::newLabel(&v, "WORLD 1 - FLYING AROUND", 30, cx, global::screen.top + 20);
  worldTitle_->fill = Paint::solid({0, 0, 0, 1});
  worldTitle_->isVisible = false;
  // While this cover is visible play() returns at once, so showing it also blocks the start.
  worldCover_ = engine::newGroup(&v);
  worldCover_->x = cx;
  worldCover_->y = cy + 22;
  auto cover = engine::newRect(worldCover_.get(), 0, 0, 342, 152);
  cover->fill = Paint::solid({0, 0, 0, 0.85f});
  hovixUI::newLabel(worldCover_.get(), "COMPLETE WORLD 1 TO UNLOCK", 26, 0, -10);
  auto d = engine::newImage(worldCover_.get(), "assets/diamond.png", 24, 24);
  d->y = 30;
  worldCover_->isVisible = false;
}

// Buttons are reused from visit to visit, so each branch undoes the label and lock picture the
// other one set. The dots add up: 2 stars light c1 and c2, -1 lights none.
void LevelSelectScene::applyState(LevelButton& b, const ButtonState& s) {
  b.stars = s.stars;
  b.button->isVisible = s.visible;
  b.c1->isVisible = s.stars >= 1;
  b.c2->isVisible = s.stars >= 2;
  b.c3->isVisible = s.stars >= 3;
  b.button->options.labelColor =
      s.stars >= 3 ? global::rgb(global::color.yellow) : Color{1, 1, 1, 1};
  b.locked = s.locked;
  if (s.locked) {
    b.button->setLabel("");
    if (!b.lock) {
      b.lock = engine::newImage(b.button.get(), "assets/lock.png", 18, 25);
      const engine::Vec2 at = fromCorner(18, 18);
      b.lock->x = at.x;
      b.lock->y = at.y;
      b.lock->xScale = b.lock->yScale = 0.75f;
      b.lock->alpha = 0.25f;
    }
    b.lock->isVisible = true;
  } else {
    b.button->setLabel(std::to_string(b.index));
    b.button->options.fill = b.fill;
    b.button->options.fill.a = 0.8f;
    if (b.lock) b.lock->isVisible = false;
  }
  b.button->refreshLook();
}

void LevelSelectScene::select(int n, bool silent) {
  if (!selectable(states_, n)) return;
  if (!silent) global::snd("buttonSmall");
  markSelected(n);
}

// Keeps selected_, the ring and the PLAY label in step; nothing else assigns selected_, which is
// why refresh() gives walk() a copy. Only the range is checked here, not the lock, so callers
// settle that first.
void LevelSelectScene::markSelected(int n) {
  if (n < 1 || n > kButtons) return;
  LevelButton& b = buttons_[n - 1];
  ring_->x = b.button->x;
  ring_->y = b.button->y;
  selected_ = n;
  hovixUI::setMenuLabel(*play_, playLabel(n));
  b.button->options.labelColor =
      b.stars == 3 ? global::rgb(global::color.yellow) : Color{1, 1, 1, 1};
  b.button->refreshLook();
}

void LevelSelectScene::refresh() {
  const auto& levels = GAME->stageLevels(GAME->currentStage);
  std::vector<int> stars;
  stars.reserve(levels.size());
  for (const auto& l : levels) stars.push_back(GAME->getLevelStars(l));
  int chosen = selected_;
  walk(states_, stars, GAME->currentLevel, unlock_, chosen);
  // Has to come before markSelected(), which picks the label colour from the stars stored here.
  for (int n = 1; n <= kButtons; ++n) applyState(buttons_[n - 1], states_[n - 1]);
  markSelected(chosen);  // the walk chose it among open buttons
  starTotal_->text = starTotal(GAME->getStageStars(levels), static_cast<int>(levels.size()));
}

void LevelSelectScene::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    GAME->setOnBack(life(), [this](const engine::TouchEvent&) { back(); });
    global::setBackColor(global::color.mainBack);
    // play() hides this button on its way out.
    back_->isVisible = true;
    global::playMusic("assets/sounds/title.mp3", true);
    refresh();
    hovixUI::showLetterbox(true);
  } else {
    hovixUI::showLetterbox(true);
    global::playMusic("assets/sounds/title.mp3", true);
    engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
    const auto& levels = GAME->stageLevels(GAME->currentStage);
    starTotal_->text = starTotal(GAME->getStageStars(levels), static_cast<int>(levels.size()));
  }
}

void LevelSelectScene::hide(engine::ScenePhase phase) {
  // Waits until the screen is gone, so the letterbox stays through the transition.
  if (phase == engine::ScenePhase::Did) hovixUI::showLetterbox(false);
}

void LevelSelectScene::destroy() {
  grid_.reset();
  back_.reset();
}

void LevelSelectScene::tapLevel(int n) {
  if (!selectable(states_, n)) return;
  select(n, false);
}

void LevelSelectScene::play() {
  if (worldCover_->isVisible) return;
  auto level = GAME->stageLevel(stage_, selected_);
  // With no such level it stops here, before the back button or the game's stage and level are
  // touched.
  if (!level) return;
  back_->isVisible = false;
  GAME->setStage(stage_);
  GAME->setLevel(selected_);
  GAME->click();
  engine::SceneChange change;
  change.params.data = *level;
  engine::gotoScene(playTarget(*level), std::move(change));
}

void LevelSelectScene::back() {
  global::snd("back");
  GAME->clearOnBack();
  engine::gotoScene("game.titleScreen");
}

// The count has no time limit: taps from separate visits to the same scene object add up until the
// third resets it.
void LevelSelectScene::unlockTap() {
  if (++unlockTaps_ < 3) return;
  unlockTaps_ = 0;
  // With the old scene removed, gotoScene() has to create a new one, whose create() reads the
  // flag. This object may end here, so nothing below uses a member.
  engine::removeScene(kSceneName);
  engine::SceneChange change;
  change.params.data = {{"unlock", true}};
  engine::gotoScene(kSceneName, std::move(change));
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<LevelSelectScene>(); });
}

}  // namespace game::levelSelect
