/*
 * Shows the featured levels as a paged grid of six columns, with stars, age and a PLAY bar for the
 * selected one. Entering the scene either fetches the list or, when parameters came along and a
 * list has already arrived, rebuilds the page with its selection kept. Both ways end in build,
 * which replaces the whole grid, and so does each page turn. Cells, selection and PLAY share one
 * index into the full list_, not into the page. The showing_ owner is renewed on entry and
 * released on exit, and the frame listeners live on it.
 */
#include "game/playerLevelSelect.h"

#include <engine/runtime.h>
#include <engine/time.h>

#include <cctype>
#include <cmath>
#include <ctime>

#include "game/editor/levelHelper.h"
#include "game/game.h"
#include "game/playerLevelSelect2.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::playerLevelSelect {

using global::GAME;
using global::screen;
using nlohmann::json;

// Pages count from 0 inside and from 1 on screen, hence the added 1 on both numbers.
std::string pageLine(int p, int n) {
  return "PAGE " + std::to_string(p + 1) + " / " + std::to_string(lastPage(n) + 1);
}

// Both times must be on the same clock. A difference of 144000 seconds is 1.67 days, floored to 1,
// "Yesterday!"; from 30 full days on there is no text.
std::optional<std::string> ageText(long long nowSeconds, long long createdSeconds) {
  const double days = static_cast<double>(nowSeconds - createdSeconds) / 86400.0;
  if (days >= 30) return std::nullopt;
  const long long whole = static_cast<long long>(std::floor(days));
  if (whole == 0) return std::string("Today!");
  if (whole == 1) return std::string("Yesterday!");
  return std::to_string(whole) + " days ago";
}

std::string starsPicture(int stars) {
  return "assets/player_coins_" + std::to_string(std::clamp(stars, 0, 3)) + ".png";
}

namespace {

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char may hold for bytes above 127, so
  // the cast comes first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

long long PlayerLevelSelect::nowSeconds() const {
  // A set nowForAges_ replaces the clock, which makes the ages repeatable.
  if (nowForAges_) return *nowForAges_;
  // makeTimeStamp gives local midnight: count from local time as well.
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is the offset east of UTC in seconds, for example 7200 at two hours ahead.
  return static_cast<long long>(t) + local.tm_gmtoff;
}

// Builds the fixed widgets once. The grid is left to build, since its size and cells depend on the
// list; the arrows start hidden until the page count is known.
void PlayerLevelSelect::create(const engine::SceneParams&) {
  engine::Group& v = view();
  const float visibleW = screen.right - screen.left;
  panel_ = hovixUI::newPanel(visibleW - 100, 320 - 70, hovixUI::grey(0.45f));
  panel_->x = 240;
  panel_->y = 160;
  v.insert(panel_);

  header_ = hovixUI::newLabel(&v, "FEATURED LEVELS", 20, 240, screen.top + 12);
  header_->name = "header";
  pageText_ = hovixUI::newLabel(&v, "", 13, 240, screen.top + 28);
  pageText_->name = "page";
  starText_ = hovixUI::newLabel(&v, "", 15, screen.right - 40, screen.top + 14);
  starText_->name = "stars";

  playBar_ = hovixUI::newPanel(visibleW - 100, 40, hovixUI::grey(0.4f));
  playBar_->x = 240;
  playBar_->y = 290;
  v.insert(playBar_);
  engine::ButtonOptions o;
  o.x = 240;
  o.y = 290;
  o.width = visibleW - 100;
  o.height = 40;
  o.shape = engine::ButtonOptions::Shape::Rect;
  o.label = "PLAY";
  o.font = global::font.main;
  o.fontSize = 30;
  o.labelColor = o.pressedLabelColor = global::rgb(global::color.green3);
  o.stroke = o.pressedStroke = global::rgb(global::color.greyLight);
  o.strokeWidth = 3;
  o.fill = {0, 0, 0, 0.05f};
  o.pressedFill = {1, 1, 0.5f, 0.5f};
  o.emboss = true;
  o.onRelease = [this](const engine::TouchEvent&) { play(); };
  play_ = engine::newButton(&v, o);
  play_->name = "play";

  // `turn` is a pointer to pageLeft or pageRight, so both arrows share one builder. The page turns
  // when the finger lifts, not when it lands.
  auto arrow = [&](float x, auto turn) {
    auto a = engine::newImage(&v, "assets/arrowRight.png", 34, 38);
    a->x = x;
    a->y = 150;
    a->isVisible = false;
    a->onTouch = [this, turn](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended) (this->*turn)();
      return true;
    };
    return a;
  };
  left_ = arrow(screen.left + 26, &PlayerLevelSelect::pageLeft);
  left_->name = "left";
  right_ = arrow(screen.right - 26, &PlayerLevelSelect::pageRight);
  right_->name = "right";

