/*
 * Reads JSON files, filters lists and prints nested tables as text lines, signalling bad input
 * through the returned value and not through exceptions.
 */
#include "game/radlib.h"

#include <engine/dialogs.h>
#include <engine/log.h>

#include <fstream>
#include <sstream>

#include "main/helpers.h"

namespace game::radlib {

using json = nlohmann::json;

json io::parseJson(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return json::object();
  std::stringstream whole;
  whole << in.rdbuf();
  json value = json::parse(whole.str(), nullptr, false);
  // nlohmann marks a failed parse as discarded. Turning that into null lets a caller tell broken
  // content (null) from a file that did not open (empty object).
  return value.is_discarded() ? json(nullptr) : value;
}

json& table::merge(json& target, const json& source) { return global::mergeTables(target, source); }

json table::findAll(const json& list, const std::function<bool(const json&)>& predicate) {
  json out = json::array();
  if (!list.is_array()) return out;
  for (const json& e : list)
    if (predicate(e)) out.push_back(e);
  return out;
}

namespace {
// dump() would put quotes and escapes round a string, so strings take the other branch.
std::string asText(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Array keys count from 1: [7, 8] gives "1 = 7" and "2 = 8". A bare number, string or null at the
// top level adds no line.
void printInto(const json& t, std::vector<std::string>& out) {
  auto line = [&](const std::string& key, const json& v) {
    if (v.is_structured()) {
      out.push_back(key + " = [table]: ");
      out.push_back("---");
      printInto(v, out);
      out.push_back("---");
    } else {
      out.push_back(key + " = " + asText(v));
    }
  };
  if (t.is_object())
    for (auto it = t.begin(); it != t.end(); ++it) line(it.key(), *it);
  else if (t.is_array())
    for (size_t i = 0; i < t.size(); ++i) line(std::to_string(i + 1), t[i]);
}
}  // namespace

std::vector<std::string> table::print(const json& t) {
  std::vector<std::string> lines;
  printInto(t, lines);
  for (const std::string& l : lines) engine::log(engine::LogLevel::Info, "radlib", l);
  return lines;
}

void debug(const std::string& message) { engine::showAlert("DEBUG", message, {"OK"}); }

}  // namespace game::radlib
