#pragma once
// The strong-drone offer: a mock television shopping spot after repeated deaths (or before a
// level flagged `ninja`). TRY IT NOW gives the strong drone for the next attempt behind the
// reward curtain; NO THANKS declines. Both go on to the loading scene of the same level. Built
// once, then kept in memory: later visits refresh it, the marquee going on where it stopped.
#include <engine/scene.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace game::needHelpScreen {

inline constexpr const char* kSceneName = "game.needHelpScreen";
inline constexpr const char* kMarquee =
    "OUR BEST MODEL YET! FULLY LOADED WITH STATE OF THE ART TECH! FASTER! STRONGER! HARDER! "
    "BETTER! VERY RECOMMENDED BY EVERYONE! TRY IT NOW! DON'T MISS OUT ON THIS AMAZING DEAL!";
inline constexpr float kMarqueeStart = 1820, kMarqueeEnd = -1200, kMarqueeStep = 2;
inline constexpr double kTryDelayMs = 1200, kTryLoadMs = 1000;

// The marquee's x after one frame.
float marqueeStep(float x);

// The two ways out: what `skin` of GAME becomes and whether the level's music restarts.
struct Answer {
  int skin;
  bool curtain;       // the reward curtain covers the wait
  bool restartMusic;  // the level's song from its start
  double delayMs;     // until the loading scene
};
Answer answer(bool takeOffer);

class NeedHelpScreen : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  void tryItNow();
  void noThanks();

  const nlohmann::json& levelParams() const { return params_; }
  long frameCounter() const { return c_; }
  engine::Text& marquee() const { return *marquee_; }
  engine::Shape& drone() const { return *drone_; }
  engine::Shape& tryButton() const { return *try_; }
  engine::Shape& noButton() const { return *no_; }

 private:
  void frame();
  void leave();
  nlohmann::json params_;
  long c_ = 0;
  std::shared_ptr<engine::Shape> starLeft_, starRight_, drone_, try_, no_;
  std::shared_ptr<engine::Text> marquee_;
};

void registerScene();

}  // namespace game::needHelpScreen
