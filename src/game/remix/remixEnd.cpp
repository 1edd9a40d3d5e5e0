/*
 * Closes a remix run: works out its score, files it and plays the result screen. create freezes
 * the score and builds every text and button before timeline schedules their entrances. Once the
 * scene is on screen, show files the run and starts a frame listener that prints counted_, the
 * value a tween raises towards the score. countEnded then prints the final score, fires the
 * confetti and reveals the best-score label. playAgain starts a new run and hands over to
 * game.playButtons.
 */
#include "game/remix/remixEnd.h"

#include <engine/dump.h>
#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/services.h>
#include <engine/system.h>
#include <engine/time.h>
#include <engine/tween.h>

#include <algorithm>
#include <cmath>

#include "config.h"
#include "game/confettiCannon.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "game/remix/remixStyle.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::remix::remixEnd {

using global::GAME;
using json = nlohmann::json;

// Twelve sparks at level 5 with 30 spent give 12000 + 40000 - 3000 = 49000. Heavy spending can't
// push the result below zero: one spark at level 1 with 20 spent would be -1000 and becomes 0.
long long score(long long sparks, int currentLevel, long long spent) {
  return std::max(0LL, sparks * 1000 + (currentLevel - 1) * 10000LL - spent * 100);
}

// Without a progress value the percentage comes from the finished levels out of 40, rounded down:
// level 4 gives 3 / 40, so 7% and +30000. The continues line is marked as shown from a spending of
// 1, and the time line after a win.
std::array<ScoreLine, 4> scoreLines(std::optional<double> progress, int level, long long sparks,
                                    long long spent, double time, bool win) {
  std::array<ScoreLine, 4> lines;
  if (progress)
    lines[0].text = number(*progress) + "% COMPLETED +" + number(*progress * 10000);
  else
    lines[0].text = number(std::floor((level - 1) / 40.0 * 100)) + "% COMPLETED +" +
                    std::to_string((level - 1) * 10000LL);
  lines[1].text = std::to_string(sparks) + " SPARKS +" + std::to_string(sparks * 1000);
  lines[2] = {"CONTINUES -" + std::to_string(spent * 100), spent >= 1};
  lines[3] = {"TOTAL TIME: " + global::formatTime(time), win};
  return lines;
}

// Does nothing unless the player is logged in. On Android the category is first translated through
// the config table, and one without an entry is dropped; on other platforms it is passed on as it
// stands.
void submit(const std::string& category, double value) {
  if (!global::loggedIntoGC) return;
  if (engine::platformName() == "android") {
    auto it = config::kAndroidRemixLeaderboards.find(category);
    if (it != config::kAndroidRemixLeaderboards.end())
      engine::gameServices().submitScore(it->second, value);
    return;
  }
  engine::gameServices().submitScore(category, value);
}

namespace {
// A missing or non-numeric setting counts as 0, so a first record needs a value above 0.
double stored(const Game& game, const char* key) {
  const json v = game.getSetting(key);
  return v.is_number() ? v.get<double>() : 0;
}
}  // namespace

// Adds to running totals (plays and sparks), so it must be called once per run; a second call
// would count the same run again. Returns whether the score beat the stored best; an equal score
// does not.
bool fileRun(Game& game, long long runScore, std::optional<double> progress, bool win) {
  engine::SaveBox& box = game.save();
  box.increment("remixPlays", 1);
  // The net gain goes into the total: 12 sparks collected and 5 spent add 7, and spending more
  // than was collected lowers it.
  game.REMIX_TOTAL_SPARKS += game.REMIX_SPARKS.value_or(0) - game.REMIX_SPARKS_MINUS;
  box.store("remixSparks", game.REMIX_TOTAL_SPARKS);
  // Compared before the store below, which would otherwise make the score equal to its own record.
  const bool best = runScore > stored(game, "remixBest");
  if (best) box.store("remixBest", runScore);
  if (game.currentLevel > stored(game, "remixBestLevel"))
    box.store("remixBestLevel", game.currentLevel);
  if (progress) {
    submit("progress", *progress * 10);
    if (*progress > stored(game, "remixProgress")) box.store("remixProgress", *progress);
  }
  if (win) {
    submit("totaltime", game.REMIX_TIME / 10);
    const double bestTime = stored(game, "remixTotalTime");
    // Lower is better here, so 0 has to stand for no time yet; otherwise no first time could ever
    // beat it.
    if (bestTime == 0 || game.REMIX_TIME < bestTime) box.store("remixTotalTime", game.REMIX_TIME);
  }
  box.save();
  submit("score", static_cast<double>(runScore));
  return best;
}

