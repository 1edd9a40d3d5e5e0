#pragma once
// The level result after a won built-in or published level: pays the run's sparks, reveals
// the stars one by one, shows the totals and offers NEXT LEVEL, RESTART and back. Built on entry,
// removed when left; every timer and tween of its timeline ends with it.
#include <engine/scene.h>
#include <engine/time.h>
#include <engine/widgets.h>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>

namespace game::scoreView2 {

inline constexpr const char* kSceneName = "game.scoreView2";
inline constexpr int kLastLevel = 40;
inline constexpr int kSparksPerStar = 20;
inline constexpr int kPlayerLevelSparks = 20;
inline constexpr int kFeaturedBonus = 200;

// ---- the rules ----------------------------------------------------------------------------------

// The sparks of the run: those taken for a built-in level; for a published player level 20,
// plus 200 for a featured level not cleared before.
long long runSparks(const nlohmann::json& result);
// Whether the featured bonus is paid.
bool featuredBonus(const nlohmann::json& result);
// What the balance grows by: the run's sparks plus 20 per star.
long long award(long long run, int stars);
// NEXT LEVEL reads "OK!" and leads to the title from level 40 on; else it leads to the shop.
std::string nextLabel(int currentLevel);
std::string nextTarget(int currentLevel);
std::string backTarget(bool playerLevel);
// The star reveals (ms after the screen appeared) and the blink periods.
inline constexpr std::array<double, 3> kRevealMs{700, 1100, 1500};
inline constexpr std::array<double, 3> kBlinkMs{400, 460, 480};

// The back action (the back image, or the back key while this screen or a screen after it set
// none): the click, the level list it came from, and onBack cleared.
void goBack(bool playerLevel);

// ---- the scene ----------------------------------------------------------------------------------

class ScoreView2 : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  void nextLevel();
  void restart();
  void back();

  bool playerLevel() const { return playerLevel_; }
  long long sparks() const { return sparks_; }
  float counted() const { return counted_; }
  engine::Text& counterText() const { return *counter_; }
  engine::Text& balanceText() const { return *balance_; }
  engine::Text& collectedText() const { return *collected_; }
  engine::Text& totalText() const { return *total_; }
  engine::Text& titleText() const { return *title_; }
  engine::Button& nextButton() const { return *next_; }
  engine::Button& restartButton() const { return *restart_; }
  engine::Button& backButton() const { return *back_; }
  engine::Shape* star(int k) const { return stars_[k].get(); }
  engine::Text* completedText() const { return completed_.get(); }
  engine::Text* bonusText() const { return bonusText_.get(); }

 private:
  void frame();
  void reveal(int k);
  void startBlink(int k);
  void stopBlink(int k);

  nlohmann::json result_;
  bool playerLevel_ = false;
  int bonus_ = 0;
  long long sparks_ = 0;
  float counted_ = 0;

  engine::GroupRef group_;
  std::shared_ptr<engine::Text> title_, counter_, collected_, balance_, total_, starTotal_;
  std::shared_ptr<engine::Text> completed_, bonusText_;
  engine::GroupRef sparksIcon_;
  std::shared_ptr<engine::Shape> starTotalIcon_;
  std::array<std::shared_ptr<engine::Shape>, 3> stars_;
  std::array<engine::Timer, 3> blinks_;
  std::shared_ptr<engine::Button> next_, restart_, back_;
};

void registerScene();

}  // namespace game::scoreView2
