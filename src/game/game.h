#pragma once
// GAME: the one game-state object — position in the level tables, sparks, catalogues,
// settings and progress, all durable state kept in the save box "zephyrgala".
#include <engine/display.h>
#include <engine/input.h>
#include <engine/lifetime.h>
#include <engine/savebox.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::editor {
class LevelHelper;
}

namespace game {

using json = nlohmann::json;

// ---- catalogue records ------------------------------------------------------------------------

struct EyeRecord {
  std::string skin;
  float scale = 1, x = 0, y = 0, movement = 0.5f;
};

struct ThrusterSize {
  float w = 24, h = 24, spacing = 13, y = 0;
};

struct DroneRecord {
  std::string id;  // key in the save box's "bots"; empty for the strong drone
  std::string name;
  int sparks = 0;
  std::optional<int> orbs;  // stars of the current stage that unlock it in the shop
  std::string image;
  std::optional<float> imageSize;
  float radius = 12;
  int health = 6;
  float bounce = 0.5f;
  float force = 0.1f;
  std::optional<std::string> thrusterImage;
  std::optional<ThrusterSize> thrusterSize;
  std::string fireBlendMode = "add";
  EyeRecord leftEye, rightEye;
  bool locked = false;
  bool noCollisions = false;

  // The body image's side: imageSize, else twice the radius.
  float bodyImageSize() const { return imageSize.value_or(2 * radius); }
  std::string thrusterImagePath() const { return thrusterImage.value_or("assets/thrusters.png"); }
  ThrusterSize thruster() const { return thrusterSize.value_or(ThrusterSize{}); }
};

struct HatRecord {
  std::string image;  // file name under "assets/hats/"
  bool noHat = false;
  float x = 0, y = 0, rotation = 0;
  float width = 15, height = 10;
};

struct BackgroundLayer {
  std::string image;  // file path
  float speed = 0;    // 0: a static picture
  std::optional<std::string> blendMode;
  std::optional<float> alpha;
  float height = 320;
  float y = 0;
};

struct BackgroundSet {
  std::string tintColor;  // #rrggbb
  float tintAlpha = 0;
  float trailAlpha = 0.2f;
  std::vector<BackgroundLayer> layers;
};

struct RewardRecord {
  int coins = 0;
  std::optional<std::string> achievementAndroid;
  std::optional<std::string> photo;
  std::string message, small;
};

struct SpeedRun {
  int index = 1;       // 1..3
  int levelIndex = 1;  // position in the run
  double time = 0;     // ms so far
};

// A level's result as filed in the save box.
struct LevelResult {
  int parts = 0;
  std::optional<int> ropes;
  int bonus = 0;
};

// The record given to a back action: a touch record whose phase is "ended".
using BackHandler = std::function<void(const engine::TouchEvent&)>;

// ---- data ---------------------------------------------------------------------------------------

// The game content read at start-up from assets/data/levels.json and content.json.
struct GameData {
  std::vector<std::vector<json>> stages;  // stages[0] is stage 1
  json introLevel;
  std::vector<std::vector<json>> speedruns;  // speedruns[0] is run 1
  std::vector<json> eventTests;
  json testbed;
  std::vector<RewardRecord> rewards, playerRewards;
  std::vector<std::string> colors, skinColors;
  std::vector<json> editorColors;         // colorConfig entries, at least seven
  std::vector<json> editorSceneSettings;  // one colorConfig template per scene 1..4
  std::map<int, BackgroundSet> backgrounds;  // sets 3 and 4 (1 and 2 are fixed)
  BackgroundSet remixBackground;
};

// Checks of the forms every table row must have; each returns the faults found (empty: fine).
std::vector<std::string> checkLevelRow(const json& row);
std::vector<std::string> checkColorConfig(const json& cc);
std::vector<std::string> checkBackgroundSet(const BackgroundSet& set);
// Parses both documents, refusing (std::runtime_error listing the faults) a malformed one.
GameData parseGameData(const json& levels, const json& content);
// Reads both files through the engine's asset reader.
GameData loadGameData();

BackgroundSet parseBackgroundSet(const json& j);
RewardRecord parseReward(const json& j);

// The catalogues fixed by the game design.
std::vector<DroneRecord> makeDrones();
std::vector<DroneRecord> makeRemixDrones();
DroneRecord makeNinjaDrone();
std::vector<HatRecord> makeHats();
BackgroundSet skyBackground();
BackgroundSet caveBackground();
std::vector<std::string> makeRemixStartTexts();
std::vector<std::string> makeRemixRandomSpeechBubbles();

// Save-box keys written with their defaults at every start, in order.
std::vector<std::pair<std::string, json>> saveDefaults(bool remix);

// ---- GAME -----------------------------------------------------------------------------------------

class Game {
 public:
  Game(std::unique_ptr<engine::SaveBox> box, GameData data);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- position and run state
  int currentStage = 1;
  int currentLevel = 1;
  int deathCount = 0;
  int levelCount = 0;
  int droneIndex = 1;
  int hatIndex = 1;
  std::optional<int> skin;
  bool invertedControls = false;
  long long SPARKS = 0;
  long long TOTAL_SPARKS = 0;
  bool SILHOUETTE_MODE = false;
  int LEVELVERSION = 1;
  bool DEBUG = false;
  int totalPlayerLevelStars = -1;

  std::unique_ptr<editor::LevelHelper> levelHelper;  // the player-level store
  engine::Ref topBar, bottomBar;  // letterbox bars; null when the screen is not taller
  std::function<void(int level)> remixWarp;

