#pragma once
// The older browser of featured player levels: pages of 50 cells, six to a row, with stars,
// ages and "new" badges, and the sum of stars over the whole list. Made once and kept; it
// fetches until a list has arrived, then rebuilds from it whenever it is entered with
// parameters. No screen of this build leads here.
#include <engine/lifetime.h>
#include <engine/scene.h>
#include <engine/widgets.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/levelValidator.h"
#include "game/hovixUI.h"

namespace game::playerLevelSelect {

inline constexpr const char* kSceneName = "game.playerLevelSelect";
inline constexpr int kPerPage = 50;
inline constexpr float kLoaderStep = 8;
inline constexpr double kRightGuardMs = 100, kLeftGuardMs = 200;

// The last page index (from 0): floor(n / 50); one page more is counted than n fills.
inline int lastPage(int n) { return n / kPerPage; }
// The records of page p: [first, end) as indices from 0.
struct PageRange {
  int first, end;
};
inline PageRange pageRange(int p, int n) {
  const int first = kPerPage * p;
  return {first, std::max(first, std::min(first + kPerPage, n))};
}
std::string pageLine(int p, int n);
// The age under a cell, or nothing for a level 30 days old or older. `nowSeconds` and
// `createdSeconds` are local times in seconds.
std::optional<std::string> ageText(long long nowSeconds, long long createdSeconds);
// The stars picture of a cell: stored stars, 0 without a record.
std::string starsPicture(int stars);

class PlayerLevelSelect : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  void select(int index);  // index into the list, from 0
  void play();
  void back();
  void pageRight();
  void pageLeft();

  struct Cell {
    engine::GroupRef group;
    std::shared_ptr<engine::Shape> rect, picture, stars, badge;
    std::shared_ptr<engine::Text> number, name, age;
    int index = 0;  // into the list
  };

  engine::Text& header() const { return *header_; }
  engine::Text& pageText() const { return *pageText_; }
  engine::Text& starText() const { return *starText_; }
  engine::Text& loadingText() const { return *loading_; }
  engine::Button& playButton() const { return *play_; }
  engine::Shape& leftArrow() const { return *left_; }
  engine::Shape& rightArrow() const { return *right_; }
  engine::ScrollView* grid() const { return grid_.get(); }
  const std::vector<Cell>& cells() const { return cells_; }
  int page() const { return page_; }
  std::optional<int> selected() const { return selected_; }
  const std::vector<editor::LevelSummary>& list() const { return list_; }
  // For tests: the clock of the last build and the local time the ages count from.
  void setNowForAges(std::optional<long long> seconds) { nowForAges_ = seconds; }

 private:
  void fetch();
  void build(bool keepSelection);
  void startLoader();
  void stopLoader();
  long long nowSeconds() const;

  std::shared_ptr<engine::Text> header_, pageText_, starText_, loading_;
  std::shared_ptr<hovixUI::Panel> panel_, playBar_;
  std::shared_ptr<engine::Button> play_, back_;
  std::shared_ptr<engine::Shape> left_, right_, loader_, frame_;
  std::shared_ptr<engine::ScrollView> grid_;
  std::vector<Cell> cells_;
  std::vector<editor::LevelSummary> list_;
  bool arrived_ = false;
  int page_ = 0;
  std::optional<int> selected_;
  float notedScrollY_ = 0;
  double lastBuild_ = 0;
  std::optional<long long> nowForAges_;
  engine::Owner showing_;
  engine::Subscription turning_;
};

void registerScene();

}  // namespace game::playerLevelSelect
