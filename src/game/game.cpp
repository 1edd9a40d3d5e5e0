#include "game/game.h"

#include <engine/assets.h>
#include <engine/dialogs.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/services.h>
#include <engine/system.h>
#include <engine/time.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <stdexcept>

#include "config.h"
#include "game/confettiCannon.h"
#include "game/consent/gdprutil.h"
#include "game/editor/levelHelper.h"
#include "game/sound.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game {

// ---- fixed catalogues ---------------------------------------------------------------------------

std::vector<DroneRecord> makeDrones() {
  auto drone = [](std::string id, std::string name, int sparks, std::optional<int> orbs,
                  std::string image, std::optional<float> imageSize, int health, float bounce,
                  float force, std::optional<std::string> thruster,
                  std::optional<ThrusterSize> thrusterSize, EyeRecord left, EyeRecord right,
                  bool locked) {
    DroneRecord d;
    d.id = std::move(id);
    d.name = std::move(name);
    d.sparks = sparks;
    d.orbs = orbs;
    d.image = "assets/skins/" + image;
    d.imageSize = imageSize;
    d.radius = 12;
    d.health = health;
    d.bounce = bounce;
    d.force = force;
    if (thruster) d.thrusterImage = "assets/skins/" + *thruster;
    d.thrusterSize = thrusterSize;
    d.fireBlendMode = "add";
    d.leftEye = std::move(left);
    d.rightEye = std::move(right);
    d.locked = locked;
    return d;
  };
  return {
      drone("HOVIX", "HOVIX", 0, {}, "char1.png", {}, 6, 0.48f, 0.1f, {}, {},
            {"1", 0.98f, 5.35f, -1, 0.5f}, {"1", 1, -5.35f, -1, 0.5f}, false),
      drone("oneye", "One eye", 250, {}, "char2.png", 28.f, 6, 0.4f, 0.08f, "char2_thrusters.png",
            ThrusterSize{30, 30, 16, -1}, {"2", 1.4f, 0, 0, 0.5f}, {"1", 0.01f, -5.35f, -1, 0.1f},
            true),
      drone("pokey", "Pokey", 1000, {}, "char3.png", 32.f, 9, 0.3f, 0.07f, "char3_thrusters.png",
            ThrusterSize{45, 17, 17, 7}, {"3", 0.7f, -4, 0, 0.5f}, {"3", 0.7f, 4, 0, 0.5f}, true),
      drone("z-ebra", "Z-ebra", 5000, {}, "char4.png", {}, 6, 0.5f, 0.12f, "char4_thrusters.png",
            ThrusterSize{24, 24, 13, 0}, {"4", 1.2f, 7, -1, -0.3f}, {"4", 1.2f, -7, -1, 0.3f}, true),
      drone("hardy", "hardy", 10000, {}, "char5.png", 26.f, 12, 0.43f, 0.09f, "char5_thrusters.png",
            ThrusterSize{25, 25, 14, 1}, {"2", 0.7f, 6, 2, 0.5f}, {"2", 1.1f, -4, -1, 0.5f}, true),
      drone("proto", "proto", 20000, 120, "char6.png", 28.f, 12, 0.35f, 0.11f,
            "char5_thrusters.png", ThrusterSize{27, 27, 15, 1}, {"5", 1, 6, 2, 0.5f},
            {"5", 1, -6, 2, 0.5f}, true),
  };
}

std::vector<DroneRecord> makeRemixDrones() {
  const std::pair<EyeRecord, EyeRecord> eyes[] = {
      {{"1", 0.98f, 5.35f, -1, 0.96f}, {"1", 1, -5.35f, -1, 0.75f}},
      {{"1", 0.8f, 4.5f, 3, 1}, {"1", 0.8f, -4.5f, 3, 1}},
      {{"1", 1, 4, 0, 0.96f}, {"1", 0.7f, -5, 0, 0.75f}},
      {{"1", 0.7f, 5.35f, -1, 0.96f}, {"1", 0.7f, -5.35f, -1, 0.75f}},
      {{"1", 1, 4.2f, 2, 0.75f}, {"1", 1, -4.2f, 2, 0.75f}},
      {{"1", 1.3f, 0, 0, 1}, {"1_right", 0.001f, 0, -1, 1}},
      {{"1", 0.8f, 4.5f, 0, 0.96f}, {"1", 1, -4.5f, 0, 0.75f}},
      {{"1", 0.6f, 4.5f, 4, 0.96f}, {"1", 0.6f, -4.5f, 4, 0.75f}},
      {{"1", 0.8f, 5.5f, -4.5f, 0.8f}, {"1", 0.8f, -5.5f, -4.5f, 0.8f}},
      {{"1", 1.5f, 0, 0, 1}, {"1", 0.0001f, 0, 0, 0.55f}},
  };
  std::vector<DroneRecord> out;
  for (const auto& [l, r] : eyes) {
    DroneRecord d;
    d.name = "Drone 4-2";
    d.image = "assets/skins/char1.png";
    d.radius = 12;
    d.health = 9;
    d.bounce = 0.4f;
    d.force = 0.08f;
    d.fireBlendMode = "add";
    d.leftEye = l;
    d.rightEye = r;
    out.push_back(d);
  }
  return out;
}

