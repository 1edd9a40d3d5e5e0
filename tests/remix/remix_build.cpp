// This test program is the remix variant: its switches are fixed before any test runs, as the
// hovix-remix program fixes them in its main.
#include "buildSwitches.h"

namespace {
const bool kRemixBuild = [] {
  global::BuildSwitches s;
  s.remix = true;
  return global::fixBuildSwitches(s);
}();
}  // namespace
