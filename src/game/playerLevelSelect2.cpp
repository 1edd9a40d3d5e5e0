/*
 * Fills a scrolling grid with one tile per listed level, marks the finished ones, and opens the
 * chosen one. The fixed parts are made in create; show clears the last grid and ends in build,
 * either at once or through the reply to fetch. The list, the tiles and the played flags run in
 * parallel, so one index from 0 serves all three, and build refills tiles and flags together.
 * Touching a tile leads to select, and play passes on whatever select stored.
 */
#include "game/playerLevelSelect2.h"

#include <engine/runtime.h>

#include <cmath>

#include "game/editor/levelHelper.h"
#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::playerLevelSelect2 {

using global::GAME;
using global::screen;
using nlohmann::json;

std::string resultKey(const std::string& objectId) { return "s_" + objectId; }

void PlayerLevelSelect2::create(const engine::SceneParams&) {
  engine::Group& v = view();
  panel_ = hovixUI::newPanel(kPanelW, kPanelH, std::array<float, 4>{0.45f, 0.45f, 0.45f, 1});
  panel_->x = 240;
  panel_->y = 145;
  v.insert(panel_);
  header_ = hovixUI::newLabel(&v, "LOADING..", 20, 240, 36);
  header_->name = "header";
  header_->fill = engine::Paint::solid(global::rgb("#d6fe90"));
  play_ = hovixUI::newMenuButton(&v, {"PLAY", 30, hovixUI::kCyan, 150, 50, 240, screen.bottom - 28},
                                 [this] { play(); });
  play_->name = "play";
  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [this] { back(); });
  back_->name = "back";
}

void PlayerLevelSelect2::show(engine::ScenePhase phase, const engine::SceneParams& params) {
  // The other phase runs first and renews the owner, so the per-frame backdrop is tied to the
  // current showing and not to one already released.
  if (phase == engine::ScenePhase::Did) {
    engine::addFrameListener(showing_.life(), [] { global::global_backUpdate(); });
    return;
  }
  showing_.renew();
  global::setBackColor(global::color.mainBack);
  selected_.reset();
  if (grid_) grid_->removeSelf();
  grid_.reset();
  tiles_.clear();
  played_.clear();
  // value() throws on json that is not an object, so the type is tested first; an entry without a
  // table counts as a plain one.
  const bool useCached = params.data.is_object() && params.data.value("useCached", false) == true;
  if (useCached && fetched_)
    build();
  else
    fetch();
}

void PlayerLevelSelect2::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::Will) showing_.release();
}

void PlayerLevelSelect2::fetch() {
  header_->text = "LOADING...";
  play_->isVisible = false;
  // A failed fetch leaves the screen through back(), because without a reply the header would stay
  // at LOADING and PLAY would stay hidden.
  GAME->levelHelper->getLevelsFromServer(
      showing_,
      [this](const std::vector<editor::LevelSummary>& list) {
        list_ = list;
        fetched_ = true;
        build();
      },
      [this] { back(); });
}

