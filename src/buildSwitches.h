#pragma once
// The build switches of this executable. The player's `hovix`, `hovix-remix` and `hovix-debug`
// are built from the same sources and differ only here: each program's own main fixes them
// once, before start-up, and nothing can change them afterwards, so one program never turns
// into another.
namespace global {

struct BuildSwitches {
  bool remix = false;  // REMIX: the remix variant (one silhouette run through stage 1)
  bool debug = false;  // DEBUG of GAME: the makers' tools (overlay, event test screen)
};

// Fixes the switches for the rest of the process. Refused (false, with a log line) after a
// first fix or once start-up has run.
bool fixBuildSwitches(const BuildSwitches& switches);
const BuildSwitches& buildSwitches();
// Start-up calls this: from then on the switches stay as they are.
void lockBuildSwitches();

// REMIX as the code reads it.
extern const bool& REMIX;

}  // namespace global
