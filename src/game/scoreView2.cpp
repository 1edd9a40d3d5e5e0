/*
 * Pays out a won level and plays the result as a timeline. The free functions at the top turn the
 * result's JSON into sparks, labels and target scenes; the scene below calls them and keeps no
 * rules of its own for these. create() builds everything hidden or off screen, the first phase of
 * show() computes the sparks and resets positions, and the second phase pays and starts the timers
 * for stars, totals and buttons. Built-in and player levels share the screen, with playerLevel_
 * choosing texts, positions and targets. The sparks are computed before they are paid, so the
 * order of the two phases matters.
 */
#include "game/scoreView2.h"

#include <engine/dump.h>
#include <engine/runtime.h>
#include <engine/tween.h>

#include <cmath>

#include "game/confettiCannon.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "game/pex.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::scoreView2 {

using global::GAME;
using global::screen;
using json = nlohmann::json;

// ---- the rules ----------------------------------------------------------------------------------

namespace {

// Only a real boolean true counts: a missing key, a 1, a "true" or a non-object gives false.
// contains() has to come before j[key], as reading a missing key of a const json is undefined.
bool flag(const json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_boolean() && j[key].get<bool>();
}

// Missing or non-numeric values count as 0; fractions are cut off, so 12.9 gives 12.
long long number(const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return 0;
  return static_cast<long long>(j[key].get<double>());
}

// Returns a reference into result, so result must outlive it. The fallback is a static empty
// object because a temporary would be gone by the time the caller reads it.
const json& levelOf(const json& result) {
  static const json none = json::object();
  return result.is_object() && result.contains("level") && result["level"].is_object()
             ? result["level"]
             : none;
}

}  // namespace

// All three conditions must hold. A missing cleared flag counts as not cleared, so the bonus is
// paid then.
bool featuredBonus(const json& result) {
  const json& level = levelOf(result);
  return flag(result, "playerLevel") && flag(level, "featured") && !flag(level, "cleared");
}

// For a player level the result's own sparks value is ignored: a featured level not yet cleared
// gives 20 + 200 = 220, any other 20.
long long runSparks(const json& result) {
  if (!flag(result, "playerLevel")) return number(result, "sparks");
  return kPlayerLevelSparks + (featuredBonus(result) ? kFeaturedBonus : 0);
}

// For example 45 sparks and 2 stars give 45 + 20 * 2 = 85.
long long award(long long run, int stars) { return run + kSparksPerStar * stars; }

std::string nextLabel(int currentLevel) { return currentLevel >= kLastLevel ? "OK!" : "NEXT LEVEL"; }

// Uses the same limit as nextLabel(), so text and target change together: 39 still leads to
// game.cutScene, 40 to game.titleScreen. Change both or neither.
std::string nextTarget(int currentLevel) {
  return currentLevel >= kLastLevel ? "game.titleScreen" : "game.cutScene";
}

std::string backTarget(bool playerLevel) {
  return playerLevel ? "game.playerLevelSelect2" : "game.levelSelect";
}

// A free function taking the flag by value, so that the stored back action can run it after the
// screen is gone. Only the player level list gets useCached; the built-in list is opened without
// data.
void goBack(bool playerLevel) {
  GAME->click();
  engine::SceneChange change;
  if (playerLevel) change.params.data = {{"useCached", true}};
  engine::gotoScene(backTarget(playerLevel), std::move(change));
  GAME->clearOnBack();
}

// ---- the scene ----------------------------------------------------------------------------------

namespace {

std::shared_ptr<engine::Text> coloured(engine::Group* parent, const std::string& text, float size,
                                       float x, float y, const char* hex) {
  auto t = hovixUI::newLabel(parent, text, size, x, y);
  t->fill = engine::Paint::solid(global::rgb(hex));
  return t;
}

constexpr float kPanelW = 320;  // the result panel's width

// Leaves the owner unset; each caller adds showLife() before using it.
engine::TweenOptions slide(double ms) {
  engine::TweenOptions o;
  o.time = ms;
  o.easing = engine::Easing::OutExpo;
  return o;
}

}  // namespace

