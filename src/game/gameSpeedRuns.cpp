/*
 * Steps through the 1-based rows of one speed run and keeps the best times. start() must succeed
 * before next() hands out rows, since both rely on `current`.
 */
#include "game/gameSpeedRuns.h"

namespace game {

// The rows stay as the level tables have them: each hands out a copy that starts at 0.
std::optional<json> SpeedRuns::rowOfCurrentRun() const {
  // Needs `current` set and in range; start() and next() check that before calling.
  json row = catalogues_.speedruns[current->index - 1][current->levelIndex - 1];
  row["time"] = 0;
  return row;
}

std::optional<json> SpeedRuns::start(int index) {
  const auto& runs = catalogues_.speedruns;
  if (index < 1 || index > static_cast<int>(runs.size()) || runs[index - 1].empty())
    return std::nullopt;
  current = SpeedRun{index, 1, 0};
  return rowOfCurrentRun();
}

std::optional<json> SpeedRuns::next() {
  if (!current) return std::nullopt;
  const auto& run = catalogues_.speedruns[current->index - 1];
  if (current->levelIndex >= static_cast<int>(run.size())) return std::nullopt;
  current->levelIndex += 1;
  return rowOfCurrentRun();
}

bool SpeedRuns::storeBest(const std::string& key, double time) {
  const double was = best(key);
  // A best of 0 means none, so 900 is stored first, then 850 replaces it and an equal 850 does
  // not.
  const bool better = was == 0 || time < was;
  if (better) settings_.save(key, time);
  return better;
}

double SpeedRuns::best(const std::string& key) const {
  const json v = settings_.get(key);
  return v.is_number() ? v.get<double>() : 0;
}

}  // namespace game
