/*
 * Runs the drone shop in three layers: small functions that decide stats, index wrapping, prices
 * and targets, a per-frame hover rule, and a scene that applies both. create() builds the widgets
 * once, show() places the chosen drone and then starts the frame loop, and hide() destroys the
 * drones before the scene is removed. Arrows and purchases both end in switchDrone(), which
 * refreshes the panel from the record at index_. That 1-based index is the shared state; it
 * becomes the game's choice only in play().
 */
#include "game/cutScene.h"

#include <engine/physics.h>
#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/time.h>
#include <engine/tween.h>

#include <algorithm>
#include <cctype>

#include "game/confettiCannon.h"
#include "game/eye.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::cutScene {

using global::GAME;
using global::screen;

// ---- the rules ----------------------------------------------------------------------------------

float statFraction(float value, StatRange range) {
  // The result is not clamped: health 9 gives (9 - 3) / 12 = 0.5, while a value outside the range
  // gives less than 0 or more than 1.
  return (value - range.low) / (range.high - range.low);
}

std::array<float, 3> statsOf(const DroneRecord& r) {
  return {statFraction(static_cast<float>(r.health), kHealthRange),
          statFraction(r.force, kSpeedRange), statFraction(r.bounce, kBounceRange)};
}

// Stepping past either end lands on the opposite end: with 5 drones, 5 + 1 gives 1 and 1 - 1 gives
// 5. An empty roster gives 1, which is then no valid record.
int wrapIndex(int index, int d, int count) {
  if (count < 1) return 1;
  int i = index + d;
  if (i > count) i = 1;
  if (i < 1) i = count;
  return i;
}

// The limit is inclusive, so a press exactly 350 ms after the last change passes.
bool switchAccepted(int d, double nowMs, double lastChangeMs) {
  return d == 0 || nowMs - lastChangeMs >= kSwitchGuardMs;
}

// Works one way only: too few stars never lock a record again, and a record without a star
// requirement is left alone.
void applyStarUnlock(DroneRecord& r, int stageStars) {
  if (r.orbs && stageStars >= *r.orbs) r.locked = false;
}