// ---- the scene ----------------------------------------------------------------------------------

void RemixEnd::create(const engine::SceneParams& params) {
  // The value() call below throws on anything but an object, so other data is replaced by an empty
  // one.
  params_ = params.data.is_object() ? params.data : json::object();
  if (params_.contains("progress") && params_["progress"].is_number())
    progress_ = params_["progress"].get<double>();
  win_ = params_.value("win", false) == true;
  global::stopMusic();
  Game& game = *GAME;
  // Fixed here once: the count-up, the dump and the filing in show all use this same number.
  score_ = score(game.REMIX_SPARKS.value_or(0), game.currentLevel, game.REMIX_SPARKS_MINUS);

  engine::Group& v = view();
  newSilhouette(v, silhouetteImage(game.currentLevel, win_ || game.currentLevel >= 40));
  const Column col = newColumn(v);
  engine::Group* g = col.group.get();
  const float titleY = kCentreY - 180;
  if (win_) {
    title_ = newRemixText(g, "YOU DID IT!", 50, kCentreX, titleY);
    game.SILHOUETTE_MODE = false;
    for (int i = 0; i < 4; ++i) global::charTrigger(2);
  } else {
    title_ = newRemixText(g, "GAME OVER", 68, kCentreX, titleY);
  }
  title_->name = "title";
  level_ = newRemixText(g, levelLine(std::min(game.currentLevel, 40)), 28, kCentreX, titleY + 40);
  level_->name = "level";
  if (progress_) {
    meter_ = progressMeter::newMeter(progressMeter::kStartPercent);
    meter_->x = kCentreX - progressMeter::kLineLength / 2;
    meter_->y = titleY + 70;
    g->insert(meter_);
    meter_->set(*progress_);
    // The first score line already gives the percentage.
    meter_->text->isVisible = false;
  }

  const auto texts = scoreLines(progress_, game.currentLevel, game.REMIX_SPARKS.value_or(0),
                                game.REMIX_SPARKS_MINUS, game.REMIX_TIME, win_);
  float y = kCentreY - 75;
  for (int k = 0; k < 4; ++k) {
    lines_[k] = newRemixText(g, texts[k].text, 26, kCentreX, y);
    lines_[k]->name = "line" + std::to_string(k + 1);
    lines_[k]->wrapWidth = 400;
    lines_[k]->blendMode = engine::BlendMode::Add;
    lines_[k]->isVisible = texts[k].shown;
    // A hidden line takes no room. After a win with no continues bought, the lines stand at -75,
    // -43 and -11 from the centre, the time taking the place of the continues.
    if (texts[k].shown) y += 32;
  }

  const float playY = col.bottom - 100;
  playAgain_ = newRemixButton(g, {"PLAY AGAIN", 22, 160, 40, 20, kCentreX, playY},
                              [this](const engine::TouchEvent&) { playAgain(); });
  playAgain_->name = "playAgain";
  scoreText_ = newRemixText(g, "0", 68, kCentreX, playY - 62);
  scoreText_->name = "score";
  scoreText_->blendMode = engine::BlendMode::Add;
  scoreText_->alpha = 0;
  newBestText_ = newRemixText(g, "NEW BEST!", 18, kCentreX, playY - 62 + 35);
  newBestText_->name = "newBest";
  newBestText_->isVisible = false;
  newBalance(col, spendableBalance(game));
  // Comes after all the objects are made, since it sets their starting scale and alpha.
  timeline();
  engine::addDumpProvider("remixEnd", [this] {
    return json{{"score", score_},
                {"newBest", newBest_},
                {"win", win_},
                {"title", title_->text},
                {"shown", scoreText_->text}};
  });
}

void RemixEnd::destroy() { engine::removeDumpProvider("remixEnd"); }

// Hides the object at once at its large starting scale, then after `at` milliseconds bounces it
// down to scale 1 while it fades in to toAlpha.
void RemixEnd::land(const engine::Ref& object, double at, float fromScale, float toAlpha) {
  object->xScale = object->yScale = fromScale;
  object->alpha = 0;
  engine::TweenOptions o;
  o.delay = at;
  o.time = 200;
  o.easing = engine::Easing::OutBounce;
  o.owner = life();
  engine::tweenTo(object, {{"xScale", 1}, {"yScale", 1}, {"alpha", toAlpha}}, o);
}