DroneRecord makeNinjaDrone() {
  DroneRecord d;
  d.name = "Strong Drone";
  d.image = "assets/skins/strongbot.png";
  d.imageSize = 32;
  d.radius = 12;
  d.health = 15;
  d.bounce = 0.48f;
  d.force = 0.13f;
  d.thrusterImage = "assets/skins/char5_thrusters.png";
  d.thrusterSize = ThrusterSize{28, 28, 15, 1};
  d.fireBlendMode = "add";
  d.leftEye = {"1", 1.1f, 6, -1, 0.5f};
  d.rightEye = {"1", 1.1f, -6, -1, 0.5f};
  return d;
}

std::vector<HatRecord> makeHats() {
  return {
      {"no_hat.png", true, 0, 0, 0, 15, 10},   {"hat_01.png", false, 0, -12, 0, 15, 10},
      {"hat_03.png", false, 0, -11, 0, 17, 13}, {"hat_04.png", false, 0, -11, 0, 18, 8},
      {"hat_02.png", false, 0, -11, 0, 15, 10}, {"hat_05.png", false, 0, -11, 0, 19, 10},
      {"hat_06.png", false, 0.5f, 7, 0, 22, 6},
  };
}

namespace {
BackgroundLayer layer(std::string image, float speed, std::optional<std::string> blend = {},
                      std::optional<float> alpha = {}, float height = 320, float y = 0) {
  return {"assets/back/" + image, speed, std::move(blend), alpha, height, y};
}
}  // namespace

BackgroundSet skyBackground() {
  return {
      global::color.yellow,
      0.2f,
      0.2f,
      {layer("sky.png", 0), layer("b3.png", 0.1f, "add", 0.2f),
       layer("01middle.png", 0.1f, {}, {}, 195.5f, 90),
       layer("01between.png", 0.15f, {}, {}, 110, 90), layer("01over.png", 0.3f, {}, {}, 95, 120)}};
}

BackgroundSet caveBackground() {
  return {
      global::color.caveTint,
      0,
      0.5f,
      {layer("cave_back.png", 0), layer("b5.png", 0.05f, "add", 0.1f),
       layer("02middle.png", 0.1f, {}, {}, 128, 90), layer("02over.png", 0.2f, {}, {}, 110, 105),
       layer("cave_glow_2.png", 0.25f, "add", 0.7f)}};
}

std::vector<std::string> makeRemixStartTexts() {
  return {"CAN FLY",     "LIVE FAST",  "STAY SAFE",    "YOUR FRIENDS", "FLYING FUN",  "WILL WIN",
          "HI-TECH",     "SQUARE SQUAD", "FLY ON",     "PHONE HOME",   "GO GO GO!",   "FLIES HIGH",
          "GOT SKILLS",  "SQUARE STYLE", "ARE ALRIGHT", "ONE FOR ALL", "SQUARE HEROES"};
}

std::vector<std::string> makeRemixRandomSpeechBubbles() {
  return {"LET'S GO!",
          "ANYONE THERE?",
          "WHAT IS THIS PLACE?",
          "HELLO?",
          "I'M JUST FLYING AROUND",
          "NANANANANANANANA HOVIX!",
          "I'M A BIT SCARED",
          "WATCH OUT FOR SPIKY THINGS",
          "JUST KEEP ON FLYING"};
}