  loading_ = hovixUI::newLabel(&v, "LOADING", 40, 240, 120);
  loading_->name = "loading";
  loader_ = engine::newImage(&v, "assets/loader.png", 75, 75);
  loader_->x = 240;
  loader_->y = 190;
  loader_->isVisible = false;
  loading_->isVisible = false;

  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [this] { back(); });
  back_->name = "back";
}

void PlayerLevelSelect::show(engine::ScenePhase phase, const engine::SceneParams& params) {
  if (phase == engine::ScenePhase::Did) {
    engine::addFrameListener(showing_.life(), [] { global::global_backUpdate(); });
    return;
  }
  // Must precede fetch, whose loader listener and server request both use this owner.
  showing_.renew();
  global::setBackColor(global::color.mainBack);
  hovixUI::showLetterbox(true);
  const bool given = params.data.is_object() && !params.data.empty();
  // Parameters alone are not enough: without an arrived list there is nothing to rebuild, so the
  // scene fetches.
  if (given && arrived_)
    build(true);
  else
    fetch();
}

void PlayerLevelSelect::hide(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::Will) return;
  showing_.release();
  stopLoader();
}

void PlayerLevelSelect::startLoader() {
  // Dropping the old listener first keeps a second call from turning the loader twice a frame.
  turning_.remove();
  turning_ = engine::addFrameListener(showing_.life(), [this] { loader_->rotation += kLoaderStep; });
}

void PlayerLevelSelect::stopLoader() { turning_.remove(); }

// Hides whatever depends on the list while waiting. The first callback stores the new list and
// resets the page before build reads them, then shows the stars and PLAY again; the second goes
// back to the title screen and leaves list_ as it was.
void PlayerLevelSelect::fetch() {
  loading_->isVisible = loader_->isVisible = true;
  play_->isVisible = false;
  if (grid_) grid_->isVisible = false;
  starText_->isVisible = false;
  left_->isVisible = right_->isVisible = false;
  startLoader();
  GAME->levelHelper->getLevelsFromServer(
      showing_,
      [this](const std::vector<editor::LevelSummary>& list) {
        list_ = list;
        arrived_ = true;
        page_ = 0;
        build(false);
        starText_->isVisible = true;
        play_->isVisible = true;
        loading_->isVisible = false;
      },
      [this] {
        GAME->click();
        engine::gotoScene("game.titleScreen");
      });
}

