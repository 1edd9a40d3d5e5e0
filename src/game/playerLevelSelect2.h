#pragma once
// The browser of featured player levels: a scrolling grid of tiles, three to a row, newest
// first, with a count of the levels finished. Made once and kept; a plain entry fetches the
// list again, an entry with `useCached` rebuilds from the list fetched last. PLAY opens the
// download scene with the selected level.
#include <engine/lifetime.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/editor/levelValidator.h"
#include "game/hovixUI.h"

namespace game::playerLevelSelect2 {

inline constexpr const char* kSceneName = "game.playerLevelSelect2";
inline constexpr float kPanelW = 336, kPanelH = 250, kViewH = 220;

// Where tile i (from 1) stands in the scroll view.
struct TilePlace {
  float x, y;
};
inline TilePlace tilePlace(int i) {
  return {110.0f * static_cast<float>((i - 1) % 3) + 58, 50.0f + 102.0f * static_cast<float>((i - 1) / 3)};
}
// The number a record shows: the oldest listed is 1, the newest (first) n.
inline int levelNumber(int n, int i) { return n + 1 - i; }
// The key of a published level's stored result.
std::string resultKey(const std::string& objectId);

class PlayerLevelSelect2 : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  void select(int index);  // from 0
  void play();
  void back();

  engine::Text& header() const { return *header_; }
  engine::Button& playButton() const { return *play_; }
  engine::Shape& frame() const { return *frame_; }
  engine::ScrollView* grid() const { return grid_.get(); }
  const std::vector<hovixUI::PlayerLevelButtonRef>& tiles() const { return tiles_; }
  const std::vector<editor::LevelSummary>& list() const { return list_; }
  std::optional<int> selected() const { return selected_; }
  bool fetchedOnce() const { return fetched_; }

 private:
  void fetch();
  void build();
  void restoreColours(int index);
  nlohmann::json playParams() const;

  std::shared_ptr<hovixUI::Panel> panel_;
  std::shared_ptr<engine::Text> header_;
  std::shared_ptr<engine::Button> play_, back_;
  std::shared_ptr<engine::ScrollView> grid_;
  std::shared_ptr<engine::Shape> frame_;
  std::vector<hovixUI::PlayerLevelButtonRef> tiles_;
  std::vector<bool> played_;
  std::vector<editor::LevelSummary> list_;
  bool fetched_ = false;
  std::optional<int> selected_;
  engine::Owner showing_;  // the fetch's reply and the per-frame backdrop belong to one showing
};

void registerScene();

}  // namespace game::playerLevelSelect2
