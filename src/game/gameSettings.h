#pragma once
// GAME's settings and counters in the save box: every setting is written with its default
// at every start, so none is ever absent; the counters and answers are read and saved here.
#include <engine/savebox.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Save-box keys written with their defaults at every start, in order.
std::vector<std::pair<std::string, nlohmann::json>> saveDefaults(bool remix);

class Settings {
 public:
  explicit Settings(engine::SaveBox* box) : box_(box) {}

  // Stores every absent default and saves.
  void writeDefaults(bool remix);

  nlohmann::json get(const std::string& key) const { return box_->retrieve(key); }  // null: never
  void save(const std::string& key, const nlohmann::json& value);
  // Adds to a stored count and saves.
  void count(const std::string& key);
  // True only when the key holds exactly true.
  bool isTrue(const std::string& key) const { return box_->retrieve(key) == true; }
  long long number(const std::string& key) const;  // a count, held to range
  std::optional<bool> consent() const;

 private:
  engine::SaveBox* box_;  // GAME's, for as long as GAME lives
};

}  // namespace game
