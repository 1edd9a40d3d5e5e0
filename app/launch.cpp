#include "launch.h"

#include <engine/app.h>
#include <main.h>

#include <cstdio>

int launchGame(int argc, char** argv, const char* program, const global::BuildSwitches& switches) {
  global::fixBuildSwitches(switches);
  std::string error;
  auto options = engine::parseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), engine::appUsage().c_str());
    return 2;
  }
  if (options->assets.empty()) options->assets = HOVIX_DEFAULT_ASSETS;
  const std::string url = options->url;
  return engine::runApp(*options, [url] {
    global::LaunchOptions launch;
    launch.url = url;
    global::startup(launch);
  });
}
