/*
 * Shows the continue offer and turns one choice, or the end of the countdown, into a scene change.
 * create builds the texts and buttons from the run's counters on GAME, show starts a repeating
 * timer, and step lowers the count until it passes zero. The three buttons go through choose, so
 * one tap wins per visit. A continue goes to game.playButtons with the current level's row, while
 * skipping or running out forwards the entry parameters to the end scene.
 */
#include "game/remix/remixContinue.h"

#include <engine/dump.h>
#include <engine/runtime.h>
#include <engine/tween.h>

#include "game/game.h"
#include "game/hovixUI.h"
#include "game/remix/remixStyle.h"
#include "main/globals.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::remix::remixContinue {

using global::GAME;
using json = nlohmann::json;

bool canPay(long long balance, long long cost) { return balance >= cost; }

bool freeOffered(int freeTaken) { return freeTaken <= 0; }

// The price is added before it doubles: at a cost of 50 the spending grows by 50 and the next
// continue costs 100.
void payContinue(Game& game) {
  game.REMIX_SPARKS_MINUS += game.REMIX_CONTINUE_COST;
  game.REMIX_CONTINUE_COST *= 2;
}

std::optional<json> sameLevel(const Game& game) { return game.stageLevel(1, game.currentLevel); }

// ---- the scene ----------------------------------------------------------------------------------

void RemixContinue::create(const engine::SceneParams& params) {
  // Anything but an object becomes an empty object, which is what toRunEnd then forwards.
  params_ = params.data.is_object() ? params.data : json::object();
  global::stopMusic();
  Game& game = *GAME;
  engine::Group& v = view();
  newSilhouette(v, silhouetteImage(game.currentLevel, game.currentLevel >= 40));
  const Column col = newColumn(v);
  engine::Group* g = col.group.get();

  const float titleY = kCentreY - 180;
  newRemixText(g, "CONTINUE?", 66, kCentreX, titleY);
  newRemixText(g, levelLine(game.currentLevel), 28, kCentreX, titleY + 40);
  if (params_.contains("progress") && params_["progress"].is_number()) {
    meter_ = progressMeter::newMeter(progressMeter::kStartPercent);
    meter_->x = kCentreX - progressMeter::kLineLength / 2;
    meter_->y = titleY + 70;
    g->insert(meter_);
    meter_->set(params_["progress"].get<double>());
  }

  count_ = newRemixText(g, std::to_string(kCountFrom), 140, kCentreX, kCentreY - 8);
  count_->name = "count";
  pulse_ = newRemixText(g, std::to_string(kCountFrom), 140, kCentreX, kCentreY - 8);
  pulse_->name = "pulse";
  pulse_->alpha = 0;

  const long long balance = spendableBalance(game);
  const float paidY = kCentreY + 80, freeY = paidY + 55;
  paid_ = newRemixButton(
      g, {std::to_string(game.REMIX_CONTINUE_COST), 22, 150, 40, 20, kCentreX, paidY},
      [this](const engine::TouchEvent&) { paid(); });
  paid_->name = "paid";
  newSparkSign(g, kCentreX + 40, paidY);
  // The alpha is also the button's state: paid() and the dump take anything below 1 as not
  // payable, so fading the button for looks alone would switch it off.
  if (!canPay(balance, game.REMIX_CONTINUE_COST)) {
    paid_->alpha = 0.2f;
    notEnough_ = newRemixText(g, "NOT ENOUGH!", 11, kCentreX, paidY + 28);
  }
  free_ = newRemixButton(g, {"FREE", 22, 150, 40, 20, kCentreX, freeY},
                         [this](const engine::TouchEvent&) { free(); });
  free_->name = "free";
  if (!freeOffered(game.REMIX_ADS)) {
    free_->alpha = 0.2f;
    maxFree_ = newRemixText(g, "MAX 1 FREE PER GAME", 11, kCentreX, freeY + 30);
  }
  skip_ = newRemixButton(g, {"SKIP", 12, 75, 20, 10, kCentreX, col.bottom - 40},
                         [this](const engine::TouchEvent&) { skip(); });
  skip_->name = "skip";
  balance_ = newBalance(col, balance);
  // The provider captures this scene, so destroy must remove it under the same name.
  engine::addDumpProvider("remixContinue", [this] {
    return json{{"counter", counter_},
                {"cost", GAME->REMIX_CONTINUE_COST},
                {"canPay", paid_->alpha >= 1},
                {"freeOffered", free_->alpha >= 1}};
  });
}

