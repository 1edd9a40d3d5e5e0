/*
 * Brings the game up, then reacts to links, app events and keys. startup makes the long-lived
 * objects, hands plain pointers to them to the globals, stacks the stage layers and asks for the
 * first scene; the listeners it adds carry on from there. Scene changes made here go through
 * requestScene, which notes the name for the dump before the scene manager can refuse it. Links
 * take the same path, openLevelLink, at launch and later. GAME must be set before a link or app
 * event is handled, since its accessor stops the process otherwise.
 */
#include "main.h"

#include <engine/audio.h>
#include <engine/dump.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/savebox.h>
#include <engine/scene.h>
#include <engine/services.h>
#include <engine/system.h>
#include <engine/time.h>
#include <engine/tween.h>
#include <engine/window.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/GA.h"
#include "game/ScoreView.h"
#include "game/Vungle.h"
#include "game/afterIntroScreen.h"
#include "game/cameraShake.h"
#include "game/confettiCannon.h"
#include "game/consent/consentScreen.h"
#include "game/creditsScreen.h"
#include "game/cutScene.h"
#include "game/debug.h"
#include "game/editor/editor.h"
#include "game/editor/editorLevelSelect.h"
#include "game/eventDebugSelect.h"
#include "game/game.h"
#include "game/levelModeSelect.h"
#include "game/levelSelect.h"
#include "game/loadLevel.h"
#include "game/loadLevelFromServer.h"
#include "game/needHelpScreen.h"
#include "game/playButtons.h"
#include "game/playerLevelSelect.h"
#include "game/playerLevelSelect2.h"
#include "game/remix/remixContinue.h"
#include "game/remix/remixEnd.h"
#include "game/rewardView.h"
#include "game/scoreSpeedView.h"
#include "game/scoreView2.h"
#include "game/scoreViewEditor.h"
#include "game/settingsScreen.h"
#include "game/sideCharacter.h"
#include "game/sound.h"
#include "game/speedRunScreen.h"
#include "game/superBackground.h"
#include "game/textTest.h"
#include "game/titleScreen.h"

// ---- start-up ----------------------------------------------------------------------------------

