#pragma once
// The settings: a riveted panel of on/off switches, each bound to a boolean setting of the save
// box and stored the moment it changes; PRIVACY reopens the consent question once it has been
// answered; the back arrow leads to the title. The title removes this scene before opening it,
// so it always shows the stored values.
#include <engine/display.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::settingsScreen {

inline constexpr const char* kSceneName = "game.settingsScreen";
inline constexpr float kRowX = 220;

struct Row {
  const char* label;
  const char* key;
  const char* color;
  float y;
  std::optional<float> androidY;  // none: the row is hidden on Android
};
const std::vector<Row>& rows();

// Where a row and its switch sit on a platform ("android" or any other).
struct RowPlace {
  bool visible;
  float y;           // the row's y
  float switchLeft;  // in the row
  float switchTop;
};
RowPlace placeRow(const Row& row, bool stored, const std::string& platform);

// The back action: the "back" sound, onBack cleared, the title.
void goBack();

class SettingsScreen : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  // A switch was released in its new state.
  void changed(const std::string& key, bool on);
  void privacy();
  void back();

  engine::Switch* toggle(const std::string& key) const;
  engine::Group* row(const std::string& key) const;
  engine::Text& privacyLink() const { return *privacy_; }
  engine::Button& backButton() const { return *back_; }
  engine::Group& club() const { return *club_; }

 private:
  struct Built {
    std::string key;
    engine::GroupRef group;
    std::shared_ptr<engine::Switch> toggle;
  };
  std::vector<Built> rows_;
  std::shared_ptr<engine::Text> privacy_;
  std::shared_ptr<engine::Button> back_;
  engine::GroupRef club_;
};

void registerScene();

}  // namespace game::settingsScreen
