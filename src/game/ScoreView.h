#pragma once
// The older level result: a comment chosen by the stars taken, three large stars revealed one
// by one, NEXT LEVEL (BACK for player levels) and RESTART, and the reward message first when
// the stars earned one. Built on entry, removed once it has hidden.
#include <engine/scene.h>
#include <engine/time.h>
#include <engine/widgets.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/rewardView.h"

namespace game::ScoreView {

inline constexpr const char* kSceneName = "game.ScoreView";

// ---- the rules ----------------------------------------------------------------------------------

const std::vector<std::string>& comments(int stars);
// Entry ceil(r × n) of the list for a random fraction r (the first entry for r = 0).
std::string pickComment(int stars, double r);
// 60 points for a comment shorter than 10 characters, else 32.
float commentSize(const std::string& comment);
// The end of a stage: level 54 on, or 27 on in the second stage, and always the stage's last
// row (a stage shorter than those bounds ends with its last level).
bool finalLevel(int stage, int level, int stageLength);
// The stage's star total the corner shows: three per level of the first stage.
int starTotal(int stageLength);
inline constexpr std::array<double, 3> kBlinkMs{400, 460, 380};
inline constexpr std::array<double, 3> kRevealMs{700, 1100, 1500};

// ---- the scene ----------------------------------------------------------------------------------

class ScoreView : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  void nextLevel();
  void restart();
  void back();
  void rewardOk();

  bool playerLevel() const { return playerLevel_; }
  bool hasReward() const { return reward_ != nullptr; }
  engine::Text& commentText() const { return *comment_; }
  engine::Text& totalText() const { return *total_; }
  engine::Button& nextButton() const { return *next_; }
  engine::Button& restartButton() const { return *restart_; }
  engine::Shape& star(int k) const { return *stars_[k]; }
  rewardView::RewardMessage* reward() const { return reward_.get(); }

 private:
  void entries(double comment, double next, double restart, double back);
  void reveal(int k);
  void stopBlink(int k);
  bool isFinal() const;

  nlohmann::json result_;
  bool playerLevel_ = false;
  int bonus_ = 0;
  std::shared_ptr<engine::Text> comment_, total_;
  std::shared_ptr<engine::Shape> totalIcon_;
  std::array<std::shared_ptr<engine::Shape>, 3> stars_;
  std::array<engine::Timer, 3> blinks_;
  std::shared_ptr<engine::Button> next_, restart_, back_;
  rewardView::RewardMessageRef reward_;
};

void registerScene();

}  // namespace game::ScoreView
