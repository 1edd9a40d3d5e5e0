#pragma once
// The end of a remix run: the title, the level reached, the score lines, the score counted up,
// the records and leaderboards, and PLAY AGAIN. Entered from the play scene (a death at level
// 1, or the 40th level won) and from the continue offer; removed when it hands over.
#include <engine/scene.h>
#include <engine/widgets.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/remix/progressMeter.h"

namespace game {
class Game;
}

namespace game::remix::remixEnd {

inline constexpr const char* kSceneName = "game.remix.remixEnd";
inline constexpr double kBaseDelay = 700;

// ---- the rules ----------------------------------------------------------------------------------

// Sparks × 1000 + levels done × 10000 − continue spending × 100, never below 0.
long long score(long long sparks, int currentLevel, long long spent);

struct ScoreLine {
  std::string text;
  bool shown = true;
};
// The four score lines: completion, sparks, continues (only after one was paid), total time
// (only after a won run).
std::array<ScoreLine, 4> scoreLines(std::optional<double> progress, int currentLevel,
                                    long long sparks, long long spent, double time, bool win);

// What the end of a run writes: the play count, the bank, the bests. Returns whether the
// score is a new best (strictly above the stored one). Saves the box.
bool fileRun(Game& game, long long score, std::optional<double> progress, bool win);

// A leaderboard submission ("progress", "totaltime", "score"): only while logged in to the game
// service; on Android to the leaderboard of that name's setting.
void submit(const std::string& category, double value);

// ---- the scene ----------------------------------------------------------------------------------

class RemixEnd : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  void playAgain();

  long long finalScore() const { return score_; }
  bool newBest() const { return newBest_; }
  float counted() const { return counted_; }
  engine::Text& titleText() const { return *title_; }
  engine::Text& levelText() const { return *level_; }
  engine::Text& scoreText() const { return *scoreText_; }
  engine::Text& lineText(int k) const { return *lines_[k]; }
  engine::Text* newBestText() const { return newBestText_.get(); }
  engine::Button& playAgainButton() const { return *playAgain_; }

 private:
  void timeline();
  void land(const engine::Ref& object, double at, float fromScale, float toAlpha);
  void countEnded();

  nlohmann::json params_;
  std::optional<double> progress_;
  bool win_ = false;
  long long score_ = 0;
  bool newBest_ = false;
  bool leaving_ = false;
  float counted_ = 0;
  std::shared_ptr<engine::Text> title_, level_, scoreText_, newBestText_;
  std::array<std::shared_ptr<engine::Text>, 4> lines_;
  std::shared_ptr<engine::Button> playAgain_;
  progressMeter::ProgressMeterRef meter_;
  engine::Subscription countFrame_;
};

void registerScene();

}  // namespace game::remix::remixEnd
