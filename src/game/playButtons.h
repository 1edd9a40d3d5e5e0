#pragma once
// The play scene: builds a run from a levelParams table (world, level, drone, events,
// heads-up display), reads touches and keys, runs the frame loop, and ends the run at the
// goal, at a death or when the player leaves, choosing the scene that follows.
//
// Every run starts from a fresh scene: leaving tears the run down and removes the scene, and
// a restart enters it again with the same table, which carries `time` over the attempts.
#include <engine/lifetime.h>
#include <engine/runtime.h>
#include <engine/scene.h>
#include <engine/time.h>
#include <engine/widgets.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/autopilot.h"
#include "game/cameraShake.h"
#include "game/events/EventCreator.h"
#include "game/hovix.h"
#include "game/levelCreator.h"
#include "game/levelParams.h"
#include "game/monster.h"
#include "game/playerLevelTerrain.h"
#include "game/speechBubble.h"
#include "game/superBackground.h"
#include "game/waterSurface.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace game::playButtons {

inline constexpr const char* kSceneName = "game.playButtons";

// The steering value the frame hands to the drone's update.
float steeringValue(float pending, bool leftHeld, bool rightHeld, bool invertedControls,
                    bool controllable);

// Physics time steps.
constexpr double kDamageSlowStep = 0.003;
constexpr double kGoalSlowStep = 0.0015;
constexpr double kRescueSlowStep = 0.002;

// The state of one run (fresh for every scene built).
struct RunState {
  double clockStart = 0;  // the clock at the first steering input; 0 until then
  double pauseStart = 0, pausedTotal = 0;
  double goalTime = 0;
  bool won = false, dead = false, paused = false, tornDown = false;
  bool dying = false;  // health spent or caught: die() is on its way
  int rescuesLeft = 0;
  bool rescuing = false;
  bool tutorial = false;
  bool strongDrone = false;
  bool leftHeld = false, rightHeld = false;
  long leftId = -1, rightId = -1;
  float pending = 0;
  double lastLeftPress = -1e18, lastRightPress = -1e18;
  long frame = 0;
  float prevWorldX = 0;
  long long shownSparks = 0;
  int shownOrbs = 0;
  bool resuming = false;
  bool dieDone = false;
  float lastSteering = 0;  // what the drone was handed last frame
};

class PlayScene : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  // ---- the scene-wide functions
  void update();  // the frame handler
  void die();
  void endIt();
  void reload();
  void tearDown();  // once per run
  void pause();     // also onBack of GAME during a run; resumes when paused
  void resume();    // the overlay's PLAY
  void restart();   // the overlay's RESTART
  void exit();      // the overlay's EXIT
  void leave();     // tears the run down and goes to the menu EXIT leads to

  // Input, as the listeners deliver it (tests call them too).
  bool zoneTouch(int side, const engine::TouchEvent& e);  // side -1 left, +1 right
  bool stageTouch(const engine::TouchEvent& e);
  bool key(const engine::KeyEvent& e);

  // Milliseconds of this run so far (paused time left out); 0 before the first input.
  double runTime() const;
  nlohmann::json dumpRun() const;

  // ---- what a run is made of (read by tests and the dump)
  nlohmann::json levelParams;  // the table, as it travels on (with `time` and the look settled)
  LevelParams typedParams;     // the table as read once at creation
  RunState run;
  hovix::DroneRef drone;
  BuiltLevel built;
  std::vector<events::EventRef> events;
  std::vector<TerrainPolygonRef> terrain;
  std::shared_ptr<monster::Monster> monster;
  superBackground::SuperBackgroundRef background;
  waterSurface::WaterSurfaceRef water;
  speechBubble::SpeechBubbleRef bubble;
  std::shared_ptr<autopilot::Autopilot> pilot;
  std::shared_ptr<playerLevelTerrain::PlayerTerrain> playerTerrain;  // player levels
  std::unique_ptr<cameraShake::Shake> shake;
  std::optional<float> goalX;
  bool playerLevel = false;

  engine::GroupRef worldGroup, levelGroup, terrainGroup, droneLayer, hud, orbDisplay, pauseButton;
  engine::GroupRef overlay;  // the pause overlay, built on the first pause
  std::shared_ptr<engine::Shape> leftZone, rightZone, leftHint, rightHint, hitImage, redFlash,
      goalLine, backArrow, deathCover;
  std::shared_ptr<engine::Text> levelTitle, sparkText;
  engine::GroupRef sparkIcon;
  std::shared_ptr<engine::Button> playButton, restartButton, exitButton;

  engine::Life runLife() const { return runOwner_.life(); }

 private:
  struct Start {
    float x = 200, y = 180;
  };
  // The build steps, in the order buildRun takes them.
  void buildRun();
  void startWorld();
  bool readLevelFile(pugi::xml_document& doc);
  void settleLook();
  Start playerStart() const;
  void buildLayers();
  DroneRecord chooseDrone() const;
  void buildLevel(const pugi::xml_node& svg, Start& start);
  void buildTexts();
  void buildDrone(const DroneRecord& rec, const Start& start);
  void buildTerrain();
  void buildHud();
  void buildBackground();
  void placeEvents();
  void buildSilverOrbs();
  void buildMonster();
  void buildGoalLine();
  void buildWater();
  void buildControls();
  void buildPauseButton();
  void buildBackArrow();
  void stackView();
  void listen();
  void placeCamera();
  void startSound();
  void startSpeechBubble();
  // The frame's phases, in the order update takes them.
  void countSparks();
  void feelHits();
  void steer();
  float followDrone(float dx, float dy);  // the camera's target x
  void updateWorldObjects(float cameraX);
  void wakeNearbyTerrain(float dx);
  void showNewOrbs();
  void checkBounds(float dx);
  void chase();

  void steerKey(int side, bool down, double t);
  void buildOverlay();
  void goal();
  void finish();
  void healthDeath();
  void fall();
  void monsterCatch();
  void damageFeedback();
  void slowMotion(double step, std::optional<double> forMs);
  void redCover(float w, float h, float toAlpha);
  void releaseSides();
  void pressSide(int side, long id);
  void startClock();
  void addTime(double ms);
  void setPauseAction();
  bool isEditorId() const;
  engine::SceneChange withLive(engine::SceneChange change) const;
  std::string folder() const;

  bool shownBefore_ = false;
  bool unbuilt_ = false;     // the level could not be read: nothing to fly
  bool removing_ = false;    // the scene manager is removing this scene
  engine::Owner runOwner_;   // every timer, tween and listener of the run
  engine::Owner slowOwner_;  // the pending end of a slow motion
  engine::Timer dieTimer_;
  events::EventCreator creator_;
  std::vector<engine::Subscription> subs_;
  engine::GroupRef textsGroup_, silverGroup_;
  std::shared_ptr<engine::Shape> overlayImage_;  // a level's own overlay picture
};

void registerScene();

}  // namespace game::playButtons
