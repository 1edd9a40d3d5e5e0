#pragma once
// The credits: the credits picture, four link icons (the maker's other games in the store, and
// its page on the social network) and the version. Kept in memory once made.
#include <engine/display.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace game::creditsScreen {

inline constexpr const char* kSceneName = "game.creditsScreen";
inline constexpr const char* kVersion = "v 1.29";

// The page a store icon (1..3) opens on a platform; none on builds for the Amazon store.
std::optional<std::string> storeLink(int icon, const std::string& platform, bool amazon);
// Opens the social page: the network's app first, its web site when the app does not open.
void openSocialPage();

// The back action: the click, the title, onBack cleared.
void goBack();

class CreditsScreen : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  // A touch ended on icon 1..4.
  void openIcon(int icon);

  engine::Shape& icon(int i) const { return *icons_[i - 1]; }
  engine::Button& backButton() const { return *back_; }

 private:
  std::array<std::shared_ptr<engine::Shape>, 4> icons_;
  std::shared_ptr<engine::Button> back_;
};

void registerScene();

}  // namespace game::creditsScreen
