#pragma once
// The pause between the won intro level and the title: nothing drawn, a second of the backdrop,
// then the iris opens from the centre on the title. Kept in memory once made.
#include <engine/scene.h>

namespace game::afterIntroScreen {

inline constexpr const char* kSceneName = "game.afterIntroScreen";
inline constexpr double kWaitMs = 1000;

class AfterIntroScreen : public engine::Scene {
 public:
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
};

void registerScene();

}  // namespace game::afterIntroScreen
