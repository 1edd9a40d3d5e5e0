#pragma once
// The consent question for players in the European Union: may the advertising partners show
// personalised advertisements? The first answer is stored, the ad wrapper is started with it and
// the game goes on (to the title, or to the intro level on a first run); later taps do nothing.
// Kept in memory once made; the settings screen's PRIVACY removes it to ask afresh.
#include <engine/display.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <memory>
#include <string>

namespace game::consent::consentScreen {

inline constexpr const char* kSceneName = "game.consent.consentScreen";
inline constexpr double kDroneDelayMs = 200, kDroneSlideMs = 300;

// The body text around the advertising network's display name.
std::string bodyText(const std::string& networkName, const std::string& maker);
// The privacy-policy page of a platform ("android", or any other).
std::string privacyUrl(const std::string& platform);
// Where an answer leads.
std::string nextScene(bool introFinished);

class ConsentScreen : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  // Yes or no; only the first answer of this screen counts. Returns whether it counted.
  bool answer(bool yes);
  void learnMore();
  bool answered() const { return answered_; }

  engine::Shape& agreePicture() const { return *agree_; }
  engine::Text& yesText() const { return *yes_; }
  engine::Text& goText() const { return *go_; }
  engine::Shape& declinePicture() const { return *decline_; }
  engine::Text& noText() const { return *no_; }
  engine::Text& learnMoreText() const { return *learn_; }
  engine::Text& ageText() const { return *age_; }
  engine::Text& body() const { return *body_; }
  engine::Shape& drone() const { return *drone_; }

 private:
  bool answered_ = false;
  std::shared_ptr<engine::Shape> agree_, decline_, drone_;
  std::shared_ptr<engine::Text> yes_, go_, no_, learn_, age_, body_;
};

void registerScene();

}  // namespace game::consent::consentScreen
