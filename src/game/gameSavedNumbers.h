#pragma once
// Numbers read back from the save box, which may have been edited: each is held to what the
// game can carry. Counts (sparks, plays) stay far beyond any play and small enough for sums to
// stay exact; small numbers (stars, parts, levels) small enough that any sum of them fits an int.
#include <engine/savebox.h>

#include <nlohmann/json.hpp>

namespace game::saved {

constexpr long long kMaxCount = 1'000'000'000'000'000;
constexpr int kMaxSmall = 1'000'000;

inline long long count(const nlohmann::json& v, long long fallback = 0) {
  return engine::wholeWithin(v, -kMaxCount, kMaxCount, fallback);
}

inline int small(const nlohmann::json& v, int fallback = 0) {
  return static_cast<int>(engine::wholeWithin(v, -kMaxSmall, kMaxSmall, fallback));
}

// The field of a stored record, or null.
inline const nlohmann::json& fieldOf(const nlohmann::json& record, const char* key) {
  static const nlohmann::json none;
  auto it = record.find(key);
  return it == record.end() ? none : *it;
}

}  // namespace game::saved
