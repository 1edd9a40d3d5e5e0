#pragma once
// What every program of the game does in main: fix its build switches, read the options and
// hand over to the game's start-up.
#include <buildSwitches.h>

int launchGame(int argc, char** argv, const char* program, const global::BuildSwitches& switches);
