/*
 * Lays out the title with its menu buttons and keeps the logo and drone gently moving. Buttons
 * lead to goTo, which checks that the target scene is registered before it gives up the title.
 * Music and the frame listener start once the title is fully shown; from then on frame passes the
 * current pose through driftStep and writes the result back. The title is removed as soon as it
 * starts to hide, so a return builds it anew.
 */
#include "game/titleScreen.h"

#include <engine/log.h>
#include <engine/physics.h>
#include <engine/runtime.h>

#include <cmath>
#include <cstdio>

#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::titleScreen {

using global::GAME;
using global::screen;

// Adds a small wave to the values passed in, so the motion builds on the pose set in create
// instead of replacing it. At t = 0 the sines are 0 and the cosine is 1, so just logoYScale
// changes, by 0.002. Because the waves swing both ways, the sums stay near their start: the logo's
// width repeats after about 79 frames.
Drift driftStep(const Drift& d, long t) {
  const double tt = static_cast<double>(t);
  Drift n = d;
  n.logoXScale += static_cast<float>(std::sin(0.08 * tt) * 0.0012);
  n.logoYScale += static_cast<float>(std::cos(0.05 * tt) * 0.002);
  n.droneY += static_cast<float>(std::sin(0.04 * tt) * 0.5);
  n.droneRotation += static_cast<float>(std::sin(0.016 * tt) * 0.05);
  return n;
}

namespace {

// The small plain buttons of the hidden entries.
std::shared_ptr<engine::Button> plainButton(engine::Group* parent, const std::string& label,
                                            float w, float h, engine::Color fill,
                                            std::function<void()> act) {
  engine::ButtonOptions o;
  o.width = w;
  o.height = h;
  o.label = label;
  o.font = global::font.main;
  o.fontSize = 12;
  o.fill = fill;
  o.pressedFill = global::rgb(global::color.green1);
  o.labelColor = o.pressedLabelColor = {0, 0, 0, 1};
  o.onRelease = [fn = std::move(act)](const engine::TouchEvent&) { fn(); };
  auto b = engine::newButton(parent, o);
  // The label doubles as the name, so control finds these buttons by their visible text, such as
  // "LP2".
  b->name = label;
  // Hidden from the start; an entry appears only if something sets isVisible later.
  b->isVisible = false;
  return b;
}

}  // namespace

void TitleScreen::create(const engine::SceneParams&) {
  engine::Group& v = view();
  const float cx = 240;
  global::setBackColor(global::color.mainBack);

  logo_ = engine::newImage(&v, "assets/title.png", 375, 82);
  logo_->name = "logo";
  logo_->x = cx;
  logo_->y = 70;
  logo_->xScale = logo_->yScale = 1.1f;
  drone_ = engine::newImage(&v, "assets/titlebot.png", 256, 256);
  drone_->name = "titlebot";
  drone_->x = cx - 160;
  drone_->y = screen.bottom - 80;
  // The same as -15 degrees; driftStep then adds its small swing to this angle.
  drone_->rotation = 345;
  drone_->xScale = drone_->yScale = 0.7f;

  // The world runs while the title shows, though nothing here uses it.
  auto& world = engine::physics::world();
  world.setGravity(0, 7);
  world.setIterations(4, 8);
  world.setContinuous(true);
  world.setTimeStep(std::nullopt);
  world.start();
  // Stepping is bound to this scene's life, so it ends with the scene.
  world.stepEveryFrame(life());

  using hovixUI::MenuButtonSpec;
  // An empty object is passed on as the scene's data, whereas the null used by other buttons
  // leaves the scene parameters at their defaults.
  play_ = hovixUI::newMenuButton(&v, MenuButtonSpec{"PLAY", 30, hovixUI::kCyan, 150, 50, cx, 160},
                                 [this] { goTo("game.levelSelect", nlohmann::json::object()); });
  play_->name = "play";
  playerLevels_ = hovixUI::newMenuButton(
      &v, MenuButtonSpec{"PLAYER LEVELS", 22, hovixUI::kViolet, 150, 50, cx, 220},
      [this] { goTo("game.playerLevelSelect2", nullptr); });
  playerLevels_->name = "playerLevels";
  create_ = hovixUI::newMenuButton(
      &v, MenuButtonSpec{"CREATE", 30, hovixUI::kPink, 150, 50, cx, 280},
      [this] { goTo("game.editor.editorLevelSelect", nlohmann::json::object()); });
  create_->name = "create";

  engine::ButtonOptions g;
  g.image = "assets/gear.png";
  g.width = g.height = 31;
  g.x = screen.right - 25;
  g.y = screen.bottom - 22;
  g.onRelease = [this](const engine::TouchEvent&) { openSettings(); };
  gear_ = engine::newButton(&v, g);
  gear_->name = "gear";
  gear_->alpha = 0.3f;

  // Entries built in but never shown in this build.
  credits_ = plainButton(&v, "+ sparks", 70, 36, global::rgb(global::color.transparent),
                         [this] { goTo("game.creditsScreen", nullptr); });
  credits_->x = screen.left + 5 + 35;
  credits_->y = 320 - 18;
  playIntro_ = plainButton(&v, "PLAY INTRO", 80, 35, {0, 0, 0, 0.1f},
                           [this] { goTo("game.playButtons", GAME->introLevel); });
  playIntro_->x = screen.left + 80 - 40;
  playIntro_->y = screen.bottom - 16;
  levelPack2_ = plainButton(&v, "LEVELPACK 2", 100, 35, global::rgb("#333333"),
                            [this] { goTo("game.playButtons", GAME->introLevel); });
  levelPack2_->x = screen.right / 2;
  levelPack2_->y = screen.top + 16;
  lp2_ = plainButton(&v, "LP2", 50, 35, global::rgb("#333333"),
                     [this] { goTo("game.levelSelect2", nullptr, true); });
  lp2_->x = screen.right - 100;
  lp2_->y = screen.top + 16;

  // Each call goes above the one before, so the drone ends on top, then the logo, then PLAY.
  play_->toFront();
  logo_->toFront();
  drone_->toFront();
}