std::string upper(std::string s) {
  // The cast to unsigned char matters because toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The defaults of PanelView describe an owned drone, so that case returns early. A locked one
// starts as a sparks purchase, and a star requirement then overrides the buy button, so a drone
// with both is offered for stars alone.
PanelView panelFor(const DroneRecord& r) {
  PanelView v;
  v.name = upper(r.name);
  if (!r.locked) return v;
  v.stats = v.play = false;
  v.buy = v.sparksIcon = true;
  v.buyLabel = std::to_string(r.sparks);
  // Moves the icon left by 6 for each digit to clear the centred price: "250" gives -5 - 18 = -23.
  v.sparksIconX = -5 - 6 * static_cast<float>(v.buyLabel.size());
  if (r.orbs) {
    v.buy = v.sparksIcon = false;
    v.starRequirement = true;
    v.starText = "   " + std::to_string(*r.orbs);
  }
  return v;
}

Purchase buy(long long sparks, DroneRecord& r) {
  Purchase p;
  p.sparks = sparks;
  // A balance equal to the price is enough: 100 sparks for a price of 100 leaves 0.
  if (sparks < r.sparks) {
    p.message = "NOT ENOUGH!";
    return p;
  }
  p.bought = true;
  p.sparks = sparks - r.sparks;
  r.locked = false;
  p.message = upper(r.name) + "!";
  return p;
}

// A speedrun takes precedence, even when the level comes from the editor.
std::string backTarget(bool speedrun, bool isEditor) {
  if (speedrun) return "game.speedRunScreen";
  if (isEditor) return "game.playerLevelSelect2";
  return "game.levelSelect";
}

std::string playTarget(const LevelParams& params) {
  return params.ninja ? "game.needHelpScreen" : "game.playButtons";
}

std::string playTarget(const nlohmann::json& params) {
  return playTarget(readLevelParams(params, "shop"));
}

// The steering follows the phase passed in, and the new phase counts from the next frame. Lifting
// starts below y 140 and ends above y 135 or once the rise is faster than 150; the gap between the
// two heights keeps the phase from flipping every frame. At y 150 and vy 0, a falling drone is
// steered with 0 now and with both sides next frame.
HoverStep hoverStep(bool lifting, float x, float y, float vy) {
  HoverStep s;
  if (!lifting) {
    s.steering.push_back(0);
    s.lifting = y > 140 && vy > -8;
  } else {
    s.steering.push_back(hovix::kBothSides);
    s.lifting = !(y < 135 || vy < -150);
  }
  // The two nudges have opposite signs on either side of a free band from 235 to 250, which keeps
  // the drone near the middle without constant correction.
  if (190 < x && x < 235 && y > 60) s.steering.push_back(0.6f);
  if (250 < x && x < 270 && y > 60) s.steering.push_back(-0.6f);
  // The pull grows with height above y 160: at y 70 it is 90 / 900 = 0.1.
  if (y < 160) s.pull = (160 - y) / 900;
  return s;
}

// ---- the scene ----------------------------------------------------------------------------------

namespace {

constexpr float kRestScale = 1.7f;
constexpr engine::Vec2 kRestPos{-165, -120};

}  // namespace

int CutScene::stageStars() const {
  return GAME->getStageStars(GAME->stageLevels(GAME->currentStage));
}

// The given force replaces the one newDrone() set, so the hover strength in the shop does not
// depend on the drone's speed stat.
hovix::DroneRef CutScene::makeDrone(const DroneRecord& r, float x, float y, float force) {
  auto d = hovix::newDrone(x, y, 1, r, 0, true);
  d->force = force;
  drones_->insert(d);
  return d;
}

void CutScene::create(const engine::SceneParams& params) {
  // Anything but an object becomes an empty one, because storing the song under a key below would
  // throw on an array or a string.
  params_ = params.data.is_object() ? params.data : nlohmann::json::object();
  typed_ = readLevelParams(params_, "shop");
  engine::Group& v = view();
  const float cx = 240, cy = 160;

  auto& world = engine::physics::world();
  world.setGravity(0, 7);
  world.setTimeStep(std::nullopt);
  world.start();
  world.stepEveryFrame(life());

  for (int d : {-1, 1}) {
    engine::ButtonOptions o;
    o.image = "assets/arrowRight.png";
    o.width = 34;
    o.height = 38;
    o.x = cx + 100 * d;
    o.y = cy - 30;
    o.onRelease = [this, d](const engine::TouchEvent&) { arrow(d); };
    auto b = engine::newButton(&v, o);
    // The negative scale mirrors the right-pointing image, so one picture serves both arrows.
    b->xScale = 1.5f * d;
    b->yScale = 1.5f;
    b->name = d < 0 ? "left" : "right";
    (d < 0 ? left_ : right_) = b;
  }

  const float totalX = screen.right - 29, totalY = screen.top + 28;
  starTotal_ = hovixUI::newLabel(&v, "", 16, totalX, totalY);
  starTotal_->anchorX = 1;
  starTotal_->align = engine::TextAlign::Right;
  starTotal_->name = "starTotal";
  starTotal_->fill = engine::Paint::solid(hovixUI::kMenuInk);  // white fades on the yellow sky
  auto diamond = engine::newImage(&v, "assets/diamond.png", 12, 12);
  diamond->x = totalX + 10;
  diamond->y = totalY - 1;

  stats_ = engine::newGroup(&v);
  stats_->name = "stats";
  stats_->x = cx;
  stats_->y = screen.bottom - 60;
  panel_ = hovixUI::newPanel(167, 100, hovixUI::grey(0.4f));
  panel_->x = 0;
  stats_->insert(panel_);
  name_ = hovixUI::newLabel(stats_.get(), "", 16, 0, -32);
  name_->name = "droneName";
  const char* labels[3] = {"HEALTH", "SPEED", "BOUNCE"};
  for (int k = 0; k < 3; ++k) {
    bars_[k] = hovixUI::newStatsRect(labels[k]);
    bars_[k]->x = 20;
    bars_[k]->y = -10 + 15.0f * k;
    stats_->insert(bars_[k]);
  }
  buy_ = hovixUI::newMenuButton(stats_.get(), {"", 28, hovixUI::kPink, 100, 50, 0, 10, 10},
                                [this] { buyShown(); });
  buy_->name = "buy";
  sparksIcon_ = hovixUI::newSparksIcon(stats_.get(), 28, 5);
  sparksIcon_->y = 12;

  getSparks_ = hovixUI::newGetSparksButton();
  getSparks_->x = screen.left + 40;
  getSparks_->y = screen.bottom - 52;
  v.insert(getSparks_);

  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [this] { back(); });
  play_ = hovixUI::newMenuButton(
      &v, {"PLAY", 30, hovixUI::kCyan, 100, 50, screen.right - 57, screen.bottom - 33},
      [this] { play(); });
  play_->name = "play";

  drones_ = engine::newGroup(&v);
  drones_->name = "drones";

  // The music: a player level may name its own song in its look.
  if (typed_.isEditor && typed_.lookSong()) {
    // Both copies are changed: typed_ picks the music here, and params_ is what play() hands to
    // the next scene.
    typed_.song = typed_.lookSong();
    params_["song"] = *typed_.song;  // and the run plays it too
  }
  if (typed_.song) global::playMusic("assets/sounds/" + *typed_.song, true);
}