void ScoreView2::create(const engine::SceneParams& params) {
  // Anything but an object becomes an empty one, which then reads as a built-in level with no
  // stars and no sparks, and lets show() write a key into it.
  result_ = params.data.is_object() ? params.data : json::object();
  playerLevel_ = flag(result_, "playerLevel");
  bonus_ = static_cast<int>(number(result_, "bonus"));
  engine::Group& v = view();
  // The provider captures this, so destroy() has to remove it under the same name. Until show()
  // has run, sparks_ is 0 and the award covers the stars alone.
  engine::addDumpProvider("result", [this] {
    return json{{"bonus", bonus_}, {"sparks", sparks_}, {"award", award(sparks_, bonus_)},
                {"playerLevel", playerLevel_}};
  });

  title_ = hovixUI::newLabel(&v, "", 40, 240, 24, 400);
  title_->name = "title";
  title_->fill = engine::Paint::solid(hovixUI::kMenuInk);  // white would fade on the menus' sky

  group_ = engine::newGroup(&v);
  group_->name = "result";
  group_->x = 240;
  group_->y = 155;
  auto panel = hovixUI::newPanel(kPanelW, 200, hovixUI::grey(0.45f));
  panel->x = 0;
  panel->y = -10;
  group_->insert(panel);
  sparksIcon_ = hovixUI::newSparksIcon(group_.get(), 36, 7);
  sparksIcon_->x = -70;
  // For a player level the icon and counter move to the lower part of the group, because the two
  // reward lines take the upper part.
  sparksIcon_->y = playerLevel_ ? 52 : -85;
  counter_ = coloured(group_.get(), "+ 0", 40, -10, playerLevel_ ? 50 : -83, "#e7ee97");
  counter_->name = "counter";
  collected_ = coloured(group_.get(), std::to_string(bonus_) + " / 3 COLLECTED", 32, 0, 46,
                        "#97eaee");
  collected_->name = "collected";
  balance_ = coloured(group_.get(), "", 15, 6, playerLevel_ ? 70 : -60, "#ffa8e1");
  balance_->name = "balance";
  total_ = coloured(group_.get(), std::to_string(GAME->getAllStars()) + " / 120 TOTAL", 15, 0, 66,
                    "#8be584");
  total_->name = "total";
  // Hidden until the 1600 ms timer in show(). A player level shows only balance_ then; the other
  // two stay hidden.
  collected_->isVisible = balance_->isVisible = total_->isVisible = false;

  const float totalX = screen.right - 29, totalY = screen.top + 28;
  starTotal_ = hovixUI::newLabel(&v, std::to_string(GAME->getAllStars()) + " / 120", 15, totalX,
                                 totalY);
  starTotal_->anchorX = 1;
  starTotal_->align = engine::TextAlign::Right;
  starTotal_->name = "starTotal";
  starTotal_->fill = engine::Paint::solid(hovixUI::kMenuInk);
  starTotalIcon_ = engine::newImage(&v, "assets/diamond.png", 12, 12);
  starTotalIcon_->x = screen.right - 12;
  starTotalIcon_->y = totalY;

  next_ = hovixUI::newMenuButton(&v, {"NEXT LEVEL", 30, hovixUI::kCyan, 150, 50, -360, 282},
                                 [this] { nextLevel(); });
  next_->name = "next";
  restart_ = hovixUI::newMenuButton(&v, {"RESTART", 30, hovixUI::kPink, 150, 50, 840, 282},
                                    [this] { restart(); });
  restart_->name = "restart";
  back_ = hovixUI::newBackButton(&v, -200, screen.top + 25, [this] { back(); });

  // From here on only for player levels: the reward lines, and a next button that is hidden but
  // would still lead back if pressed.
  if (!playerLevel_) return;
  completed_ = coloured(group_.get(), "LEVEL COMPLETED +20", 32, 0, -40, "#d5fd8f");
  completed_->name = "completed";
  bonusText_ = coloured(group_.get(), "LEVEL REWARD BONUS +200", 24, 0, -10, "#97eaee");
  bonusText_->name = "bonusText";
  bonusText_->isVisible = featuredBonus(result_);
  // Both lines stay within the panel (this font runs wider than the sizes were chosen for).
  constexpr float kTextRoom = kPanelW - 2 * 16;
  // The room is 320 - 2 * 16 = 288.
  hovixUI::fitLabel(*completed_, 32, kTextRoom);
  hovixUI::fitLabel(*bonusText_, 24, kTextRoom);
  hovixUI::setMenuLabel(*next_, "GO BACK");
  next_->isVisible = false;
  double delay = 500;
  // Each line starts transparent at four times its size and drops into place within 250 ms, the
  // first from 500 ms and the second from 600 ms. The shake below starts at 600 ms, while the
  // first one lands. This runs from create(), hence life() and not showLife().
  for (const auto& t : {completed_, bonusText_}) {
    t->xScale = t->yScale = 4;
    t->alpha = 0;
    engine::TweenOptions o;
    o.delay = delay;
    o.time = 250;
    o.easing = engine::Easing::OutBounce;
    o.owner = life();
    engine::tweenTo(t, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, o);
    delay += 100;
  }
  engine::startTimer(life(), 600, [] { global::global_shake(5, 1000, 0.4f); });
}

