// The player's game.
#include "launch.h"

int main(int argc, char** argv) { return launchGame(argc, argv, "hovix", {}); }
