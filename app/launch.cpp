#include "launch.h"

#include <engine/app.h>
#include <main.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

int launchGame(int argc, char** argv, const char* program, const global::BuildSwitches& switches) {
  global::fixBuildSwitches(switches);
  std::string error;
  auto options = engine::parseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), engine::appUsage().c_str());
    return 2;
  }
  if (options->assets.empty()) options->assets = HOVIX_DEFAULT_ASSETS;
  // The game's tables are read at start-up; without them there is nothing to run.
  std::error_code ec;
  const std::filesystem::path tables = std::filesystem::path(options->assets) / "assets" / "data";
  if (!std::filesystem::is_directory(tables, ec)) {
    std::fprintf(stderr, "%s: no game assets in %s (no folder %s)\n", program, options->assets.c_str(),
                 tables.c_str());
    return 2;
  }
  const std::string url = options->url;
  try {
    return engine::runApp(*options, [url] {
      global::LaunchOptions launch;
      launch.url = url;
      global::startup(launch);
    });
  } catch (const std::exception& e) {
    // Damaged or missing game tables: say so rather than abort.
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 1;
  }
}
