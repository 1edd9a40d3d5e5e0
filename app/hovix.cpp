// The hovix executable: reads the options and hands over to the game's start-up.
#include <engine/app.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "main.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::parseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "hovix: %s\n%s", error.c_str(), engine::appUsage().c_str());
    return 2;
  }
  if (options->assets.empty()) options->assets = HOVIX_DEFAULT_ASSETS;
  // The game's tables are read at start-up; without them there is nothing to run.
  std::error_code ec;
  const std::filesystem::path tables = std::filesystem::path(options->assets) / "assets" / "data";
  if (!std::filesystem::is_directory(tables, ec)) {
    std::fprintf(stderr, "hovix: no game assets in %s (no folder %s)\n", options->assets.c_str(),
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
    std::fprintf(stderr, "hovix: %s\n", e.what());
    return 1;
  }
}