std::vector<std::pair<std::string, json>> saveDefaults(bool remix) {
  std::vector<std::pair<std::string, json>> d;
  if (!remix) {
    d.emplace_back("totalSparks", 0);
    d.emplace_back("bots", json::object());
    d.emplace_back("finishedIntro", false);
  } else {
    d.emplace_back("remixBest", 0);
    d.emplace_back("remixBestLevel", 0);
    d.emplace_back("remixProgress", 0);
    d.emplace_back("remixTotalTime", 0);
  }
  const std::pair<const char*, json> rest[] = {
      {"version", "1.0"},         {"plays", 0},
      {"die", 0},                 {"soundOn", true},
      {"musicOn", true},          {"hapticsOn", true},
      {"buttonsOn", true},        {"bloodOn", true},
      {"invertedControls", false}, {"sideCharsOn", false},
      {"extraBloodOn", false},    {"laserRopeOn", false},
      {"greenBloodOn", false},    {"goldRoplingOn", false},
      {"customLevelCount", 0},    {"remixPlays", 0},
      {"remixSparks", 0},
  };
  for (const auto& [k, v] : rest) d.emplace_back(k, v);
  return d;
}

const char* saveBoxName() { return global::REMIX ? "zephyrgalaremix" : "zephyrgala"; }

// ---- data forms ---------------------------------------------------------------------------------

namespace {

bool isHexColor(const json& v) {
  static const std::regex re("#[0-9a-fA-F]{6}");
  return v.is_string() && std::regex_match(v.get<std::string>(), re);
}

// A relative file path without a way out of the asset tree.
bool isSafeName(const json& v) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  return !s.empty() && s.find("..") == std::string::npos && s.front() != '/' &&
         s.find('\\') == std::string::npos;
}

void need(std::vector<std::string>& faults, bool ok, const std::string& what) {
  if (!ok) faults.push_back(what);
}

}  // namespace

std::vector<std::string> checkColorConfig(const json& cc) {
  std::vector<std::string> f;
  if (!cc.is_object()) return {"colorConfig is not a record"};
  need(f, cc.contains("scene") && cc["scene"].is_number_integer() && cc["scene"].get<int>() >= 1 &&
              cc["scene"].get<int>() <= 4,
       "scene must be 1..4");
  need(f, cc.contains("c1") && isHexColor(cc["c1"]), "c1 must be #rrggbb");
  need(f, cc.contains("c2") && isHexColor(cc["c2"]), "c2 must be #rrggbb");
  for (const char* k : {"tile", "top", "corner"})
    if (cc.contains(k)) need(f, isSafeName(cc[k]), std::string(k) + " must be a file name");
  for (const char* k : {"edgeHeight", "cornerHeight", "waterLevel"})
    if (cc.contains(k)) need(f, cc[k].is_number(), std::string(k) + " must be a number");
  if (cc.contains("back")) need(f, isHexColor(cc["back"]), "back must be #rrggbb");
  if (cc.contains("toxicWater")) need(f, cc["toxicWater"].is_boolean(), "toxicWater must be a flag");
  if (cc.contains("song")) need(f, isSafeName(cc["song"]), "song must be a file name");
  return f;
}

std::vector<std::string> checkLevelRow(const json& row) {
  std::vector<std::string> f;
  if (!row.is_object()) return {"row is not a record"};
  need(f, row.contains("level") && isSafeName(row["level"]), "level must be a folder name");
  need(f, row.contains("id") && row["id"].is_string() && !row["id"].get<std::string>().empty(),
       "id must be a text");
  if (row.contains("index")) need(f, row["index"].is_number(), "index must be a number");
  if (row.contains("time")) need(f, row["time"].is_number(), "time must be a number");
  if (row.contains("cutscene")) need(f, row["cutscene"].is_string(), "cutscene must be a text");
  if (row.contains("song")) need(f, isSafeName(row["song"]), "song must be a file name");
  if (row.contains("textColor")) need(f, isHexColor(row["textColor"]), "textColor must be #rrggbb");
  for (const char* k : {"introLevel", "speedrun", "ninja", "tutorial", "overlay", "overlayAdd"})
    if (row.contains(k)) need(f, row[k].is_boolean(), std::string(k) + " must be a flag");
  if (row.contains("colorConfig"))
    for (auto& e : checkColorConfig(row["colorConfig"])) f.push_back("colorConfig: " + e);
  return f;
}

std::vector<std::string> checkBackgroundSet(const BackgroundSet& set) {
  std::vector<std::string> f;
  need(f, set.tintAlpha == 0 || isHexColor(set.tintColor), "tintColor must be #rrggbb");
  need(f, set.tintAlpha >= 0 && set.tintAlpha <= 1, "tintAlpha must be 0..1");
  need(f, set.trailAlpha >= 0 && set.trailAlpha <= 1, "trailAlpha must be 0..1");
  need(f, !set.layers.empty(), "a set needs layers");
  for (const auto& l : set.layers) {
    need(f, isSafeName(l.image) && l.image.rfind("assets/back/", 0) == 0,
         "layer image must lie under assets/back/");
    if (l.blendMode)
      need(f, *l.blendMode == "add" || *l.blendMode == "normal" || *l.blendMode == "multiply" ||
                  *l.blendMode == "screen",
           "unknown blend mode " + *l.blendMode);
    if (l.alpha) need(f, *l.alpha >= 0 && *l.alpha <= 1, "layer alpha must be 0..1");
    need(f, l.height > 0, "layer height must be positive");
  }
  return f;
}