  // ---- progress, speed runs, remix (see progress operations below)
  int starsBeforeLastSave = 0;
  int newPlayerScoreAdded = 0;
  std::optional<SpeedRun> speedrun;
  std::optional<long long> REMIX_SPARKS;
  long long REMIX_SPARKS_MINUS = 0;
  long long REMIX_CONTINUE_COST = 200;
  int REMIX_ADS = 0;
  double REMIX_TIME = 0;
  long long REMIX_TOTAL_SPARKS = 0;
  double REMIX_RANDOM_SPEECHBUBBLE_CHANCE = 0;
  double REMIX_RANDOM_SPEECHBUBBLE_MIN_TIME = 3000;
  double REMIX_RANDOM_SPEECHBUBBLE_MAX_TIME = 20000;

  // ---- catalogues and tables
  std::vector<DroneRecord> drones;  // drones[0] is drone 1
  std::vector<DroneRecord> remixDrones;
  DroneRecord ninjaDrone;
  std::vector<HatRecord> hats;
  std::map<int, BackgroundSet> backgrounds;  // by colorConfig scene number
  std::vector<std::string> remixStartTexts;
  std::vector<std::string> remixRandomSpeechBubbles;
  std::vector<std::vector<json>> stages;
  json introLevel;
  std::vector<std::vector<json>> speedruns;
  std::vector<RewardRecord> rewards, playerRewards;
  std::vector<std::string> colors, skinColors;
  std::vector<json> editorColors, editorSceneSettings;
  std::vector<json> eventTests;
  json testbed;
  BackgroundSet remixBackground;

  engine::SaveBox& save() { return *save_; }
  const engine::SaveBox& save() const { return *save_; }

  // ---- the back key. A back action belongs to an owner (its screen); once the owner is
  // gone the action is dropped instead of being called.
  void setOnBack(const engine::Life& owner, BackHandler handler);
  void clearOnBack();
  bool hasOnBack() const;
  // Calls the back action with an "ended" record; false when none is set (or its owner went).
  bool callOnBack();

  // ---- state operations
  void setStage(int n) { currentStage = n; }
  void setLevel(int n) { currentLevel = n; }
  std::optional<json> getCurrentLevel() const;
  // Row `index` (1-based) of stage `stage` (1-based), or nothing.
  std::optional<json> stageLevel(int stage, int index) const;
  const std::vector<json>& stageLevels(int stage) const;
  const DroneRecord* drone(int index) const;  // 1-based
  const BackgroundSet* backgroundSet(int scene) const;

  json getSetting(const std::string& key) const;  // null when never stored
  void saveSetting(const std::string& key, const json& value);
  bool getIntroFinished() const;
  void setIntroFinished();
  void increasePlays();
  long long getPlays() const;
  void increaseDie();
  void saveRated();
  bool getRated() const;
  void saveConsent(bool answer);
  std::optional<bool> getConsent() const;
  void savePublished();
  bool getPublished() const;
  void saveSparks();
  void saveDrones();
  void loadDrones();
  std::string getRandomColor() const;
  std::string getRandomSkinColor() const;
  void click() const;

  // ---- progress
  void saveLevel(const LevelResult& result, const std::optional<json>& path = std::nullopt);
  void saveLevelById(const std::string& id, const LevelResult& result);
  int getLevelStars(const json& level) const;
  bool isLevelPlayed(const json& level) const;
  int getStageStars(const std::vector<json>& levels) const;
  int getAllStars() const;
  long long getScore(const json& record) const;
  long long getStageScore(const std::vector<json>& levels) const;
  std::optional<json> getNextLevel();
  void savePlayerLevelStars(int n);
  int getPlayerLevelStars();
  std::optional<RewardRecord> getRewardMessage(int oldStars, int newStars);
  std::optional<RewardRecord> getPlayerRewardMessage(int oldStars, int newStars) const;

  // ---- speed runs
  std::optional<json> startSpeedRun(int index);
  std::optional<json> getNextSpeedRunLevel();
  bool endSpeedRun(const std::string& key, double time);
  double getSpeedRunScore(const std::string& key) const;

  // ---- game services (requests go out only while logged in)
  void setGameCenterStatus(bool flag);
  void submitAchievement(const std::string& id);
  void unlockAchievement(const std::string& id);
  void submitScore(const std::string& key, double value);
  // Logged in: the service's leaderboards; otherwise the "Game Center Offline" alert.
  void showLeaderBoards();
  void showOfflineGC();

  // ---- rewards and advertising
  // Touch handler of the get-sparks button: 100 sparks behind the reward curtain.
  bool getMoreSparks(const engine::TouchEvent& event);
  void chartBoostInterstitial() {}  // no interstitial is ever shown
  void chartBoostMoreApps() {}

  // ---- remix runs
  void startRemixGame();
  void setRemixProgress();
  void resetRemixProgress();
  // Copies a stored "remixGame" record back into the fields (remix start-up).
  void restoreRemixProgress();

  bool needsToAskForConsent() const;

  // The game state for --dump.
  json dumpState() const;

  engine::Life life() const { return owner_.life(); }

 private:
  engine::Owner owner_;
  std::unique_ptr<engine::SaveBox> save_;
  struct BackAction {
    engine::Life owner;
    BackHandler handler;
  };
  std::optional<BackAction> onBack_;
  bool sparksButtonReady_ = true;
};

// Builds GAME: fields, catalogues from the data, the save box with every default, the
// player-level store. `box` is the opened save box ("zephyrgala").
std::unique_ptr<Game> init(std::unique_ptr<engine::SaveBox> box, GameData data);

// The save box name of this build.
const char* saveBoxName();

}  // namespace game
