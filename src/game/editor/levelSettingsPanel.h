#pragma once
// Where the player names a level, signs it and picks its look: one of four background scenes
// and one of sixteen colours. OK is the only way out; it hands the editor the two texts and a
// fresh copy of the chosen scene's template with the colour set on it.
#include <engine/dialogs.h>
#include <engine/display.h>
#include <engine/widgets.h>

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game::editor::levelSettingsPanel {

inline constexpr std::size_t kMaxTextBytes = 12;  // name and author
inline constexpr std::array<const char*, 16> kColours = {
    "#f46f95", "#83a854", "#4ba47f", "#b5ba57", "#1aadb2", "#af9441", "#85aa51", "#b0b0b0",
    "#41b684", "#ac7bb3", "#975b25", "#1a4f38", "#144244", "#572545", "#b46789", "#40b0a3"};

// A typed text cut to its first 12 bytes, never inside a character.
std::string cutText(const std::string& text);

// What OK hands on: a copy of the template of `scene` (from editorSceneSettings, scene 1 first)
// with `scene`, `c1` and `c2` set; the template itself is never changed.
nlohmann::json chosenConfig(const std::vector<nlohmann::json>& sceneSettings, int scene,
                            const std::string& colour);

// Where scene picture i (1 to 4) and colour circle i (1 to 16) stand.
engine::Vec2 scenePlace(int i);
engine::Vec2 colourPlace(int i);

struct CloseEvent {
  std::string levelName, levelAuthor;
  nlohmann::json colorConfig;
};

class LevelSettingsPanel : public engine::Group {
 public:
  std::shared_ptr<engine::TextField> textName, textAuthor;
  std::array<std::shared_ptr<engine::Shape>, 4> scenes;    // scene i + 1
  std::array<std::shared_ptr<engine::Shape>, 16> circles;  // kColours order
  std::shared_ptr<engine::Button> okButton;
  std::function<void(const CloseEvent&)> onClose;

  // A given name or author goes into its field; the circle of `c1` (when it is one of the
  // sixteen) and the picture of `scene` are selected, silently.
  void setInfo(const std::optional<std::string>& name, const std::optional<std::string>& author,
               const nlohmann::json& colorConfig);
  void selectScene(int scene, bool tapped);
  void selectColour(int index, bool tapped);  // from 1
  int selectedScene() const { return scene_; }
  const std::string& selectedColour() const { return colour_; }
  // Shows or hides the panel with its two fields (hiding ends their editing).
  void setShown(bool shown);
  void ok();
  void destroy() {}

 private:
  friend std::shared_ptr<LevelSettingsPanel> newLevelSettingsPanel();
  int scene_ = 0;
  int colourIndex_ = 0;
  std::string colour_;
};
using LevelSettingsPanelRef = std::shared_ptr<LevelSettingsPanel>;

// The panel at (225, 160), raised where the window is too short for its OK, with a random scene
// and colour selected; the caller inserts it.
LevelSettingsPanelRef newLevelSettingsPanel();

}  // namespace game::editor::levelSettingsPanel
