// The remix variant: one run through the first stage in silhouette, sparks banked from run to
// run, a continue after a death and a scored end.
#include "launch.h"

int main(int argc, char** argv) {
  global::BuildSwitches remix;
  remix.remix = true;
  return launchGame(argc, argv, "hovix-remix", remix);
}
