/*
 * Gathers a snapshot of the running game as one JSON object and writes it to a file. The frame,
 * scene, overlay and open alerts are read from the engine; the rest comes from providers kept by
 * key in one shared map, which are called anew for each snapshot until they are removed or the map
 * is cleared.
 */
#include <engine/dialogs.h>
#include <engine/dump.h>
#include <engine/log.h>
#include <engine/scene.h>
#include <engine/time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
  // A second provider under the same key replaces the first.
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
  // The keys filled above win: a provider registered as "scene" is never called. A provider must
  // not remove its own entry while it runs, since this loop stands on it.
  for (const auto& [key, fn] : providers())
    if (key != "frame" && key != "scene" && key != "overlay" && key != "alerts") j[key] = fn();
  return j;
}

bool writeDump(const std::string& path) {
  // Cleared so that the code of an older failure is not logged as the reason for this one.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << dumpState().dump(2) << '\n';
  if (out) out.close();  // a write the buffer held back can fail here too
  if (!out) {
    // The reason matters: a folder removed under a running game says so here.
    const int err = errno;
    logf(LogLevel::Error, "dump", "dump: cannot write %s: %s", path.c_str(),
         err != 0 ? std::strerror(err) : "write failed");
    return false;
  }
  return true;
}

namespace detail {
void resetDumps() { providers().clear(); }
}  // namespace detail

}  // namespace engine
