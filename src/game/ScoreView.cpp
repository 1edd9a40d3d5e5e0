/*
 * Runs the result screen after a level: a comment, up to three lit stars, a star total and buttons
 * to go on, retry or leave. create builds it from the result data with the comment and buttons
 * parked off screen, and moves newly won player-level stars into the stored count. Timers then
 * light the stars, while entries slides the parked items in, either straight away or once a reward
 * message is confirmed. The bonus decides both the comment list and how many stars light up.
 */
#include "game/ScoreView.h"

#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/tween.h>

#include <algorithm>
#include <cmath>

#include "game/hovixUI.h"
#include "game/pex.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::ScoreView {

using global::GAME;
using global::screen;
using json = nlohmann::json;

const std::vector<std::string>& comments(int stars) {
  static const std::vector<std::string> lists[4] = {
      {"OK?", "THAT'S....MEDIOCRE", "GETTING THE HANG OF IT YET?",
       "I\u00b4M SURE YOU CAN DO BETTER", "NO COIN TODAY :)", "TERRIBLE", "PRETTY BAD ACTUALLY",
       "COINLESS...", "I DON'T KNOW WHAT TO SAY", "NO COMMENT"},
      {"IMPRESSIVE (NOT REALLY)", "NICE...I GUESS", "ONLY ONE COIN?",
       "AT LEAST YOU MADE IT THROUGH", "YOU GOT ONE AT LEAST", "KEEP TRYING", "ONE OUT OF THREE",
       "MAYBE YOU SHOULD TRY AGAIN?", "TIMING IS EVERYTHING", "GETTING THE SWING OF IT?"},
      {"HEY! NOT BAD", "PRETTY GOOD", "YOU'RE GETTING THERE", "SWINGING WITH STYLE", "SO CLOSE",
       "WELL PLAYED", "SWING POWER", "WOW!", "OH, YEAH!", "CRAZY!", "GOOD TIMES"},
      {"PERFECT", "VERY NICE", "FLAWLESS VICTORY", "FATALITY", "THAT WAS SO GOOD",
       "MOST IMPRESSIVE", "THE BEST", "GENIUS", "EASY!", "SMOOTH SWINGING", "NO PROBLEM"},
  };
  // Clamped because the count comes from scene data: -1 reads the list for 0 and 7 the list for 3.
  return lists[std::clamp(stars, 0, 3)];
}

// Maps r, meant to lie in 0 to 1, to a 1-based place in the list. With 10 comments, r = 0.35 gives
// ceil(3.5) = 4, the entry at index 3. An r of exactly 0 would give place 0, so the clamp lifts it
// to 1.
std::string pickComment(int stars, double r) {
  const auto& list = comments(stars);
  const long n = static_cast<long>(list.size());
  const long i = std::clamp(static_cast<long>(std::ceil(r * n)), 1L, n);
  return list[i - 1];
}

float commentSize(const std::string& comment) {
  // Characters, not bytes: the accent of "I´M" is one.
  long chars = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte accent counts
  // once.
  for (unsigned char c : comment)
    if ((c & 0xC0) != 0x80) ++chars;
  // "VERY NICE" has 9 characters and gets 60; "COINLESS..." has 11 and gets 32.
  return chars < 10 ? 60.0f : 32.0f;
}

// The fixed limits hold whatever the stage length. A length of 0 switches off only the last test,
// so an empty stage does not make each level final.
bool finalLevel(int stage, int level, int stageLength) {
  if (level >= 54 || (stage == 2 && level >= 27)) return true;
  return stageLength > 0 && level >= stageLength;
}

int starTotal(int stageLength) { return 3 * stageLength; }

// ---- the scene ----------------------------------------------------------------------------------

namespace {
// A missing key, a value that is not a boolean and a parent that is not an object all read as
// false. The contains test must come before the lookup, since indexing a const json with an absent
// key is undefined.
bool flag(const json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_boolean() && j[key].get<bool>();
}

engine::TweenOptions slideIn(double delay, const engine::Life& owner) {
  engine::TweenOptions o;
  o.delay = delay;
  o.time = 500;
  o.easing = engine::Easing::OutExpo;
  o.owner = owner;
  return o;
}
}  // namespace

bool ScoreView::isFinal() const {
  return game::ScoreView::finalLevel(
      GAME->currentStage, GAME->currentLevel,
      static_cast<int>(GAME->stageLevels(GAME->currentStage).size()));
}