void ScoreView2::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    global::setBackColor(global::color.mainBack);
    sparks_ = runSparks(result_);
    if (playerLevel_) {
      result_["sparks"] = sparks_;
      starTotal_->isVisible = starTotalIcon_->isVisible = false;
    }
    // A player level keeps the GO BACK set in create().
    if (!playerLevel_) hovixUI::setMenuLabel(*next_, nextLabel(GAME->currentLevel));
    hovixUI::showLetterbox(true);

    const json& level = levelOf(result_);
    title_->text = level.contains("index") && level["index"].is_number()
                       ? "LEVEL " + std::to_string(level["index"].get<long long>())
                       : "";
    if (!playerLevel_) {
      for (int k = 0; k < 3; ++k) {
        stars_[k] = engine::newImage(&view(), "assets/diamond.png", 60, 60);
        stars_[k]->name = "star" + std::to_string(k + 1);
        // Centres at 140, 240 and 340. The stars lie in the view and not in group_, so reveal()
        // can place its burst in the view at the star's own coordinates.
        stars_[k]->x = 140.0f + 100 * k;
        stars_[k]->y = 144;
        stars_[k]->alpha = 0.5f;
      }
    }

    counter_->text = "+ 0";
    counted_ = 0;
    engine::TweenOptions count;
    count.delay = 100;
    count.time = 1400;
    count.easing = engine::Easing::InSine;
    // The tween writes to counted_ directly, so it must end with this showing. It runs from 100 to
    // 1500 ms and is done before the balance appears at 1600 ms.
    engine::tweenValue(showLife(), &counted_, static_cast<float>(sparks_), count);

    // The pending score goes into the saved total and is zeroed at once, so a later call cannot
    // add it twice.
    GAME->savePlayerLevelStars(GAME->getPlayerLevelStars() + GAME->newPlayerScoreAdded);
    GAME->newPlayerScoreAdded = 0;

    back_->x = -200;
    back_->y = screen.top + 25;
    next_->x = -360;
    next_->y = 282;
    restart_->x = 840;
    restart_->y = 282;
    // The action outlives this screen (the shop after NEXT LEVEL keeps it), so it holds no
    // part of it.
    const bool player = playerLevel_;
    GAME->setOnBack(GAME->life(), [player](const engine::TouchEvent&) { goBack(player); });
    return;
  }

  // Appeared: the timeline. Everything below belongs to this showing and ends when it hides.
  const engine::Life showing = showLife();
  engine::addFrameListener(showing, [this] { frame(); });
  // The whole award is paid and saved here, before the counter has finished, so leaving early
  // costs the player nothing. The counter shows only sparks_, without the part paid for stars.
  GAME->SPARKS += award(sparks_, bonus_);
  GAME->saveSparks();

  if (!playerLevel_) {
    // Every star blinks from the start until its own reveal at 700, 1100 or 1500 ms.
    for (int k = 0; k < 3; ++k) {
      startBlink(k);
      engine::startTimer(showing, kRevealMs[k], [this, k] { reveal(k); });
    }
  }
  engine::startTimer(showing, 1600, [this] {
    global::charTrigger(2);
    if (global::cannon) global::cannon->shoot(100, 10);
    balance_->isVisible = true;
    if (!playerLevel_) total_->isVisible = collected_->isVisible = true;
  });
  engine::startTimer(showing, 1800, [this] {
    auto o = slide(500);
    o.owner = showLife();
    // With no next button to see, a player level's restart goes to the middle at 240; otherwise
    // the two rest at 160 and 320, either side of it.
    engine::tweenTo(restart_, {{"x", playerLevel_ ? 240.0f : 160.0f}}, o);
    engine::tweenTo(next_, {{"x", 320}}, o);
  });
  engine::startTimer(showing, 2500, [this] {
    auto o = slide(500);
    o.owner = showLife();
    engine::tweenTo(back_, {{"x", screen.left + 32}, {"y", screen.top + 25}}, o);
  });
}

