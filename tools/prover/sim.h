#pragma once
// One run of the real game, without drawing or sound, started the way the hovix binary starts
// a replay (`hovix --headless --seed S --locale US --save-dir DIR [--scene game.playButtons
// --params ROW]`), steered by held keys and read through the state dump.
#include <engine/app.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace prover {

// What the player holds during a stretch of frames: nothing, the left key, the right key, both.
enum class Hold : std::uint8_t { None = 0, Left = 1, Right = 2, Both = 3 };
inline bool holdsLeft(Hold h) { return (static_cast<int>(h) & 1) != 0; }
inline bool holdsRight(Hold h) { return (static_cast<int>(h) & 2) != 0; }

// A built-in level: its folder, its row of the level tables and how the app reaches it.
struct LevelRow {
  std::string folder;  // "intro/1", "1/3"
  std::string id;
  nlohmann::json params;  // the row (levelParams)
  bool intro = false;     // the intro level: start-up opens it by itself on a first launch
};

// Every row of the intro and of the stages, read from <assetRoot>/assets/data/levels.json.
std::vector<LevelRow> builtInLevels(const std::string& assetRoot);

// The options the replay runs with, for this level: the intro is what a first launch opens; a
// stage level is opened with --scene over a save box in which the intro is finished.
engine::AppOptions replayOptions(const LevelRow& row, const std::string& assetRoot,
                                 const std::string& saveDir, std::uint64_t seed);
// Makes `saveDir` empty, then, for a stage level, writes the save box the replay starts from.
void prepareSaveDir(const LevelRow& row, const std::string& saveDir);
// The command line (after the binary) that replays `inputFile` as the prover ran it.
std::vector<std::string> replayArguments(const LevelRow& row, const std::string& saveDir,
                                         std::uint64_t seed, const std::string& inputFile,
                                         long frames);

// The run as the dump shows it.
struct RunState {
  bool present = false;  // a play scene with a drone
  bool won = false, dead = false, controllable = false;
  float x = 0, y = 0, health = 0;
  int sparks = 0, stars = 0;
  std::string scene;
  bool lost() const { return present && !won && (dead || health <= 0 || !controllable); }
};

class Sim {
 public:
  // Starts the app (clean runtime, start-up, the scene request) for the level.
  void begin(const LevelRow& row, const std::string& assetRoot, const std::string& saveDir,
             std::uint64_t seed);
  // Runs one frame holding `hold`; key presses and releases are sent in that frame's input step,
  // as a replay would send them, and recorded.
  void frame(Hold hold);
  // Runs one frame with no keys of its own, sending the given script events of that frame.
  void frameWithScript(const std::vector<engine::ScriptedEvent>& script, size_t& next);
  RunState state() const;
  long frameNumber() const;
  const std::vector<engine::ScriptedEvent>& sent() const { return sent_; }

 private:
  Hold held_ = Hold::None;
  std::vector<engine::ScriptedEvent> sent_;
};

// The input-script line of a key event ("<frame> key down right").
std::string scriptLine(const engine::ScriptedEvent& e);

}  // namespace prover