void PlayerLevelSelect2::build() {
  if (grid_) grid_->removeSelf();
  tiles_.clear();
  played_.clear();
  // Must be cleared before the new tiles are selected: with 40 left over from a longer list and
  // only 10 tiles now, select(0) would have restoreColours index past the end.
  selected_.reset();
  engine::ScrollViewOptions o;
  o.x = 240;
  o.y = 155;
  o.width = kPanelW;
  o.height = kViewH;
  o.horizontalScrollDisabled = true;
  const int n = static_cast<int>(list_.size());
  // Rounds up to whole rows: 7 levels give 3 rows and a scroll height of 312, while 6 give 2 rows
  // and 210, which is raised to the view's 220.
  const int rows = (n + 2) / 3;
  o.scrollHeight = std::max(kViewH, 102.0f * static_cast<float>(rows) + 6);
  grid_ = engine::newScrollView(&view(), o);
  grid_->name = "grid";
  int playedCount = 0;
  for (int i = 1; i <= n; ++i) {
    const editor::LevelSummary& rec = list_[static_cast<std::size_t>(i - 1)];
    const bool played = GAME->isLevelPlayed(json{{"id", resultKey(rec.objectId)}});
    playedCount += played ? 1 : 0;
    auto tile = hovixUI::newPlayerLevelButton(rec.scene, played, std::to_string(levelNumber(n, i)),
                                              rec.name);
    // Places count from 1 while the list counts from 0. Tile 5 falls in the second column of the
    // second row, at x 168, y 152.
    const TilePlace at = tilePlace(i);
    tile->x = at.x;
    tile->y = at.y;
    const int index = i - 1;
    // A finger that moves more than 10 from where it went down hands the touch to the scroll view,
    // so a drag that starts on a tile scrolls the grid; a touch that ends on the tile selects it.
    tile->onTouch = [this, index](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Moved &&
          std::hypot(e.x - e.xStart, e.y - e.yStart) > 10 && grid_) {
        grid_->takeFocus(e);
      } else if (e.phase == engine::TouchPhase::Ended) {
        select(index);
      }
      return true;
    };
    grid_->content->insert(tile);
    tiles_.push_back(tile);
    played_.push_back(played);
  }
  // Made after the tiles so that it lies over them, and inside the scroll content so that it moves
  // with them and can take a tile's x and y unchanged.
  frame_ = engine::newRoundedRect(grid_->content.get(), 0, 0, 93, 86, 10);
  frame_->name = "selection";
  frame_->fill = engine::Paint::solid({1, 0, 1, 0.35f});
  frame_->blendMode = engine::BlendMode::Add;
  frame_->isVisible = false;
  if (n > 0) select(0);
  header_->text = "COMPLETED " + std::to_string(playedCount) + "/" + std::to_string(n);
  play_->isVisible = true;
}

// Undoes the pink outline of select by working the colours out again from the played flag; index
// must be valid, as it is not checked here.
void PlayerLevelSelect2::restoreColours(int index) {
  auto& t = *tiles_[static_cast<std::size_t>(index)];
  const bool cleared = played_[static_cast<std::size_t>(index)];
  const engine::Color text = cleared ? global::rgb("#4c7412") : engine::Color{1, 1, 1, 1};
  t.stroke->fill.color = cleared ? global::rgb("#d6fe90") : engine::Color{1, 1, 1, 1};
  t.number->fill = engine::Paint::solid(text);
  t.nameText->fill = engine::Paint::solid(text);
}

void PlayerLevelSelect2::select(int index) {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return;
  // Uses the old selection, so it has to run before selected_ is overwritten below. Choosing the
  // same tile again resets its colours and then turns it pink once more.
  if (selected_) restoreColours(*selected_);
  global::snd("buttonSmall");
  auto& t = *tiles_[static_cast<std::size_t>(index)];
  t.stroke->fill.color = global::rgb(global::color.pink);
  frame_->x = t.x;
  frame_->y = t.y;
  frame_->isVisible = true;
  selected_ = index;
  hovixUI::setMenuLabel(*play_, "PLAY " + t.number->text);
}

// Needs a selection, since selected_ is dereferenced without a test; play() checks it first.
json PlayerLevelSelect2::playParams() const {
  const editor::LevelSummary& rec = list_[static_cast<std::size_t>(*selected_)];
  return {{"cleared", static_cast<bool>(played_[static_cast<std::size_t>(*selected_)])},
          {"featured", true},
          {"objectId", rec.objectId}};
}

void PlayerLevelSelect2::play() {
  if (!selected_) return;  // an empty list: nothing to open
  GAME->click();
  engine::SceneChange change;
  change.params.data = playParams();
  engine::gotoScene("game.loadLevelFromServer", std::move(change));
}

void PlayerLevelSelect2::back() {
  global::snd("back");
  engine::gotoScene("game.titleScreen");
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<PlayerLevelSelect2>(); });
}

}  // namespace game::playerLevelSelect2
