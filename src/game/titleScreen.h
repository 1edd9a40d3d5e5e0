#pragma once
// The title: the logo and a drone picture drifting gently, PLAY (the built-in levels), PLAYER
// LEVELS (published levels), CREATE (the editor) and a faint gear for the settings. Built afresh
// on every visit: it removes itself whenever it is left.
#include <engine/scene.h>
#include <engine/widgets.h>

#include <memory>
#include <string>

namespace game::titleScreen {

inline constexpr const char* kSceneName = "game.titleScreen";

// One frame of the drift, with t the frame counter before it is increased.
struct Drift {
  float logoXScale, logoYScale, droneY, droneRotation;
};
Drift driftStep(const Drift& d, long t);

class TitleScreen : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  // What each control does when its touch ends: the click (unless `silent`), the title
  // removed, its target entered. A target this build does not contain is refused: the title
  // stays and nothing else happens. Returns whether the change was made.
  bool goTo(const std::string& scene, const nlohmann::json& params, bool silent = false);
  bool openSettings();
  // Handlers that no control carries in this build.
  bool speedRun();
  bool mode();

  long frameCounter() const { return t_; }
  engine::Shape& logo() const { return *logo_; }
  engine::Shape& drone() const { return *drone_; }
  engine::Button* control(const std::string& name) const;

 private:
  void frame();
  std::shared_ptr<engine::Shape> logo_, drone_;
  std::shared_ptr<engine::Button> play_, playerLevels_, create_, gear_;
  std::shared_ptr<engine::Button> credits_, playIntro_, levelPack2_, lp2_;
  long t_ = 0;
};

void registerScene();

}  // namespace game::titleScreen
