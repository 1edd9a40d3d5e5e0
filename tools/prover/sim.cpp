#include "sim.h"

#include <engine/dump.h>
#include <engine/runtime.h>
#include <engine/time.h>

#include <main.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using nlohmann::json;

namespace prover {

namespace {
constexpr const char* kPlayScene = "game.playButtons";
constexpr const char* kSaveBox = "zephyrgala.json";  // the game's save box in the save folder
}  // namespace

std::vector<LevelRow> builtInLevels(const std::string& assetRoot) {
  const fs::path file = fs::path(assetRoot) / "assets" / "data" / "levels.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const json tables = json::parse(in);
  std::vector<LevelRow> rows;
  auto add = [&](const json& row, bool intro) {
    LevelRow r;
    r.folder = row.at("level").get<std::string>();
    r.id = row.value("id", "");
    r.params = row;
    r.intro = intro;
    rows.push_back(std::move(r));
  };
  if (tables.contains("introLevel")) add(tables["introLevel"], true);
  for (const json& stage : tables.value("stages", json::array()))
    for (const json& row : stage) add(row, false);
  return rows;
}

engine::AppOptions replayOptions(const LevelRow& row, const std::string& assetRoot,
                                 const std::string& saveDir, std::uint64_t seed) {
  engine::AppOptions o;
  o.headless = true;
  o.seed = seed;
  o.assets = assetRoot;
  o.saveDir = saveDir;
  o.locale = "US";  // no consent question before the first scene
  if (!row.intro) {
    o.scene = kPlayScene;
    o.sceneParams = row.params;
  }
  return o;
}

void prepareSaveDir(const LevelRow& row, const std::string& saveDir) {
  std::error_code ec;
  fs::remove_all(saveDir, ec);
  fs::create_directories(saveDir);
  if (!row.intro) std::ofstream(fs::path(saveDir) / kSaveBox) << json{{"finishedIntro", true}}.dump() << '\n';
}

std::vector<std::string> replayArguments(const LevelRow& row, const std::string& saveDir,
                                         std::uint64_t seed, const std::string& inputFile,
                                         long frames) {
  std::vector<std::string> a{"--headless", "--seed",   std::to_string(seed), "--locale", "US",
                             "--save-dir", saveDir,    "--input",            inputFile,
                             "--frames",   std::to_string(frames)};
  if (!row.intro) {
    a.insert(a.end(), {"--scene", kPlayScene, "--params", row.params.dump()});
  }
  return a;
}

void Sim::begin(const LevelRow& row, const std::string& assetRoot, const std::string& saveDir,
                std::uint64_t seed) {
  engine::AppOptions o = replayOptions(row, assetRoot, saveDir, seed);
  o.draw = false;   // the logic alone: drawing changes nothing a run does
  o.sound = false;  // no audio thread, so the search may fork this process
  held_ = Hold::None;
  sent_.clear();
  if (!engine::beginApp(o, [] { hovix::startup({}); }))
    throw std::runtime_error("the app did not start");
}

void Sim::frame(Hold hold) {
  const long f = engine::frameNumber() + 1;
  auto send = [&](bool down, const char* key) {
    engine::ScriptedEvent e;
    e.kind = engine::ScriptedEvent::Kind::Key;
    e.frame = f;
    e.keyPhase = down ? engine::KeyPhase::Down : engine::KeyPhase::Up;
    e.key = key;
    engine::postScripted(e);
    sent_.push_back(e);
  };
  // Releases first, so a frame that swaps sides never holds both for an instant.
  if (holdsLeft(held_) && !holdsLeft(hold)) send(false, "left");
  if (holdsRight(held_) && !holdsRight(hold)) send(false, "right");
  if (!holdsLeft(held_) && holdsLeft(hold)) send(true, "left");
  if (!holdsRight(held_) && holdsRight(hold)) send(true, "right");
  held_ = hold;
  engine::tick();
}

void Sim::frameWithScript(const std::vector<engine::ScriptedEvent>& script, size_t& next) {
  const long f = engine::frameNumber() + 1;
  while (next < script.size() && std::max(1L, script[next].frame) <= f) engine::postScripted(script[next++]);
  engine::tick();
}

long Sim::frameNumber() const { return engine::frameNumber(); }

RunState Sim::state() const {
  const json d = engine::dumpState();
  RunState s;
  s.scene = d.value("scene", "");
  if (!d.contains("run") || !d["run"].is_object()) return s;
  const json& run = d["run"];
  s.won = run.value("won", false);
  s.dead = run.value("dead", false);
  if (!run.contains("drone") || !run["drone"].is_object()) return s;
  const json& dr = run["drone"];
  s.present = true;
  s.x = dr.value("x", 0.0f);
  s.y = dr.value("y", 0.0f);
  s.health = dr.value("health", 0.0f);
  s.sparks = dr.value("sparksTaken", 0);
  s.stars = dr.value("bonus", 0);
  s.controllable = dr.value("controllable", false);
  return s;
}

std::string scriptLine(const engine::ScriptedEvent& e) {
  return std::to_string(e.frame) + " key " + (e.keyPhase == engine::KeyPhase::Down ? "down " : "up ") + e.key;
}

}  // namespace prover
