#pragma once
// The player's own levels, newest first: open one in the editor, start a new one, or delete
// one after a confirmation. Made once and kept; the list is rebuilt every time it shows.
#include <engine/dialogs.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/editor/levelDocument.h"
#include "game/hovixUI.h"

namespace game::editor::editorLevelSelect {

inline constexpr const char* kSceneName = "game.editor.editorLevelSelect";
inline constexpr const char* kWelcome =
    "Welcome to the Editor! \n Create your first level by pressing\n'NEW' below. ";
inline constexpr const char* kDeleteTitle = "Delete level?";

// The stored levels in list order: greatest timeCreated first.
std::vector<LevelDocument> listOrder(std::vector<LevelDocument> levels);
// What row i (from 0) of n reads: the newest carries the highest number.
std::string rowTitle(int n, int i, const std::string& name);
// The confirmation's text: a quote opens before the name and none closes it.
std::string deleteText(const std::string& name);
// A time in the locale's date and time ("%c").
std::string dateText(std::int64_t seconds);

struct Row {
  engine::GroupRef group;
  std::shared_ptr<engine::Button> back;  // takes the tap
  std::shared_ptr<engine::Text> title, date;
  std::shared_ptr<engine::Button> trash;
  LevelDocument level;
};

class EditorLevelSelect : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  void rebuild();
  void select(int index, bool silent = false);  // from 0
  void newLevel();
  void openLevel();
  void askDelete(int index);

  const std::vector<Row>& rows() const { return rows_; }
  int selected() const { return selected_; }  // -1: none
  engine::Button& newButton() const { return *new_; }
  engine::Button& openButton() const { return *open_; }
  engine::Button& backButton() const { return *back_; }
  engine::Text& welcome() const { return *welcome_; }
  engine::Text& titleHeading() const { return *titleHeading_; }
  engine::ScrollView& list() const { return *list_; }

 private:
  void enterEditor(engine::SceneChange change);
  hovixUI::PanelRef panel_;
  std::shared_ptr<engine::ScrollView> list_;
  std::shared_ptr<engine::Button> new_, open_, back_;
  std::shared_ptr<engine::Text> welcome_, titleHeading_, createdHeading_;
  std::vector<Row> rows_;
  int selected_ = -1;
  std::shared_ptr<engine::Alert> confirm_;
};

void registerScene();

}  // namespace game::editor::editorLevelSelect
