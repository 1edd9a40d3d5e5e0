#pragma once
// The state dump of a run (hovix --dump FRAME:FILE.json): the frame, the showing scene and
// overlay, and whatever the registered providers add under their keys.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A provider registered again under the same key replaces the earlier one.
void addDumpProvider(const std::string& key, std::function<nlohmann::json()> provider);
void removeDumpProvider(const std::string& key);

// {"frame": n, "scene": "...", "overlay": "..." or null,
//  "alerts": [{"title", "message"} of every alert showing, oldest first], <key>: <provider()> ...}
nlohmann::json dumpState();
bool writeDump(const std::string& path);  // logs and returns false when it cannot write

}  // namespace engine
