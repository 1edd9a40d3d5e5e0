#pragma once
// GAME's remix-run state: the run's sparks, continues and time, kept in memory and, while a
// run lasts, in the save key "remixGame".
#include <engine/savebox.h>

#include <optional>

namespace game {

struct RemixState {
  std::optional<long long> REMIX_SPARKS;  // absent until a run starts
  long long REMIX_SPARKS_MINUS = 0;
  long long REMIX_CONTINUE_COST = 200;
  int REMIX_ADS = 0;
  double REMIX_TIME = 0;
  long long REMIX_TOTAL_SPARKS = 0;
  double REMIX_RANDOM_SPEECHBUBBLE_CHANCE = 0;
  double REMIX_RANDOM_SPEECHBUBBLE_MIN_TIME = 3000;
  double REMIX_RANDOM_SPEECHBUBBLE_MAX_TIME = 20000;

  // The run's own fields at the start of a run (GAME sets its position and look).
  void startRun();
  // Stores the run with the level it is at under "remixGame" and saves.
  void storeRun(engine::SaveBox& box, int currentLevel) const;
  static void forgetRun(engine::SaveBox& box);
  // Copies a stored run back; false (nothing changed) when none is stored.
  bool restoreRun(const engine::SaveBox& box, int& currentLevel);
};

}  // namespace game
