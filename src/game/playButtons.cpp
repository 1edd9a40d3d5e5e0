/*
 * Runs one attempt at a level, from reading the level file to recording the outcome and choosing
 * the next scene. Building goes through a fixed chain of steps, after which a frame listener
 * drives the attempt: it steers the drone, moves the camera, updates the world's objects and looks
 * for a win or a death. The state of the attempt sits in `run`, while levelParams is the JSON
 * table that travels between scenes and carries the time over restarts. Timers, tweens and
 * listeners hang on runOwner_, so the paths that leave the scene go through tearDown(), which ends
 * them together. The physics world, the game object and the menu layers are shared with the rest
 * of the program, so a run sets them up at its start and puts them back at its end.
 */
#include "game/playButtons.h"

#include <engine/assets.h>
#include <engine/dialogs.h>
#include <engine/dump.h>
#include <engine/log.h>
#include <engine/physics.h>
#include <engine/random.h>
#include <engine/services.h>
#include <engine/tween.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>

#include "game/GA.h"
#include "game/collision.h"
#include "game/confettiCannon.h"
#include "game/debug.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "game/levelFile.h"
#include "game/playRemix.h"
#include "game/polyDecorator.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::playButtons {

using engine::physics::world;
using json = nlohmann::json;

namespace {

// Fixed content coordinates, with the centre at (240, 160). Pieces that hug the edges of the
// display use scr() instead.
constexpr float kContentW = 480, kContentH = 320;
constexpr float kCentreX = kContentW / 2, kCentreY = kContentH / 2;

const global::ScreenRect& scr() { return global::screen; }

// The keys a run hears, each as either desktop reports it: the virtual-key code and the
// other desktop's scan code.
namespace keys {
struct Key {
  int code, otherCode;
};
constexpr Key kSpace{32, 49};   // shakes the view
constexpr Key kLeft{37, 123};   // steers left
constexpr Key kRight{39, 124};  // steers right
constexpr Key kD{68, 2};        // cycles the physics draw mode
}  // namespace keys

// The platform is not checked, so a number from either column matches: 37 and 123 both count as
// the left key.
bool isKey(int code, keys::Key k) { return code == k.code || code == k.otherCode; }
// Dereferences the global pointer without a test, so the game object must exist before a scene is
// created.
Game& G() { return *global::GAME; }

// With a null parent the image belongs to no group yet; stackView() gives such pieces their place
// later.
std::shared_ptr<engine::Shape> image(engine::Group* parent, const std::string& path, float w,
                                     float h, float x = 0, float y = 0) {
  auto s = engine::newImage(parent, path, w, h);
  s->x = x;
  s->y = y;
  return s;
}

engine::SceneChange slideDown(json params) {
  engine::SceneChange c;
  c.params.data = std::move(params);
  c.effect = engine::SceneEffect::FromTop;
  c.time = 200;
  return c;
}

// Made at the first call and kept until the program ends, so the group outlives the scenes that
// leave something in it.
engine::GroupRef debugParking() {
  static engine::GroupRef parking = engine::newGroup();
  return parking;
}

// Sets no effect and no time, so the change uses whatever SceneChange starts with.
engine::SceneChange instant(json params) {
  engine::SceneChange c;
  c.params.data = std::move(params);
  return c;
}

}  // namespace

// Later rules override earlier ones. A pending 0.4 with nothing held gives 0.4; holding left makes
// it -1, and inverted controls turn that into 1. Both sides held replace the result with
// kBothSides, and a drone that is not controllable gets 0 whatever is held.
float steeringValue(float pending, bool leftHeld, bool rightHeld, bool inverted,
                    bool controllable) {
  float v = pending;
  if (rightHeld) v = 1;
  if (leftHeld) v = -1;
  if (inverted) v = -v;
  if (leftHeld && rightHeld) v = hovix::kBothSides;  // never inverted
  if (!controllable) v = 0;
  return v;
}

// ---- scene phases ---------------------------------------------------------------------------

void PlayScene::create(const engine::SceneParams& params) {
  // Later code reads and writes this table by key, which the JSON library refuses on arrays,
  // strings and numbers. Anything that is not an object is therefore replaced by an empty one.
  levelParams = params.data.is_object() ? params.data : json::object();
  // The typed copy is read once. Code that changes a value afterwards has to write both this and
  // the table, as settleLook() does with the colours.
  typedParams = readLevelParams(levelParams, "play");
  engine::analytics().logEvent("play");
  shake = cameraShake::newShake();
  creator_ = events::newEventCreator();
  buildRun();
}

// Runs twice per entry, for Will and for Did. A second Will on the same scene object means the
// player came back to it, and the scene then replaces itself instead of reusing its old state.
void PlayScene::show(engine::ScenePhase phase, const engine::SceneParams& params) {
  if (phase == engine::ScenePhase::Will && shownBefore_) {
    // Entered again while it shows (the scene manager would only show it again): every run
    // starts from a fresh scene, so this one goes and a new one takes the new table.
    const json next = params.data.is_object() ? params.data : levelParams;
    tearDown();
    engine::SceneChange again = instant(next);
    // The live objects are not part of the JSON table, so they have to be handed on separately.
    again.params.live = params.live;
    engine::gotoScene(kSceneName, std::move(again));
    return;
  }
  if (phase == engine::ScenePhase::Will) shownBefore_ = true;
  // buildRun() only marks a level that could not be read. Going back waits for Did, when this
  // scene's own entry is complete.
  if (unbuilt_ && phase == engine::ScenePhase::Did) {
    unbuilt_ = false;
    leave();
    levelFile::tellUnavailable();
    return;
  }
  if (run.tornDown) return;
  auto& L = global::layers;
  auto hideCounter = [&] {
    if (L.global_takenText) L.global_takenText->isVisible = false;
    if (L.global_takenIcon) L.global_takenIcon->isVisible = false;
  };
  if (phase == engine::ScenePhase::Will) {
    hideCounter();
    global::toggleBackLayer(false);
    if (G().topBar) G().topBar->isVisible = true;
    if (G().bottomBar) G().bottomBar->isVisible = true;
  } else {
    hideCounter();
    if (typedParams.introLevel && pauseButton) pauseButton->isVisible = false;
  }
}

void PlayScene::hide(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::Will) return;
  // Hidden by its own removal (no scene shows meanwhile): the manager is removing it already.
  if (engine::getSceneName() != kSceneName) removing_ = true;
  global::toggleBackLayer(true);
  // While a back action is still set, the run is left standing here and destroy() tears it down
  // later.
  if (!G().hasOnBack()) tearDown();
}

void PlayScene::destroy() {
  // Must be set before tearDown(), which would otherwise ask the scene manager to remove a scene
  // it is already removing.
  removing_ = true;
  if (leftZone) leftZone->removeSelf();
  tearDown();
}

// ---- building a run -------------------------------------------------------------------------

bool PlayScene::isEditorId() const { return typedParams.isEditorTestPlay(); }

std::string PlayScene::folder() const { return "assets/levels/" + typedParams.level; }

// Each step builds on what the steps before it made, in this order: the physics bodies are
// made in the order the same-seed replays rely on.
void PlayScene::buildRun() {
  startWorld();
  pugi::xml_document doc;
  // After a failed read the drone, the layers and the listeners do not exist. That is why pause(),
  // dumpRun() and tearDown() test their pointers.
  if (!readLevelFile(doc)) return;
  settleLook();
  // Has to be read before startSound(), which sets skin back to 0 so that a restart flies the
  // ordinary drone.
  run.strongDrone = G().skin && *G().skin == 1;  // the strong drone lasts one attempt
  run.rescuesLeft = run.strongDrone ? 1 : 0;
  // The start is settled in two stages: this gives a first guess, and buildLevel() overwrites it
  // through its reference. buildDrone() must come after both.
  Start start = playerStart();
  buildLayers();
  const DroneRecord rec = chooseDrone();
  buildLevel(doc.child("svg"), start);
  buildTexts();
  buildDrone(rec, start);
  buildTerrain();
  // Comes before buildControls(), which changes the alpha of the counter and the orb display made
  // here.
  buildHud();
  // Needs the drone, because the background set also decides how strong the drone's trail is.
  buildBackground();
  // Settles goalX as well as the events, so it has to run before the goal line is placed.
  placeEvents();
  buildSilverOrbs();
  playerTerrain = playerLevelTerrain::build(
      playerLevelTerrain::polygonsFor(params()), {*terrainGroup, *levelGroup, *worldGroup},
      levelParams["colorConfig"], terrain, events, runOwner_.life());
  buildMonster();
  buildGoalLine();
  buildWater();
  pilot = autopilot::newAutopilot();
  buildControls();
  stackView();
  listen();
  placeCamera();
  if (built.sparks.empty()) {  // nothing to pick up: no counter
    sparkText->isVisible = false;
    sparkIcon->isVisible = false;
  }
  startSound();
  startSpeechBubble();
  const std::string id = typedParams.id;
  if (global::GA) global::GA->trackEvent("startLevel:" + id, {{"area", id}});
  // The callback holds a bare pointer to this scene, so tearDown() must remove the provider under
  // the same name.
  engine::addDumpProvider("run", [this] { return dumpRun(); });
}

