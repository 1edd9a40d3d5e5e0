/*
 * Keeps one set of switches for the process behind a latch that closes at the first fix or lock.
 */
#include "buildSwitches.h"

#include <engine/log.h>

namespace global {

namespace {
BuildSwitches g_switches;
bool g_fixed = false;
}  // namespace

// Bound to the field, so a later fix shows through.
const bool& REMIX = g_switches.remix;

bool fixBuildSwitches(const BuildSwitches& switches) {
  if (g_fixed) {
    engine::log(engine::LogLevel::Warning, "startup",
                "build switches: already fixed for this program");
    return false;
  }
  g_switches = switches;
  g_fixed = true;
  return true;
}

const BuildSwitches& buildSwitches() { return g_switches; }

void lockBuildSwitches() { g_fixed = true; }

}  // namespace global