// Remakes the grid for page_ from list_. With keepSelection the old selection is framed again;
// otherwise the page's first cell is selected, or nothing when the list is empty.
void PlayerLevelSelect::build(bool keepSelection) {
  stopLoader();
  loader_->isVisible = false;
  const int n = static_cast<int>(list_.size());
  // A new list may have fewer pages than the one before.
  page_ = std::clamp(page_, 0, lastPage(n));
  header_->text = std::to_string(n) + " FEATURED LEVELS";

  if (grid_) grid_->removeSelf();
  // The cells refer to objects of the grid just removed, so they go with it.
  cells_.clear();
  engine::ScrollViewOptions o;
  o.x = 240;
  o.y = 160;
  o.width = (screen.right - screen.left - 100) - 10;
  o.height = 320 - 120;
  o.background = engine::Color{1, 1, 1, 0.15f};
  o.horizontalScrollDisabled = true;
  const float w = o.width / 6, h = 0.8f * w;
  const PageRange range = pageRange(page_, n);
  const int count = range.end - range.first;
  // Adding 5 rounds the rows up: 13 cells give 18 / 6 = 3 rows. The content is never shorter than
  // the visible height.
  o.scrollHeight = std::max(o.height, h * static_cast<float>((count + 5) / 6));
  grid_ = engine::newScrollView(nullptr, o);
  grid_->name = "grid";
  view().insert(1, grid_);  // just above the panel, under the texts, arrows and PLAY

  // Star sum over the whole list, whatever page shows.
  int sum = 0;
  for (const auto& rec : list_) {
    const int s = GAME->getLevelStars(json{{"id", playerLevelSelect2::resultKey(rec.objectId)}});
    // A negative value marks a level without a result and must not lower the sum.
    if (s > 0) sum += s;
  }
  GAME->savePlayerLevelStars(sum);
  GAME->totalPlayerLevelStars = 3 * n;
  starText_->text = std::to_string(sum) + " / " + std::to_string(3 * n);

  pageText_->text = pageLine(page_, n);
  const long long now = nowSeconds();
  for (int k = 0; k < count; ++k) {
    const int index = range.first + k;
    const editor::LevelSummary& rec = list_[static_cast<std::size_t>(index)];
    Cell c;
    c.index = index;
    c.group = engine::newGroup(grid_->content.get());
    // Column and row come from remainder and integer division: k = 8 lands in column 2, row 1,
    // with its centre at 2.5w and 1.5h.
    c.group->x = w * static_cast<float>(k % 6) + w / 2;
    c.group->y = h * static_cast<float>(k / 6) + h / 2;
    c.rect = engine::newRect(c.group.get(), 0, 0, w - 8, h - 8);
    c.rect->fill = engine::Paint::solid(global::rgb(rec.backColor.value_or("#000000")));
    c.rect->stroke = engine::Paint::solid({0, 0, 0, 1});
    c.rect->strokeWidth = 1;
    // Scenes outside 2 to 4 fall back to 1, so the file name below is one of four.
    const int sceneNo = rec.scene >= 2 && rec.scene <= 4 ? rec.scene : 1;
    c.picture = engine::newImage(c.group.get(),
                                 "assets/editor/back" + std::to_string(sceneNo) + "_simple.png", w - 8, h);
    // Anchored at its bottom edge, the picture stands on the lower edge of the rectangle, which is
    // h - 8 high and so ends at h / 2 - 4.
    c.picture->anchorY = 1;
    c.picture->y = h / 2 - 4;
    c.picture->alpha = 0.86f;
    if (sceneNo == 4) c.picture->yScale = 1.41f;
    // Numbers run down the list: of 50 levels, index 0 shows 50 and index 49 shows 1. select uses
    // the same sum for the PLAY label.
    c.number = hovixUI::newLabel(c.group.get(), std::to_string(n - index), 14, 0, -h / 2 + 10);
    c.name = hovixUI::newLabel(c.group.get(), upper(rec.name), 10, 0, 0, w - 5);
    if (auto created = global::makeTimeStamp(rec.createdAt))
      if (auto age = ageText(now, *created)) {
        c.age = hovixUI::newLabel(c.group.get(), *age, 7, 0, h / 2 - 22);
        c.age->fill = engine::Paint::solid(sceneNo == 1 ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
      }
    // Both 0 and a negative value show the faded picture without stars, but only the negative one
    // gets the badge.
    const int stored = GAME->getLevelStars(json{{"id", playerLevelSelect2::resultKey(rec.objectId)}});
    const int s = stored < 0 ? 0 : stored;
    c.stars = engine::newImage(c.group.get(), starsPicture(s), 53.75f, 15);
    c.stars->y = h / 2 - 12;
    if (s == 0) c.stars->alpha = 0.8f;
    if (stored < 0) {
      c.badge = engine::newImage(c.group.get(), "assets/newbadge.png", 20, 20);
      c.badge->x = (w - 8) / 2;
      c.badge->y = -(h - 8) / 2;
      c.badge->rotation = -25;
    }
    c.group->onTouch = [this, index](const engine::TouchEvent& e) {
      // A finger moved more than 10 units hands the touch to the grid for scrolling: 6 across and
      // 9 down make about 10.8. Otherwise lifting it selects the cell.
      if (e.phase == engine::TouchPhase::Moved && std::hypot(e.x - e.xStart, e.y - e.yStart) > 10 && grid_)
        grid_->takeFocus(e);
      else if (e.phase == engine::TouchPhase::Ended)
        select(index);
      return true;
    };
    cells_.push_back(std::move(c));
  }

  // The selection frame rides with the grid, over the selected cell.
  frame_ = engine::newRect(grid_->content.get(), 0, 0, w - 4, h - 4);
  frame_->name = "selection";
  frame_->fill = engine::Paint::solid({1, 1, 1, 0.2f});
  frame_->blendMode = engine::BlendMode::Add;
  frame_->stroke = engine::Paint::solid({1, 1, 1, 1});
  frame_->strokeWidth = 6;
  // Stays hidden until select finds a cell on this page to put it on.
  frame_->isVisible = false;
  if (!keepSelection) selected_.reset();
  if (!keepSelection && !cells_.empty()) select(cells_.front().index);
  else if (selected_) select(*selected_);
  // play notes this height, so the grid reopens where it stood when PLAY was pressed.
  if (count > 1) grid_->scrollToPosition(std::nullopt, notedScrollY_, 0);

  left_->isVisible = page_ > 0;
  right_->isVisible = page_ < lastPage(n);
  grid_->isVisible = true;
  // The page arrows measure their guard time from here.
  lastBuild_ = engine::now();
}

// Takes an index into list_. The frame moves only if that cell is on the current page, while the
// selection and the PLAY label change regardless.
void PlayerLevelSelect::select(int index) {
  selected_ = index;
  for (const Cell& c : cells_) {
    if (c.index != index) continue;
    frame_->x = c.group->x;
    frame_->y = c.group->y;
    frame_->isVisible = true;
  }
  play_->setLabel("PLAY " + std::to_string(static_cast<int>(list_.size()) - index));
}

void PlayerLevelSelect::pageRight() {
  // Ignores taps that come too soon after a build, so that a quick double tap doesn't skip a page.
  if (engine::now() - lastBuild_ <= kRightGuardMs) return;
  page_ = std::min(page_ + 1, lastPage(static_cast<int>(list_.size())));
  GAME->click();
  build(false);
}

void PlayerLevelSelect::pageLeft() {
  if (engine::now() - lastBuild_ <= kLeftGuardMs) return;
  page_ = std::max(page_ - 1, 0);
  GAME->click();
  build(false);
}

void PlayerLevelSelect::play() {
  // Covers an empty list, where nothing is selected, and an index past the end of the list.
  if (!selected_ || *selected_ >= static_cast<int>(list_.size())) return;
  GAME->click();
  if (grid_) notedScrollY_ = grid_->getContentPosition().y;
  engine::SceneChange change;
  // Sends the level's objectId rather than its index, which has meaning only within this list.
  change.params.data = {{"featured", true}, {"objectId", list_[static_cast<std::size_t>(*selected_)].objectId}};
  engine::gotoScene("game.loadLevelFromServer", std::move(change));
}

void PlayerLevelSelect::back() {
  GAME->click();
  engine::gotoScene("game.titleScreen");
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<PlayerLevelSelect>(); });
}

}  // namespace game::playerLevelSelect