// The physics world is shared between runs. A run may end with gravity reversed by a rescue or
// with the slow step of a win still in force, so everything is set again here instead of being
// taken as it was left.
void PlayScene::startWorld() {
  auto& L = global::layers;
  if (L.global_takenText) L.global_takenText->isVisible = false;
  if (L.global_takenIcon) L.global_takenIcon->isVisible = false;
  // The table counts the time over the attempts; one that holds no number starts from none.
  if (!levelParams.contains("time") || !levelParams["time"].is_number()) levelParams["time"] = 0;
  auto& w = world();
  w.clear();
  w.setGravity(0, 7);
  w.setIterations(3, 4);
  w.setContinuous(true);
  w.setTimeStep(std::nullopt);  // one fixed tick per frame (a slow frame never makes a huge step)
  w.start();
  w.stepEveryFrame(runOwner_.life());
}

// The reader reports failure as text and success as an empty string. On failure the caller must
// stop building.
bool PlayScene::readLevelFile(pugi::xml_document& doc) {
  const std::string why = levelFile::read(levelParams, doc);
  if (why.empty()) return true;
  // Nothing to fly: once shown, the scene says so and goes back where the player came from.
  engine::logOnce(engine::LogLevel::Warning, "play", "play: " + why);
  unbuilt_ = true;
  return false;
}

void PlayScene::settleLook() {
  // A table without a look takes the editor's seventh colours, and carries them on.
  if (!typedParams.colorConfig) {
    const Game& game = G();
    // The seventh entry has index 6, so at least seven must exist; with fewer, the look is read
    // from an empty object.
    typedParams.colorConfig = game.editorColors.size() >= 7 ? game.editorColors[6] : json::object();
    // The look was first read from a table without colours, so it has to be read again from the
    // chosen ones.
    typedParams.look = readLevelLook(*typedParams.colorConfig, "play");
    // Written into the table too, because the level, the terrain and the decorations take their
    // colours from there, and a restart passes the same table on.
    levelParams["colorConfig"] = *typedParams.colorConfig;
  }
  playerLevel = typedParams.isEditor;
}

// Each coordinate falls back on its own: a player entry that gives only x keeps the default y.
PlayScene::Start PlayScene::playerStart() const {
  Start s;
  // A player level says where the drone starts; the level file may say so as well, and wins.
  if (typedParams.editorEvents && typedParams.player) {
    s.x = typedParams.player->x.value_or(s.x);
    s.y = typedParams.player->y.value_or(s.y);
  }
  return s;
}

// A group added later is drawn above the earlier ones, so the order of creation decides what
// covers what. The hit image therefore lies above the drone but below the level and the terrain.
void PlayScene::buildLayers() {
  // The world's layers, bottom to top.
  worldGroup = engine::newGroup(&view());
  worldGroup->name = "world";
  textsGroup_ = engine::newGroup(worldGroup.get());
  droneLayer = engine::newGroup(worldGroup.get());
  hitImage = image(worldGroup.get(), "assets/hit.png", 80, 80);
  hitImage->blendMode = engine::BlendMode::Add;
  hitImage->isVisible = false;
  levelGroup = engine::newGroup(worldGroup.get());
  levelGroup->name = "level";
  terrainGroup = engine::newGroup(worldGroup.get());
  terrainGroup->name = "terrain";
  silverGroup_ = engine::newGroup(worldGroup.get());
}

// The last choice that applies wins: the selected drone, then the remix drone, then the strong
// one. An index without a drone falls back to the first in the list, so that list must not be
// empty.
DroneRecord PlayScene::chooseDrone() const {
  const Game& game = G();
  DroneRecord rec =
      game.drone(game.droneIndex) ? *game.drone(game.droneIndex) : game.drones.front();
  if (global::REMIX) rec = playRemix::remixDrone(game);
  if (run.strongDrone) rec = game.ninjaDrone;
  return rec;
}

void PlayScene::buildLevel(const pugi::xml_node& svg, Start& start) {
  Game& game = G();
  built = levelCreator::create(*levelGroup, svg, typedParams.speedrun, &levelParams["colorConfig"]);
  // The level file may give one coordinate without the other; the one it leaves out keeps the
  // value from playerStart().
  if (built.startX) start.x = *built.startX;
  if (built.startY) start.y = *built.startY;
  // The ghost paths begin at the drone's start, so they are drawn after the file has had its say
  // on it.
  if (global::REMIX && game.SILHOUETTE_MODE) {
    game.setRemixProgress();
    auto ghosts = engine::newGroup();
    worldGroup->insert(0, ghosts);  // below the texts, as the layers say
    playRemix::drawGhostPaths(*ghosts, game.getSetting(typedParams.id), start.x, start.y,
                              built.goal.value_or(0));
  }
}

void PlayScene::buildTexts() {
  for (const TextEntry& t : built.texts) {
    engine::TextOptions o;
    o.text = playRemix::levelText(t.text, G());
    o.font = global::font.main;
    o.fontSize = t.fontSize;
    o.width = t.width;
    o.align = engine::TextAlign::Center;
    // The entry gives its top left corner while the text is placed by its middle: x 100 with width
    // 60 puts it at 130.
    o.x = t.x + t.width / 2;
    o.y = t.y + t.height / 2;
    auto tx = engine::newText(textsGroup_.get(), o);
    // Takes a colour of exactly seven characters, such as "#ff0000". With another length the text
    // keeps its default fill.
    if (t.color.size() == 7) tx->fill = engine::Paint::solid(global::rgb(t.color));
  }
}

void PlayScene::buildDrone(const DroneRecord& rec, const Start& start) {
  const Game& game = G();
  drone = hovix::newDrone(start.x, start.y, 1, rec);
  droneLayer->insert(drone);
  // hatIndex counts from 1 and 0 means no hat. With three hats, index 3 picks hats[2], and index 4
  // adds nothing.
  if (game.hatIndex >= 1 && game.hatIndex <= static_cast<int>(game.hats.size()))
    drone->addHat(game.hats[game.hatIndex - 1]);
}

void PlayScene::buildTerrain() {
  // Decorations first, so that every piece's edges lie below every piece's fill.
  for (const TerrainPolygonRef& poly : built.displayPolys) {
    // The decorator is given the middle of the piece's box: minX 100 and width 40 give x 120.
    polyDecorator::decorate(poly->minX + poly->width / 2, poly->minY + poly->height / 2,
                            poly->points, *terrainGroup, *poly, levelParams["colorConfig"]);
    // Pieces without a shape are listed as well, because they still have to be put to sleep, woken
    // and cleaned up.
    terrain.push_back(poly);
  }
  for (const TerrainPolygonRef& poly : built.displayPolys) {
    if (!poly->shape) continue;
    terrainGroup->insert(poly->shape);
    if (G().SILHOUETTE_MODE) poly->shape->fill = engine::Paint::solid({0, 0, 0, 1});
  }
}