namespace global {

std::string requestedScene;

// Outside services: the social network's analytics and the platform game service.
void startAnalytics();
void startGameCenter();
void startAndroidGameServices();

namespace {

// These own what start-up makes; GAME, VUNGLE, GA, cannon, char1 and char2 only borrow it.
// Assigning an owner again destroys the earlier object, so its global pointer has to be set again
// right after.
std::unique_ptr<game::Game> g_game;
std::unique_ptr<game::Vungle> g_vungle;
std::unique_ptr<game::GA> g_ga;
std::unique_ptr<game::confettiCannon::ConfettiCannon> g_cannon;
std::unique_ptr<game::sideCharacter::SideCharacter> g_char1, g_char2;
// The scene start-up picked. It can differ from requestedScene: with a level link at launch this
// still holds the normal choice, while requestedScene names the link's loader.
std::string g_firstScene;
std::string g_firstLevel;  // id of the level the first scene was given, if any

// Accepts letters and digits only, and at least one of them. The cast keeps bytes above 127 from
// reaching isalnum as negative values, which is undefined behaviour.
bool validObjectId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void onAppStartServices(const engine::AppEvent& event) {
  if (event.type != engine::AppEventType::Start) return;
  startAnalytics();
  if (engine::platformName() != "android") startGameCenter();
}

void saveScreenshot() {
  engine::startTimer(stageOwner().life(), 100, [] {
    std::time_t t = std::time(nullptr);
    std::tm lt = *std::localtime(&t);
    auto vp = engine::viewport();
    char name[128];
    std::snprintf(name, sizeof name, "%dx%d_%d%d%d%d%d%d.png", vp.pixelWidth, vp.pixelHeight,
                  lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
    engine::captureScreen((engine::documentsDirectory() / name).string());
  });
}

// Acts on release, unlike onGlobalKey, and returns false for every key, so nothing is consumed
// here.
bool onSimulatorKey(const engine::KeyEvent& e) {
  if (e.phase != engine::KeyPhase::Up) return false;
  if (e.name == "s") saveScreenshot();
  if (e.name == "b") bigMessage("+200");
  return false;
}

void registerDump() {
  engine::addDumpProvider("game", [] { return GAME->dumpState(); });
  engine::addDumpProvider("save", [] { return GAME->save().contents(); });
  engine::addDumpProvider("startup", [] {
    return json{{"firstScene", g_firstScene},
                {"firstLevel", g_firstLevel.empty() ? json(nullptr) : json(g_firstLevel)},
                {"requestedScene", requestedScene}};
  });
}

// Every scene module registers its factory here, before the first scene change.
void registerScenes() {
  game::loadLevel::registerScene();
  game::playButtons::registerScene();
  game::titleScreen::registerScene();
  game::levelSelect::registerScene();
  game::needHelpScreen::registerScene();
  game::scoreView2::registerScene();
  game::cutScene::registerScene();
  game::consent::consentScreen::registerScene();
  game::afterIntroScreen::registerScene();
  game::settingsScreen::registerScene();
  game::speedRunScreen::registerScene();
  game::scoreSpeedView::registerScene();
  game::creditsScreen::registerScene();
  game::levelModeSelect::registerScene();
  game::loadLevelFromServer::registerScene();
  game::playerLevelSelect2::registerScene();
  game::playerLevelSelect::registerScene();
  game::scoreViewEditor::registerScene();
  game::editor::editor::registerScene();
  game::editor::editorLevelSelect::registerScene();
  game::remix::remixContinue::registerScene();
  game::remix::remixEnd::registerScene();
  game::ScoreView::registerScene();
  game::rewardView::registerScene();
  if (buildSwitches().debug) {  // the makers' screens
    game::eventDebugSelect::registerScene();
    game::textTest::registerScene();
  }
}

void requestScene(const std::string& name, engine::SceneChange change = {}) {
  requestedScene = name;
  engine::gotoScene(name, std::move(change));
}

}  // namespace

std::optional<std::string> levelLinkId(const std::string& url) {
  if (url.size() <= 5) return std::nullopt;
  auto pieces = split(url, "://");
  if (pieces.size() < 2 || !validObjectId(pieces[1])) return std::nullopt;
  return pieces[1];
}

// The back handler is cleared before the link is checked, so a refused link clears it too. Short
// text is dropped without a log line; longer text that fails is logged without being quoted.
void openLevelLink(const std::string& url) {
  GAME->clearOnBack();
  auto id = levelLinkId(url);
  if (!id) {
    if (url.size() > 5)
      engine::logf(engine::LogLevel::Info, "main",
                   "openLevelLink: refused a link without a level id");
    return;
  }
  engine::SceneChange change;
  change.params.data = {{"objectId", *id}};
  requestScene("game.loadLevelFromServer", std::move(change));
}

// Pending consent comes first: a player who has finished the intro but still has to answer gets
// the consent screen, not the title. With no consent pending and no finished intro, play begins at
// once, and startup passes the intro level along.
std::string chooseFirstScene(bool consentPending, bool introFinished) {
  if (consentPending) return "game.consent.consentScreen";
  if (introFinished) return "game.titleScreen";
  return "game.playButtons";
}

// Start and Resume are the two events that reach the code after the switch. One with a link opens
// it and is not counted as a play; one without raises the play count. Open only handles its link
// and returns.
void onSystemEvent(const engine::AppEvent& event) {
  using T = engine::AppEventType;
  switch (event.type) {
    case T::Open:
      if (!event.url.empty()) openLevelLink(event.url);
      return;
    case T::Suspend:
      engine::logf(engine::LogLevel::Info, "main", "suspend");
      return;
    case T::Exit:
      engine::logf(engine::LogLevel::Info, "main", "exit");
      return;
    case T::Start:
    case T::Resume:
      break;
  }
  if (!event.url.empty()) {
    openLevelLink(event.url);
  } else {
    GAME->increasePlays();
    if (GAME->getPlays() > 2 && !GAME->getRated() && engine::platformName() != "android" &&
        !engine::isSimulator())
      engine::logf(engine::LogLevel::Info, "main", "Showing 'Rate Me' popup");
  }
  if (event.type == T::Start) startAnalytics();
  applyMusicVolume();
  // While consent is pending this handler leaves VUNGLE alone; a later Start or Resume asks again,
  // and once consent is settled each such event calls init.
  if (!GAME->needsToAskForConsent()) VUNGLE->init();
}

// Keys 1 to 4 need both characters, whose pointers are null before start-up; 1 and 2 act on char1,
// 3 and 4 on char2. Escape runs the back handler like "back" does, but is not consumed.
bool onGlobalKey(const engine::KeyEvent& e) {
  if (e.phase != engine::KeyPhase::Down) return false;
  if (char1 && char2) {
    if (e.name == "1") char1->say();
    if (e.name == "2") char1->say("fast", 0, 2);
    if (e.name == "3") char2->say("fast", 1, 1);
    if (e.name == "4") char2->say("fast", 1, 2);
  }
  if (e.name == "5") charTrigger(1);
  if (e.name == "6") charTrigger(2);
  // Escape is this platform's back key on a desktop keyboard.
  if (e.name == "escape") GAME->callOnBack();
  if (e.name == "back") {
    GAME->callOnBack();
    return true;  // always consumed: the system must never close the game on it
  }
  if (e.name == "menu") engine::logf(engine::LogLevel::Info, "main", "menu");
  return false;
}

// The steps depend on each other: scenes are registered before one is requested, GAME is set
// before openLevelLink uses it, and the characters exist before the global key listener goes in.
// Moving a step up can meet a null pointer or the abort in GameAccess::get.
void startup(const LaunchOptions& launch) {
  // Constants and switches; nothing to hide on a desktop (no status bar).
  lockBuildSwitches();
  // Mutable globals go back to their starting values, so a second start in one process does not
  // use or report what the first one left.
  CAMERA_LERP = REMIX ? 0.1f : 0.08f;
  loggedIntoGC = false;
  sparksCounterValue = 0;
  global_debug.reset();
  g_firstScene.clear();
  g_firstLevel.clear();
  requestedScene.clear();
  // A shake left over from an earlier start would offset the new stage.
  stageShake() = game::cameraShake::Shake{};
  engine::stage().x = engine::stage().y = 0;

  // Services: the social network's analytics start now; the scenes become known.
  startAnalytics();
  registerScenes();

  // The visible area of this window, and the pixels the render profile draws it with.
  engine::setSoftwarePixelLimit(RENDER_PROFILE.softwarePixelsPerUnit);
  auto vp = engine::viewport();
  screen = computeScreen(vp.originX, vp.originY, vp.contentScaleFactor, vp.contentScaleFactor);
  engine::registerFont(font.main, "assets/fonts/HandDrawnShapes-Regular.otf");

  // GAME and the service wrappers.
  game::GameData content = game::loadGameData();
  // The hook has to run before init, which takes the content by move; a later edit of this local
  // would not reach GAME.
  if (launch.content) launch.content(content);
  g_game = game::init(std::make_unique<engine::SaveBox>(game::saveBoxName()), std::move(content));
  GAME.set(g_game.get());
  g_vungle = game::initVungle();
  VUNGLE = g_vungle.get();
  g_ga = game::initGA();
  GA = g_ga.get();

  // Stage layers around the scene layer.
  makeBackLayers();
  engine::stage().insert(engine::sceneLayer());
  g_cannon = game::confettiCannon::newCannon();
  g_cannon->init(250);
  cannon = g_cannon.get();
  g_char1 = game::sideCharacter::newSideCharacter("assets/characters/1");
  g_char2 = game::sideCharacter::newSideCharacter("assets/characters/2");
  char1 = g_char1.get();
  char2 = g_char2.get();
  makeTopLayers();
  if (buildSwitches().debug) {
    global_debug = game::debug::newDebug();
    engine::stage().insert(global_debug);
  }

  // Listeners of the whole process.
  const engine::Life forever = stageOwner().life();
  engine::addAppListener(forever, onAppStartServices);
  engine::addFrameListener(forever, onGlobalFrame);
  if (engine::isSimulator()) engine::addKeyListener(forever, onSimulatorKey);
  registerDump();

  // Android logs in to its game service here.
  if (engine::platformName() == "android") startAndroidGameServices();
  engine::logf(engine::LogLevel::Info, "main", "STARTED!");

  // Finishing start-up.
  stopMusic();
  applyMusicVolume();
  const std::string url = !launch.url.empty() ? launch.url : engine::launchUrl();
  bool linkOpened = false;
  if (!url.empty()) {
    openLevelLink(url);
    // Uses the same test as openLevelLink, so it is true exactly when that call requested a scene;
    // a refused link leaves the normal first scene in place.
    linkOpened = levelLinkId(url).has_value();
  }
  game::sound::forgetLoaded();
  game::sound::initHaptic();
  if (REMIX) {
    GAME->startRemixGame();
    GAME->restoreRemixProgress();
    // No menu comes first: the run goes on at its level (the first one for a new run).
    engine::SceneChange change;
    if (auto level = GAME->stageLevel(1, GAME->currentLevel)) change.params.data = *level;
    g_firstScene = "game.playButtons";
    g_firstLevel = change.params.data.value("id", "");
    requestScene(g_firstScene, std::move(change));
  } else {
    engine::loadScene("game.levelSelect");
    g_firstScene = chooseFirstScene(GAME->needsToAskForConsent(), GAME->getIntroFinished());
    // A level link at launch wins over the first scene: the player asked for that level.
    if (!linkOpened) {
      engine::SceneChange change;
      // Of the possible first scenes only this one is given a level; for the others g_firstLevel
      // stays empty and the dump shows null.
      if (g_firstScene == "game.playButtons") {
        change.params.data = GAME->introLevel;
        g_firstLevel = GAME->introLevel.value("id", "");
      }
      requestScene(g_firstScene, std::move(change));
    }
  }
  // Added last, once GAME, VUNGLE and the characters are set, because these two listeners use
  // them. Until then app events reach only onAppStartServices.
  engine::addAppListener(forever, onSystemEvent);
  engine::addKeyListener(forever, onGlobalKey);

  // The first scene opens through a growing circle.
  roundTransitionIn(240, 160);
}

}  // namespace global

// ---- outside services ---------------------------------------------------------------------------

namespace global {

void startAnalytics() { engine::analytics().start(); }

void startGameCenter() {
  engine::gameServices().init(stageOwner(), [](const engine::GameServices::Event& e) {
    // onGameCenterInit: an event that carries the player's data means logged in.
    GAME->setGameCenterStatus(!e.data.is_null());
  });
}

void startAndroidGameServices() {
  engine::logf(engine::LogLevel::Info, "main", "Initializing GPGS");
  engine::gameServices().init(stageOwner(), [](const engine::GameServices::Event& e) {
    engine::logf(engine::LogLevel::Info, "main", "Init event: %s",
                 json{{"name", e.name}, {"isError", e.isError}}.dump().c_str());
    // Login is tried only after an init event without an error, and its outcome arrives in a
    // second callback. loggedIntoGC turns true there; nothing in this function sets it back.
    if (e.isError) return;
    engine::logf(engine::LogLevel::Info, "main", "Trying to login");
    engine::gameServices().login(false, stageOwner(), [](const engine::GameServices::Event& l) {
      engine::logf(engine::LogLevel::Info, "main", "Login event: %s",
                   json{{"name", l.name}, {"phase", l.phase}}.dump().c_str());
      if (l.phase == "logged in") loggedIntoGC = true;
    });
  });
}

}  // namespace global