// Searches the hidden buttons too. The null test matters once destroy has released play_ and
// gear_. The pointer returned is borrowed: the scene keeps ownership.
engine::Button* TitleScreen::control(const std::string& name) const {
  for (const auto& b : {play_, playerLevels_, create_, gear_, credits_, playIntro_, levelPack2_,
                        lp2_})
    if (b && b->name == name) return b.get();
  return nullptr;
}

// The refusal comes before the click and the removal, so a scene that is not registered leaves the
// title as it was. A true silent skips the click sound, as the LP2 entry does.
bool TitleScreen::goTo(const std::string& scene, const nlohmann::json& params, bool silent) {
  if (!engine::sceneRegistered(scene)) {
    engine::logf(engine::LogLevel::Info, "titleScreen", "titleScreen: no scene %s in this build",
                 scene.c_str());
    return false;
  }
  if (!silent) GAME->click();
  engine::removeScene(kSceneName);
  engine::SceneChange change;
  if (!params.is_null()) change.params.data = params;
  return engine::gotoScene(scene, std::move(change));
}

bool TitleScreen::openSettings() {
  const std::string settings = "game.settingsScreen";
  // Tested here first so that the removal below runs only for a registered scene; goTo does the
  // logging and returns false.
  if (!engine::sceneRegistered(settings)) return goTo(settings, nullptr);  // refused, logged
  engine::removeScene(settings);  // always built fresh, showing the stored settings
  return goTo(settings, nullptr);
}

// This and mode pass no parameters, and return false with the title kept when their scene is not
// registered.
bool TitleScreen::speedRun() { return goTo("game.speedRunScreen", nullptr); }
bool TitleScreen::mode() { return goTo("game.levelModeSelect", nullptr); }

// Nothing happens in the Will phase. The listener is tied to showLife(), while t_ is not reset
// here.
void TitleScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase != engine::ScenePhase::Did) return;
  hovixUI::showLetterbox(true);
  GAME->currentLevel = 0;
  global::playMusic("assets/sounds/title.mp3", true);
  engine::addFrameListener(showLife(), [this] { frame(); });
}

void TitleScreen::frame() {
  // driftStep gets the counter before it is raised, so the first frame uses its starting value.
  // The pose is read from the images themselves, and a change made to them elsewhere carries on
  // into the motion.
  Drift d = driftStep({logo_->xScale, logo_->yScale, drone_->y, drone_->rotation}, t_);
  logo_->xScale = d.logoXScale;
  logo_->yScale = d.logoYScale;
  drone_->y = d.droneY;
  drone_->rotation = d.droneRotation;
  ++t_;
  global::global_backUpdate();
}

void TitleScreen::hide(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::Will) return;
  // Leaving stops the world (its step hook ends with this scene) and removes the title.
  engine::removeScene(kSceneName);
}

void TitleScreen::destroy() {
  play_.reset();
  gear_.reset();
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<TitleScreen>(); });
}

}  // namespace game::titleScreen
