#pragma once
// Small utilities of the makers' tools: reading a JSON file, deep merge, filtering, printing a
// table to the console, and a debug alert.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::radlib {

namespace io {
// The decoded JSON of the file at `path`; an empty table when it cannot be opened, null when
// it does not hold JSON.
nlohmann::json parseJson(const std::string& path);
}  // namespace io

namespace table {
// Source into target, key by key: tables under the same key merge by the same rule, any other
// value replaces the target's. Returns the target.
nlohmann::json& merge(nlohmann::json& target, const nlohmann::json& source);
// The elements of the list, in order, for which the predicate holds.
nlohmann::json findAll(const nlohmann::json& list,
                       const std::function<bool(const nlohmann::json&)>& predicate);
// One console line per key: "key = value", or for a table "key = [table]: ", "---", its own
// lines, "---". Returns the lines.
std::vector<std::string> print(const nlohmann::json& t);
}  // namespace table

// A native alert titled "DEBUG" with the message and one button "OK".
void debug(const std::string& message);

}  // namespace game::radlib
