/*
 * Lays out three run tiles and decides their locks once, from the star total read at creation.
 * PLAY leads through play, which asks GAME to start the run and gets back a level row; enterLevel
 * then picks the scene for that row and goes there. The on-screen back button and the back action
 * set in show both end in goBack. The small functions at the top hold the rules for thresholds,
 * keys and lock text, and need no screen object.
 */
#include "game/speedRunScreen.h"

#include <engine/render.h>
#include <engine/runtime.h>

#include "game/game.h"
#include "game/hovixUI.h"
#include "game/levelSelect.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::speedRunScreen {

using global::GAME;
using global::screen;
using json = nlohmann::json;

// Runs count from 1, the table from 0. A run outside 1..3 yields 0, which makes unlocked true for
// it, so play tests the range itself.
int threshold(int run) {
  static constexpr int kStars[kRuns] = {12, 60, 120};
  return run >= 1 && run <= kRuns ? kStars[run - 1] : 0;
}

bool unlocked(int run, int stars) { return threshold(run) <= stars; }

std::string bestKey(int run) { return "speed" + std::to_string(run); }

std::string getText(int run) { return "GET      " + std::to_string(threshold(run)); }

// A cutscene that is present but null counts as none. The contains test has to come before the
// index, because a const json object may not be indexed with a missing key.
std::string entryScene(const json& row) {
  const bool cutscene = row.is_object() && row.contains("cutscene") && !row["cutscene"].is_null();
  return cutscene ? "game.cutScene" : "game.loadLevel";
}

// The slide applies to the cutscene route; the loading scene is entered with the default effect
// and time, and slideMs is ignored.
void enterLevel(const json& row, double slideMs) {
  engine::SceneChange change;
  change.params.data = row;
  const std::string scene = entryScene(row);
  if (scene == "game.cutScene") {
    change.effect = engine::SceneEffect::FromTop;
    change.time = slideMs;
  }
  engine::gotoScene(scene, std::move(change));
}

namespace {

// Alpha stays as it is, so a darker shade does not also turn translucent.
engine::Color scaled(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, float size,
                                    float x, float y, engine::Color c = {1, 1, 1, 1}) {
  auto t = hovixUI::newLabel(parent, text, size, x, y);
  t->fill = engine::Paint::solid(c);
  return t;
}

}  // namespace

void SpeedRunScreen::create(const engine::SceneParams&) {
  engine::Group& v = view();
  const int stars = GAME->getAllStars();

  auto title = label(&v, "SPEEDRUN", 65, 240, screen.top + 45, {0, 0, 0, 1});
  title->alpha = 0.8f;
  // This font is wider than the layout's: the title keeps clear of the star total at the right.
  engine::layoutText(*title);
  // The measured width exists only after layoutText. The size shrinks in proportion: a title
  // measuring 350 would get 65 * 280 / 350 = 52.
  if (title->measuredWidth > kTitleRoom) title->fontSize = 65 * kTitleRoom / title->measuredWidth;
  // Out of three stars a level of the first stage, as the level select counts them.
  stars_ = hovixUI::newLabel(
      &v, levelSelect::starTotal(stars, static_cast<int>(GAME->stageLevels(1).size())), 15,
      screen.right - 32, screen.top + 45, 0, engine::TextAlign::Right);
  stars_->anchorX = 1;
  stars_->fill = engine::Paint::solid({0, 0, 0, 1});
  stars_->name = "stars";
  auto diamond = engine::newImage(&v, "assets/diamond.png", 18, 18);
  diamond->x = screen.right - 18;
  diamond->y = screen.top + 45;

  for (int i = 1; i <= kRuns; ++i) {
    Tile& t = tiles_[i - 1];
    t.group = engine::newGroup(&v);
    t.group->name = "tile" + std::to_string(i);
    // Centres fall at 115, 240 and 365. The step equals the tile size, so neighbouring squares
    // touch without a gap.
    t.group->x = 240 + (i - 2) * kTileStep;
    t.group->y = kTileY;
    engine::Group* g = t.group.get();
    const bool even = i % 2 == 0;
    t.square = engine::newRect(g, 0, 0, kTileSize, kTileSize);
    t.square->fill =
        engine::Paint::solid(global::rgb(even ? global::color.green2 : global::color.green1));
    t.number = label(g, std::to_string(i), 60, 0, -25);
    t.caption = label(g, "BEST TIME", 12, 0, 22);
    t.best = label(g, global::formatTime(GAME->getSpeedRunScore(bestKey(i))), 18, 0, 40);
    t.best->name = "best";

    engine::ButtonOptions o;
    o.width = kTileSize;
    o.height = 40;
    o.y = kTileSize / 2 + 20;
    o.label = "PLAY";
    o.font = global::font.main;
    o.fontSize = 20;
    o.fill = scaled(global::rgb(global::color.button), even ? 0.9f : 1.f);
    o.pressedFill = global::rgb(global::color.green1);
    o.onRelease = [this, i](const engine::TouchEvent&) { play(i); };
    t.play = engine::newButton(g, o);
    t.play->name = "play";

    t.locked = !unlocked(i, stars);
    // An open tile stops here, so its veil, get, star and toUnlock stay null; test locked before
    // using them.
    if (!t.locked) continue;
    // The veil covers the square and the button.
    t.veil = engine::newRect(g, 0, -kTileSize / 2 + 160.5f / 2, kTileSize, 160.5f);
    t.veil->fill = engine::Paint::solid({0, 0, 0, 0.7f});
    t.veil->name = "veil";
    // The button stays in place with a blank label. The lock itself is kept by play, which refuses
    // the run.
    t.play->setLabel("");
    t.caption->isVisible = t.best->isVisible = false;
    t.get = label(g, getText(i), 16, 0, -8);
    t.get->name = "get";
    // The star sits in the six blanks after GET.
    t.star = engine::newImage(g, "assets/diamond.png", 17, 17);
    // Three digits make the line wider, which moves the blanks further left; 120 therefore puts
    // the star at 0, while 12 and 60 put it at 3.
    t.star->x = threshold(i) < 100 ? 3 : 0;
    t.star->y = -8;
    t.toUnlock = label(g, "TO UNLOCK", 16, 0, 12);
  }

  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [this] { back(); });
}

// The range test guards the index into tiles_. If GAME has no row for the run, the result is false
// and the screen stays.
bool SpeedRunScreen::play(int run) {
  if (run < 1 || run > kRuns || tiles_[run - 1].locked) return false;
  auto row = GAME->startSpeedRun(run);
  if (!row) return false;
  enterLevel(*row, kStartSlideMs);
  return true;
}

// Touches no member of the screen, which is what lets the action stored by show call it after the
// screen has been removed.
void goBack() {
  GAME->speedrun.reset();
  GAME->click();
  engine::gotoScene("game.titleScreen");
  GAME->clearOnBack();
}

void SpeedRunScreen::back() { goBack(); }

void SpeedRunScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    global::setBackColor(global::color.speedrunYellow);
    hovixUI::showLetterbox(true);
    // Free of this scene, which is gone once hidden: a screen that follows and sets no back
    // action of its own keeps this one.
    GAME->setOnBack(GAME->life(), [](const engine::TouchEvent&) { goBack(); });
    return;
  }
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
}

// Waits for the Did phase, so the letterbox and the tiles last until the screen is fully hidden.
void SpeedRunScreen::hide(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::Did) return;
  hovixUI::showLetterbox(false);
  engine::removeScene(kSceneName);
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<SpeedRunScreen>(); });
}

}  // namespace game::speedRunScreen