void ScoreView2::startBlink(int k) { blinks_[k] = hovixUI::blinkStar(stars_[k], kBlinkMs[k]); }

// Both the timer and the star's running tweens must go, or one of them could still change the star
// after reveal() or hide() has set its alpha.
void ScoreView2::stopBlink(int k) {
  blinks_[k].cancel();
  if (stars_[k]) engine::cancelTweens(*stars_[k]);
}

void ScoreView2::reveal(int k) {
  stopBlink(k);
  auto star = stars_[k];
  star->alpha = 0.3f;
  // k counts from 0 and bonus_ is the number of stars won: with 2, stars 0 and 1 light up and star
  // 2 stays dim at 0.3, with no shake, burst or sound.
  if (k + 1 > bonus_) return;
  star->alpha = 1;
  global::global_shake(5, 1000, 0.08f);
  json options = {{"texturePath", "assets/emitters/"}};
  auto burst = pex::loadRG(&view(), star->x, star->y, "assets/emitters/artifact.rg", options);
  if (burst.emitter) view().insert(burst.emitter);  // it ends with this screen
  global::snd("getOrb");
}

void ScoreView2::frame() {
  // Whole sparks only: 57.8 shows as 57. The balance beside it already contains the full award.
  counter_->text = "  +" + std::to_string(static_cast<long long>(std::floor(counted_)));
  balance_->text = std::to_string(GAME->SPARKS) + " TOTAL";
  global::global_backUpdate();
}

void ScoreView2::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::Will) {
    for (int k = 0; k < 3; ++k) {
      // Player levels have no stars. For the others, leaving before 1500 ms would find some still
      // blinking.
      if (!stars_[k]) continue;
      stopBlink(k);
      stars_[k]->alpha = 0.5f;
    }
    if (global::cannon) global::cannon->speedMultiplier = 4;
    return;
  }
  hovixUI::showLetterbox(false);
  engine::removeScene(kSceneName);
}

void ScoreView2::destroy() { engine::removeDumpProvider("result"); }

void ScoreView2::nextLevel() {
  if (playerLevel_) {
    back();
    return;
  }
  // Nothing after this removal touches a member; the rest works on GAME and locals alone. Keep it
  // so when adding steps.
  engine::removeScene(kSceneName);
  const std::string target = nextTarget(GAME->currentLevel);
  if (target == "game.titleScreen") {
    global::playMusic("assets/sounds/title.mp3", false);
    engine::gotoScene(target);
    return;
  }
  GAME->click();
  auto next = GAME->getNextLevel();
  engine::SceneChange change;
  if (next) change.params.data = *next;
  // Below the last level a missing next level also ends at the title, with empty params, as
  // game.cutScene would have no level to go on with.
  engine::gotoScene(next ? target : "game.titleScreen", std::move(change));
}

void ScoreView2::restart() {
  GAME->click();
  json level;
  if (playerLevel_) {
    // A copy, so result_ keeps its own flag. With cleared set, a further win whose result carries
    // this level fails featuredBonus() and pays 20 instead of 220.
    level = levelOf(result_);
    level["cleared"] = true;
  } else if (auto current = GAME->getCurrentLevel()) {
    level = *current;
  }
  engine::SceneChange change;
  change.params.data = level;
  if (playerLevel_) change.params.live = params().live;  // its polygon objects go along
  engine::gotoScene("game.loadLevel", std::move(change));
}

void ScoreView2::back() { goBack(playerLevel_); }

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<ScoreView2>(); });
}

}  // namespace game::scoreView2
