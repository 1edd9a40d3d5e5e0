#pragma once
// The level editor. On a horizontally scrolling canvas the player places terrain polygons and
// events, moves the start marker and the goal line, names and colours the level, test-plays
// it and publishes it. Objects cost sparks: the add panel charges for an addition, the editor
// for a copy, and nothing is given back for a removal.
//
// The scene lives while its level is test-played and while the result screen shows (both come
// back to it); only its own back arrow removes it. It saves (document to the device store) after
// an addition, a copy, the settings' OK, PLAY and the back arrow, never after a removal, a drag
// or a handle edit.
#include <engine/dialogs.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/addEventPanel.h"
#include "game/editor/editorRules.h"
#include "game/editor/levelDocument.h"
#include "game/editor/levelSettingsPanel.h"
#include "game/editor/polygonObject.h"
#include "game/editor/publishPanel.h"
#include "game/events/EventCreator.h"
#include "game/superBackground.h"
#include "game/waterSurface.h"

namespace game::editor::editor {

inline constexpr const char* kSceneName = "game.editor.editor";
inline constexpr const char* kTemplateLevel = "editor/1";
inline constexpr const char* kMusic = "assets/editor/music/editormusic.mp3";
inline constexpr const char* kNoteTitle = "Well done!";
inline constexpr const char* kNote =
    "A note before you publish: When publishing a level it can be seen and played by other "
    "players. It can also be added to the 'Player Levels' section and other places for everyone "
    "to play.";
inline constexpr double kMusicSeekMs =
    105000;  // a show after the first starts the music anywhere up to it

// An event on the canvas, with what the editor keeps beside it.
struct PlacedEvent {
  events::EventRef event;
  int typeIndex = 0;           // the factory's type number
  std::string type = "event";  // "special" hides DUPLICATE
  std::optional<int> coins;    // what a copy costs
};

class Editor : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void destroy() override;

  // ---- the controls
  void openSettings();
  void openAddPanel();
  void publish();
  void testPlay();
  void leave();
  void removeSelection();
  void duplicate();
  // The add panel's "addObject": false when nothing could be placed (nothing is charged then).
  bool addObject(const addEventPanel::AddObject& item);
  void settingsClosed(const levelSettingsPanel::CloseEvent& e);
  void publishClosed(const publishPanel::CloseEvent& e);
  // A touch on a canvas object: select, drag, let go.
  bool objectTouch(const engine::Ref& object, const engine::TouchEvent& e);

  // ---- the level as data
  LevelDocument toData() const;
  std::string toJson() const;  // indented
  // PLAY's parameters: the table and the live polygons beside it.
  engine::SceneParams testPlayParams() const;
  void save() const;

  // ---- state (tests, the dump)
  editorRules::SelectionKind selectionKind() const;
  const engine::Ref& selection() const { return selected_; }
  const polygonObject::PolygonList& polygons() const { return polygons_; }
  const std::vector<PlacedEvent>& placedEvents() const { return events_; }
  const nlohmann::json& colorConfig() const { return colorConfig_; }
  float scrollDistance() const;
  engine::ScrollView& canvas() const { return *canvas_; }
  engine::Group& polygonsLayer() const { return *polygonsLayer_; }
  engine::Group& eventsLayer() const { return *eventsLayer_; }
  engine::Shape& startMarker() const { return *start_; }
  engine::Shape& goalMarker() const { return *goal_; }
  engine::Shape& frame() const { return *frame_; }
  engine::Group& objectMenu() const { return *menu_; }
  engine::Button& duplicateButton() const { return *duplicate_; }
  engine::Button& removeButton() const { return *remove_; }
  engine::Button& playButton() const { return *play_; }
  engine::Button& settingsButton() const { return *settings_; }
  engine::Button& publishButton() const { return *publish_; }
  engine::Button& addButton() const { return *add_; }
  engine::Button& backButton() const { return *back_; }
  engine::Shape& overlay() const { return *overlay_; }
  engine::Group& sparksButton() const { return *getSparks_; }
  addEventPanel::AddEventPanel& addPanel() const { return *addPanel_; }
  levelSettingsPanel::LevelSettingsPanel& settingsPanel() const { return *settingsPanel_; }
  publishPanel::PublishPanel& publishPanel() const { return *publishPanel_; }
  const std::optional<std::string>& serverID() const { return serverID_; }
  const std::string& levelName() const { return name_; }
  const std::string& levelAuthor() const { return author_; }
  std::int64_t localID() const { return localID_; }
  superBackground::SuperBackground* background() const { return background_.get(); }
  waterSurface::WaterSurface* water() const { return water_.get(); }
  nlohmann::json dumpState() const;

 private:
  void makeCanvas();
  void makeControls();
  void makePanels();
  void startNew();
  void reopen(const LevelDocument& doc);
  void setLook(const nlohmann::json& colorConfig);
  void stack();
  void frameUpdate();
  void choose(const engine::Ref& object);
  void placeFrame();
  void hideAddPanel();
  void sendPublish();
  polygonObject::PolygonObjectRef addPolygon(const std::string& shape,
                                             const std::vector<double>* vertices,
                                             std::optional<int> force, float x, float y);
  PlacedEvent* addEvent(int typeIndex, float x, float y);
  PlacedEvent* placedOf(const engine::DisplayObject* sprite);
  polygonObject::PolygonObjectRef polygonOf(const engine::Ref& object) const;

  events::EventCreator creator_;
  std::shared_ptr<engine::ScrollView> canvas_;
  engine::GroupRef templateLayer_, polygonsLayer_, eventsLayer_;
  polygonObject::PolygonList polygons_;
  std::vector<PlacedEvent> events_;
  std::shared_ptr<engine::Shape> start_, goal_, frame_, overlay_;
  engine::Ref selected_;
  engine::GroupRef menu_;
  std::shared_ptr<engine::Button> remove_, duplicate_, play_, settings_, publish_, add_, back_;
  engine::GroupRef getSparks_;
  addEventPanel::AddEventPanelRef addPanel_;
  levelSettingsPanel::LevelSettingsPanelRef settingsPanel_;
  publishPanel::PublishPanelRef publishPanel_;
  std::shared_ptr<engine::Alert> note_;
  superBackground::SuperBackgroundRef background_;
  waterSurface::WaterSurfaceRef water_;
  nlohmann::json colorConfig_;

  std::int64_t localID_ = 0, timeCreated_ = 0;
  std::optional<std::string> serverID_;
  std::string name_, author_;

  engine::Vec2 dragOffset_;
  float prevX_ = 0;
  bool shownBefore_ = false;
};

void registerScene();

}  // namespace game::editor::editor
