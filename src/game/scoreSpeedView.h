#pragma once
// A speed run's result after each level: the level's time, the position in the run and the
// running total sliding in; NEXT LEVEL flies on. After the last level the run is ended (its best
// time stored when lower) behind a full-screen message, and OK! returns to the chooser. Removed
// once hidden.
#include <engine/display.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace game::scoreSpeedView {

inline constexpr const char* kSceneName = "game.scoreSpeedView";
inline constexpr double kNextSlideMs = 400;

std::string levelLine(int levelIndex, int levels);
// "TOTAL" followed straight by the formatted total (its own padding separates them below ten
// minutes).
std::string totalText(double ms);
std::string nextLabel(bool lastLevel);

// The back action: the click, the title music from the start, the chooser. The run stays.
void goBack();

class ScoreSpeedView : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  void next();
  void back();
  // OK of the completion message: the message goes, the entries come.
  void dismissMessage();

  bool lastLevel() const { return last_; }
  bool newBest() const { return newBest_; }
  engine::Text& levelTime() const { return *time_; }
  engine::Text& position() const { return *position_; }
  engine::Text& total() const { return *total_; }
  engine::Button& nextButton() const { return *next_; }
  engine::Button& backButton() const { return *back_; }
  engine::Group* message() const { return message_.get(); }
  engine::Text* highscore() const { return highscore_.get(); }
  engine::Button* okButton() const { return ok_.get(); }

 private:
  void enter();
  bool last_ = false, newBest_ = false;
  std::shared_ptr<engine::Text> time_, position_, total_, highscore_;
  std::shared_ptr<engine::Button> next_, back_, ok_;
  engine::GroupRef message_;
};

void registerScene();

}  // namespace game::scoreSpeedView
