#pragma once
// The level-mode chooser: the built-in levels, or the player levels once the first stage has
// given 9 stars (the lock follows the stars on every showing). Kept in memory once made.
#include <engine/display.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <memory>

namespace game::levelModeSelect {

inline constexpr const char* kSceneName = "game.levelModeSelect";
inline constexpr int kPlayerLevelStars = 9;

bool playerLevelsLocked(int stars);

class LevelModeSelect : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;

  void standardLevels();
  void playerLevels();
  void back();
  // Shows or hides the lock by the star total now.
  void applyLock();

  bool locked() const { return locked_; }
  engine::Button& standardButton() const { return *standard_; }
  engine::Button& playerButton() const { return *player_; }
  engine::Shape& veil() const { return *veil_; }
  engine::Shape& lock() const { return *lock_; }
  engine::Button* adminButton() const { return admin_.get(); }
  engine::Button& backButton() const { return *back_; }

 private:
  bool locked_ = true;
  std::shared_ptr<engine::Button> standard_, player_, admin_, back_;
  std::shared_ptr<engine::Shape> veil_, lock_;
};

void registerScene();

}  // namespace game::levelModeSelect
