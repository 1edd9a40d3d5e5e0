/*
 * Builds the result screen between two levels of a speed run and decides where it leads. create()
 * takes the level time from the scene params and the position and total from GAME->speedrun, ends
 * the run after its last level, and puts the texts outside their resting places. enter() slides
 * them in, at once between levels, but only after dismissMessage() when the completion message
 * covers the screen. next() and the back action leave through a scene change, and hide() then
 * removes the scene, so the next result starts with fresh members.
 */
#include "game/scoreSpeedView.h"

#include <engine/audio.h>
#include <engine/runtime.h>
#include <engine/tween.h>

#include "game/game.h"
#include "game/hovixUI.h"
#include "game/levelParams.h"
#include "game/speedRunScreen.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::scoreSpeedView {

using global::GAME;
using global::screen;
using json = nlohmann::json;

std::string levelLine(int levelIndex, int levels) {
  return "LEVEL " + std::to_string(levelIndex) + " / " + std::to_string(levels);
}

std::string totalText(double ms) { return "TOTAL" + global::formatTime(ms); }

std::string nextLabel(bool lastLevel) { return lastLevel ? "OK!" : "NEXT LEVEL"; }

void goBack() {
  GAME->click();
  GAME->clearOnBack();
  global::stopMusic();
  global::playMusic("assets/sounds/title.mp3", false, 1000);
  engine::gotoScene(speedRunScreen::kSceneName);
}

namespace {

std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, float size,
                                    float x, float y, const std::string& hex, float width = 0) {
  auto t = hovixUI::newLabel(parent, text, size, x, y, width);
  t->fill = engine::Paint::solid(global::rgb(hex));
  return t;
}

// A bar as wide as the visible area, 40 high.
std::shared_ptr<engine::Button> bar(engine::Group* parent, const std::string& text, float y,
                                    std::function<void()> act) {
  engine::ButtonOptions o;
  o.width = screen.right - screen.left;
  o.height = 40;
  o.x = (screen.left + screen.right) / 2;
  o.y = y;
  o.label = text;
  o.font = global::font.main;
  o.fontSize = 20;
  o.fill = global::rgb(global::color.button);
  o.pressedFill = global::rgb(global::color.green1);
  // The action moves into the button's own callback, which drops the touch event, so callers pass
  // lambdas without parameters.
  o.onRelease = [fn = std::move(act)](const engine::TouchEvent&) { fn(); };
  return engine::newButton(parent, o);
}

}  // namespace

