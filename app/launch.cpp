#include "launch.h"

#include <engine/app.h>
#include <engine/dialogs.h>
#include <engine/log.h>
#include <engine/system.h>
#include <engine/window.h>
#include <game/game.h>
#include <game/levelFile.h>
#include <game/saveFolder.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "main.h"

namespace {

const char* const kControls =
    "\n"
    "Controls: the mouse is your finger: hold the right half of the window to push the drone\n"
    "up and right, the left half for up and left; or hold the right or left arrow key, both\n"
    "at once for straight up. Escape is the back key (it pauses a level and leaves a screen).\n"
    "F11 switches between a window and full screen.\n"
    "\n"
    "Saves: the user's data folder, $XDG_DATA_HOME/hovix (usually ~/.local/share/hovix), or\n"
    "--save-dir. Player levels need the level server (see docs/backend.md).\n";

// A level of the stages opened with --scene stands where the level select's PLAY would have
// been, which sets the stage and the level before it opens one: the play scene's title, the
// run's record and NEXT LEVEL read them. Set as the scene is entered, after every change
// start-up asked for (a title screen that appears sets the level to 0).
void chooseStageLevel(const nlohmann::json& row) {
  if (!global::GAME.made() || !row.is_object() || !row.contains("id") || !row["id"].is_string())
    return;
  const std::string id = row["id"].get<std::string>();
  const auto& stages = global::GAME->stages;
  for (std::size_t s = 0; s < stages.size(); ++s)
    for (std::size_t n = 0; n < stages[s].size(); ++n)
      if (stages[s][n].is_object() && stages[s][n].value("id", std::string()) == id) {
        global::GAME->setStage(static_cast<int>(s) + 1);
        global::GAME->setLevel(static_cast<int>(n) + 1);
        return;
      }
}

}  // namespace

int launchGame(int argc, char** argv, const char* program, const global::BuildSwitches& switches) {
  // One line at a time, also into a pipe or a file: a log read while the game runs is whole.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  global::fixBuildSwitches(switches);
  std::string error;
  auto options = engine::parseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), engine::appUsage(program).c_str());
    return 2;
  }
  if (options->help) {
    std::printf(
        "Hovix %s: fly a small two-thruster drone through physics levels to the goal.\n\n%s%s",
        HOVIX_VERSION, engine::appHelp(program).c_str(), kControls);
    return 0;
  }
  if (options->version) {
    std::printf("%s %s\n", program, HOVIX_VERSION);
    return 0;
  }
  if (options->assets.empty()) options->assets = HOVIX_DEFAULT_ASSETS;
  // The game's tables are read at start-up; without them there is nothing to run.
  std::error_code ec;
  const std::filesystem::path tables = std::filesystem::path(options->assets) / "assets" / "data";
  if (!std::filesystem::is_directory(tables, ec)) {
    std::fprintf(stderr, "%s: no game assets in %s (no folder %s)\n", program,
                 options->assets.c_str(), tables.c_str());
    return 2;
  }
  namespace saves = game::saveFolder;
  engine::setAppNames(saves::kOrganisation, saves::kApplication);
  if (options->saveDir.empty())
    saves::adoptEarlierSaves(
        engine::preferenceFolder(saves::kEarlierOrganisation, saves::kEarlierApplication),
        engine::documentsDirectory());
  if (!options->scene.empty())
    options->beforeScene = [params = options->sceneParams] { chooseStageLevel(params); };
  const engine::AppOptions& o = *options;
  try {
    return engine::runApp(o, [&o] {
      engine::setWindowIcon("assets/Icon-xxxhdpi.png");
      // Said at once, before anything is won that could not be kept.
      const std::string problem = engine::documentsProblem();
      if (!problem.empty())
        engine::logf(engine::LogLevel::Error, "saves", "hovix: progress cannot be saved: %s",
                     problem.c_str());
      global::LaunchOptions launch;
      launch.url = o.url;
      global::startup(launch);
      // A headless run asked to fly a level that is not there has nothing to do.
      if (o.headless && !o.scene.empty() && o.sceneParams.contains("level") &&
          o.sceneParams["level"].is_string())
        if (const std::string why = game::levelFile::problem(o.sceneParams); !why.empty())
          engine::failRun(2, "--params: " + why);
      if (!problem.empty())
        engine::showAlert("PROGRESS CANNOT BE SAVED",
                          "The save folder cannot be written (" + problem +
                              "). You can play, but nothing you win is kept.",
                          {"OK"});
    });
  } catch (const std::exception& e) {
    // Damaged or missing game tables: say so rather than abort.
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 1;
  }
}