void CutScene::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    // The inner max keeps the upper bound at 1 for an empty roster, since std::clamp is undefined
    // when the upper bound is below the lower one.
    index_ = std::clamp(GAME->droneIndex, 1, std::max(1, static_cast<int>(GAME->drones.size())));
    lastChange_ = 0;
    lifting_ = false;
    play_->xScale = play_->yScale = 1;
    play_->alpha = 1;
    if (!shown_ && GAME->drone(index_)) {
      DroneRecord& r = GAME->drones[index_ - 1];
      // The unlock has to come before the eyes and the panel are set, as both read r.locked.
      applyStarUnlock(r, stageStars());
      shown_ = makeDrone(r, 240, 160, 0.08f);
      shown_->xScale = shown_->yScale = kRestScale;
      shown_->x = kRestPos.x;
      shown_->y = kRestPos.y;
      shown_->eyesClosed = r.locked;
      showPanel(r);
    }
    return;
  }
  hovixUI::showLetterbox(true);
  const auto& levels = GAME->stageLevels(GAME->currentStage);
  // Each level counts for three stars, so 30 levels show a total of 90.
  starTotal_->text =
      std::to_string(GAME->getStageStars(levels)) + " / " + std::to_string(3 * levels.size());
  engine::addFrameListener(showLife(), [this] { frame(); });
}

void CutScene::showPanel(const DroneRecord& r) {
  const PanelView pv = panelFor(r);
  name_->text = pv.name;
  const auto f = statsOf(r);
  for (int k = 0; k < 3; ++k) {
    bars_[k]->set(f[k]);
    bars_[k]->isVisible = pv.stats;
  }
  play_->isVisible = pv.play;
  buy_->isVisible = pv.buy;
  hovixUI::setMenuLabel(*buy_, pv.buyLabel);
  sparksIcon_->isVisible = pv.sparksIcon;
  sparksIcon_->x = pv.sparksIconX;
  // The star label and its icon are made the first time a drone needs them, then kept and only
  // shown or hidden.
  if (pv.starRequirement && !starReq_) {
    starReq_ = hovixUI::newLabel(stats_.get(), "", 24, 0, 8);
    starReq_->name = "starRequirement";
    starReqIcon_ = engine::newImage(stats_.get(), "assets/diamond.png", 20, 20);
    starReqIcon_->x = -28;
    starReqIcon_->y = 6;
  }
  if (starReq_) {
    starReq_->text = pv.starText;
    starReq_->isVisible = starReqIcon_->isVisible = pv.starRequirement;
  }
}

void CutScene::arrow(int d) {
  global::snd("switchBotButton");
  switchDrone(d);
}

void CutScene::switchDrone(int d) {
  // Without a shown drone there was no record to show, so this also keeps an empty roster from
  // being indexed below.
  if (!shown_) return;
  const double t = engine::now();
  if (!switchAccepted(d, t, lastChange_)) return;
  index_ = wrapIndex(index_, d, static_cast<int>(GAME->drones.size()));
  // A refresh restarts the guard too, so an arrow pressed within 350 ms after a purchase is
  // dropped.
  lastChange_ = t;
  if (d != 0) {
    // The direction is kept on the drone because frame() steers it away with it long after this
    // call; leaving_ holds the drone once shown_ is replaced.
    shown_->dir = static_cast<float>(d);
    leaving_.push_back(shown_);
  }
  DroneRecord& r = GAME->drones[index_ - 1];
  applyStarUnlock(r, stageStars());
  showPanel(r);
  if (d != 0) {
    // The newcomer starts 150 to the side of the arrow pressed, at x 390 or 90, and its first
    // steering below has the opposite sign to d.
    shown_ = makeDrone(r, 240.0f + 150 * d, play_->y - 20, 0.1f);
    shown_->xScale = shown_->yScale = 1.5f;
    shown_->x = 80.0f * d;
    shown_->y = 120;
    engine::TweenOptions o;
    o.time = 500;
    engine::tweenTo(
        shown_,
        {{"xScale", kRestScale}, {"yScale", kRestScale}, {"x", kRestPos.x}, {"y", kRestPos.y}}, o);
  }
  shown_->eyesClosed = r.locked;
  shown_->update(d == 0 ? 0.0f : static_cast<float>(-d * (25 + engine::random() * 3)));
}