BackgroundSet parseBackgroundSet(const json& j) {
  BackgroundSet s;
  s.tintColor = j.value("tintColor", std::string());
  s.tintAlpha = j.value("tintAlpha", 0.0f);
  s.trailAlpha = j.value("trailAlpha", 0.2f);
  for (const json& l : j.value("layers", json::array())) {
    BackgroundLayer b;
    b.image = l.value("image", std::string());
    b.speed = l.value("speed", 0.0f);
    if (l.contains("blendMode")) b.blendMode = l["blendMode"].get<std::string>();
    if (l.contains("alpha")) b.alpha = l["alpha"].get<float>();
    b.height = l.value("height", 320.0f);
    b.y = l.value("y", 0.0f);
    s.layers.push_back(b);
  }
  return s;
}

RewardRecord parseReward(const json& j) {
  RewardRecord r;
  r.coins = j.at("coins").get<int>();
  if (j.contains("achievementAndroid")) r.achievementAndroid = j["achievementAndroid"].get<std::string>();
  if (j.contains("photo")) r.photo = j["photo"].get<std::string>();
  r.message = j.value("message", std::string());
  r.small = j.value("small", std::string());
  return r;
}

GameData parseGameData(const json& levels, const json& content) {
  std::vector<std::string> faults;
  auto rows = [&](const json& list, const std::string& where) {
    std::vector<json> out;
    if (!list.is_array()) {
      faults.push_back(where + " is not a list");
      return out;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      for (auto& e : checkLevelRow(list[i]))
        faults.push_back(where + "[" + std::to_string(i + 1) + "]: " + e);
      out.push_back(list[i]);
    }
    return out;
  };
  GameData d;
  try {
    for (size_t s = 0; s < levels.at("stages").size(); ++s)
      d.stages.push_back(rows(levels["stages"][s], "stages[" + std::to_string(s + 1) + "]"));
    d.introLevel = levels.at("introLevel");
    for (auto& e : checkLevelRow(d.introLevel)) faults.push_back("introLevel: " + e);
    if (d.introLevel.value("introLevel", false) != true)
      faults.push_back("introLevel: the introLevel flag must be true");
    for (size_t k = 0; k < levels.at("speedruns").size(); ++k)
      d.speedruns.push_back(rows(levels["speedruns"][k], "speedruns[" + std::to_string(k + 1) + "]"));
    d.eventTests = rows(levels.at("eventTests"), "eventTests");
    d.testbed = levels.at("testbed");
    for (auto& e : checkLevelRow(d.testbed)) faults.push_back("testbed: " + e);

    for (const json& r : content.at("rewards")) d.rewards.push_back(parseReward(r));
    for (const json& r : content.at("playerRewards")) d.playerRewards.push_back(parseReward(r));
    for (const json& c : content.at("colors")) {
      if (!isHexColor(c)) faults.push_back("colors: " + c.dump() + " is not #rrggbb");
      d.colors.push_back(c.get<std::string>());
    }
    for (const json& c : content.at("skinColors")) {
      if (!isHexColor(c)) faults.push_back("skinColors: " + c.dump() + " is not #rrggbb");
      d.skinColors.push_back(c.get<std::string>());
    }
    for (const json& cc : content.at("editorColors")) {
      for (auto& e : checkColorConfig(cc)) faults.push_back("editorColors: " + e);
      d.editorColors.push_back(cc);
    }
    for (const json& cc : content.at("editorSceneSettings")) {
      for (auto& e : checkColorConfig(cc)) faults.push_back("editorSceneSettings: " + e);
      d.editorSceneSettings.push_back(cc);
    }
    for (auto it = content.at("backgrounds").begin(); it != content["backgrounds"].end(); ++it) {
      int set = std::stoi(it.key());
      d.backgrounds[set] = parseBackgroundSet(*it);
      for (auto& e : checkBackgroundSet(d.backgrounds[set]))
        faults.push_back("backgrounds[" + it.key() + "]: " + e);
    }
    d.remixBackground = parseBackgroundSet(content.at("remixBackground"));
    for (auto& e : checkBackgroundSet(d.remixBackground)) faults.push_back("remixBackground: " + e);
  } catch (const std::exception& e) {
    faults.push_back(e.what());
  }
  if (d.stages.size() < 2) faults.push_back("stages 1 and 2 must exist");
  if (d.speedruns.size() != 3) faults.push_back("there are three speed runs");
  for (const auto& run : d.speedruns)
    if (run.empty()) faults.push_back("a speed run without levels");
  if (d.eventTests.size() > 27) faults.push_back("at most 27 event tests");
  if (d.editorColors.size() < 7) faults.push_back("editorColors needs at least seven entries");
  if (d.editorSceneSettings.size() != 4) faults.push_back("editorSceneSettings needs four entries");
  for (size_t i = 0; i < d.editorSceneSettings.size(); ++i)
    if (d.editorSceneSettings[i].value("scene", 0) != static_cast<int>(i) + 1)
      faults.push_back("editorSceneSettings entry " + std::to_string(i + 1) + " is for another scene");
  if (!d.backgrounds.count(3) || !d.backgrounds.count(4))
    faults.push_back("background sets 3 and 4 must exist");
  else if (d.backgrounds[3].tintColor != global::color.yellow ||
           d.backgrounds[3].tintAlpha != 0.2f || d.backgrounds[3].trailAlpha != 0.3f)
    faults.push_back("background set 3 is tinted yellow at 0.2 with trail alpha 0.3");
  if (d.colors.empty() || d.skinColors.empty()) faults.push_back("colour lists must not be empty");
  if (!faults.empty()) {
    std::string all = "game data refused:";
    for (auto& f : faults) all += "\n  " + f;
    throw std::runtime_error(all);
  }
  return d;
}

