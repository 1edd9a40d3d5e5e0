#pragma once
// The entry module's face: start-up, the deep link, the keys, and every piece of the module
// (include only the piece you use: main/helpers.h, globals.h, sound.h, stage.h).
#include <engine/input.h>

#include <functional>
#include <optional>
#include <string>

#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game {
struct GameData;
}

namespace global {

// ---- start-up ------------------------------------------------------------------------------
struct LaunchOptions {
  std::string url;  // the URL the platform launched the game with, empty for none
  // Reshapes the shipped content before GAME is made (tests and tools; the game passes none).
  std::function<void(game::GameData&)> content;
};

// Runs the whole start-up once: globals, GAME, stage layers, listeners, sounds, the
// first scene and the opening iris. The engine (window, clock, scenes, services) must
// already be up.
void startup(const LaunchOptions& launch = {});

// The deep link: clears onBack of GAME; a URL longer than five characters whose piece
// after "://" is a valid object id opens game.loadLevelFromServer with it.
void openLevelLink(const std::string& url);
// The object id a deep link names, or nothing when it names none a backend could hold.
std::optional<std::string> levelLinkId(const std::string& url);

// Listeners of start-up, reachable for tests.
bool onGlobalKey(const engine::KeyEvent& event);
void onSystemEvent(const engine::AppEvent& event);

// The first scene start-up chooses (outside remix builds).
std::string chooseFirstScene(bool consentPending, bool introFinished);
// The scene start-up asked for last (for --dump; the manager refuses names nobody made).
extern std::string requestedScene;

}  // namespace global
