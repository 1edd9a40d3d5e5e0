/*
 * Builds the game's read-only tables from two sources: records written in the code, and levels and
 * content read from two JSON files. The JSON passes through loadGameData into parseGameData, where
 * the checkers return lists of fault texts so that many faults can be reported together. A single
 * fault makes it throw, so data that is returned has passed its checks. The Catalogues constructor
 * then moves that data in and adds the coded tables. Stage and level lookups count from 1 and
 * answer a position outside the table with an empty result.
 */
#include "game/gameCatalogues.h"

#include <engine/assets.h>

#include <regex>
#include <stdexcept>

#include "main/helpers.h"

namespace game {

// ---- fixed catalogues ---------------------------------------------------------------------------

std::vector<DroneRecord> makeDrones() {
  // Fills in what the player drones share, such as the radius of 12 and the "add" blend, and puts
  // the folder in front of the image names. Without a thruster name, thrusterImage is left as the
  // record's default.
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
  // Order and ids both matter. Game::drone(1) is the first entry, the one drone that starts
  // unlocked, and the ids are the keys of the saved "bots" record: changing one loses the player's
  // unlock for that drone.
  return {
      drone("HOVIX", "HOVIX", 0, {}, "char1.png", {}, 6, 0.48f, 0.1f, {}, {},
            {"1", 0.98f, 5.35f, -1, 0.5f}, {"1", 1, -5.35f, -1, 0.5f}, false),
      drone("oneye", "One eye", 250, {}, "char2.png", 28.f, 6, 0.4f, 0.08f, "char2_thrusters.png",
            ThrusterSize{30, 30, 16, -1}, {"2", 1.4f, 0, 0, 0.5f}, {"1", 0.01f, -5.35f, -1, 0.1f},
            true),
      drone("pokey", "Pokey", 1000, {}, "char3.png", 32.f, 9, 0.3f, 0.07f, "char3_thrusters.png",
            ThrusterSize{45, 17, 17, 7}, {"3", 0.7f, -4, 0, 0.5f}, {"3", 0.7f, 4, 0, 0.5f}, true),
      drone("z-ebra", "Z-ebra", 5000, {}, "char4.png", {}, 6, 0.5f, 0.12f, "char4_thrusters.png",
            ThrusterSize{24, 24, 13, 0}, {"4", 1.2f, 7, -1, -0.3f}, {"4", 1.2f, -7, -1, 0.3f},
            true),
      drone("hardy", "hardy", 10000, {}, "char5.png", 26.f, 12, 0.43f, 0.09f, "char5_thrusters.png",
            ThrusterSize{25, 25, 14, 1}, {"2", 0.7f, 6, 2, 0.5f}, {"2", 1.1f, -4, -1, 0.5f}, true),
      drone("proto", "proto", 20000, 120, "char6.png", 28.f, 12, 0.35f, 0.11f,
            "char5_thrusters.png", ThrusterSize{27, 27, 15, 1}, {"5", 1, 6, 2, 0.5f},
            {"5", 1, -6, 2, 0.5f}, true),
  };
}

// Makes ten drones with the same body and the same name; only the eye pairs differ. They get no
// id, the key by which the unlocks of the player drones are saved.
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

// Has no id either, and borrows the thruster image of "hardy" and "proto" with a size of its own.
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

// The numbers in the file names do not follow the positions: hat_02 is the fifth entry. Inserting
// or sorting entries changes which hat a stored or fixed position means.
std::vector<HatRecord> makeHats() {
  return {
      {"no_hat.png", true, 0, 0, 0, 15, 10},    {"hat_01.png", false, 0, -12, 0, 15, 10},
      {"hat_03.png", false, 0, -11, 0, 17, 13}, {"hat_04.png", false, 0, -11, 0, 18, 8},
      {"hat_02.png", false, 0, -11, 0, 15, 10}, {"hat_05.png", false, 0, -11, 0, 19, 10},
      {"hat_06.png", false, 0.5f, 7, 0, 22, 6},
  };
}

namespace {
// The defaults describe a layer 320 high at y 0 with no blend mode or alpha of its own. Callers
// pass {} for those two when they only need to set height and y.
BackgroundLayer layer(std::string image, float speed, std::optional<std::string> blend = {},
                      std::optional<float> alpha = {}, float height = 320, float y = 0) {
  return {"assets/back/" + image, speed, std::move(blend), alpha, height, y};
}
}  // namespace

// Layer speeds rise along the list, from 0 for the still sky to 0.3 for the last layer. This set
// is added after the data has been checked, so checkBackgroundSet does not see it and a mistake
// here raises no fault.
BackgroundSet skyBackground() {
  return {
      global::color.yellow,
      0.2f,
      0.2f,
      {layer("sky.png", 0), layer("b3.png", 0.1f, "add", 0.2f),
       layer("01middle.png", 0.1f, {}, {}, 195.5f, 90),
       layer("01between.png", 0.15f, {}, {}, 110, 90), layer("01over.png", 0.3f, {}, {}, 95, 120)}};
}

// Follows the same pattern as the sky, with speeds from 0 to 0.25; it ends with a glow layer
// blended by "add".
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
  return {"CAN FLY",    "LIVE FAST",    "STAY SAFE",   "YOUR FRIENDS", "FLYING FUN",   "WILL WIN",
          "HI-TECH",    "SQUARE SQUAD", "FLY ON",      "PHONE HOME",   "GO GO GO!",    "FLIES HIGH",
          "GOT SKILLS", "SQUARE STYLE", "ARE ALRIGHT", "ONE FOR ALL",  "SQUARE HEROES"};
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

// ---- data forms ---------------------------------------------------------------------------------

namespace {

// regex_match has to cover the whole text: "#ff00aa" passes, while "#fff" and "#ff00aa80" are
// refused. The pattern is static, so it is compiled once.
bool isHexColor(const json& v) {
  static const std::regex re("#[0-9a-fA-F]{6}");
  return v.is_string() && std::regex_match(v.get<std::string>(), re);
}

// A relative file path without a way out of the asset tree.
bool isSafeName(const json& v) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  // Any ".." is refused, even inside a name such as "a..b". The empty test comes first because
  // front() on an empty string is undefined.
  return !s.empty() && s.find("..") == std::string::npos && s.front() != '/' &&
         s.find('\\') == std::string::npos;
}

// The condition is worked out before the call, so need cannot protect it: callers have to test for
// presence and type inside the condition, or in an if around the call.
void need(std::vector<std::string>& faults, bool ok, const std::string& what) {
  if (!ok) faults.push_back(what);
}

}  // namespace