GameData loadGameData() {
  std::string levels, content;
  if (!engine::readAsset("assets/data/levels.json", levels) ||
      !engine::readAsset("assets/data/content.json", content))
    throw std::runtime_error("game data missing: assets/data/levels.json and content.json");
  return parseGameData(json::parse(levels), json::parse(content));
}

}  // namespace game

// ---- GAME -------------------------------------------------------------------------------------

namespace game {

namespace {
void print(const std::string& line) { engine::log(engine::LogLevel::Debug, "game", line); }

// The save box may have been edited: what is read back is held to what the game can carry.
// Counts (sparks, plays) stay far beyond any play and small enough for sums to stay exact;
// small numbers (stars, parts, levels) small enough that any sum of them fits an int.
constexpr long long kMaxCount = 1'000'000'000'000'000;
constexpr int kMaxSmall = 1'000'000;

long long savedCount(const json& v, long long fallback = 0) {
  return engine::wholeWithin(v, -kMaxCount, kMaxCount, fallback);
}

int asInt(const json& v, int fallback = 0) {
  return static_cast<int>(engine::wholeWithin(v, -kMaxSmall, kMaxSmall, fallback));
}

const json& fieldOf(const json& record, const char* key) {
  static const json none;
  auto it = record.find(key);
  return it == record.end() ? none : *it;
}

std::string levelId(const json& level) {
  return level.is_object() && level.contains("id") && level["id"].is_string()
             ? level["id"].get<std::string>()
             : std::string();
}

json recordOf(const LevelResult& r) {
  json rec = {{"parts", r.parts}, {"bonus", r.bonus}};
  if (r.ropes) rec["ropes"] = *r.ropes;
  return rec;
}
}  // namespace

Game::Game(std::unique_ptr<engine::SaveBox> box, GameData data) : save_(std::move(box)) {
  drones = makeDrones();
  remixDrones = makeRemixDrones();
  ninjaDrone = makeNinjaDrone();
  hats = makeHats();
  backgrounds = std::move(data.backgrounds);
  backgrounds[1] = skyBackground();
  backgrounds[2] = caveBackground();
  remixStartTexts = makeRemixStartTexts();
  remixRandomSpeechBubbles = makeRemixRandomSpeechBubbles();
  stages = std::move(data.stages);
  introLevel = std::move(data.introLevel);
  speedruns = std::move(data.speedruns);
  rewards = std::move(data.rewards);
  playerRewards = std::move(data.playerRewards);
  colors = std::move(data.colors);
  skinColors = std::move(data.skinColors);
  editorColors = std::move(data.editorColors);
  editorSceneSettings = std::move(data.editorSceneSettings);
  eventTests = std::move(data.eventTests);
  testbed = std::move(data.testbed);
  remixBackground = std::move(data.remixBackground);
}

Game::~Game() = default;

// ---- back key

void Game::setOnBack(const engine::Life& owner, BackHandler handler) {
  onBack_ = BackAction{owner, std::move(handler)};
}

void Game::clearOnBack() { onBack_.reset(); }

bool Game::hasOnBack() const { return onBack_ && onBack_->owner.alive() && onBack_->handler; }

bool Game::callOnBack() {
  if (!hasOnBack()) {
    onBack_.reset();  // an action whose screen is gone is dropped, never called
    return false;
  }
  engine::TouchEvent ended;
  ended.phase = engine::TouchPhase::Ended;
  BackHandler h = onBack_->handler;  // the action may clear or replace itself
  h(ended);
  return true;
}

// ---- state

const std::vector<json>& Game::stageLevels(int stage) const {
  static const std::vector<json> none;
  if (stage < 1 || stage > static_cast<int>(stages.size())) return none;
  return stages[stage - 1];
}

std::optional<json> Game::stageLevel(int stage, int index) const {
  const auto& list = stageLevels(stage);
  if (index < 1 || index > static_cast<int>(list.size())) return std::nullopt;
  return list[index - 1];
}

std::optional<json> Game::getCurrentLevel() const { return stageLevel(currentStage, currentLevel); }

const DroneRecord* Game::drone(int index) const {
  if (index < 1 || index > static_cast<int>(drones.size())) return nullptr;
  return &drones[index - 1];
}

const BackgroundSet* Game::backgroundSet(int scene) const {
  auto it = backgrounds.find(scene);
  return it == backgrounds.end() ? nullptr : &it->second;
}

json Game::getSetting(const std::string& key) const { return save_->retrieve(key); }

void Game::saveSetting(const std::string& key, const json& value) {
  save_->store(key, value);
  save_->save();
}

bool Game::getIntroFinished() const { return save_->retrieve("finishedIntro") == true; }

void Game::setIntroFinished() { saveSetting("finishedIntro", true); }

void Game::increasePlays() {
  save_->increment("plays", 1);
  save_->save();
}

long long Game::getPlays() const {
  return savedCount(save_->retrieve("plays"));
}

void Game::increaseDie() {
  save_->increment("die", 1);
  save_->save();
}

void Game::saveRated() { saveSetting("rated", true); }
bool Game::getRated() const { return save_->retrieve("rated") == true; }

void Game::saveConsent(bool answer) { saveSetting("consent", answer); }

std::optional<bool> Game::getConsent() const {
  json v = save_->retrieve("consent");
  if (v.is_boolean()) return v.get<bool>();
  return std::nullopt;
}

void Game::savePublished() { saveSetting("published", true); }
bool Game::getPublished() const { return save_->retrieve("published") == true; }

void Game::saveSparks() { saveSetting("totalSparks", SPARKS); }

void Game::saveDrones() {
  json bots = save_->retrieve("bots");
  if (!bots.is_object()) bots = json::object();
  for (const DroneRecord& d : drones)
    if (!d.locked && !d.id.empty() && !bots.contains(d.id)) bots[d.id] = true;
  save_->store("bots", bots);
  save_->save();
}

void Game::loadDrones() {
  json bots = save_->retrieve("bots");
  if (!bots.is_object()) return;
  for (DroneRecord& d : drones)
    if (!d.id.empty() && bots.contains(d.id)) d.locked = false;
}

namespace {
std::string pick(const std::vector<std::string>& list) {
  if (list.empty()) return "#ffffff";
  // A draw of exactly 1 would fall past the end; the last entry takes it.
  size_t i = static_cast<size_t>(std::floor(engine::random() * list.size()));
  return list[std::min(i, list.size() - 1)];
}
}  // namespace

std::string Game::getRandomColor() const { return pick(colors); }
std::string Game::getRandomSkinColor() const { return pick(skinColors); }

// ---- progress

void Game::saveLevel(const LevelResult& result, const std::optional<json>& path) {
  starsBeforeLastSave = getAllStars();
  auto level = getCurrentLevel();
  if (!level) return;
  const std::string id = levelId(*level);
  if (id.empty()) return;
  print("SAVE LEVEL");
  json stored = save_->retrieve(id);
  if (!stored.is_object()) {
    save_->store(id, recordOf(result));
    save_->save();
  } else if (asInt(stored["bonus"]) < result.bonus) {
    save_->store(id, recordOf(result));
    save_->save();
    print("NEW HIGHSCORE!!");
  }
  if (path) {
    json rec = save_->retrieve(id);
    json paths = json::array({*path});
    if (rec.contains("paths") && rec["paths"].is_array())
      for (size_t i = 0; i < rec["paths"].size() && i < 10; ++i) paths.push_back(rec["paths"][i]);
    rec["paths"] = paths;
    save_->store(id, rec);
    save_->save();
  }
}

void Game::saveLevelById(const std::string& id, const LevelResult& result) {
  if (global::REMIX || id.empty()) return;
  json stored = save_->retrieve(id);
  if (!stored.is_object()) {
    save_->store(id, recordOf(result));
    save_->save();
    newPlayerScoreAdded = result.bonus;
  } else {
    int old = asInt(stored["bonus"]);
    if (old < result.bonus) {
      save_->store(id, recordOf(result));
      save_->save();
      newPlayerScoreAdded = result.bonus - std::max(old, 0);
      print("NEW HIGHSCORE!!");
    }
  }
}

int Game::getLevelStars(const json& level) const {
  json rec = save_->retrieve(levelId(level));
  if (!rec.is_object()) return -1;
  return asInt(rec.value("bonus", json(0)));
}

bool Game::isLevelPlayed(const json& level) const {
  const std::string id = levelId(level);
  return !id.empty() && save_->has(id);
}

int Game::getStageStars(const std::vector<json>& levels) const {
  int sum = 0;
  for (const json& l : levels) {
    json rec = save_->retrieve(levelId(l));
    if (rec.is_object()) sum += asInt(rec.value("bonus", json(0)));
  }
  return sum;
}

int Game::getAllStars() const { return getStageStars(stageLevels(1)); }

long long Game::getScore(const json& record) const {
  long long score = 50000 - static_cast<long long>(asInt(record.value("parts", json(0)))) * 1000 +
                    static_cast<long long>(asInt(record.value("bonus", json(0)))) * 200;
  print("score " + std::to_string(score));
  return score;
}

long long Game::getStageScore(const std::vector<json>& levels) const {
  long long sum = 0;
  for (const json& l : levels) {
    json rec = save_->retrieve(levelId(l));
    if (!rec.is_object()) continue;
    long long s = getScore(rec);
    print(levelId(l) + " score: " + std::to_string(s));
    sum += s;
  }
  return sum;
}

std::optional<json> Game::getNextLevel() {
  currentLevel += 1;
  return getCurrentLevel();
}

void Game::savePlayerLevelStars(int n) { saveSetting("playerLevelStars", n); }

int Game::getPlayerLevelStars() {
  json v = save_->retrieve("playerLevelStars");
  if (!v.is_number()) {
    saveSetting("playerLevelStars", 0);
    return 0;
  }
  return asInt(v);
}

std::optional<RewardRecord> Game::getRewardMessage(int oldStars, int newStars) {
  if (currentStage == 1 && currentLevel >= 54) {
    if (engine::platformName() == "android") submitAchievement(config::kAndroidStage1Achievement);
    return RewardRecord{0, {}, "assets/newspaper.png", "", ""};
  }
  if (currentStage == 2 && currentLevel >= 27) return RewardRecord{0, {}, "assets/newspaper2.png", "", ""};
  for (const RewardRecord& r : rewards) {
    if (oldStars < r.coins && r.coins <= newStars) {
      if (r.achievementAndroid && engine::platformName() == "android")
        submitAchievement(*r.achievementAndroid);
      return r;
    }
  }
  return std::nullopt;
}

std::optional<RewardRecord> Game::getPlayerRewardMessage(int oldStars, int newStars) const {
  for (const RewardRecord& r : playerRewards)
    if (oldStars < r.coins && r.coins <= newStars) return r;
  return std::nullopt;
}

// ---- speed runs

std::optional<json> Game::startSpeedRun(int index) {
  if (index < 1 || index > static_cast<int>(speedruns.size()) || speedruns[index - 1].empty())
    return std::nullopt;
  speedrun = SpeedRun{index, 1, 0};
  json& row = speedruns[index - 1][0];
  row["time"] = 0;
  return row;
}

std::optional<json> Game::getNextSpeedRunLevel() {
  if (!speedrun) return std::nullopt;
  auto& run = speedruns[speedrun->index - 1];
  if (speedrun->levelIndex >= static_cast<int>(run.size())) return std::nullopt;
  speedrun->levelIndex += 1;
  json& row = run[speedrun->levelIndex - 1];
  row["time"] = 0;
  return row;
}

bool Game::endSpeedRun(const std::string& key, double time) {
  double best = getSpeedRunScore(key);
  bool better = best == 0 || time < best;
  if (better) saveSetting(key, time);
  submitScore(key, time / 10);
  return better;
}

double Game::getSpeedRunScore(const std::string& key) const {
  json v = save_->retrieve(key);
  return v.is_number() ? v.get<double>() : 0;
}

// ---- game services

void Game::setGameCenterStatus(bool flag) { global::loggedIntoGC = flag; }

void Game::submitAchievement(const std::string& id) {
  if (!global::loggedIntoGC) return;
  engine::gameServices().unlockAchievement(id, false);
}

void Game::unlockAchievement(const std::string& id) {
  if (!global::loggedIntoGC || save_->has(id)) return;
  engine::gameServices().unlockAchievement(id, true);
  save_->store(id, "1");  // reaches the file with the next save
}

void Game::submitScore(const std::string& key, double value) {
  if (!global::loggedIntoGC) return;
  if (engine::platformName() == "android") {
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
    engine::startTimer(life(), 2800, [this] {
      if (global::cannon) global::cannon->shoot(50, 4);
      global::bigMessage("+ 100", 240, global::screen.top + 30);
      SPARKS += 100;
      saveSparks();
      sparksButtonReady_ = true;
    });
  });
  return true;
}