void PlayScene::buildBackground() {
  const Game& game = G();
  // Returns without setting `background`, so the camera code and tearDown() must cope with a null
  // pointer there.
  if (game.SILHOUETTE_MODE || global::REMIX) {
    view().insert(0, playRemix::newSilhouetteBackground(game.currentLevel, global::REMIX));
    return;
  }
  const BackgroundSet* set = game.backgroundSet(typedParams.look.scene);
  // An unknown scene number falls back to set 1. If that is missing too, the run has no background
  // and the trail keeps its own alpha.
  if (!set) set = game.backgroundSet(1);
  if (!set) return;
  background = superBackground::newSuperBackground(*set);
  background->xScale = 1.19f;
  background->yScale = 1.21f;
  view().insert(0, background);
  drone->trailEffect->startAlpha = set->trailAlpha;
}

void PlayScene::placeEvents() {
  // A player level's events take the places of the file's, by position, and it moves the goal.
  goalX = built.goal;
  if (typedParams.editorEvents) {
    const auto& placements = *typedParams.editorEvents;
    for (size_t k = 0; k < placements.size(); ++k) {
      if (!placements[k]) continue;
      if (k >= built.events.size()) built.events.push_back({});
      EventPlacement& p = built.events[k];
      // Each field overrides on its own: a placement that gives only x keeps the id and the y it
      // finds.
      p.id = placements[k]->id.value_or(p.id);
      p.x = placements[k]->x.value_or(p.x);
      p.y = placements[k]->y.value_or(p.y);
    }
    // Sits inside the editor branch, so a goal in the table counts only when the table brings
    // events too.
    if (typedParams.goal) goalX = *typedParams.goal;
  }
  for (const EventPlacement& p : built.events) {
    auto made =
        creator_.getEvent(p.id, events::EventPosition{p.x, p.y, 100, 100}, levelGroup, p.eventData);
    // An id the creator makes nothing for is skipped, and the rest of the level is still built.
    if (!made) continue;
    // One placement can yield several event objects. They all join the flat list that the frame
    // loop updates and tearDown() destroys.
    for (const events::EventRef& e : *made) {
      if (G().SILHOUETTE_MODE) events::applySilhouette(*e);
      events.push_back(e);
    }
  }
}

void PlayScene::buildSilverOrbs() {
  // A coin with a missing coordinate is placed at 0 on that axis.
  for (const LevelParams::Point& c : typedParams.coins) {
    std::shared_ptr<engine::Shape> orb;
    if (G().SILHOUETTE_MODE) {
      orb = engine::newCircle(silverGroup_.get(), 0, 0, 15);
    } else {
      orb = image(silverGroup_.get(), "assets/diamondSilver.png", 30, 30);
    }
    orb->x = c.x.value_or(0);
    orb->y = c.y.value_or(0);
    engine::physics::FixtureDef f = engine::physics::FixtureDef::box(15, 15);
    // A sensor reports contact without pushing back, so the drone does not bounce off an orb.
    f.isSensor = true;
    f.filter = collision::kSceneryFilter;
    auto b = world().addBody(orb, engine::physics::BodyType::Static, f);
    // The tag identifies the body as a bonus, whatever the orb looks like.
    b->type = collision::type::kBonus;
  }
}

void PlayScene::buildMonster() {
  // A level without a monster speed has no monster, and update() then skips the chase.
  if (!built.monsterSpeed) return;
  monster = monster::newMonster(folder(), *built.monsterSpeed);
  monster->xScale = monster->yScale = 1.2f;
  worldGroup->insert(monster);
}

void PlayScene::buildGoalLine() {
  // Without a goal the line is drawn at x 0, but nothing can be won there, since update() tests
  // goalX before it compares positions.
  goalLine =
      image(worldGroup.get(), "assets/goal.png", 39, scr().height, goalX.value_or(0), kCentreY);
  goalLine->blendMode = engine::BlendMode::Add;
  goalLine->yScale = 1.2f;
  // The physics outlines (the draw-mode key, the debug overlay's switch) on top of the world.
  worldGroup->insert(world().debugLayer());
  if (auto& d = global::global_debug) d->applyDrawMode();
}

void PlayScene::buildWater() {
  if (!typedParams.look.waterLevel) return;
  // Made without a parent: stackView() puts it in the view and not in the world group, so the
  // camera does not carry it. updateWorldObjects() feeds it the camera's movement instead.
  water = waterSurface::newWaterSurface(typedParams.look.toxicWater);
  water->x = -50;
  water->y = *typedParams.look.waterLevel;
}

void PlayScene::buildControls() {
  const auto& S = scr();
  Game& game = G();
  // Each zone is half the screen wide but centred 70 from its edge. With edges at 0 and 480, the
  // left one spans -50 to 190 and the right one 290 to 530, which leaves a strip from 190 to 290
  // that does not steer.
  const float zoneW = S.right / 2, zoneH = S.bottom - S.top;
  auto zone = [&](float cx, int side) {
    auto z = engine::newRect(nullptr, cx, (S.top + S.bottom) / 2, zoneW, zoneH);
    z->isVisible = false;
    // The rectangle is not drawn, so hit testing has to be switched on explicitly for it to
    // receive touches.
    z->isHitTestable = true;
    z->name = side < 0 ? "leftZone" : "rightZone";
    z->onTouch = [this, side](const engine::TouchEvent& e) { return zoneTouch(side, e); };
    return z;
  };
  leftZone = zone(S.left + 70, -1);
  rightZone = zone(S.right - 70, 1);
  const bool remixHints = global::REMIX;
  const std::string hintPath = game.SILHOUETTE_MODE || remixHints
                                   ? "assets/silhouette/ctrl_right.png"
                                   : "assets/ctrl_right.png";
  const float hintY = S.bottom - (remixHints ? 50 : 40);
  leftHint = image(nullptr, hintPath, 62, 62, S.left + 40, hintY);
  // One picture serves both sides; the negative scale mirrors it to point left.
  leftHint->xScale = -1;
  rightHint = image(nullptr, hintPath, 62, 62, S.right - 40, hintY);
  for (auto& h : {leftHint, rightHint}) {
    h->alpha = remixHints ? 0.8f : 0.4f;
    if (remixHints) h->blendMode = engine::BlendMode::Add;
  }
  buildPauseButton();
  if (isEditorId()) buildBackArrow();

  // Hides by alpha or visibility instead of skipping the pieces, because the frame loop and the
  // pause code go on using them.
  if (game.getSetting("buttonsOn") == false) {
    leftHint->isVisible = rightHint->isVisible = false;
    sparkText->alpha = 0;
    sparkIcon->alpha = 0;
    orbDisplay->alpha = 0;
    pauseButton->alpha = 0.01f;
  }

  // The warp zone's hook: an alert whose message is what it is typedParams.
  game.remixWarp = [](int level) { engine::showAlert("WARP!!", std::to_string(level), {}); };

  if (typedParams.overlay) {
    overlayImage_ =
        image(nullptr, folder() + "/overlay.png", S.right - S.left, 320, kCentreX, kCentreY);
    if (typedParams.overlayAdd) overlayImage_->blendMode = engine::BlendMode::Add;
  }
  run.tutorial = typedParams.tutorial;
}

// The invisible 55 by 55 rectangle takes the touches, which gives the finger a larger target than
// the 30 by 30 picture.
void PlayScene::buildPauseButton() {
  const auto& S = scr();
  pauseButton = engine::newGroup();
  pauseButton->name = "pauseButton";
  pauseButton->x = S.left + 24;
  pauseButton->y = S.top + 14;
  pauseButton->blendMode = engine::BlendMode::Add;
  pauseButton->alpha = 0.95f;
  auto hit = engine::newRect(pauseButton.get(), 0, 0, 55, 55);
  hit->isVisible = false;
  hit->isHitTestable = true;
  hit->onTouch = [this](const engine::TouchEvent& e) {
    // Acts on release. Returning true in every phase keeps the press from also reaching what lies
    // below.
    if (e.phase == engine::TouchPhase::Ended) pause();
    return true;
  };
  image(pauseButton.get(), "assets/btn_pause.png", 30, 30);
}

