// The makers' build: the game with the debug overlay, the event test screen and the text test.
#include "launch.h"

int main(int argc, char** argv) {
  global::BuildSwitches debug;
  debug.debug = true;
  return launchGame(argc, argv, "hovix-debug", debug);
}