void ScoreView::create(const engine::SceneParams& params) {
  // Anything but an object becomes an empty one, because value() throws on other types. A missing
  // bonus then counts as 0.
  result_ = params.data.is_object() ? params.data : json::object();
  playerLevel_ = flag(result_, "playerLevel");
  bonus_ = result_.value("bonus", 0);
  engine::Group& v = view();
  global::setBackColor(playerLevel_ ? "#333333" : global::color.mainBack);

  const std::string text = pickComment(bonus_, engine::random());
  // Starts 100 above the top edge; entries brings it down to y = 70.
  comment_ = hovixUI::newLabel(&v, text, commentSize(text), 240, screen.top - 100, 400);
  comment_->name = "comment";
  for (int k = 0; k < 3; ++k) {
    stars_[k] = engine::newImage(&v, "assets/diamond.png", 90, 90);
    stars_[k]->name = "star" + std::to_string(k + 1);
    // Centres the row on 240: x is 130, 240 and 350.
    stars_[k]->x = 240 + 110.0f * (k - 1);
    stars_[k]->y = 160;
    stars_[k]->alpha = 0.5f;
    blinks_[k] = hovixUI::blinkStar(stars_[k], kBlinkMs[k]);
  }

  const std::string nextLabel = playerLevel_ ? "BACK" : isFinal() ? "OK!" : "NEXT LEVEL";
  // Starts at x = -360, with restart opposite at 840; entries slides both to 240.
  next_ = hovixUI::newPlainButton(
      &v, {nextLabel, 20, 240 - 600, 242, 320, 40, global::rgb(global::color.button)},
      [this] { nextLevel(); });
  next_->name = "next";
  restart_ = hovixUI::newPlainButton(
      &v, {"RESTART", 16, 240 + 600, 277, 320, 30, global::rgb(global::color.darkBlue)},
      [this] { restart(); });
  restart_->name = "restart";
  back_ = hovixUI::newBackButton(&v, screen.left + 32 - 70, screen.top + 25, [this] { back(); });

  const float totalX = screen.right - 29, totalY = screen.top + 18;
  std::string totalLine;
  if (playerLevel_) {
    // The new stars are not stored yet, so they are added here for display.
    totalLine = std::to_string(GAME->getPlayerLevelStars() + GAME->newPlayerScoreAdded);
    totalIcon_ = engine::newImage(&v, "assets/diamondSilver.png", 18, 18);
  } else {
    totalLine = std::to_string(GAME->getAllStars()) + " / " +
                std::to_string(starTotal(static_cast<int>(GAME->stageLevels(1).size())));
    totalIcon_ = engine::newImage(&v, "assets/diamond.png", 18, 18);
  }
  total_ = hovixUI::newLabel(&v, totalLine, 15, totalX + (playerLevel_ ? 20 : 0), totalY);
  total_->anchorX = 1;
  total_->align = engine::TextAlign::Right;
  total_->name = "total";
  totalIcon_->x = screen.right - 12;
  totalIcon_->y = totalY;

  std::optional<RewardRecord> message;
  // Read before the save below, so the reward check can compare old with new: 10 stored and 2
  // added asks about going from 10 to 12.
  const int storedPlayerStars = GAME->getPlayerLevelStars();
  if (!playerLevel_) {
    message = GAME->getRewardMessage(GAME->starsBeforeLastSave, GAME->getAllStars());
  } else if (flag(result_.value("level", json::object()), "featured")) {
    message = GAME->getPlayerRewardMessage(storedPlayerStars,
                                           storedPlayerStars + GAME->newPlayerScoreAdded);
  }
  GAME->savePlayerLevelStars(storedPlayerStars + GAME->newPlayerScoreAdded);
  // Cleared once stored, or the next result screen would add the same stars again.
  GAME->newPlayerScoreAdded = 0;

  // The stars are revealed on their own timers, whether or not a reward message covers the
  // entries.
  for (int k = 0; k < 3; ++k) engine::startTimer(life(), kRevealMs[k], [this, k] { reveal(k); });
  if (!message) {
    entries(1500, 1800, 1810, 2000);
    return;
  }
  reward_ = rewardView::newRewardMessage([this] { rewardOk(); });
  v.insert(reward_);
  reward_->present(*message, playerLevel_, life());
  // The total stays hidden, and entries is not called, until rewardOk runs.
  total_->isVisible = totalIcon_->isVisible = false;
}

