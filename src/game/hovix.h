#pragma once
// The player's drone: one round physics body with two thrusters, steered by one number per
// frame, with health, pickups and the world's two collision listeners.
//
// A Drone is the display group that holds everything it draws; it sits in the play scene's
// world group at (0, 0), so its children are placed in level coordinates. The play scene
// makes one per run, calls update() once per frame and destroy() at the end of the run.
#include "game/droneInterface.h"
#include "game/eye.h"
#include "game/flyEffect.h"
#include "game/game.h"
#include "game/motionTrail.h"
#include "game/sparkEffect.h"
#include "game/trailEffect.h"

#include <engine/display.h>
#include <engine/lifetime.h>
#include <engine/particles.h>
#include <engine/physics.h>
#include <engine/time.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::hovix {

// ---- the steering rule, on its own so it can be checked as a table -----------------------

constexpr float kBothSides = -99;      // the steering value for both regions held
constexpr float kBothSidesLift = -0.14f;
constexpr float kCeilingPush = 0.5f;   // downwards, above the ceiling
constexpr float kCounterSteerBoost = 1.7f;
constexpr float kLevelFiring = 1, kLevelIdle = 0.3f;

struct Thrust {
  float x = 0, y = 0;  // the force applied at the body's centre (y < 0 lifts)
};

// Steps 1 to 4 of a frame: the force for a steering value, the drone's `force`, whether
// the body is above the ceiling and its x velocity. Not controllable steers as 0.
Thrust thrustFor(float value, float force, bool controllable, bool aboveCeiling, float velX);

struct ThrusterLevels {
  float left = kLevelIdle, right = kLevelIdle;
};
ThrusterLevels thrusterLevelsFor(const Thrust& applied);

// Self-righting: a torque to apply, the angular velocity to halve, or nothing.
struct Righting {
  enum class Action { None, Torque, Halve } action = Action::None;
  float torque = 0;
};
Righting rightingFor(float rotationDeg, float angularVelDegPerSec);

// ---- what the drone reaches outside its module ----------------------------------------------

// The sound helper, the side characters, the big message, the particle loader and the
// silhouette look. The defaults are the game's own; tests replace them to record.
struct Environment {
  std::function<void(const std::string& name)> sound;
  std::function<void(int mood)> charTrigger;
  std::function<void(const std::string& text, float x, float y)> bigMessage;
  // A one-shot emitter from "assets/emitters/<file>", or null when none can be made.
  std::function<engine::EmitterRef(const std::string& file)> loadEmitter;
  std::function<bool()> silhouette;
  std::function<float()> screenTop;   // top edge of the visible area
  std::function<float()> centreX;     // the content centre's x
};
Environment& environment();
void resetEnvironment();

// Module state shared by every drone: the last accepted hit, the last hit sound, the orbs
// awaiting removal. Tests start from a clean slate with this.
void resetSharedState();
double lastHurtTime();
double lastHitSoundTime();

// ---- the drone ------------------------------------------------------------------------------

class Drone : public engine::Group, public DroneInterface {
 public:
  Drone() = default;
  ~Drone() override;

  // --- state
  float health = 0;
  int bonus = 0;
  int sparksTaken = 0;
  bool controllable = true;
  bool eyesClosed = false;
  float force = 0.1f;
  bool muted = false;
  ThrusterSize thrusterSize;
  double dashTime = 0;
  float lastHitForce = 0;
  float lastDamageForce = 0;
  int bodyCount = 10;
  float lastXForce = 0, lastYForce = 0;
  float lastThrustLevelLeft = 0, lastThrustLevelRight = 0;
  std::vector<engine::EmitterRef> particles;        // one-shot bursts (hit, orb, dust)
  std::vector<engine::EmitterRef> damageParticles;  // smoke that follows the body
  // Put on the drone by others: the water (underWater, dropTime), the drone shop (dir).
  std::optional<bool> underWater;  // unset until the water first tests the drone
  std::optional<double> dropTime;
  float dir = 0;
  float ceiling = 0;

