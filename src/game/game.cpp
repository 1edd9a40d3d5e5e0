/*
 * Ties the game state to what lies around it: the save box, game services, dialogs and timers.
 * init builds the object in a fixed order: the catalogues and collaborators, the player-level
 * store, the saved values, and last the drone unlocks. Stage and level live here and are handed to
 * the progress code where it needs them. Scores and achievements go out only while
 * global::loggedIntoGC is true, and Android gets its own leaderboard ids and score scale.
 */
#include "game/game.h"

#include <engine/dialogs.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/services.h>
#include <engine/system.h>
#include <engine/time.h>

#include <cmath>

#include "config.h"
#include "game/confettiCannon.h"
#include "game/consent/gdprutil.h"
#include "game/editor/levelHelper.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game {

const char* saveBoxName() { return global::REMIX ? "zephyrgalaremix" : "zephyrgala"; }

// The Catalogues base is complete before any member is built, so progress_ and speedRuns_ can be
// given *this here. save_ must stay declared before them, because they take pointers or settings
// that rest on it.
Game::Game(std::unique_ptr<engine::SaveBox> box, GameData data)
    : Catalogues(std::move(data)),
      save_(std::move(box)),
      settings_(save_.get()),
      progress_(save_.get(), *this),
      speedRuns_(*this, settings_),
      drones(makeDrones()) {}

// Defined here because the header only forward-declares LevelHelper, and destroying a unique_ptr
// needs the complete type.
Game::~Game() = default;

// ---- forwards too long for the header

void Game::setOnBack(const engine::Life& owner, BackHandler handler) {
  backKey_.set(owner, std::move(handler));
}
json Game::getSetting(const std::string& key) const { return settings_.get(key); }
void Game::saveLevel(const LevelResult& result, const std::optional<json>& path) {
  progress_.saveLevel(getCurrentLevel(), result, path);
}
void Game::saveLevelById(const std::string& id, const LevelResult& result) {
  progress_.saveLevelById(id, result);
}
int Game::getStageStars(const std::vector<json>& levels) const {
  return progress_.getStageStars(levels);
}
long long Game::getStageScore(const std::vector<json>& levels) const {
  return progress_.getStageScore(levels);
}
std::optional<RewardRecord> Game::getPlayerRewardMessage(int oldStars, int newStars) const {
  return progress_.playerRewardFor(oldStars, newStars);
}

// ---- state

const DroneRecord* Game::drone(int index) const {
  if (index < 1 || index > static_cast<int>(drones.size())) return nullptr;
  return &drones[index - 1];
}

// Adds unlocked drones to the stored record and removes nothing, so an id stored earlier stays
// even if the drone is locked in memory.
void Game::saveDrones() {
  json bots = save_->retrieve("bots");
  if (!bots.is_object()) bots = json::object();
  for (const DroneRecord& d : drones)
    if (!d.locked && !d.id.empty() && !bots.contains(d.id)) bots[d.id] = true;
  save_->store("bots", bots);
  save_->save();
}

// Only opens locks: the presence of an id counts, not its value, and a drone without an entry
// keeps the lock makeDrones gave it.
void Game::loadDrones() {
  json bots = save_->retrieve("bots");
  if (!bots.is_object()) return;
  for (DroneRecord& d : drones)
    if (!d.id.empty() && bots.contains(d.id)) d.locked = false;
}

namespace {
std::string pick(const std::vector<std::string>& list) {
  // An empty list gives white, which also keeps size() - 1 below from wrapping round.
  if (list.empty()) return "#ffffff";
  // A draw of exactly 1 would fall past the end; the last entry takes it.
  size_t i = static_cast<size_t>(std::floor(engine::random() * list.size()));
  return list[std::min(i, list.size() - 1)];
}
}  // namespace

std::string Game::getRandomColor() const { return pick(colors); }
std::string Game::getRandomSkinColor() const { return pick(skinColors); }

void Game::click() const { global::playSoundEvent("button"); }

bool Game::needsToAskForConsent() const { return consent::isEUCountry() && !settings_.consent(); }

// ---- progress

std::optional<json> Game::getNextLevel() {
  // The step is kept even at the end of a stage: after the last level this returns nullopt and
  // currentLevel stays one past the list.
  advanceToNextLevel();
  return getCurrentLevel();
}

std::optional<RewardRecord> Game::getRewardMessage(int oldStars, int newStars) {
  auto earned = progress_.rewardFor(currentStage, currentLevel, oldStars, newStars);
  if (!earned) return std::nullopt;
  submitRewardAchievement(*earned);
  return earned->reward;
}

void Game::submitRewardAchievement(const EarnedReward& earned) {
  if (earned.achievement && engine::platformName() == "android")
    submitAchievement(*earned.achievement);
}

bool Game::endSpeedRun(const std::string& key, double time) {
  const bool better = speedRuns_.storeBest(key, time);
  // submitScore multiplies by 10 again on Android, so a time of 1234 goes out there as about 1234
  // and elsewhere as about 123.4.
  submitScore(key, time / 10);  // the slower times are sent too
  return better;
}

// ---- game services

void Game::setGameCenterStatus(bool flag) { global::loggedIntoGC = flag; }

void Game::submitAchievement(const std::string& id) {
  if (!global::loggedIntoGC) return;
  engine::gameServices().unlockAchievement(id, false);
}

void Game::unlockAchievement(const std::string& id) {
  // The id in the save box marks the achievement as sent. While logged out nothing is stored, so a
  // later call can still send it.
  if (!global::loggedIntoGC || save_->has(id)) return;
  engine::gameServices().unlockAchievement(id, true);
  save_->store(id, "1");  // reaches the file with the next save
}

