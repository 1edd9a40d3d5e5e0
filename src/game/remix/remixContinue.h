#pragma once
// The continue offer after a death in a remix run: ten seconds counted down, a continue paid
// in sparks (its price doubles with each one bought), one free continue per run, and SKIP to
// the run's end. Entered only from the play scene; removed whenever it hands over.
#include <engine/scene.h>
#include <engine/time.h>
#include <engine/widgets.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/remix/progressMeter.h"

namespace game {
class Game;
}

namespace game::remix::remixContinue {

inline constexpr const char* kSceneName = "game.remix.remixContinue";
inline constexpr int kCountFrom = 10;
inline constexpr double kStepMs = 1000;

// ---- the rules ----------------------------------------------------------------------------------

// A balance equal to the price is enough.
bool canPay(long long balance, long long cost);
// The free continue is offered until one has been taken in the run.
bool freeOffered(int freeTaken);
// A paid continue: the spending grows by the price, and the price doubles.
void payContinue(Game& game);
// The level the run goes on with: the first stage's row at `currentLevel`.
std::optional<nlohmann::json> sameLevel(const Game& game);

// ---- the scene ----------------------------------------------------------------------------------

class RemixContinue : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  void paid();
  void free();
  void skip();

  int counter() const { return counter_; }
  bool counting() const { return countdown_.active(); }
  engine::Text& countText() const { return *count_; }
  engine::Text& balanceText() const { return *balance_; }
  engine::Button& paidButton() const { return *paid_; }
  engine::Button& freeButton() const { return *free_; }
  engine::Button& skipButton() const { return *skip_; }
  engine::Text* notEnoughText() const { return notEnough_.get(); }
  engine::Text* maxFreeText() const { return maxFree_.get(); }
  progressMeter::ProgressMeter* meter() const { return meter_.get(); }

 private:
  void step();
  void stopCountdown();
  bool choose();  // the first accepted choice of this visit; false for later ones
  void toRunEnd();
  void continueRun();

  nlohmann::json params_;
  int counter_ = kCountFrom;
  bool chosen_ = false;
  engine::Timer countdown_;
  std::shared_ptr<engine::Text> count_, pulse_, balance_, notEnough_, maxFree_;
  std::shared_ptr<engine::Button> paid_, free_, skip_;
  progressMeter::ProgressMeterRef meter_;
};

void registerScene();

}  // namespace game::remix::remixContinue
