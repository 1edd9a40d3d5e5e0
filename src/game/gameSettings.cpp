/*
 * Fills the save box with starting values and reads and writes single settings. Each writing
 * method saves the box before it returns, so a change does not wait for a later save.
 */
#include "game/gameSettings.h"

#include "game/gameSavedNumbers.h"

namespace game {

using json = nlohmann::json;

// The two modes differ only in their first few keys; the rest are shared by both.
std::vector<std::pair<std::string, json>> saveDefaults(bool remix) {
  std::vector<std::pair<std::string, json>> d;
  if (!remix) {
    d.emplace_back("totalSparks", 0);
    d.emplace_back("bots", json::object());
    d.emplace_back("finishedIntro", false);
  } else {
    d.emplace_back("remixBest", 0);
    d.emplace_back("remixBestLevel", 0);
    d.emplace_back("remixProgress", 0);
    d.emplace_back("remixTotalTime", 0);
  }
  const std::pair<const char*, json> rest[] = {
      {"version", "1.0"},
      {"plays", 0},
      {"die", 0},
      {"soundOn", true},
      {"musicOn", true},
      {"hapticsOn", true},
      {"buttonsOn", true},
      {"bloodOn", true},
      {"invertedControls", false},
      {"sideCharsOn", false},
      {"extraBloodOn", false},
      {"laserRopeOn", false},
      {"greenBloodOn", false},
      {"goldRoplingOn", false},
      {"customLevelCount", 0},
      {"remixPlays", 0},
      {"remixSparks", 0},
  };
  for (const auto& [k, v] : rest) d.emplace_back(k, v);
  return d;
}

void Settings::writeDefaults(bool remix) {
  // Only absent keys are filled, so running this again keeps the player's values.
  for (const auto& [key, value] : saveDefaults(remix)) box_->setIfAbsent(key, value);
  box_->save();
}

void Settings::save(const std::string& key, const json& value) {
  box_->store(key, value);
  box_->save();
}

void Settings::count(const std::string& key) {
  box_->increment(key, 1);
  box_->save();
}

long long Settings::number(const std::string& key) const {
  // The saved:: prefix is needed, since plain count would name the member function above.
  return saved::count(box_->retrieve(key));
}

std::optional<bool> Settings::consent() const {
  const json v = box_->retrieve("consent");
  if (v.is_boolean()) return v.get<bool>();
  // Anything but a stored boolean means no answer yet, which callers can tell apart from a refusal
  // stored as false.
  return std::nullopt;
}

}  // namespace game