void Game::click() const { global::playSoundEvent("button"); }

// ---- remix runs

void Game::startRemixGame() {
  REMIX_SPARKS = 0;
  REMIX_SPARKS_MINUS = 0;
  REMIX_CONTINUE_COST = 100;
  REMIX_ADS = 0;
  currentStage = 1;
  currentLevel = 1;
  SILHOUETTE_MODE = true;
  REMIX_TIME = 0;
}

void Game::setRemixProgress() {
  save_->store("remixGame", {{"REMIX_SPARKS", REMIX_SPARKS.value_or(0)},
                             {"REMIX_SPARKS_MINUS", REMIX_SPARKS_MINUS},
                             {"REMIX_CONTINUE_COST", REMIX_CONTINUE_COST},
                             {"REMIX_ADS", REMIX_ADS},
                             {"currentLevel", currentLevel},
                             {"REMIX_TIME", REMIX_TIME}});
  save_->save();
}

void Game::resetRemixProgress() {
  save_->store("remixGame", nullptr);
  save_->save();
}

void Game::restoreRemixProgress() {
  json r = save_->retrieve("remixGame");
  if (!r.is_object()) return;
  REMIX_SPARKS = savedCount(fieldOf(r, "REMIX_SPARKS"));
  REMIX_SPARKS_MINUS = savedCount(fieldOf(r, "REMIX_SPARKS_MINUS"));
  REMIX_CONTINUE_COST = savedCount(fieldOf(r, "REMIX_CONTINUE_COST"), 100);
  REMIX_ADS = asInt(fieldOf(r, "REMIX_ADS"));
  currentLevel = asInt(fieldOf(r, "currentLevel"), 1);
  const json& time = fieldOf(r, "REMIX_TIME");
  REMIX_TIME = time.is_number() ? time.get<double>() : 0.0;
}

