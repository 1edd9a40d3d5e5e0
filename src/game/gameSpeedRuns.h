#pragma once
// GAME's speed runs: the run under way and the best time of each run in the save box.
#include <optional>
#include <string>

#include "game/gameCatalogues.h"
#include "game/gameSettings.h"

namespace game {

struct SpeedRun {
  int index = 1;       // 1..3
  int levelIndex = 1;  // position in the run
  double time = 0;     // ms so far
};

class SpeedRuns {
 public:
  SpeedRuns(const Catalogues& catalogues, Settings& settings)
      : catalogues_(catalogues), settings_(settings) {}

  std::optional<SpeedRun> current;  // nothing when no run is on

  // Starts run `index` and hands out its first row, its time set to 0.
  std::optional<json> start(int index);
  // The run's next row, its time set to 0; nothing past the last (the position stays).
  std::optional<json> next();
  // Stores the time when it beats the best (or there is none); true when it did.
  bool storeBest(const std::string& key, double time);
  // The best time in ms, 0 when none.
  double best(const std::string& key) const;

 private:
  std::optional<json> rowOfCurrentRun() const;

  const Catalogues& catalogues_;
  Settings& settings_;
};

}  // namespace game