void Game::submitScore(const std::string& key, double value) {
  if (!global::loggedIntoGC) return;
  if (engine::platformName() == "android") {
    // Android needs its own leaderboard id; a key without one in the table is dropped silently.
    auto it = config::kAndroidLeaderboards.find(key);
    if (it != config::kAndroidLeaderboards.end())
      engine::gameServices().submitScore(it->second, value * 10);
    return;
  }
  engine::gameServices().submitScore(key, value);
}

void Game::showLeaderBoards() {
  if (!global::loggedIntoGC) return showOfflineGC();
  engine::gameServices().showLeaderboards(engine::platformName() == "android" ? "" : "allTime");
}

void Game::showOfflineGC() {
  engine::showAlert("Game Center Offline", "Check your connection.", {"OK"});
}

// ---- rewards

bool Game::getMoreSparks(const engine::TouchEvent& event) {
  if (event.phase != engine::TouchPhase::Ended) {
    sparksButtonReady_ = true;
    return true;
  }
  if (!sparksButtonReady_) return true;
  sparksButtonReady_ = false;
  global::global_adsTime();
  // Paid behind the curtain, 500 + 2800 ms after the tap: GAME outlives every screen.
  engine::startTimer(life(), 500, [this] {
    // The outer timer starts this one, so the payout comes 3300 ms after the tap. Balance and save
    // change only here: if the game ends earlier, nothing is added.
    engine::startTimer(life(), 2800, [this] {
      if (global::cannon) global::cannon->shoot(50, 4);
      global::bigMessage("+ 100", 240, global::screen.top + 30);
      SPARKS += 100;
      // Stores the SPARKS total as it stands, so it has to follow the addition.
      saveSparks();
      sparksButtonReady_ = true;
    });
  });
  return true;
}

// ---- remix runs

void Game::startRemixGame() {
  startRun();
  currentStage = 1;
  currentLevel = 1;
  SILHOUETTE_MODE = true;
}

// The speedrun and remix parts appear only when a run is set or the build is a remix. An unset
// REMIX_SPARKS is written as 0, so the dump does not tell the two apart.
json Game::dumpState() const {
  json d = {{"currentStage", currentStage},
            {"currentLevel", currentLevel},
            {"SPARKS", SPARKS},
            {"deathCount", deathCount},
            {"droneIndex", droneIndex},
            {"loggedIntoGC", global::loggedIntoGC},
            {"onBack", hasOnBack()}};
  d["skin"] = skin ? json(*skin) : json(nullptr);
  if (speedrun)
    d["speedrun"] = {{"index", speedrun->index}, {"levelIndex", speedrun->levelIndex},
                     {"time", speedrun->time}};
  if (global::REMIX)
    d["remix"] = {{"REMIX_SPARKS", REMIX_SPARKS.value_or(0)},
                  {"REMIX_SPARKS_MINUS", REMIX_SPARKS_MINUS},
                  {"REMIX_CONTINUE_COST", REMIX_CONTINUE_COST},
                  {"REMIX_ADS", REMIX_ADS},
                  {"REMIX_TIME", REMIX_TIME},
                  {"REMIX_TOTAL_SPARKS", REMIX_TOTAL_SPARKS},
                  {"SILHOUETTE_MODE", SILHOUETTE_MODE},
                  {"levelCount", levelCount}};
  d["DEBUG"] = DEBUG;
  return d;
}

std::unique_ptr<Game> init(std::unique_ptr<engine::SaveBox> box, GameData data) {
  auto g = std::make_unique<Game>(std::move(box), std::move(data));
  // The reference stays good when g is returned, because moving the unique_ptr leaves the Game and
  // its box where they are.
  engine::SaveBox& save = g->save();

  // The player-level store, told which art and music a downloaded level may name.
  editor::LevelHelperServices services;
  // The store gets a plain pointer to the box. levelHelper is declared after save_, so it is
  // destroyed first and the pointer outlasts it.
  services.save = &save;
  std::vector<editor::ColorConfig> looks;
  // An entry that gives no colour config is skipped without a message, so its art and music do not
  // become known content.
  for (const json& cc : g->editorColors)
    if (auto c = editor::colorConfigFromJson(cc)) looks.push_back(*c);
  for (const json& cc : g->editorSceneSettings)
    if (auto c = editor::colorConfigFromJson(cc)) looks.push_back(*c);
  services.known = editor::KnownContent::fromColorConfigs(looks);
  g->levelHelper = editor::init(std::move(services));
  g->levelHelper->initParse(editor::loadBackendSettings());
  Settings settings(&save);
  // Defaults go in before the totals below are read, so a new save box is already filled by then.
  settings.writeDefaults(global::REMIX);
  g->SPARKS = settings.number("totalSparks");
  if (global::REMIX) g->REMIX_TOTAL_SPARKS = settings.number("remixSparks");
  // Comparing the json with true makes a null, a number or a text count as false instead of
  // throwing on conversion.
  g->invertedControls = g->getSetting("invertedControls") == true;
  g->DEBUG = global::buildSwitches().debug;
  engine::log(engine::LogLevel::Debug, "game",
              "TOTALSCORE STAGE 1: " + std::to_string(g->getStageScore(g->stageLevels(1))));
  engine::log(engine::LogLevel::Debug, "game",
              "TOTALSCORE STAGE 2: " + std::to_string(g->getStageScore(g->stageLevels(2))));
  // Works on the list makeDrones built in the constructor, and opens what the player has unlocked.
  g->loadDrones();
  return g;
}

}  // namespace game
