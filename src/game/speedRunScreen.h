#pragma once
// The speed-run chooser: three run tiles with their best times, each unlocked by the star total
// of the first stage, each with a PLAY that starts its run. Removed once hidden, so every visit
// shows the bests and locks of the moment.
#include <engine/display.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>

namespace game::speedRunScreen {

inline constexpr const char* kSceneName = "game.speedRunScreen";
inline constexpr int kRuns = 3;
inline constexpr float kTileSize = 125, kTileStep = 125, kTileY = 150;
// The widest the title stands, centred: clear of the star total on a 3:2 or 4:3 window.
inline constexpr float kTitleRoom = 280;
inline constexpr double kStartSlideMs = 200;

// Stars needed to open run 1..3.
int threshold(int run);
bool unlocked(int run, int stars);
// The save-box key of a run's best time.
std::string bestKey(int run);
// The lock line of a tile ("GET      12").
std::string getText(int run);
// Where a row of a run is flown from: the loading scene, or the drone shop when it has a
// cutscene text.
std::string entryScene(const nlohmann::json& row);
// Enters a row of a run: straight to the loading scene, or to the shop sliding in from the top.
void enterLevel(const nlohmann::json& row, double slideMs);

// The back action: ends the run, the click, the title.
void goBack();

class SpeedRunScreen : public engine::Scene {
 public:
  struct Tile {
    engine::GroupRef group;
    std::shared_ptr<engine::Shape> square, veil, star;
    std::shared_ptr<engine::Text> number, caption, best, get, toUnlock;
    std::shared_ptr<engine::Button> play;
    bool locked = false;
  };

  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  // PLAY of tile 1..3; false on a locked tile.
  bool play(int run);
  void back();

  const Tile& tile(int run) const { return tiles_[run - 1]; }
  engine::Text& starTotal() const { return *stars_; }
  engine::Button& backButton() const { return *back_; }

 private:
  std::array<Tile, kRuns> tiles_;
  std::shared_ptr<engine::Text> stars_;
  std::shared_ptr<engine::Button> back_;
};

void registerScene();

}  // namespace game::speedRunScreen