void PlayScene::buildBackArrow() {
  // The editor's test play goes back to the editor instead of pausing.
  const auto& S = scr();
  pauseButton->isVisible = false;
  // Starts beyond the corner of the screen and slides in after 700 ms. The anchor of 0 makes x and
  // y mean its top left corner.
  backArrow = image(nullptr, "assets/btn_back.png", 100, 63, S.left - 100, S.top - 100);
  backArrow->anchorX = backArrow->anchorY = 0;
  backArrow->onTouch = [this](const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Ended) return true;
    // After a death the restart is already on its way, so the arrow must not begin a second scene
    // change.
    if (run.dead) return true;
    // Copied first, because tearDown() asks for the removal of the scene that owns the table.
    json params = levelParams;
    tearDown();
    global::snd("back");
    engine::gotoScene("game.editor.editor", instant(params));
    return true;
  };
  engine::TweenOptions o;
  o.delay = 700;
  o.time = 450;
  o.owner = runOwner_.life();
  engine::tweenTo(backArrow, {{"x", S.left + 25}, {"y", S.top + 25}}, o);
}

// Most pieces were made without a parent so that this one place decides their order: what is
// inserted later lies above. The pause overlay is not here, as pause() adds it on top when it is
// needed.
void PlayScene::stackView() {
  // Above the background and the world: the water, then the heads-up display's pieces.
  if (water) view().insert(water);
  view().insert(orbDisplay);
  if (overlayImage_) view().insert(overlayImage_);
  view().insert(leftHint);
  view().insert(rightHint);
  view().insert(leftZone);
  view().insert(rightZone);
  view().insert(pauseButton);
  // The test play's back arrow stands where the pause button would, above the touch zones, which
  // would otherwise take every touch on it.
  if (backArrow) view().insert(backArrow);
  view().insert(redFlash);
  view().insert(levelTitle);
  // The plate goes in before the text and the icon, so it lies behind them.
  view().insert(hovixUI::newCounterPlate(sparkText, sparkIcon));
  view().insert(sparkText);
  view().insert(sparkIcon);
}

// Each listener is tied to the run's life and also kept in subs_, which tearDown() removes
// explicitly.
void PlayScene::listen() {
  setPauseAction();
  subs_.push_back(engine::addFrameListener(runOwner_.life(), [this] { update(); }));
  subs_.push_back(engine::addTouchListener(
      runOwner_.life(), [this](const engine::TouchEvent& e) { return stageTouch(e); }));
  subs_.push_back(engine::addKeyListener(runOwner_.life(),
                                         [this](const engine::KeyEvent& e) { return key(e); }));
}

void PlayScene::placeCamera() {
  // Jumps straight to the place followDrone() would ease towards, so the run does not open with a
  // long pan. A drone at x 100 puts the world at 140 plus the camera offset.
  worldGroup->x = -drone->getX() + kContentW / 2 + global::CAMERA_OFFSET;
  // Without this the water's first frame would take the whole jump for scrolling.
  run.prevWorldX = worldGroup->x;
  global::roundTransitionIn(180, drone->getY() + 4, 300);
}

void PlayScene::startSound() {
  // The strong drone flies without music: its message comes instead.
  std::string song = typedParams.song.value_or("song_01.mp3");
  if (playerLevel && typedParams.lookSong()) song = *typedParams.lookSong();
  if (run.strongDrone) {
    engine::startTimer(runOwner_.life(), 1000,
                       [] { global::bigMessage("FIRESTARTER!", kCentreX, scr().top + 40); });
  } else {
    global::playMusic("assets/sounds/" + song);
  }
  G().skin = 0;
}

void PlayScene::startSpeechBubble() {
  // A speech bubble, with the build's chance (0 here: never).
  const Game& game = G();
  // A chance of 0.2 lets through random values above 0.8, about one run in five.
  if (engine::random() > 1 - game.REMIX_RANDOM_SPEECHBUBBLE_CHANCE &&
      !game.remixRandomSpeechBubbles.empty()) {
    const double lo = game.REMIX_RANDOM_SPEECHBUBBLE_MIN_TIME,
                 hi = game.REMIX_RANDOM_SPEECHBUBBLE_MAX_TIME;
    engine::startTimer(runOwner_.life(), lo + engine::random() * (hi - lo), [this] {
      const auto& lines = G().remixRandomSpeechBubbles;
      // At most the first three lines are used. With five lines n is 3, and the subtraction below
      // turns the draw into an index from 0 to 2.
      const long n = std::min<long>(3, static_cast<long>(lines.size()));
      if (bubble) bubble->removeSelf();
      bubble = speechBubble::newSpeechBubble(lines[engine::random(n) - 1]);
      worldGroup->insert(bubble);
    });
  }
}

// Makes the title, the spark counter, the orb display and the red flash without a parent. The
// pieces must exist before buildControls() and stackView() use them.
void PlayScene::buildHud() {
  const auto& S = scr();
  Game& game = G();
  const bool sil = game.SILHOUETTE_MODE;

  engine::TextOptions o;
  o.font = global::font.main;
  o.text = sil ? std::to_string(game.currentLevel) : "Level " + std::to_string(game.currentLevel);
  o.fontSize = sil ? 180 : 40;
  o.align = engine::TextAlign::Center;
  o.x = kCentreX;
  o.y = sil ? S.top + 120 : S.bottom - 30;
  levelTitle = engine::newText(nullptr, o);
  levelTitle->alpha = sil ? 0.6f : 0.7f;
  if (!sil) levelTitle->blendMode = engine::BlendMode::Add;
  if (typedParams.textColor) {
    levelTitle->fill =
        engine::Paint::solid(sil ? engine::Color{0.5f, 1, 1, 1} : engine::Color{1, 1, 1, 1});
    // Starts from nothing, so the fade below rises from 0 instead of from the ordinary title
    // alpha.
    levelTitle->alpha = 0;
  }
  // The fade in runs from 1000 to 3000 ms and the fade out begins exactly there, so the two tweens
  // do not pull at the alpha together. Changing one delay means changing the other.
  if (typedParams.index > 0) {
    engine::TweenOptions in;
    in.delay = 1000;
    in.time = 2000;
    in.owner = runOwner_.life();
    engine::tweenTo(levelTitle, {{"alpha", 1}}, in);
    engine::TweenOptions out;
    out.delay = 3000;
    out.time = 1000;
    out.owner = runOwner_.life();
    engine::tweenTo(levelTitle, {{"alpha", 0}}, out);
  } else {
    levelTitle->alpha = 0;
  }

  engine::TextOptions so;
  so.font = global::font.main;
  so.text = std::to_string(game.TOTAL_SPARKS);
  so.fontSize = 20;
  so.align = engine::TextAlign::Right;
  so.x = S.right - 27;
  so.y = S.top + 14;
  sparkText = engine::newText(nullptr, so);
  // Anchored at its right edge, so a number that gains a digit grows to the left, away from the
  // icon.
  sparkText->anchorX = 1;
  sparkText->fill = engine::Paint::solid({1, 1, 1, 1});
  run.shownSparks = game.TOTAL_SPARKS;
  sparkIcon = engine::newGroup();
  sparkIcon->x = S.right - 27 + 8;
  sparkIcon->y = S.top + 14 - 1;
  auto glow = image(sparkIcon.get(), "assets/sparkglow.png", 28, 28);
  glow->blendMode = engine::BlendMode::Add;
  glow->alpha = 0.5f;
  glow->xScale = glow->yScale = 1.5f;
  engine::newCircle(sparkIcon.get(), 0, 0, 5)->fill = engine::Paint::solid({1, 1, 1, 1});

  // Starts empty; showNewOrbs() adds one picture for each orb taken.
  orbDisplay = engine::newGroup();
  orbDisplay->x = S.right - 48;
  orbDisplay->y = S.top + 13;

  redFlash = engine::newRect(nullptr, S.left, S.top, S.width, S.height);
  redFlash->anchorX = redFlash->anchorY = 0;
  redFlash->fill = engine::Paint::solid(global::rgb("#ff0000"));
  redFlash->isVisible = false;
}

// pause() swaps this action for one that resumes, and resume() puts it back when its fade is over.
void PlayScene::setPauseAction() {
  G().setOnBack(runOwner_.life(), [this](const engine::TouchEvent&) { pause(); });
}