void CutScene::frame() {
  // The body can be missing, and the velocity and force calls need one.
  if (shown_ && shown_->body()) {
    const engine::Vec2 vel = shown_->getVel();
    const HoverStep s = hoverStep(lifting_, shown_->getX(), shown_->getY(), vel.y);
    lifting_ = s.lifting;
    for (float value : s.steering) shown_->update(value);
    if (s.pull > 0) shown_->body()->applyForceToCenter(0, s.pull);
  }
  for (auto it = leaving_.begin(); it != leaving_.end();) {
    const hovix::DroneRef& d = *it;
    d->update(-3 * d->dir);
    const float x = d->getX(), y = d->getY();
    if (x < -400 || y < -50 || x > 600) {
      // d refers to the element inside the vector, so both calls must come before erase()
      // invalidates it.
      d->destroy();
      d->removeSelf();
      it = leaving_.erase(it);
    } else {
      ++it;
    }
  }
  global::global_backUpdate();
}

void CutScene::buyShown() {
  if (!GAME->drone(index_)) return;
  DroneRecord& r = GAME->drones[index_ - 1];
  const Purchase p = buy(GAME->SPARKS, r);
  if (!p.bought) {
    global::bigMessage(p.message, 240, screen.top + 30);
    return;
  }
  // The new balance is stored before the refresh, and switchDrone(0) then redraws the panel from
  // the now unlocked record without replacing the drone. Both saves follow, so the balance and the
  // ownership are recorded together.
  GAME->SPARKS = p.sparks;
  switchDrone(0);
  if (global::cannon) global::cannon->shoot(static_cast<int>(50 + engine::random(0, 50)), 5);
  global::global_shake(5, 1000, 0.08f);
  global::bigMessage(p.message, 240, screen.top + 30);
  GAME->saveDrones();
  GAME->saveSparks();
  if (shown_) {
    shown_->eyesClosed = false;
    // The cast gives null when the eye is of another type, and the step is then skipped.
    if (auto eye = std::dynamic_pointer_cast<eye::Eye>(shown_->eye1)) eye->unblink();
  }
}

// Browsing alone does not change the saved choice; droneIndex is written here, so leaving with
// back() keeps the earlier drone.
void CutScene::play() {
  GAME->droneIndex = index_;
  GAME->click();
  engine::SceneChange change;
  change.params.data = params_;
  change.params.live = params().live;  // a player level's polygon objects go along
  const std::string target = playTarget(typed_);
  if (target == "game.playButtons") {
    change.effect = engine::SceneEffect::FromLeft;
    change.time = 200;
  }
  engine::gotoScene(target, std::move(change));
}

void CutScene::back() {
  global::snd("back");
  global::playMusic("assets/sounds/title.mp3", true);
  GAME->click();
  const std::string target = backTarget(GAME->speedrun.has_value(), typed_.isEditor);
  engine::SceneChange change;
  if (target == "game.playerLevelSelect2") change.params.data = {{"useCached", true}};
  engine::gotoScene(target, std::move(change));
}

// No drone is destroyed twice: switchDrone() replaces shown_ right after moving it to leaving_.
// Both are emptied, so a later frame() finds nothing to steer.
void CutScene::destroyDrones() {
  for (const hovix::DroneRef& d : leaving_) {
    d->destroy();
    d->removeSelf();
  }
  leaving_.clear();
  if (shown_) {
    shown_->destroy();
    shown_->removeSelf();
    shown_.reset();
  }
}

void CutScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::Will) {
    destroyDrones();
    return;
  }
  // Removing the scene makes the next visit run create() again with new parameters.
  engine::removeScene(kSceneName);
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<CutScene>(); });
}

}  // namespace game::cutScene
