#pragma once
// The level select: the levels of the current stage as a grid of numbered buttons with up to
// three star dots, locked until they may be played; a level is selected on the screen and PLAY
// starts it. Made once at start-up and kept in memory; refreshed every time it shows.
#include "game/hovixUI.h"

#include <engine/scene.h>
#include <engine/widgets.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game::levelSelect {

inline constexpr const char* kSceneName = "game.levelSelect";
inline constexpr int kButtons = 54;
inline constexpr int kAutoSelectLimit = 40;  // the walk auto-selects only among levels 1..40
inline constexpr float kPitch = 47;

// ---- the rules ----------------------------------------------------------------------------------

// What the refresh decides for one level button.
struct ButtonState {
  int stars = -1;  // -1: the level has no record
  bool visible = false;
  bool locked = false;
};

// The refresh walk over every button, in level order. `stars` holds the stars of the stage's
// levels (index 0 is level 1; -1 for no record). `selected` is the selected level number; it
// changes only to an open button.
void walk(std::vector<ButtonState>& buttons, const std::vector<int>& stars, int currentLevel,
          bool unlockMode, int& selected);

// A selection succeeds only on an open button.
bool selectable(const std::vector<ButtonState>& buttons, int n);

std::string playLabel(int level);                     // "PLAY 7"
std::string starTotal(int stars, int levelCount);     // "17 / 120"

// Where the star total's right end stands: right of `screen` less 29 at the top, unless a text
// `width` wide there would cover the grid's top right button (`gridRight`, `gridTop`: that
// button's right and top edges), as on a 3:2 window; then as far in at the bottom right, beside
// PLAY.
engine::Vec2 starTotalPlace(float left, float top, float right, float bottom, float width,
                            float gridRight, float gridTop);

// Where the player goes with a level: the loading scene when it has no cutscene text, else the
// drone shop.
std::string playTarget(const nlohmann::json& level);

// ---- the scene ----------------------------------------------------------------------------------

class LevelSelectScene : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  struct LevelButton {
    std::shared_ptr<engine::Button> button;
    int index = 0;
    bool locked = false;
    engine::Color fill;
    int levelpack = 1;
    int stars = -1;
    std::shared_ptr<engine::Shape> c1, c2, c3, lock;
  };

  // Touch ends on a level button: selects it (a locked one does nothing).
  void tapLevel(int n);
  void play();
  void back();
  // The hidden three-tap unlock: the third tap enters the screen again with every level open.
  void unlockTap();

  int selected() const { return selected_; }
  bool unlockMode() const { return unlock_; }
  const std::vector<LevelButton>& buttons() const { return buttons_; }
  engine::Button& playButton() const { return *play_; }
  engine::Text& starTotalText() const { return *starTotal_; }
  engine::Shape& ring() const { return *ring_; }

 private:
  void refresh();
  void select(int n, bool silent);
  void markSelected(int n);
  void applyState(LevelButton& b, const ButtonState& s);

  std::vector<LevelButton> buttons_;
  std::vector<ButtonState> states_;
  engine::GroupRef grid_;
  std::shared_ptr<engine::Shape> ring_;
  std::shared_ptr<engine::Button> play_, back_;
  std::shared_ptr<engine::Text> starTotal_;
  std::shared_ptr<engine::Shape> starIcon_;
  std::shared_ptr<engine::Shape> arrowLeft_, arrowRight_;
  engine::GroupRef worldCover_;
  std::shared_ptr<engine::Text> worldTitle_;
  int selected_ = 1;
  int stage_ = 1;
  bool unlock_ = false;
  int unlockTaps_ = 0;
};

void registerScene();

}  // namespace game::levelSelect