// All delays count from this call in create. The count-up starts at base + 500 and takes 1000 ms,
// so it is over by about base + 1500, well before the button drops in at base + 2400.
void RemixEnd::timeline() {
  const double base = kBaseDelay;
  land(title_, base / 2, 6, 1);
  if (meter_) {
    meter_->alpha = 0;
    engine::TweenOptions fade;
    fade.delay = base / 2 + 50;
    fade.time = 200;
    fade.owner = life();
    engine::tweenTo(meter_, {{"alpha", 1}}, fade);
  }
  land(level_, base / 2 + 100, 6, 1);
  const double lineAt[4] = {base, base + 200, base + 400, base + 450};
  for (int k = 0; k < 4; ++k) {
    land(lines_[k], lineAt[k], 3, 0.5f);
    engine::startTimer(life(), lineAt[k], [] {
      global::snd("remixGameOverText");
      global::global_shake(4, 1000, 0.2f);
    });
  }
  engine::startTimer(life(), base + 500, [this] {
    global::snd("remixGameOverCount");
    engine::TweenOptions fade;
    fade.time = 300;
    fade.owner = life();
    engine::tweenTo(scoreText_, {{"alpha", 0.8f}}, fade);
    engine::TweenOptions count;
    count.time = 1000;
    count.onComplete = [this] { countEnded(); };
    // The tween writes through a pointer into this scene, so it is tied to life() and must not
    // outlast counted_.
    engine::tweenValue(life(), &counted_, static_cast<float>(score_), count);
  });
  playAgain_->alpha = 0;
  engine::startTimer(life(), base + 2400, [this] {
    global::snd("remixGameOverButton");
    playAgain_->xScale = playAgain_->yScale = 3;
    engine::TweenOptions o;
    o.time = 200;
    o.easing = engine::Easing::OutBounce;
    o.owner = life();
    o.onComplete = [] { global::global_shake(4, 1000, 0.2f); };
    engine::tweenTo(playAgain_, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, o);
  });
}

void RemixEnd::countEnded() {
  scoreText_->text = std::to_string(score_);
  global::global_shake(6, 1000, 0.1f);
  if (global::cannon) {
    // A score under 1000 fires 10 pieces plus a random extra; from 1000 on it is a fixed 60.
    const int pieces = score_ < 1000 ? 10 + static_cast<int>(engine::random() * 10) : 60;
    global::cannon->shoot(pieces, 7);
  }
  if (newBest_) newBestText_->isVisible = true;
}

void RemixEnd::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    GAME->resetRemixProgress();
    hovixUI::showLetterbox(false);
    showStageCounter(false);
    return;
  }
  global::global_shake(6, 1000, 0.1f);
  global::snd("remixGameOver");
  // Sets newBest_, which countEnded reads when the count-up finishes.
  newBest_ = fileRun(*GAME, score_, progress_, win_);
  countFrame_ = engine::addFrameListener(showLife(), [this] {
    scoreText_->text = std::to_string(static_cast<long long>(std::floor(counted_)));
  });
}

void RemixEnd::playAgain() {
  // The scene stays up for another 500 ms during the transition, so further taps must not start a
  // second run.
  if (leaving_) return;
  leaving_ = true;
  global::snd("remixButton");
  global::roundTransitionOut(240, 160);
  // The callback captures nothing, so it can go on after removeScene without touching this scene.
  engine::startTimer(life(), 500, [] {
    engine::removeScene(kSceneName);
    Game& game = *GAME;
    game.startRemixGame();
    game.SILHOUETTE_MODE = true;
    engine::SceneChange change;
    // Read after startRemixGame, so the row belongs to the new run's level and not to the one just
    // ended.
    if (auto first = game.stageLevel(1, game.currentLevel)) change.params.data = *first;
    engine::gotoScene("game.playButtons", std::move(change));
  });
}

void RemixEnd::hide(engine::ScenePhase phase) {
  // Given back before the next screen shows, which may hide it again.
  if (phase == engine::ScenePhase::Will) showStageCounter(true);
  if (phase != engine::ScenePhase::Did) return;
  hovixUI::showLetterbox(false);
  // Ends the per-frame rewriting of the score text once the scene is off screen.
  countFrame_.remove();
}

void registerScene() {
  // Makes repeated calls harmless to the registry: the name is registered once, and its factory
  // builds a new scene object each time it runs.
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<RemixEnd>(); });
}

}  // namespace game::remix::remixEnd
