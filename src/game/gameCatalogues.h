#pragma once
// GAME's catalogues: the records of drones, hats, background sets and rewards, the game
// content read at start-up (level tables, colours, looks) and the fixed catalogues of the
// game design. Read-only once start-up has made them.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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
  std::vector<json> editorColors;            // colorConfig entries, at least seven
  std::vector<json> editorSceneSettings;     // one colorConfig template per scene 1..4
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

// ---- the catalogues GAME holds ------------------------------------------------------------------

// Read-only once made: every table is const. GAME keeps the drones apart, with the player's locks.
struct Catalogues {
  explicit Catalogues(GameData data);

  const std::vector<DroneRecord> remixDrones;
  const DroneRecord ninjaDrone;
  const std::vector<HatRecord> hats;
  const std::map<int, BackgroundSet> backgrounds;  // by colorConfig scene number
  const std::vector<std::string> remixStartTexts;
  const std::vector<std::string> remixRandomSpeechBubbles;
  const std::vector<std::vector<json>> stages;
  const json introLevel;
  const std::vector<std::vector<json>> speedruns;
  const std::vector<RewardRecord> rewards, playerRewards;
  const std::vector<std::string> colors, skinColors;
  const std::vector<json> editorColors, editorSceneSettings;
  const std::vector<json> eventTests;
  const json testbed;
  const BackgroundSet remixBackground;

  // The rows of stage `stage` (1-based); none for a stage that does not exist.
  const std::vector<json>& stageLevels(int stage) const;
  // Row `index` (1-based) of stage `stage` (1-based), or nothing.
  std::optional<json> stageLevel(int stage, int index) const;
  const BackgroundSet* backgroundSet(int scene) const;
};

}  // namespace game