// scene, c1 and c2 are required; the other keys are checked only when present, and unknown keys
// pass. An empty list means the record is good.
std::vector<std::string> checkColorConfig(const json& cc) {
  std::vector<std::string> f;
  // Returns at once, since looking up keys by name makes sense only on an object.
  if (!cc.is_object()) return {"colorConfig is not a record"};
  // The order of the && chain matters: reading a missing key of a const json is undefined, and
  // get<int> on a text throws.
  need(f,
       cc.contains("scene") && cc["scene"].is_number_integer() && cc["scene"].get<int>() >= 1 &&
           cc["scene"].get<int>() <= 4,
       "scene must be 1..4");
  need(f, cc.contains("c1") && isHexColor(cc["c1"]), "c1 must be #rrggbb");
  need(f, cc.contains("c2") && isHexColor(cc["c2"]), "c2 must be #rrggbb");
  for (const char* k : {"tile", "top", "corner"})
    if (cc.contains(k)) need(f, isSafeName(cc[k]), std::string(k) + " must be a file name");
  for (const char* k : {"edgeHeight", "cornerHeight", "waterLevel"})
    if (cc.contains(k)) need(f, cc[k].is_number(), std::string(k) + " must be a number");
  if (cc.contains("back")) need(f, isHexColor(cc["back"]), "back must be #rrggbb");
  if (cc.contains("toxicWater"))
    need(f, cc["toxicWater"].is_boolean(), "toxicWater must be a flag");
  if (cc.contains("song")) need(f, isSafeName(cc["song"]), "song must be a file name");
  return f;
}