void RemixContinue::destroy() { engine::removeDumpProvider("remixContinue"); }

void RemixContinue::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    GAME->resetRemixProgress();
    hovixUI::showLetterbox(false);
    showStageCounter(false);
    return;
  }
  global::roundTransitionIn(240, 160);
  // Started after the Will phase, so the count doesn't run while the scene is still coming in.
  countdown_ = engine::startTimer(
      showLife(), kStepMs, [this] { step(); }, engine::kForever);
}

// The first step shows 9 and the tenth shows 0; the eleventh takes counter_ to -1 and leaves, so 0
// stays up for a full step.
void RemixContinue::step() {
  --counter_;
  if (counter_ < 0) {
    stopCountdown();
    toRunEnd();
    return;
  }
  const std::string text = std::to_string(counter_);
  pulse_->text = text;
  pulse_->xScale = pulse_->yScale = 4;
  pulse_->alpha = 0.6f;
  engine::TweenOptions shrink;
  shrink.time = 200;
  shrink.owner = showLife();
  engine::tweenTo(pulse_, {{"xScale", 0.3f}, {"yScale", 0.3f}, {"alpha", 0}}, shrink);
  // The large number changes halfway through the 200 ms shrink. The text is captured by value
  // because the local is gone when the timer fires.
  engine::startTimer(showLife(), 100, [this, text] {
    count_->text = text;
    global::global_shake(4, 1000, 0.2f);
  });
  global::snd("remixContinueCountdown");
}

void RemixContinue::stopCountdown() { countdown_.cancel(); }

bool RemixContinue::choose() {
  if (chosen_) return false;
  chosen_ = true;
  return true;
}

void RemixContinue::paid() {
  // The alpha is tested first, so a tap on a dimmed button doesn't use up the visit's one choice.
  if (paid_->alpha < 1 || !choose()) return;
  global::snd("remixButton");
  payContinue(*GAME);
  stopCountdown();
  continueRun();
}

void RemixContinue::free() {
  if (free_->alpha < 1 || !choose()) return;
  global::snd("remixButton");
  free_->alpha = skip_->alpha = paid_->alpha = 0.1f;
  // Stopped before the 500 ms wait below, or the countdown could run out and leave for the run's
  // end in the meantime.
  stopCountdown();
  GAME->REMIX_ADS += 1;
  engine::startTimer(showLife(), 500, [this] { continueRun(); });
}

void RemixContinue::skip() {
  if (!choose()) return;
  stopCountdown();
  toRunEnd();
}

void RemixContinue::toRunEnd() {
  // Copied before removeScene, so nothing after the removal reads a member of this scene.
  const json params = params_;
  engine::removeScene(kSceneName);
  engine::SceneChange change;
  change.params.data = params;
  engine::gotoScene("game.remix.remixEnd", std::move(change));
}

void RemixContinue::continueRun() {
  auto level = sameLevel(*GAME);
  engine::removeScene(kSceneName);
  engine::SceneChange change;
  // Without a row for the level, the play scene is entered with no level data set here.
  if (level) change.params.data = *level;
  engine::gotoScene("game.playButtons", std::move(change));
}

void RemixContinue::hide(engine::ScenePhase phase) {
  // Given back before the next screen shows, which may hide it again.
  if (phase == engine::ScenePhase::Will) showStageCounter(true);
  if (phase != engine::ScenePhase::Did) return;
  stopCountdown();
  hovixUI::showLetterbox(false);
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<RemixContinue>(); });
}

}  // namespace game::remix::remixContinue