// ---- input ----------------------------------------------------------------------------------

void PlayScene::startClock() {
  // Zero stands for a clock that has not started. It starts at the first steering input, so
  // waiting at the start costs no time, and later presses leave it alone.
  if (run.clockStart == 0) run.clockStart = engine::now();
}

// The touch id is stored with the side so that stageTouch() can tell which finger was lifted.
void PlayScene::pressSide(int side, long id) {
  if (side < 0) {
    run.leftHeld = true;
    run.leftId = id;
    leftHint->alpha = 1;
  } else {
    run.rightHeld = true;
    run.rightId = id;
    rightHint->alpha = 1;
  }
}

bool PlayScene::zoneTouch(int side, const engine::TouchEvent& e) {
  // Only the beginning of a touch counts here. Its end is handled by stageTouch(), so that a
  // finger that slid out of the zone still lets go.
  if (e.phase != engine::TouchPhase::Began) return true;
  if (run.won || run.paused || run.tornDown) return true;
  pressSide(side, e.id);
  // A held side overrides the pending value in steeringValue(), so this small push counts only for
  // a tap that ends before the next frame steers.
  if (built.microRopling) run.pending = side < 0 ? -0.4f : 0.4f;
  startClock();
  return true;
}

bool PlayScene::stageTouch(const engine::TouchEvent& e) {
  if (e.phase != engine::TouchPhase::Ended && e.phase != engine::TouchPhase::Cancelled)
    return false;
  // Ends of touches are ignored while paused, which is why pause() lets go of both sides itself.
  if (run.won || run.paused || run.tornDown) return false;
  const float restAlpha = G().SILHOUETTE_MODE ? 0.8f : 0.4f;
  // Compares ids, so lifting one finger does not release the side another finger still holds.
  if (e.id == run.leftId) {
    run.leftHeld = false;
    run.leftId = -1;
    leftHint->alpha = restAlpha;
  }
  if (e.id == run.rightId) {
    run.rightHeld = false;
    run.rightId = -1;
    rightHint->alpha = restAlpha;
  }
  return false;
}

// Returns false even for the keys it uses, so it does not claim them from others.
bool PlayScene::key(const engine::KeyEvent& e) {
  if (run.tornDown) return false;
  const int code = e.nativeKeyCode;
  const bool down = e.phase == engine::KeyPhase::Down;
  const double t = engine::now();
  if (down && isKey(code, keys::kSpace)) shake->shake(5, 1000, 0.08f);
  if (isKey(code, keys::kLeft)) steerKey(-1, down, t);
  if (isKey(code, keys::kRight)) steerKey(1, down, t);
  if (down && isKey(code, keys::kD)) world().cycleDrawMode();
  return false;
}

void PlayScene::steerKey(int side, bool down, double t) {
  // A second press within 50 ms dashes that way.
  run.pending = 0;
  // References to the fields of the chosen side, so that one piece of code serves both directions.
  bool& held = side < 0 ? run.leftHeld : run.rightHeld;
  double& lastPress = side < 0 ? run.lastLeftPress : run.lastRightPress;
  if (!down) {
    held = false;
    return;
  }
  held = true;
  // Measured from press to press: presses at 1000 and 1040 dash, presses at 1000 and 1060 do not.
  if (t - lastPress < 50 && drone) drone->dash(side);
  lastPress = t;
  startClock();
}

// A finger lifted during the pause goes unheard, so without this the drone would resume with that
// side still held.
void PlayScene::releaseSides() {
  run.leftHeld = run.rightHeld = false;
  run.leftId = run.rightId = -1;
}

// ---- the frame loop -------------------------------------------------------------------------

// One frame of the run, phase by phase. Every phase reads the drone's place as the frame began.
void PlayScene::update() {
  // Health is looked at before the goal, so a drone that reaches the line with no health left
  // loses. healthDeath(), goal() and monsterCatch() all clear `controllable`, which keeps the
  // following frames from setting them off again.
  if (run.tornDown || !drone) return;
  ++run.frame;
  const float dx = drone->getX(), dy = drone->getY();
  if (goalX && dx > *goalX * 0.6f) run.tutorial = false;  // past the first stretch: no more help
  countSparks();
  feelHits();
  steer();
  const float cameraX = followDrone(dx, dy);
  if (drone->controllable && drone->health <= 0) {
    healthDeath();
    return;
  }
  if (!run.paused) updateWorldObjects(cameraX);
  if (goalX && drone->controllable && dx > *goalX) goal();
  // Runs on every twelfth frame, as walking the whole terrain list need not happen more often.
  // Player levels skip it.
  if (run.frame % 12 == 0 && !playerLevel) wakeNearbyTerrain(dx);
  for (const PickupRef& p : built.sparks)
    if (p) p->update(dx);
  showNewOrbs();
  checkBounds(dx);
  if (run.tornDown) return;
  if (!run.paused && monster) chase();
  // Saved after the frame's work, so that the next frame can tell the water how far the world has
  // moved.
  run.prevWorldX = worldGroup->x;
}

// Three sparks and two orbs make a target of 43. A counter already at or above its target stays
// where it is.
void PlayScene::countSparks() {
  // The counter counts up one a frame towards what the drone holds (an orb is worth 20).
  if (run.shownSparks < drone->sparksTaken + 20LL * drone->bonus) ++run.shownSparks;
  sparkText->text = std::to_string(run.shownSparks);
}

void PlayScene::feelHits() {
  // A light knock shakes the view; real damage flashes and slows the world for a moment.
  drone->lastHitForce *= 2;
  if (drone->lastHitForce > 0.1f && drone->lastHitForce < 0.25f)
    shake->shake(std::max(2.0f, 7 * drone->lastHitForce), 1000, 0.2f);
  if (drone->lastDamageForce > 0.5f) damageFeedback();
  // Cleared so that one blow gives its feedback once and not on each following frame.
  drone->lastDamageForce = 0;
}

void PlayScene::steer() {
  const float v = steeringValue(run.pending, run.leftHeld, run.rightHeld, G().invertedControls,
                                drone->controllable);
  run.lastSteering = v;
  drone->update(v);
  // A pending push lasts for one frame; holding is tracked separately in the run state.
  run.pending = 0;
}

// Returns the camera's x target before easing and shaking, which the water code uses as its steady
// reference.
float PlayScene::followDrone(float dx, float dy) {
  // The camera eases towards the drone (it barely follows it up and down), then shakes.
  const float tx = -dx + kContentW / 2 + global::CAMERA_OFFSET;
  // Only 8 percent of the height is followed: a drone at y 260 gives (-260 + 160) * 0.08, so the
  // world moves towards -8.
  const float ty = (-dy + kContentH / 2) * 0.08f;
  worldGroup->x += (tx - worldGroup->x) * global::CAMERA_LERP;
  worldGroup->y += (ty - worldGroup->y) * global::CAMERA_LERP;
  // The shake is added after the easing and stays in the position, so the next frame eases back
  // from the shaken place.
  shake->update();
  worldGroup->x += shake->target.x;
  worldGroup->y += shake->target.y;
  if (background) {
    // The background takes half of the vertical movement and half of the shake, which makes it
    // look further away.
    background->y = worldGroup->y / 2 - 36.8f + shake->target.y / 2;
    background->x = shake->target.x / 2;
    background->update(-worldGroup->x);
  }
  return tx;
}