  // --- display members
  engine::Ref sprite;  // the same object as mainBody()
  std::shared_ptr<engine::Shape> image, red, hat;
  std::shared_ptr<engine::Shape> thrusters, redThrusters;
  std::shared_ptr<engine::Shape> thrusterFireLeft, thrusterFireRight, leftGlow, rightGlow;
  eye::EyeRef eye1, eye2;
  flyEffect::FlyEffectRef leftEffect, rightEffect;  // exhaust at the right and left thruster
  trailEffect::TrailEffectRef trailEffect;
  motionTrail::MotionTrailRef motionTrail;
  sparkEffect::SparkEffectRef sparkEffect;

  // --- operations
  void update(float steering);
  void hurtRandomPart(const engine::Ref& part = nullptr, float amount = 3) override;
  void restoreHealth();
  void dash(int direction);
  void addHat(const HatRecord& hat);
  void addDamageParticle(const std::string& file);
  // 1: eye1, 2: eye2. False when the eye may not drop.
  bool dropEye(int which);
  bool eyeDropped(int which) const { return which == 1 ? eye1Dropped_ : eye2Dropped_; }
  void destroy();
  bool destroyed() const { return destroyed_; }

  float getX() const override;
  float getY() const override;
  float getMidPosX() const { return getX(); }
  float getMidPosY() const { return getY(); }
  engine::Vec2 getVel() const;
  float getXVel() const { return getVel().x; }
  float getYVel() const { return getVel().y; }
  float getRotation() const;
  int getBodyCount() const { return bodyCount; }
  // The group that carries the drone's only physics body (collision type "bodypart"); it
  // holds the skin, the eyes, the red disc and the hat. Null once destroyed.
  engine::Ref mainBody() const override { return mainBody_; }
  const engine::GroupRef& mainBodyGroup() const { return mainBody_; }
  engine::physics::BodyRef body() const;

  const DroneRecord& record() const { return record_; }
  // Red warning blink running (health 3 or less).
  bool blinking() const { return blinking_; }
  // Spark bursts waiting for their 100 ms delay.
  int pendingSparkBursts() const;

  // The two world listeners (registered by the drone while it lives): every collision
  // report, both phases, and every post-collision report.
  void collision(const engine::physics::Collision& c);
  void postCollision(const engine::physics::Collision& c);

  // Callbacks tied to this drone's run (listeners, timers); ends in destroy().
  engine::Life runLife() const { return run_.life(); }

 private:
  void placeFollowers(const engine::Vec2& bodyPosition);
  friend std::shared_ptr<Drone> newDrone(float, float, int, const DroneRecord&, std::optional<int>,
                                         bool);
  void build(float x, float y, std::optional<int> exhaustCount, bool silent);
  void registerListeners();
  void takeSpark(const engine::physics::BodyRef& spark);
  void takeOrb(const engine::physics::BodyRef& orb);
  void dust(const engine::physics::BodyRef& staticBody, const engine::physics::BodyRef& moving,
            float cx, float cy);
  void startBlink();
  void stopBlink();
  void burstOnTop(const std::string& file, float x, float y);
  void slideBelowBody(const engine::Ref& object);
  void playSound(const std::string& name) const;

  engine::GroupRef mainBody_;
  DroneRecord record_;
  engine::Owner run_;
  double blinkStart_ = 0;
  std::vector<engine::Timer> sparkBursts_;
  std::vector<engine::physics::ListenerId> listeners_;
  bool eye1Dropped_ = false, eye2Dropped_ = false;
  bool hasDashed_ = false;
  bool blinking_ = false;
  bool destroyed_ = false;
};

using DroneRef = std::shared_ptr<Drone>;

// A new drone with its body centred at (x, y). `unused` is not read (callers pass 1).
// exhaustCount: particles per exhaust pool (the render profile's when absent); silent: no
// thruster sounds while flying.
DroneRef newDrone(float x, float y, int unused, const DroneRecord& record,
                  std::optional<int> exhaustCount = std::nullopt, bool silent = false);

}  // namespace game::hovix
