#pragma once
// GAME's progress: the level records in the save box, the star totals read from them, the
// player-level stars and the star rewards.
#include <engine/savebox.h>

#include <optional>
#include <string>
#include <vector>

#include "game/gameCatalogues.h"

namespace game {

// A level's result as filed in the save box.
struct LevelResult {
  int parts = 0;
  std::optional<int> ropes;
  int bonus = 0;
};

// A star reward and the game-service achievement that comes with it (on Android).
struct EarnedReward {
  RewardRecord reward;
  std::optional<std::string> achievement;
};

class Progress {
 public:
  Progress(engine::SaveBox* box, const Catalogues& catalogues)
      : box_(box), catalogues_(catalogues) {}

  int starsBeforeLastSave = 0;
  int newPlayerScoreAdded = 0;

  // Files a result under the level's id (nothing for no level); keeps the better record.
  void saveLevel(const std::optional<json>& level, const LevelResult& result,
                 const std::optional<json>& path);
  void saveLevelById(const std::string& id, const LevelResult& result);
  int getLevelStars(const json& level) const;
  bool isLevelPlayed(const json& level) const;
  int getStageStars(const std::vector<json>& levels) const;
  int getAllStars() const { return getStageStars(catalogues_.stageLevels(1)); }
  long long getScore(const json& record) const;
  long long getStageScore(const std::vector<json>& levels) const;
  // Stores 0 first when nothing is stored yet.
  int playerLevelStars();
  // The reward earned between the two star totals at this place in the level tables.
  std::optional<EarnedReward> rewardFor(int stage, int level, int oldStars, int newStars) const;
  std::optional<RewardRecord> playerRewardFor(int oldStars, int newStars) const;

 private:
  void store(const std::string& id, const json& record);
  // The write of playerLevelStars: a first read stores 0.
  void storeMissingPlayerLevelStars();

  engine::SaveBox* box_;  // GAME's, for as long as GAME lives
  const Catalogues& catalogues_;
};

}  // namespace game
