#pragma once
// One run of the real game, without drawing or sound, started the way the hovix binary starts
// a replay (`hovix --headless --seed S --locale US --save-dir DIR [--scene game.playButtons
// --params ROW]`), steered by held keys and read through the state dump.
#include "replayfile.h"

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

// The options the replay runs with (see replayArguments), as the app takes them.
engine::AppOptions replayOptions(const LevelRow& row, const std::string& assetRoot,
                                 const std::string& saveDir, std::uint64_t seed);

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