void PlayScene::updateWorldObjects(float cameraX) {
  if (water) {
    // When the world has moved 3 to the left, this passes 3 - 0.75 = 2.25; with a still camera it
    // passes -0.75, so the water keeps drifting.
    water->update(-(worldGroup->x - run.prevWorldX) - 0.75f);
    // The mark is a copy that checkObject() may change, so both values have to be written back to
    // the drone afterwards.
    waterSurface::WaterMark mark{drone->underWater, drone->dropTime};
    if (auto sprite = drone->mainBody()) water->checkObject(*sprite, mark, cameraX, true);
    drone->underWater = mark.underWater;
    drone->dropTime = mark.dropTime;
    // y grows downwards: with the surface at 300, toxic water starts to hurt just below 280, a
    // little above the surface itself.
    if (water->toxic && drone->getY() > water->y - 20) drone->hurtRandomPart(nullptr, 3);
  }
  if (bubble) {
    // The bubble sits in the world group, so it uses the drone's world coordinates. It goes after
    // 10 seconds.
    bubble->x = drone->getX() + 4;
    bubble->y = drone->getY() - bubble->box->height / 2 - 16;
    if (engine::now() - bubble->timeStamp > 10000) {
      bubble->removeSelf();
      bubble.reset();
    }
  }
  // Events go through the same water check as the drone, with their own mark. Without water, or
  // for an event without a sprite, nothing is done.
  events::updateEvents(events, drone, [this, cameraX](events::EventObject& e) {
    if (!water || !e.sprite) return;
    waterSurface::WaterMark mark{e.underWater, e.dropTime};
    water->checkObject(*e.sprite, mark, cameraX, false);
    e.underWater = mark.underWater;
    e.dropTime = mark.dropTime;
  });
  if (auto& d = global::global_debug) {
    d->events =
        static_cast<int>(std::count_if(events.begin(), events.end(), [](const events::EventRef& e) {
          return e && e->sprite && e->sprite->isVisible;
        }));
    d->totalEvents = static_cast<int>(events.size());
  }
}

void PlayScene::wakeNearbyTerrain(float dx) {
  // Terrain far from the drone sleeps (the file's levels are long; a player level is short).
  int shown = 0;
  for (const TerrainPolygonRef& p : terrain) {
    // A piece from 1000 to 1200 is awake while the drone is between 600 and 1600. The distance is
    // taken to the nearer edge, so a long piece stays awake for as long as the drone is over it.
    const bool away = p->minX - dx > 400 || dx - (p->minX + p->width) > 400;
    p->setActive(!away);
    shown += away ? 0 : 1;
  }
  if (auto& d = global::global_debug) {
    d->statics = shown;
    d->totalStatics = static_cast<int>(terrain.size());
  }
}

// Adds at most one picture per call, so two orbs taken together appear over two frames.
void PlayScene::showNewOrbs() {
  if (run.shownOrbs >= drone->bonus || global::REMIX) return;
  const std::string img = playerLevel ? "assets/diamondSilver.png" : "assets/diamond.png";
  // Each orb stands 16 to the left of the one before: 29, then 13, then -3.
  auto dmd = image(orbDisplay.get(), img, 15, 15, 29 - 16.0f * run.shownOrbs, 16);
  dmd->alpha = 0.8f;
  ++run.shownOrbs;
}

void PlayScene::checkBounds(float dx) {
  // Too far back hurts; below the screen is a fall.
  auto flying = [this] { return drone->controllable && !run.dead && !run.rescuing; };
  if (dx < -300 && flying()) drone->hurtRandomPart(nullptr, 3);
  if (drone->getY() > scr().bottom + 30 && flying()) fall();
}

void PlayScene::chase() {
  // The monster stops once the run is dead, though it goes on moving during the wait between the
  // catch and the death.
  if (!run.dead) monster->update(drone->getX());
  // Catches by distance: a monster at x 1000 takes a drone that is short of 1375.
  if (drone->controllable && drone->getX() - monster->x < 375) monsterCatch();
}
void PlayScene::damageFeedback() {
  hitImage->isVisible = true;
  hitImage->x = drone->getX();
  hitImage->y = drone->getY();
  hitImage->rotation = static_cast<float>(engine::random() * 360);
  const float s = 0.3f + static_cast<float>(engine::random()) * 0.3f;
  // Tweens left from an earlier hit would fight the new ones over the same scale and alpha.
  engine::cancelTweens(*hitImage);
  engine::TweenOptions in;
  in.time = 5;
  in.owner = runOwner_.life();
  engine::tweenTo(hitImage, {{"xScale", s}, {"yScale", s}, {"alpha", 1}}, in);
  // Appears within 5 ms, holds until 200 ms and then shrinks away in 100 ms.
  engine::TweenOptions out;
  out.delay = 200;
  out.time = 100;
  out.owner = runOwner_.life();
  engine::tweenTo(hitImage, {{"xScale", 0}, {"yScale", 0}, {"alpha", 0}}, out);
  shake->shake(8, 1000, 0.085f);
  global::flash();
  slowMotion(kDamageSlowStep, 700);
}

// Without a duration the step stays until something else sets it.
void PlayScene::slowMotion(double step, std::optional<double> forMs) {
  world().setTimeStep(step);
  if (!forMs) return;
  // Dropping the old owner ends the timer of an earlier slow motion. With two hits 300 ms apart
  // and 700 ms each, the normal step returns at 1000 ms and not at 700.
  slowOwner_.release();
  slowOwner_.renew();
  // Tied to the run as well: a late end only ever sets the normal step of this run.
  engine::Life runLife = runOwner_.life();
  engine::startTimer(slowOwner_.life(), *forMs, [runLife] {
    if (runLife) world().setTimeStep(std::nullopt);
  });
}

// ---- outcomes -------------------------------------------------------------------------------

double PlayScene::runTime() const {
  // Counts from the first input, less the pauses: started at 1000, now at 9000, with 2000 paused,
  // gives 6000. A pause still going on is counted up to now, and after a win the end stays fixed
  // at goalTime.
  if (run.clockStart == 0) return 0;
  const double end = run.won ? run.goalTime : engine::now();
  const double paused = run.pausedTotal + (run.paused ? engine::now() - run.pauseStart : 0);
  return std::max(0.0, end - run.clockStart - paused);
}

// Adds to what the table already holds. Since reload() passes the table on, the time grows over
// the attempts.
void PlayScene::addTime(double ms) { levelParams["time"] = levelParams.value("time", 0.0) + ms; }

void PlayScene::goal() {
  Game& game = G();
  // The pause button fades; the clock stops at the line.
  engine::TweenOptions fade;
  fade.time = 100;
  fade.owner = runOwner_.life();
  engine::tweenTo(pauseButton, {{"alpha", 0}}, fade);
  run.won = true;
  if (run.clockStart != 0)
    game.REMIX_TIME += std::max(0.0, engine::now() - run.clockStart - run.pausedTotal);
  run.goalTime = engine::now();
  if (backArrow) backArrow->isVisible = false;
  // The run ends a moment later (the intro level's with the iris closing).
  const bool intro = typedParams.introLevel;
  // finish() hangs on the run's life, so a run torn down during the wait does not finish.
  engine::startTimer(runOwner_.life(), intro ? 4000 : 3500, [this] { finish(); });
  if (intro)
    engine::startTimer(runOwner_.life(), 3500,
                       [] { global::roundTransitionOut(kCentreX, kCentreY); });
  // Confetti, a shake, the win sound.
  if (global::cannon) global::cannon->shoot(25 + static_cast<int>(engine::random(0, 49)), 5);
  global::global_shake(6, 1000, 0.1f);
  global::snd("win");
  global::charTrigger(2);
  // The world slows to a crawl, and stays so should an earlier slow motion end meanwhile.
  world().setTimeStep(kGoalSlowStep);
  engine::startTimer(runOwner_.life(), 500, [] { world().setTimeStep(kGoalSlowStep); });
  // The drone flies on by itself; the hints go.
  drone->controllable = false;
  if (!global::REMIX) {
    engine::TweenOptions hints;
    hints.time = 500;
    hints.owner = runOwner_.life();
    engine::tweenTo(leftHint, {{"alpha", 0}}, hints);
    engine::tweenTo(rightHint, {{"alpha", 0}}, hints);
  }
  // A win clears the deaths that lead to the help screen.
  game.deathCount = 0;
  global::flash();
  // Closes the iris a second before the ordinary finish at 3500 ms.
  if (game.SILHOUETTE_MODE)
    engine::startTimer(runOwner_.life(), 2500,
                       [] { global::roundTransitionOut(kCentreX, kCentreY); });
}

