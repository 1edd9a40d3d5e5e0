#include <engine/dialogs.h>
#include <engine/dump.h>
#include <engine/log.h>
#include <engine/scene.h>
#include <engine/time.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "time/internal.h"

namespace engine {
namespace {
std::map<std::string, std::function<nlohmann::json()>>& providers() {
  static std::map<std::string, std::function<nlohmann::json()>> p;
  return p;
}
}  // namespace

void addDumpProvider(const std::string& key, std::function<nlohmann::json()> provider) {
  providers()[key] = std::move(provider);
}

void removeDumpProvider(const std::string& key) { providers().erase(key); }

nlohmann::json dumpState() {
  nlohmann::json j = nlohmann::json::object();
  j["frame"] = frameNumber();
  j["scene"] = getSceneName();
  const std::string overlay = getOverlayName();
  j["overlay"] = overlay.empty() ? nlohmann::json(nullptr) : nlohmann::json(overlay);
  nlohmann::json alerts = nlohmann::json::array();
  for (const auto& a : openAlerts())
    alerts.push_back({{"title", a->title ? a->title->text : ""},
                      {"message", a->message ? a->message->text : ""}});
  j["alerts"] = std::move(alerts);
  for (const auto& [key, fn] : providers())
    if (key != "frame" && key != "scene" && key != "overlay" && key != "alerts") j[key] = fn();
  return j;
}

bool writeDump(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << dumpState().dump(2) << '\n';
  if (!out) {
    logf(LogLevel::Error, "dump", "dump: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

namespace detail {
void resetDumps() { providers().clear(); }
}  // namespace detail

}  // namespace engine
