/*
 * Drives the game in-process, one tick at a time, for both the planner and the replay check.
 * begin() starts the app and has to come before any frame; after that frame() turns a hold into
 * key events and records them, while frameWithScript() feeds back events read from a file. state()
 * reads the outcome from the engine's dump, and scriptLine() turns the recorded events into replay
 * text.
 */
#include "sim.h"

#include <engine/dump.h>
#include <engine/runtime.h>
#include <engine/time.h>

#include <stdexcept>

#include "main.h"

using nlohmann::json;

namespace prover {

engine::AppOptions replayOptions(const LevelRow& row, const std::string& assetRoot,
                                 const std::string& saveDir, std::uint64_t seed) {
  // Keep in step with replayArguments: a different seed, locale, size or scene request could make
  // a recorded script play differently under the binary.
  engine::AppOptions o;
  o.headless = true;
  o.seed = seed;
  o.assets = assetRoot;
  o.saveDir = saveDir;
  o.locale = "US";  // no consent question before the first scene
  o.width = kReplayWindowWidth;  // the visible area the replay's window gives
  o.height = kReplayWindowHeight;
  if (!row.intro) {
    o.scene = kPlayScene;
    o.sceneParams = row.params;
  }
  return o;
}

void Sim::begin(const LevelRow& row, const std::string& assetRoot, const std::string& saveDir,
                std::uint64_t seed) {
  engine::AppOptions o = replayOptions(row, assetRoot, saveDir, seed);
  o.draw = false;   // the logic alone: drawing changes nothing a run does
  o.sound = false;  // no audio thread, so the search may fork this process
  held_ = Hold::None;
  sent_.clear();
  if (!engine::beginApp(o, [] { global::startup({}); }))
    throw std::runtime_error("the app did not start");
}

// Sends only changes: Left to Right gives left up, then right down; Right to Both gives just left
// down; a repeated hold sends nothing.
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
  // The script must be sorted by this clamped frame, since the loop stops at the first later
  // event. With frameNumber() at 0, events for frames 0 and 1 go out and frame 2 waits in `next`.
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
  // A missing health reads as 0, which lost() counts as lost unless the run is won.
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
