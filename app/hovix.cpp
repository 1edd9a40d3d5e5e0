// The hovix executable: reads the options and hands over to the game's start-up.
#include <engine/app.h>

#include <cstdio>

#include "main.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::parseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "hovix: %s\n%s", error.c_str(), engine::appUsage().c_str());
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
