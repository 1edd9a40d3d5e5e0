#pragma once
// The loading scene: a short black screen between a menu and the play scene. It gives the
// level's characters random colours and, 200 ms after it has appeared, replaces itself with
// a fresh play scene that receives the same parameters.
#include <engine/scene.h>

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace game::loadLevel {

inline constexpr const char* kSceneName = "game.loadLevel";

// {r, g, b, 255} with channels 0..255 read from "#rrggbb".
nlohmann::json colorList(const std::string& hex);

class LoadLevelScene : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  // Removes this scene and any play scene, then enters a fresh play scene.
  void loaded();

  const nlohmann::json& levelParams() const { return params_; }

 private:
  void applyColors();
  nlohmann::json params_;
  nlohmann::json skin_, shirt_, pants_;
};

// Registers the scene with the scene manager.
void registerScene();

}  // namespace game::loadLevel
