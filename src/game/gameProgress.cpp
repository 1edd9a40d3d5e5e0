/*
 * Keeps one record per level in the save box, keyed by level id, and works out stars and scores
 * from those records. Both save methods replace a record only when the new bonus is higher, so a
 * tie keeps the old one. Totals are summed afresh from the box on each call, while the reward
 * lookups use just their arguments and the catalogues.
 */
#include "game/gameProgress.h"

#include <engine/log.h>

#include <algorithm>

#include "config.h"
#include "game/gameSavedNumbers.h"
#include "main/globals.h"

namespace game {

namespace {

void print(const std::string& line) { engine::log(engine::LogLevel::Debug, "game", line); }

int asInt(const json& v, int fallback = 0) { return saved::small(v, fallback); }

// Gives an empty string when the level is not an object or has no string id; saveLevel and
// isLevelPlayed take that as no level.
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

void Progress::store(const std::string& id, const json& record) {
  box_->store(id, record);
  box_->save();
}

void Progress::saveLevel(const std::optional<json>& level, const LevelResult& result,
                         const std::optional<json>& path) {
  // Taken before the early returns and any write, so it holds the stage 1 total from before this
  // result.
  starsBeforeLastSave = getAllStars();
  if (!level) return;
  const std::string id = levelId(*level);
  if (id.empty()) return;
  print("SAVE LEVEL");
  json stored = box_->retrieve(id);
  if (!stored.is_object()) {
    store(id, recordOf(result));
  } else if (asInt(stored["bonus"]) < result.bonus) {
    store(id, recordOf(result));
    print("NEW HIGHSCORE!!");
  }
  if (path) {
    // Read again because the store above may just have created or replaced the record.
    json rec = box_->retrieve(id);
    // Newest path first, then at most ten earlier ones, so the list holds eleven at most.
    json paths = json::array({*path});
    if (rec.contains("paths") && rec["paths"].is_array())
      for (size_t i = 0; i < rec["paths"].size() && i < 10; ++i) paths.push_back(rec["paths"][i]);
    rec["paths"] = paths;
    store(id, rec);
  }
}

void Progress::saveLevelById(const std::string& id, const LevelResult& result) {
  if (global::REMIX || id.empty()) return;
  json stored = box_->retrieve(id);
  if (!stored.is_object()) {
    store(id, recordOf(result));
    newPlayerScoreAdded = result.bonus;
  } else {
    int old = asInt(stored["bonus"]);
    if (old < result.bonus) {
      store(id, recordOf(result));
      // Only the gain counts: 5 over a stored 3 adds 2. A negative stored bonus counts as 0.
      newPlayerScoreAdded = result.bonus - std::max(old, 0);
      print("NEW HIGHSCORE!!");
    }
  }
}

int Progress::getLevelStars(const json& level) const {
  json rec = box_->retrieve(levelId(level));
  // -1 tells a level with no record from one finished with 0 stars.
  if (!rec.is_object()) return -1;
  return asInt(rec.value("bonus", json(0)));
}

bool Progress::isLevelPlayed(const json& level) const {
  const std::string id = levelId(level);
  return !id.empty() && box_->has(id);
}

int Progress::getStageStars(const std::vector<json>& levels) const {
  int sum = 0;
  for (const json& l : levels) {
    json rec = box_->retrieve(levelId(l));
    if (rec.is_object()) sum += asInt(rec.value("bonus", json(0)));
  }
  return sum;
}

long long Progress::getScore(const json& record) const {
  // 12 parts and a bonus of 3 give 50000 - 12000 + 600 = 38600.
  long long score = 50000 - static_cast<long long>(asInt(record.value("parts", json(0)))) * 1000 +
                    static_cast<long long>(asInt(record.value("bonus", json(0)))) * 200;
  print("score " + std::to_string(score));
  return score;
}

long long Progress::getStageScore(const std::vector<json>& levels) const {
  long long sum = 0;
  for (const json& l : levels) {
    json rec = box_->retrieve(levelId(l));
    if (!rec.is_object()) continue;
    long long s = getScore(rec);
    print(levelId(l) + " score: " + std::to_string(s));
    sum += s;
  }
  return sum;
}

void Progress::storeMissingPlayerLevelStars() {
  if (!box_->retrieve("playerLevelStars").is_number()) store("playerLevelStars", 0);
}

int Progress::playerLevelStars() {
  storeMissingPlayerLevelStars();
  return asInt(box_->retrieve("playerLevelStars"));
}

// The stage checks come first and ignore stars. After them the first row with coins above oldStars
// and up to newStars wins: coins of 10 are earned going from 9 to 12, not from 10 to 12.
std::optional<EarnedReward> Progress::rewardFor(int stage, int level, int oldStars,
                                                int newStars) const {
  if (stage == 1 && level >= 54)
    return EarnedReward{{0, {}, "assets/newspaper.png", "", ""}, config::kAndroidStage1Achievement};
  if (stage == 2 && level >= 27) return EarnedReward{{0, {}, "assets/newspaper2.png", "", ""}, {}};
  for (const RewardRecord& r : catalogues_.rewards)
    if (oldStars < r.coins && r.coins <= newStars) return EarnedReward{r, r.achievementAndroid};
  return std::nullopt;
}

std::optional<RewardRecord> Progress::playerRewardFor(int oldStars, int newStars) const {
  for (const RewardRecord& r : catalogues_.playerRewards)
    if (oldStars < r.coins && r.coins <= newStars) return r;
  return std::nullopt;
}

}  // namespace game