void PlayScene::finish() {
  // A run that died or was already torn down has nothing to record.
  if (run.dead || run.tornDown) return;
  Game& game = G();
  const bool intro = typedParams.introLevel;
  // Record the result.
  const LevelResult result{12 - drone->getBodyCount(), std::nullopt, drone->bonus};
  // A speed run saves no level result. Otherwise a player level is saved under its id, and the
  // intro level is not saved here.
  if (!game.speedrun) {
    if (playerLevel)
      game.saveLevelById(typedParams.id, result);
    else if (!intro)
      game.saveLevel(result);
  }
  // Add the time, paused time left out.
  // A run whose clock never started (no steering input) adds nothing.
  if (run.clockStart != 0) addTime(std::max(0.0, run.goalTime - run.clockStart - run.pausedTotal));
  // Read now, because tearDown() destroys the drone.
  const int bonus = drone->bonus, sparks = drone->sparksTaken;
  const bool noAds = run.tutorial;
  json params = levelParams;
  tearDown();
  // Choose what follows: the speed run's score, the intro's end, the remix, a score screen.
  if (game.speedrun) {
    // The table's time already includes this run and the failed attempts before it, so the speed
    // run pays for those as well.
    game.speedrun->time += params.value("time", 0.0);
    engine::gotoScene("game.scoreSpeedView", slideDown(params));
  } else if (!isEditorId() && intro) {
    game.setIntroFinished();
    // An orb is worth 20 sparks here as in the counter: 15 sparks and 2 orbs add 55.
    game.SPARKS += sparks + 20LL * bonus;
    game.saveSparks();
    engine::gotoScene("game.afterIntroScreen", instant(json::object()));
  } else if (!isEditorId() && global::REMIX) {
    const playRemix::Next next = playRemix::afterGoal(game, sparks);
    engine::gotoScene(next.scene, slideDown(next.params));
  } else if (!isEditorId()) {
    json resultParams{{"bonus", bonus},
                      {"sparks", sparks},
                      {"playerLevel", typedParams.isEditor},
                      {"level", params},
                      {"noAds", noAds}};
    engine::gotoScene("game.scoreView2", withLive(slideDown(resultParams)));
  } else {
    json p{{"bonus", bonus},
           {"level", params},
           {"data", params.contains("data") ? params["data"] : json()}};
    engine::gotoScene("game.scoreViewEditor", withLive(slideDown(p)));
  }
}

// Joins the view after the heads-up display, so it covers that too. Tearing the run down ends its
// fade.
void PlayScene::redCover(float w, float h, float toAlpha) {
  const auto& S = scr();
  deathCover = engine::newRect(&view(), S.left, S.top, w, h);
  deathCover->anchorX = deathCover->anchorY = 0;
  deathCover->fill = engine::Paint::solid({1, 0, 0, 1});
  engine::TweenOptions o;
  o.time = 300;
  o.owner = runOwner_.life();
  engine::tweenTo(deathCover, {{"alpha", toAlpha}}, o);
}

void PlayScene::healthDeath() {
  // Cleared first, so that the frame loop does not call this again while the death timer runs.
  drone->controllable = false;
  run.dying = true;
  // The handle is kept so that tearDown() can cancel the death explicitly.
  dieTimer_ = engine::startTimer(runOwner_.life(), global::REMIX ? 2000 : 3000, [this] { die(); });
  redCover(693, 600, G().SILHOUETTE_MODE ? 0.7f : 0.5f);
  addTime(run.clockStart == 0 ? 0 : engine::now() - run.clockStart);
}

void PlayScene::fall() {
  if (run.rescuesLeft > 0) {
    // Negative gravity lifts the drone for one second. Then the normal 7 returns, and half a
    // second later the world slows for a moment. The strong drone has one such rescue, so its next
    // fall kills.
    world().setGravity(0, -25);
    --run.rescuesLeft;
    run.rescuing = true;
    engine::startTimer(runOwner_.life(), 1000, [this] {
      global::bigMessage("FIRESTARTER!", kCentreX, scr().top + 40);
      world().setGravity(0, 7);
      run.rescuing = false;
      engine::startTimer(runOwner_.life(), 500, [this] { slowMotion(kRescueSlowStep, 1000); });
    });
    return;
  }
  addTime(run.clockStart == 0 ? 0 : engine::now() - run.clockStart);
  die();
}

void PlayScene::monsterCatch() {
  drone->controllable = false;
  run.dying = true;
  dieTimer_ = engine::startTimer(runOwner_.life(), 4000, [this] { die(); });
  redCover(600, 600, 0.4f);
}

void PlayScene::die() {
  // A timer or a fall can lead here, and the flag lets the first one count, so a single attempt is
  // not recorded as two deaths.
  if (run.dieDone || run.tornDown) return;
  run.dieDone = true;
  Game& game = G();
  // The run is over: no more pausing.
  run.dead = true;
  pauseButton->isVisible = false;
  // Count the death.
  game.increaseDie();
  game.deathCount += 1;
  drone->controllable = false;
  global::snd("die");
  // A stage level records the attempt as well, with the parts left and no orbs.
  if (!typedParams.introLevel && !playerLevel)
    game.saveLevel(LevelResult{12 - drone->getBodyCount(), 0, 0});
  // Unless the goal was reached meanwhile, the iris closes and the run ends or restarts.
  if (!run.won) {
    global::roundTransitionOut(kCentreX, kCentreY);
    engine::startTimer(runOwner_.life(), 600, [this] { endIt(); });
  }
}

void PlayScene::endIt() {
  if (run.tornDown) return;
  // The remix chooses its own next scene from the level and the progress made. That progress is
  // measured before tearDown(), while the drone still has a place.
  if (global::REMIX) {
    const int level = G().currentLevel;
    const double progress = playRemix::deathProgress(level, drone->getX(), goalX.value_or(0));
    tearDown();
    const playRemix::Next next = playRemix::afterDeath(level, progress);
    if (level <= 1) global::roundTransitionIn(kCentreX, kCentreY);
    engine::gotoScene(next.scene, instant(next.params));
    return;
  }
  // Shows the help screen after the third, sixth and ninth death, and so on. goal() sets the count
  // back to 0.
  if (G().deathCount % 3 == 0 && !playerLevel) {
    json params = levelParams;
    tearDown();
    engine::gotoScene("game.needHelpScreen", instant(params));
    return;
  }
  reload();
}

void PlayScene::reload() {
  // The copied table carries the added time and the settled colours into the next attempt.
  json params = levelParams;
  tearDown();
  engine::gotoScene(kSceneName, withLive(instant(params)));
}

// ---- pause ----------------------------------------------------------------------------------

void PlayScene::pause() {
  // Serves the pause button and the back key alike, so it has to cope with a level that was not
  // built and with a pause already in force.
  if (run.tornDown) return;
  if (!drone) {  // a level that could not be built
    exit();
    return;
  }
  Game& game = G();
  // Pressed again while paused: resume.
  if (run.paused) {
    resume();
    return;
  }
  // The back key resumes now; held steering is let go.
  pauseButton->isVisible = false;
  global::snd("back");
  game.setOnBack(runOwner_.life(), [this](const engine::TouchEvent&) { resume(); });
  // Must come before `paused` is set, as stageTouch() stops listening for lifted fingers from then
  // on.
  releaseSides();
  run.pauseStart = engine::now();
  // After the goal the world flies on unpaused.
  if (run.won) return;
  game.click();
  // Stops the physics only. update() still runs every frame and tests run.paused to skip the
  // water, the events and the chase.
  world().pause();
  run.paused = true;
  // The overlay fades in and the hints out.
  buildOverlay();
  view().insert(overlay);
  engine::TweenOptions o;
  o.time = 100;
  o.owner = runOwner_.life();
  engine::tweenTo(overlay, {{"alpha", 0.95f}}, o);
  engine::tweenTo(leftHint, {{"alpha", 0}}, o);
  engine::tweenTo(rightHint, {{"alpha", 0}}, o);
}