// Only level and id are required. Faults come back without a position; the caller adds it, so a
// bad colour in the third level of stage 1 reads "stages[1][3]: colorConfig: c1 must be #rrggbb".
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
  // With a tint alpha of 0 the colour is not checked, so a set without a tint can leave it empty.
  need(f, set.tintAlpha == 0 || isHexColor(set.tintColor), "tintColor must be #rrggbb");
  need(f, set.tintAlpha >= 0 && set.tintAlpha <= 1, "tintAlpha must be 0..1");
  need(f, set.trailAlpha >= 0 && set.trailAlpha <= 1, "trailAlpha must be 0..1");
  need(f, !set.layers.empty(), "a set needs layers");
  for (const auto& l : set.layers) {
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    need(f, isSafeName(l.image) && l.image.rfind("assets/back/", 0) == 0,
         "layer image must lie under assets/back/");
    if (l.blendMode)
      need(f,
           *l.blendMode == "add" || *l.blendMode == "normal" || *l.blendMode == "multiply" ||
               *l.blendMode == "screen",
           "unknown blend mode " + *l.blendMode);
    if (l.alpha) need(f, *l.alpha >= 0 && *l.alpha <= 1, "layer alpha must be 0..1");
    need(f, l.height > 0, "layer height must be positive");
  }
  return f;
}

// Fills gaps with defaults and does not judge the values: a layer without an image gets an empty
// name, which checkBackgroundSet then refuses. A value of the wrong type throws, and parseGameData
// turns that into a fault.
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

// coins is the one required key: at throws when it is missing. The texts default to empty, and the
// two optional fields stay unset.
RewardRecord parseReward(const json& j) {
  RewardRecord r;
  r.coins = j.at("coins").get<int>();
  if (j.contains("achievementAndroid"))
    r.achievementAndroid = j["achievementAndroid"].get<std::string>();
  if (j.contains("photo")) r.photo = j["photo"].get<std::string>();
  r.message = j.value("message", std::string());
  r.small = j.value("small", std::string());
  return r;
}

