#include "game/afterIntroScreen.h"

#include <engine/time.h>

#include "main/stage.h"

namespace game::afterIntroScreen {

void AfterIntroScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase != engine::ScenePhase::Did) return;
  // Tied to this showing: a screen change in the meantime drops the wait.
  engine::startTimer(showLife(), kWaitMs, [] {
    global::roundTransitionIn(240, 160);
    engine::gotoScene("game.titleScreen");
  });
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<AfterIntroScreen>(); });
}

}  // namespace game::afterIntroScreen