void ScoreSpeedView::create(const engine::SceneParams& params) {
  engine::Group& v = view();
  global::setBackColor(global::color.speedrunYellow);
  // The level's table: its `time` is the time flown.
  const double levelTime = readLevelParams(params.data, "speed run score").time;

  int index = 0, levels = 0;
  double runTotal = 0;
  // Without a run, index, levels and total stay 0 and last_ stays false, so the screen reads LEVEL
  // 0 / 0 and its button NEXT LEVEL.
  if (GAME->speedrun) {
    const auto& run = *GAME->speedrun;
    index = run.levelIndex;
    runTotal = run.time;
    // run.index counts from 1, hence the - 1 below; for an index outside the table levels stays 0.
    if (run.index >= 1 && run.index <= static_cast<int>(GAME->speedruns.size()))
      levels = static_cast<int>(GAME->speedruns[run.index - 1].size());
    // In a run of 12 levels, levelIndex 12 sets last_ and gives OK!, while levelIndex 3 gives
    // LEVEL 3 / 12 and NEXT LEVEL.
    last_ = index == levels;
    // index and runTotal were copied out above, so the labels below read nothing from the run once
    // it has ended.
    if (last_) newBest_ = GAME->endSpeedRun(speedRunScreen::bestKey(run.index), run.time);
  }

  time_ = label(&v, global::formatTime(levelTime), 50, 240, screen.top - 60, "#00e4ff");
  time_->name = "levelTime";
  position_ = label(&v, levelLine(index, levels), 30, 240, screen.top - 40, "#404040");
  position_->name = "position";
  // Starts at x 740, 500 to the right of the place where enter() brings it.
  total_ = label(&v, totalText(runTotal), 55, 240 + 500, 190, "#404040");
  total_->name = "total";
  next_ = bar(&v, nextLabel(last_), screen.bottom - 20, [this] { next(); });
  next_->name = "next";
  next_->alpha = 0;
  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [this] { back(); });

  if (!last_) {
    enter();
    return;
  }
  // Built only after the last level; in between, message_, highscore_ and ok_ stay null and their
  // accessors return null.
  message_ = engine::newGroup(&v);
  message_->name = "message";
  auto panel = engine::newRect(message_.get(), 240, 160, 480, 320);
  panel->fill = engine::Paint::solid(global::rgb(global::color.mainBack));
  const float w = screen.right - screen.left;
  for (float y : {20.f, 300.f}) {
    auto b = engine::newRect(message_.get(), 240, y, w, 40);
    b->fill = engine::Paint::solid({0, 0, 0, 1});
  }
  // The two lines sit around the panel's middle at 160: the first at 160 - (18 + 20) = 122, the
  // second at 160 + 18 = 178.
  constexpr float kFirst = 36, kSecond = 42;
  label(message_.get(), "SPEEDRUN COMPLETED!", kFirst, 240, 160 - (kFirst / 2 + 20), "#000000",
        w - 20);
  highscore_ = label(message_.get(), newBest_ ? "NEW HIGHSCORE!" : "", kSecond, 240,
                     160 + kFirst / 2, "#000000", w - 20);
  highscore_->name = "highscore";
  ok_ = bar(message_.get(), "OK", screen.bottom - 60, [this] { dismissMessage(); });
  ok_->name = "ok";
  ok_->alpha = 0;
  engine::TweenOptions fade;
  fade.delay = 300;
  fade.time = 300;
  fade.owner = life();
  engine::tweenTo(ok_, {{"alpha", 1}}, fade);
}

// The entries are staggered: position from 150 ms, time from 200 ms, total and button together
// from 600 ms, all at rest after 1000 ms. The tweens belong to life(), the scene's own lifetime,
// since create() already starts them before the screen is shown.
void ScoreSpeedView::enter() {
  auto in = [this](double delay, double time) {
    engine::TweenOptions o;
    o.delay = delay;
    o.time = time;
    o.easing = engine::Easing::OutExpo;
    o.owner = life();
    return o;
  };
  engine::tweenTo(time_, {{"y", 115}}, in(200, 500));
  engine::tweenTo(position_, {{"y", 40}}, in(150, 400));
  engine::tweenTo(total_, {{"x", 240}}, in(600, 400));
  engine::tweenTo(next_, {{"alpha", 1}}, in(600, 400));
}

void ScoreSpeedView::dismissMessage() {
  // Covers a call without a message and a second press of OK, which would click again and restart
  // the entries.
  if (!message_ || !message_->isVisible) return;
  GAME->click();
  message_->isVisible = false;
  enter();
}

void ScoreSpeedView::next() {
  GAME->click();
  if (last_) {
    global::playMusic("assets/sounds/title.mp3");
    engine::gotoScene(speedRunScreen::kSceneName);
    return;
  }
  // The row is looked up only now, on the press; create() needs just the run's counts.
  auto row = GAME->getNextSpeedRunLevel();
  if (!row) {
    // No run to go on with (it was cleared meanwhile): back to the chooser rather than nowhere.
    engine::gotoScene(speedRunScreen::kSceneName);
    return;
  }
  speedRunScreen::enterLevel(*row, kNextSlideMs);
}

void ScoreSpeedView::back() { goBack(); }

void ScoreSpeedView::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    // Owned by GAME's life rather than this showing, so the callback captures nothing and calls
    // the free goBack() instead of the member back().
    GAME->setOnBack(GAME->life(), [](const engine::TouchEvent&) { goBack(); });
    hovixUI::showLetterbox(true);
    back_->isVisible = true;
    return;
  }
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
}

void ScoreSpeedView::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::Will) {
    back_->isVisible = false;
    hovixUI::showLetterbox(false);
    return;
  }
  engine::removeScene(kSceneName);
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<ScoreSpeedView>(); });
}

}  // namespace game::scoreSpeedView