// Collects faults in one list and throws once at the end, so a data file can be corrected in fewer
// rounds. The parts are parsed first; the counts and the rules between entries come after.
GameData parseGameData(const json& levels, const json& content) {
  std::vector<std::string> faults;
  // A faulty row is still added, so the sizes tested at the end match the file. It does no harm,
  // because one fault is enough to refuse the whole result.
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
  // A missing key or wrong type ends this block at that point, and the parts after it stay empty.
  // The checks below still run, so a missing "stages" is also reported as "stages 1 and 2 must
  // exist".
  try {
    for (size_t s = 0; s < levels.at("stages").size(); ++s)
      d.stages.push_back(rows(levels["stages"][s], "stages[" + std::to_string(s + 1) + "]"));
    d.introLevel = levels.at("introLevel");
    for (auto& e : checkLevelRow(d.introLevel)) faults.push_back("introLevel: " + e);
    // The row check only wants the flag to be a boolean when present; here it must exist and be
    // true.
    if (d.introLevel.value("introLevel", false) != true)
      faults.push_back("introLevel: the introLevel flag must be true");
    for (size_t k = 0; k < levels.at("speedruns").size(); ++k)
      d.speedruns.push_back(
          rows(levels["speedruns"][k], "speedruns[" + std::to_string(k + 1) + "]"));
    d.eventTests = rows(levels.at("eventTests"), "eventTests");
    d.testbed = levels.at("testbed");
    for (auto& e : checkLevelRow(d.testbed)) faults.push_back("testbed: " + e);

    for (const json& r : content.at("rewards")) d.rewards.push_back(parseReward(r));
    for (const json& r : content.at("playerRewards")) d.playerRewards.push_back(parseReward(r));
    for (const json& c : content.at("colors")) {
      if (!isHexColor(c)) faults.push_back("colors: " + c.dump() + " is not #rrggbb");
      // For an entry that is not a text this throws, after the line above has already recorded the
      // fault.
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
      // JSON keys are texts, so "3" becomes set 3. A key that does not start with a number makes
      // stoi throw, which ends up in the fault list.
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
  // Refuses an empty run here, so code that starts a run can count on a first level.
  for (const auto& run : d.speedruns)
    if (run.empty()) faults.push_back("a speed run without levels");
  if (d.eventTests.size() > 27) faults.push_back("at most 27 event tests");
  if (d.editorColors.size() < 7) faults.push_back("editorColors needs at least seven entries");
  if (d.editorSceneSettings.size() != 4) faults.push_back("editorSceneSettings needs four entries");
  // Ties position to scene: the third entry must carry scene 3, so the settings of a scene can be
  // found by its number minus one.
  for (size_t i = 0; i < d.editorSceneSettings.size(); ++i)
    if (d.editorSceneSettings[i].value("scene", 0) != static_cast<int>(i) + 1)
      faults.push_back("editorSceneSettings entry " + std::to_string(i + 1) +
                       " is for another scene");
  // The else branch is reached only when both sets exist, so its [] lookups insert nothing. The
  // exact comparison works because parseBackgroundSet has already turned the numbers into floats,
  // and 0.2 in the file becomes 0.2f.
  if (!d.backgrounds.count(3) || !d.backgrounds.count(4))
    faults.push_back("background sets 3 and 4 must exist");
  else if (d.backgrounds[3].tintColor != global::color.yellow ||
           d.backgrounds[3].tintAlpha != 0.2f || d.backgrounds[3].trailAlpha != 0.3f)
    faults.push_back("background set 3 is tinted yellow at 0.2 with trail alpha 0.3");
  if (d.colors.empty() || d.skinColors.empty()) faults.push_back("colour lists must not be empty");
  if (!faults.empty()) {
    // Puts each fault on its own line of one message, since the exception is the only way they
    // leave this function.
    std::string all = "game data refused:";
    for (auto& f : faults) all += "\n  " + f;
    throw std::runtime_error(all);
  }
  return d;
}

// The message names both files whichever one could not be read. Text that is not valid JSON throws
// from json::parse, before parseGameData and without its "game data refused" heading.
GameData loadGameData() {
  std::string levels, content;
  if (!engine::readAsset("assets/data/levels.json", levels) ||
      !engine::readAsset("assets/data/content.json", content))
    throw std::runtime_error("game data missing: assets/data/levels.json and content.json");
  return parseGameData(json::parse(levels), json::parse(content));
}

// ---- the catalogues GAME holds ----------------------------------------------------------------

namespace {
// Sets 1 and 2 are the design's own; the data gives the rest.
std::map<int, BackgroundSet> withFixedSets(std::map<int, BackgroundSet> sets) {
  // Assignment replaces sets 1 and 2 if the data brought its own, so entries under those numbers
  // in the file have no effect.
  sets[1] = skyBackground();
  sets[2] = caveBackground();
  return sets;
}
}  // namespace

// Takes the data by value and moves each part out exactly once. Members are built in the order the
// class declares them, not in the order of this list, which is harmless here because no
// initializer reads another member or a part already moved.
Catalogues::Catalogues(GameData data)
    : remixDrones(makeRemixDrones()),
      ninjaDrone(makeNinjaDrone()),
      hats(makeHats()),
      backgrounds(withFixedSets(std::move(data.backgrounds))),
      remixStartTexts(makeRemixStartTexts()),
      remixRandomSpeechBubbles(makeRemixRandomSpeechBubbles()),
      stages(std::move(data.stages)),
      introLevel(std::move(data.introLevel)),
      speedruns(std::move(data.speedruns)),
      rewards(std::move(data.rewards)),
      playerRewards(std::move(data.playerRewards)),
      colors(std::move(data.colors)),
      skinColors(std::move(data.skinColors)),
      editorColors(std::move(data.editorColors)),
      editorSceneSettings(std::move(data.editorSceneSettings)),
      eventTests(std::move(data.eventTests)),
      testbed(std::move(data.testbed)),
      remixBackground(std::move(data.remixBackground)) {}

const std::vector<json>& Catalogues::stageLevels(int stage) const {
  // The function returns a reference, so the empty answer needs a list that outlives the call; a
  // local one would dangle.
  static const std::vector<json> none;
  if (stage < 1 || stage > static_cast<int>(stages.size())) return none;
  return stages[stage - 1];
}

// Returns a copy of the row, so callers can change it without touching the catalogue. A stage out
// of range needs no test of its own: it gives the empty list, whose size of 0 refuses every index.
std::optional<json> Catalogues::stageLevel(int stage, int index) const {
  const auto& list = stageLevels(stage);
  if (index < 1 || index > static_cast<int>(list.size())) return std::nullopt;
  return list[index - 1];
}

// Uses find because [] would insert an empty set for an unknown scene and cannot be used on a
// const map. The pointer belongs to the catalogue, and null means there is no such set.
const BackgroundSet* Catalogues::backgroundSet(int scene) const {
  auto it = backgrounds.find(scene);
  return it == backgrounds.end() ? nullptr : &it->second;
}

}  // namespace game