void ScoreView::rewardOk() {
  // Hiding the message below makes a second OK do nothing, so the slides cannot start twice.
  if (!reward_ || !reward_->isVisible) return;
  GAME->click();
  total_->isVisible = totalIcon_->isVisible = true;
  reward_->isVisible = false;
  entries(1500, 1700, 1710, 2500);
}

// The arguments are start delays, not positions. The targets pair with the parked places set in
// create, so change both together.
void ScoreView::entries(double comment, double next, double restart, double back) {
  engine::tweenTo(comment_, {{"y", 70}}, slideIn(comment, life()));
  engine::tweenTo(next_, {{"x", 240}}, slideIn(next, life()));
  engine::tweenTo(restart_, {{"x", 240}}, slideIn(restart, life()));
  engine::tweenTo(back_, {{"x", screen.left + 32}}, slideIn(back, life()));
}

// Both the blink and any tween still running on the star must end, or they would overwrite the
// alpha that reveal sets next.
void ScoreView::stopBlink(int k) {
  blinks_[k].cancel();
  if (stars_[k]) engine::cancelTweens(*stars_[k]);
}

void ScoreView::reveal(int k) {
  stopBlink(k);
  stars_[k]->alpha = 0.3f;
  // k counts from 0: a bonus of 2 lights stars 0 and 1 and leaves star 2 dimmed at 0.3.
  if (bonus_ < k + 1) return;
  stars_[k]->alpha = 1;
  json options = {{"texturePath", "assets/emitters/"}};
  auto burst =
      pex::loadRG(&view(), stars_[k]->x, stars_[k]->y, "assets/emitters/artifact.rg", options);
  if (burst.emitter) view().insert(burst.emitter);  // it ends with this screen
}

void ScoreView::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    hovixUI::showLetterbox(true);
    back_->isVisible = true;
    GAME->setOnBack(life(), [this](const engine::TouchEvent&) { back(); });
    return;
  }
  // Tied to showLife rather than life, as it belongs to this showing of the scene.
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
  global::setBackColor(playerLevel_ ? "#333333" : global::color.mainBack);
}

void ScoreView::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::Will) {
    // Covers stars whose reveal has not come yet.
    for (int k = 0; k < 3; ++k) stopBlink(k);
    back_->isVisible = false;
    hovixUI::showLetterbox(false);
    return;
  }
  engine::removeScene(kSceneName);
}

void ScoreView::nextLevel() {
  // Tested before isFinal, which looks at the campaign's stage and level and says nothing about a
  // player level. back makes its own click.
  if (playerLevel_) {
    back();
    return;
  }
  if (isFinal()) {
    global::playMusic("assets/sounds/title.mp3");
    engine::gotoScene("game.titleScreen");
    return;
  }
  GAME->click();
  auto next = GAME->getNextLevel();
  engine::SceneChange change;
  // With no next level the data stays unset and game.loadLevel is still opened.
  if (next) change.params.data = *next;
  const bool shop = next && next->contains("cutscene");
  if (shop) {
    change.effect = engine::SceneEffect::FromTop;
    change.time = 350;
  }
  engine::gotoScene(shop ? "game.cutScene" : "game.loadLevel", std::move(change));
}

void ScoreView::restart() {
  GAME->click();
  json level;
  if (playerLevel_) {
    level = result_.value("level", json::object());
  } else if (auto current = GAME->getCurrentLevel()) {
    level = *current;
  }
  engine::SceneChange change;
  change.params.data = level;
  // Only a campaign level without a cutscene reloads directly. Player levels, and a missing
  // current level, go through game.cutScene.
  const bool direct = !playerLevel_ && GAME->getCurrentLevel() && !level.contains("cutscene");
  if (!direct) {
    change.effect = engine::SceneEffect::FromTop;
    change.time = 400;
  }
  engine::gotoScene(direct ? "game.loadLevel" : "game.cutScene", std::move(change));
}

void ScoreView::back() {
  // Drops the handler that show installed before leaving.
  GAME->clearOnBack();
  GAME->click();
  global::stopMusic();
  global::playMusic("assets/sounds/title.mp3");
  engine::SceneChange change;
  if (playerLevel_) change.params.data = {{"useCached", true}};
  engine::gotoScene(playerLevel_ ? "game.playerLevelSelect" : "game.levelSelect",
                    std::move(change));
}

void registerScene() {
  // Makes repeated calls harmless.
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<ScoreView>(); });
}

}  // namespace game::ScoreView
