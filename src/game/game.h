#pragma once
// GAME: the one game-state object. Its read-only catalogues and the remix run's fields are
// parts of it (they keep their names); settings, progress, speed runs and the back key are
// collaborators it owns, reached through the operations' own names as one-line forwards.
#include <engine/display.h>
#include <engine/lifetime.h>
#include <engine/savebox.h>

#include <functional>
#include <memory>

#include "game/gameBackKey.h"
#include "game/gameCatalogues.h"
#include "game/gameProgress.h"
#include "game/gameRemix.h"
#include "game/gameSettings.h"
#include "game/gameSpeedRuns.h"

namespace game::editor {
class LevelHelper;
}

namespace game {

class Game : public Catalogues, public RemixState {
  std::unique_ptr<engine::SaveBox> save_;  // first: the collaborators work on it
  Settings settings_;
  Progress progress_;
  SpeedRuns speedRuns_;
  BackKey backKey_;

 public:
  Game(std::unique_ptr<engine::SaveBox> box, GameData data);
  ~Game();  // not copied: it holds the save box

  // ---- position and run state
  int currentStage = 1, currentLevel = 1;
  int deathCount = 0, levelCount = 0;
  int droneIndex = 1, hatIndex = 1;
  std::optional<int> skin;
  bool invertedControls = false;
  long long SPARKS = 0, TOTAL_SPARKS = 0;
  bool SILHOUETTE_MODE = false;
  int LEVELVERSION = 1;
  bool DEBUG = false;
  int totalPlayerLevelStars = -1;
  std::unique_ptr<editor::LevelHelper> levelHelper;  // the player-level store
  engine::Ref topBar, bottomBar;  // letterbox bars; null when the screen is not taller
  std::function<void(int level)> remixWarp;
  std::vector<DroneRecord> drones;  // the design's drones with the player's locks; [0] is 1
  int& starsBeforeLastSave = progress_.starsBeforeLastSave;
  int& newPlayerScoreAdded = progress_.newPlayerScoreAdded;
  std::optional<SpeedRun>& speedrun = speedRuns_.current;

  engine::SaveBox& save() { return *save_; }
  const engine::SaveBox& save() const { return *save_; }

  // ---- the back key
  void setOnBack(const engine::Life& owner, BackHandler handler);
  void clearOnBack() { backKey_.clear(); }
  bool hasOnBack() const { return backKey_.isSet(); }
  bool callOnBack() { return backKey_.call(); }

  // ---- state
  void setStage(int n) { currentStage = n; }
  void setLevel(int n) { currentLevel = n; }
  std::optional<json> getCurrentLevel() const { return stageLevel(currentStage, currentLevel); }
  const DroneRecord* drone(int index) const;      // 1-based
  json getSetting(const std::string& key) const;  // null when never stored
  void saveSetting(const std::string& key, const json& value) { settings_.save(key, value); }
  bool getIntroFinished() const { return settings_.isTrue("finishedIntro"); }
  void setIntroFinished() { settings_.save("finishedIntro", true); }
  void increasePlays() { settings_.count("plays"); }
  long long getPlays() const { return settings_.number("plays"); }
  void increaseDie() { settings_.count("die"); }
  void saveRated() { settings_.save("rated", true); }
  bool getRated() const { return settings_.isTrue("rated"); }
  void saveConsent(bool answer) { settings_.save("consent", answer); }
  std::optional<bool> getConsent() const { return settings_.consent(); }
  void savePublished() { settings_.save("published", true); }
  bool getPublished() const { return settings_.isTrue("published"); }
  void saveSparks() { settings_.save("totalSparks", SPARKS); }
  void saveDrones();
  void loadDrones();
  std::string getRandomColor() const;
  std::string getRandomSkinColor() const;
  void click() const;
  bool needsToAskForConsent() const;

  // ---- progress
  void saveLevel(const LevelResult& result, const std::optional<json>& path = {});
  void saveLevelById(const std::string& id, const LevelResult& result);
  int getLevelStars(const json& level) const { return progress_.getLevelStars(level); }
  bool isLevelPlayed(const json& level) const { return progress_.isLevelPlayed(level); }
  int getStageStars(const std::vector<json>& levels) const;
  int getAllStars() const { return progress_.getAllStars(); }
  long long getScore(const json& record) const { return progress_.getScore(record); }
  long long getStageScore(const std::vector<json>& levels) const;
  std::optional<json> getNextLevel();  // writes: moves on to the next level first
  void savePlayerLevelStars(int n) { settings_.save("playerLevelStars", n); }
  int getPlayerLevelStars() { return progress_.playerLevelStars(); }         // writes 0 when absent
  std::optional<RewardRecord> getRewardMessage(int oldStars, int newStars);  // writes: achievements
  std::optional<RewardRecord> getPlayerRewardMessage(int oldStars, int newStars) const;

  // ---- speed runs
  std::optional<json> startSpeedRun(int index) { return speedRuns_.start(index); }
  std::optional<json> getNextSpeedRunLevel() { return speedRuns_.next(); }
  bool endSpeedRun(const std::string& key, double time);
  double getSpeedRunScore(const std::string& key) const { return speedRuns_.best(key); }

  // ---- game services (requests go out only while logged in)
  void setGameCenterStatus(bool flag);
  void submitAchievement(const std::string& id);
  void unlockAchievement(const std::string& id);
  void submitScore(const std::string& key, double value);
  void showLeaderBoards();  // logged in: the leaderboards; otherwise the offline alert
  void showOfflineGC();

  // ---- rewards and advertising
  bool getMoreSparks(const engine::TouchEvent& event);  // 100 sparks behind the reward curtain
  void chartBoostInterstitial() {}  // no interstitial is ever shown
  void chartBoostMoreApps() {}

  // ---- remix runs
  void startRemixGame();
  void setRemixProgress() { storeRun(*save_, currentLevel); }
  void resetRemixProgress() { forgetRun(*save_); }
  void restoreRemixProgress() { restoreRun(*save_, currentLevel); }  // remix start-up

  json dumpState() const;  // for --dump
  engine::Life life() const { return owner_.life(); }

 private:
  void advanceToNextLevel() { currentLevel += 1; }
  void submitRewardAchievement(const EarnedReward& earned);

  engine::Owner owner_;
  bool sparksButtonReady_ = true;
};

// Builds GAME: fields, catalogues from the data, the save box with every default, the
// player-level store. `box` is the opened save box ("zephyrgala").
std::unique_ptr<Game> init(std::unique_ptr<engine::SaveBox> box, GameData data);

// The save box name of this build.
const char* saveBoxName();

}  // namespace game