bool Game::needsToAskForConsent() const {
  return consent::isEUCountry() && !save_->retrieve("consent").is_boolean();
}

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
  engine::SaveBox& save = g->save();

  // The player-level store, told which art and music a downloaded level may name.
  editor::LevelHelperServices services;
  services.save = &save;
  std::vector<editor::ColorConfig> looks;
  for (const json& cc : g->editorColors)
    if (auto c = editor::colorConfigFromJson(cc)) looks.push_back(*c);
  for (const json& cc : g->editorSceneSettings)
    if (auto c = editor::colorConfigFromJson(cc)) looks.push_back(*c);
  services.known = editor::KnownContent::fromColorConfigs(looks);
  g->levelHelper = editor::init(std::move(services));
  g->levelHelper->initParse(editor::loadBackendSettings());
  for (const auto& [key, value] : saveDefaults(global::REMIX)) save.setIfAbsent(key, value);
  save.save();
  g->SPARKS = savedCount(save.retrieve("totalSparks"));
  if (global::REMIX) g->REMIX_TOTAL_SPARKS = savedCount(save.retrieve("remixSparks"));
  g->invertedControls = save.retrieve("invertedControls") == true;
  g->DEBUG = global::buildSwitches().debug;
  print("TOTALSCORE STAGE 1: " + std::to_string(g->getStageScore(g->stageLevels(1))));
  print("TOTALSCORE STAGE 2: " + std::to_string(g->getStageScore(g->stageLevels(2))));
  g->loadDrones();
  return g;
}

}  // namespace game
