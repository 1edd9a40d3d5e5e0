#pragma once
// The editor's result screen after a test play reaches the goal: a random cheer, PUBLISH
// (through the screen's own publish panel), RESTART of the same test play, and back to the
// editor. It pays nothing. Made afresh for every goal: it removes itself once hidden.
#include <engine/dialogs.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/editor/publishPanel.h"

namespace game::scoreViewEditor {

inline constexpr const char* kSceneName = "game.scoreViewEditor";
inline constexpr std::array<const char*, 3> kTitles = {"LEVEL DONE!", "IT'S POSSIBLE!", "COOL LEVEL!"};
inline constexpr const char* kNoteTitle = "Well done!";
inline constexpr const char* kNote =
    "A note before you publish: When publishing a level it can be seen and played by other "
    "players. It can also be added to the 'Player Levels' section and other places for everyone "
    "to play.";

// The title's scale: 280 over its width, never above 0.9.
float titleScale(float width);

class ScoreViewEditor : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  void publish();
  void restart();
  void back();

  engine::Text& title() const { return *title_; }
  engine::Button& publishButton() const { return *publish_; }
  engine::Button& restartButton() const { return *restart_; }
  engine::Button& backButton() const { return *back_; }
  editor::publishPanel::PublishPanel& panel() const { return *panel_; }
  const nlohmann::json& data() const { return data_; }
  // The server id the panel closed with last, for the editor to take.
  const std::optional<std::string>& serverIdForEditor() const { return serverId_; }

 private:
  void sendPublish();
  nlohmann::json level_, data_;
  int bonus_ = 0;
  std::shared_ptr<engine::Text> title_;
  std::shared_ptr<engine::Button> publish_, restart_, back_;
  editor::publishPanel::PublishPanelRef panel_;
  std::shared_ptr<engine::Alert> note_;
  std::optional<std::string> serverId_;
};

void registerScene();

}  // namespace game::scoreViewEditor