void PlayScene::buildOverlay() {
  // resume() drops the overlay when its fade ends, so the next pause builds a new one.
  if (overlay) return;
  const auto& S = scr();
  const bool speed = G().speedrun.has_value();
  overlay = engine::newGroup();
  overlay->name = "pauseOverlay";
  overlay->alpha = 0;
  auto back = engine::newRect(overlay.get(), S.left, S.top, S.width, S.height);
  back->anchorX = back->anchorY = 0;
  back->alpha = 0.65f;
  back->fill = engine::Paint::solid({1, 1, 1, 1});
  back->isHitTestable = true;
  back->onTouch = [](const engine::TouchEvent&) { return true; };  // the run below hears nothing

  // With the centre at 160, the title stands at 70, PLAY at 140, RESTART at 200 and EXIT at 260.
  // In a speed run there is no RESTART and EXIT moves up to 180.
  const float pausedY = kCentreY - 90;
  const float playY = pausedY + 70;
  const float restartY = playY + 60;
  const float exitY = speed ? playY + 40 : restartY + 60;
  auto button = [&](const char* label, float size, engine::Color fill, float y,
                    std::function<void()> act) {
    engine::ButtonOptions o;
    o.x = kCentreX;
    o.y = y;
    o.shape = engine::ButtonOptions::Shape::RoundedRect;
    o.cornerRadius = 25;
    o.label = label;
    o.font = global::font.main;
    o.fontSize = size;
    // `fill` came in by value, so halving its alpha leaves the caller's colour alone.
    fill.a = 0.5f;
    o.fill = fill;
    o.pressedFill = {0, 0, 0, 0.5f};
    o.stroke = {1, 1, 1, 1};
    o.strokeWidth = 3;
    o.onRelease = [act](const engine::TouchEvent&) { act(); };
    return engine::newButton(nullptr, o);
  };
  exitButton = button("EXIT", 30, {1, 0, 0.5f, 1}, exitY, [this] { exit(); });
  restartButton = button("RESTART", 22, {0.5f, 0.2f, 1, 1}, restartY, [this] { restart(); });
  overlay->insert(exitButton);
  // The restart button is made either way but shown only outside a speed run.
  if (!speed) overlay->insert(restartButton);
  engine::TextOptions t;
  t.text = "PAUSED";
  t.font = global::font.main;
  t.fontSize = 70;
  t.align = engine::TextAlign::Center;
  t.x = kCentreX;
  t.y = pausedY;
  auto paused = engine::newText(overlay.get(), t);
  paused->fill = engine::Paint::solid(global::rgb("#f66d94"));
  playButton = button("PLAY", 30, {0, 1, 1, 1}, playY, [this] { resume(); });
  overlay->insert(playButton);
}

void PlayScene::resume() {
  // The fade takes 500 ms, and without the `resuming` test a second press in that time would start
  // it twice.
  if (!run.paused || run.resuming || run.tornDown) return;
  run.resuming = true;
  Game& game = G();
  engine::TweenOptions o;
  o.time = 500;
  o.owner = runOwner_.life();
  engine::tweenTo(leftHint, {{"alpha", 0.5f}}, o);
  engine::tweenTo(rightHint, {{"alpha", 0.5f}}, o);
  // Set after the hint tweens were started, so it goes with the overlay's tween alone and runs
  // once.
  o.onComplete = [this] {
    run.resuming = false;
    run.paused = false;
    world().start();
    // The fade counts as paused time: paused at 5000 with PLAY pressed at 8000 adds about 3500.
    run.pausedTotal += engine::now() - run.pauseStart;
    setPauseAction();
    pauseButton->isVisible = true;
    if (overlay) overlay->removeSelf();
    overlay.reset();
  };
  engine::tweenTo(overlay, {{"alpha", 0}}, o);
  game.click();
  // During the fade the back key has no action; the callback above sets the pausing one again.
  game.clearOnBack();
}

void PlayScene::restart() {
  G().click();
  global::roundTransitionOut(kCentreX, kCentreY);
  // Gives the iris 600 ms to close before the scene changes.
  engine::startTimer(runOwner_.life(), 600, [this] { reload(); });
}

// Adds the title music and the sound to leave(), which show() calls directly for a level that
// could not be built.
void PlayScene::exit() {
  global::playMusic("assets/sounds/title.mp3");
  global::snd("back");
  leave();
}

void PlayScene::leave() {
  Game& game = G();
  json params = levelParams;
  // Remembered before the branches below, because leaving also ends the speed run by clearing it.
  const bool speed = game.speedrun.has_value();
  tearDown();
  if (speed) {
    game.speedrun.reset();
    engine::gotoScene("game.speedRunScreen", instant(params));
  } else if (typedParams.isEditor) {
    engine::gotoScene("game.playerLevelSelect2", instant(params));
  } else {
    engine::gotoScene("game.levelSelect", instant(params));
  }
}

// ---- tear-down ------------------------------------------------------------------------------

void PlayScene::tearDown() {
  // Several paths lead here, and removing the scene comes back through destroy(). The flag, set
  // before any work is done, makes the second call do nothing.
  if (run.tornDown) return;
  run.tornDown = true;
  auto& L = global::layers;
  // The menu's back layer and counter come back.
  global::toggleBackLayer(true);
  if (L.global_takenText) L.global_takenText->isVisible = true;
  if (L.global_takenIcon) L.global_takenIcon->isVisible = true;
  events::destroyEvents(events);
  // Moving level objects go back to where they started, for the next run.
  for (const LevelObjectRef& m : built.moving) {
    if (!m || !m->object) continue;
    m->object->x = m->startX;
    m->object->y = m->startY;
    m->dir = m->startDir;
  }
  for (const TerrainPolygonRef& p : terrain) {
    for (const engine::Ref& d : p->decorations)
      if (d) d->removeSelf();
    if (p->shape) p->shape->removeSelf();
  }
  terrain.clear();
  if (hitImage) engine::cancelTweens(*hitImage);
  // Cancelled before the drone is destroyed, since die() still reads the drone.
  dieTimer_.cancel();
  // The pointer is not cleared, so later readers such as dumpRun() have to ask whether the drone
  // is destroyed.
  if (drone) drone->destroy();
  // Every listener, timer and tween of the run ends with it.
  for (auto& s : subs_) s.remove();
  subs_.clear();
  runOwner_.release();
  // The end of a slow motion has its own owner and would outlast the run if only runOwner_ were
  // released.
  slowOwner_.release();
  if (overlay) overlay->removeSelf();
  if (background) {
    background->destroy();
    background->removeSelf();
  }
  // The world's outline layer outlives the run: it waits outside any view for the next one.
  if (worldGroup) debugParking()->insert(world().debugLayer());
  if (worldGroup) worldGroup->removeSelf();
  if (sparkText) sparkText->removeSelf();
  // Empties the shared world after its outline layer has been moved out of the group removed
  // above.
  world().clear();
  engine::removeDumpProvider("run");
  if (auto& d = global::global_debug) d->statics = d->totalStatics = 0;
  // The back key belongs to the next screen.
  G().clearOnBack();
  // Unless the manager is removing this scene now: a second removal, queued behind the next
  // run's entry, would remove that run instead.
  if (!removing_ && engine::getScene(kSceneName) == this) engine::removeScene(kSceneName);
}

// ---- dump -----------------------------------------------------------------------------------

json PlayScene::dumpRun() const {
  json d{{"won", run.won},
         {"dead", run.dead},
         {"paused", run.paused},
         {"time", runTime()},
         {"frame", run.frame},
         {"id", typedParams.id},
         {"level", typedParams.level},
         {"silhouette", G().SILHOUETTE_MODE}};
  // A dump may be asked for when no drone was built or after it was destroyed; the drone's part is
  // then left out.
  if (drone && !drone->destroyed()) {
    d["drone"] = {{"x", drone->getX()},
                  {"y", drone->getY()},
                  {"rotation", drone->getRotation()},
                  {"health", drone->health},
                  {"sparksTaken", drone->sparksTaken},
                  {"bonus", drone->bonus},
                  {"controllable", drone->controllable}};
  }
  if (playerTerrain) d["editorTerrain"] = playerTerrain->dump();
  return d;
}

// A change that takes the player level's polygon objects along with the table.
engine::SceneChange PlayScene::withLive(engine::SceneChange change) const {
  change.params.live = params().live;
  return change;
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  // The factory makes a new object each time it is called, so a new entry starts with fresh run
  // state.
  engine::registerScene(kSceneName, [] { return std::make_shared<PlayScene>(); });
}

}  // namespace game::playButtons
