#pragma once
// The physics world: rigid bodies tied to display objects, joints, ray casts and
// contact reports, over Box2D.
//
// Units at this interface: positions in content units (25 per metre, y down),
// velocities in units per second, angles in degrees (clockwise on screen), angular
// velocities in degrees per second, gravity in metres per second squared.
// Forces and linear impulses are handed to the solver unchanged; torques, angular
// impulses and motor torques are a force times an arm in content units and are divided
// by kUnitsPerMetre; densities are scaled by kDensityScale (see below). Contact forces
// in reports are the solver's impulses, unchanged. docs/ARCHITECTURE.md has the table.
//
// Safety: nothing called through this header can reach a Box2D assertion. A change
// asked for while the world is stepping (from inside a contact report) is queued and
// applied right after the step, in the order asked. Polygons are cleaned, made convex
// and cut to Box2D's 8-vertex limit; pieces that would be degenerate are dropped.
#include <engine/display.h>
#include <engine/lifetime.h>
#include <engine/runtime.h>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class b2Body;
class b2Joint;
class b2World;

namespace engine::physics {

constexpr float kUnitsPerMetre = 25.0f;

// Calibration. Every density the game gives is multiplied by this before it reaches
// Box2D. Every drone is a circle of radius 12 at density 1, so they all weigh the same
// and differ only in thrust (0.07 to 0.13 per thruster; 0.14 with both held). At 1/55 a
// drone weighs 0.092 under gravity 7: the middle of the shop's SPEED bar (0.065 to 0.12).
// So the drones filling more than half that bar (HOVIX 0.1, proto 0.11, Z-ebra 0.12, the
// strong drone 0.13) climb on one thruster, the rest need both (hardy 0.09 just holds its
// height on one, One eye 0.08 and Pokey 0.07 sink), and every drone climbs on both.
// Lighter (1/60) would lift hardy on one side and throw cannonballs nearly two screens;
// heavier (1/50) would leave the first drone unable to climb on one side.
// tests/calibration holds the flights and event figures this value was settled with.
constexpr float kDensityScale = 1.0f / 55.0f;

enum class BodyType { Static, Dynamic, Kinematic };
// "static", "dynamic", "kinematic"; anything else is dynamic.
BodyType bodyTypeFromName(std::string_view name);
const char* bodyTypeName(BodyType t);

// Two fixtures collide when each one's mask holds the other's category, unless they
// share a group index: a positive shared group always collides, a negative never.
struct Filter {
  uint16_t categoryBits = 1;
  uint16_t maskBits = 0xFFFF;
  int16_t groupIndex = 0;
};

struct FixtureDef {
  enum class Shape { Box, Circle, Polygon };
  Shape shape = Shape::Box;
  float density = 1;  // the platform's default; Box2D's own default would be 0
  float friction = 0.3f;
  float bounce = 0;
  bool isSensor = false;
  Filter filter;
  // Circle: radius (0 takes the object's radius, or half its width) and centre offset.
  float radius = 0;
  Vec2 center;
  // Box: half sizes (0 takes the object's own bounds), centre offset and angle.
  float halfWidth = 0, halfHeight = 0, angle = 0;
  // Polygon: points relative to the body's origin (the object's x, y), in any winding.
  std::vector<Vec2> points;

  static FixtureDef box(float halfW = 0, float halfH = 0);
  static FixtureDef circle(float radius = 0);
  static FixtureDef polygon(std::vector<Vec2> pts);
  // From a flat list x1, y1, x2, y2, ...
  static FixtureDef polygonFlat(const std::vector<float>& flat);
};

// The shape one Box2D fixture ended up with (debug drawing, tests).
struct FixtureInfo {
  bool isCircle = false;
  float radius = 0;
  Vec2 center;               // circle centre, body-local
  std::vector<Vec2> points;  // polygon vertices, body-local
  bool isSensor = false;
  Filter filter;
  float density = 0, friction = 0, bounce = 0;  // density as given (before scaling)
};

// Splits a polygon (any winding) into convex pieces of at most 8 vertices that Box2D
// accepts: near-coincident points are merged, collinear points dropped, a concave
// outline is replaced by its hull, and pieces without area are dropped. The result
// may be empty.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& pts);

// Whether Box2D takes this piece (body-local content units, 3 to 8 points) as it stands: the
// welding, hull, edge and area tests it makes in float metres, and with `weighed` the area test
// of a body with density too. A piece it refuses would stop the program inside Box2D; the
// world leaves such a piece out (and logs it).
bool box2dTakesPiece(const std::vector<Vec2>& piece, bool weighed = false);

class World;
class Joint;
class ContactRelay;

class Body : public std::enable_shared_from_this<Body> {
 public:
  // --- what the game hangs on a body ---
  std::string type;  // collision type, e.g. "static", "bodypart"
  std::function<void(const struct Collision&)> collisionFunction;
  // The record its owner keeps on the body, of the owner's own type: made on first use.
  // One owner, one type: asking for another type than the one made is a programming error.
  template <typename T>
  T& data() {
    if (!data_.has_value()) data_ = T{};
    return std::any_cast<T&>(data_);
  }
  // The record when one was made, else null.
  template <typename T>
  const T* dataIf() const {
    return std::any_cast<T>(&data_);
  }

  // --- identity ---
  DisplayObject* object() const;  // null once the object is gone
  Ref objectRef() const;
  World* world() const { return world_; }
  // False once the body is destroyed (or its world is); every call is then a no-op.
  bool valid() const;
  void destroy();  // also happens when the object is removed from the display tree

  // --- state ---
  BodyType bodyType() const;
  void setBodyType(BodyType t);
  Vec2 position() const;  // content units
  void setPosition(float x, float y);
  float rotation() const;  // degrees
  void setRotation(float degrees);
  Vec2 linearVelocity() const;  // units per second
  void setLinearVelocity(float vx, float vy);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degPerSecond);
  float gravityScale() const;
  void setGravityScale(float s);
  float linearDamping() const;
  void setLinearDamping(float d);
  float angularDamping() const;
  void setAngularDamping(float d);
  bool isBullet() const;
  void setBullet(bool on);
  bool isFixedRotation() const;
  void setFixedRotation(bool on);
  bool isSensor() const;    // true when every fixture is a sensor
  void setSensor(bool on);  // all fixtures
  bool isEnabled() const;   // takes part in the simulation
  void setEnabled(bool on);
  bool isAwake() const;
  void setAwake(bool on);
  bool isSleepingAllowed() const;
  void setSleepingAllowed(bool on);
  float mass() const;  // kilograms, as the solver sees it
  // Every fixture's filter.
  void setFilter(const Filter& f);

  // --- pushes (points in content units, world space) ---
  void applyForce(float fx, float fy, float px, float py);
  void applyForceToCenter(float fx, float fy);
  void applyLinearImpulse(float ix, float iy, float px, float py);
  void applyLinearImpulseToCenter(float ix, float iy);
  // Force x arm in content units (an arm of 25 units is one metre).
  void applyTorque(float t);
  void applyAngularImpulse(float i);

  std::vector<FixtureInfo> fixtures() const;

  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;
  ~Body();

 private:
  friend class World;
  friend class Joint;
  friend class ContactRelay;
  Body() = default;
  // Runs fn on the Box2D body now, or after the step when the world is locked.
  void change(std::function<void(b2Body&)> fn);
  World* world_ = nullptr;
  b2Body* b2_ = nullptr;
  std::weak_ptr<DisplayObject> object_;
  Life objectLife_;
  bool destroyRequested_ = false;
  bool dead_ = false;
  // Until the Box2D body exists (made while the world was locked): what it will be.
  struct Pending;
  std::unique_ptr<Pending> pending_;
  // Last transform written to the object, to notice the game moving it.
  float syncedX_ = 0, syncedY_ = 0, syncedRot_ = 0;
  std::any data_;
};

using BodyRef = std::shared_ptr<Body>;

enum class Phase { Began, Ended };

// One contact report. object1/object2 (and their bodies) in no fixed order.
struct Collision {
  Ref object1, object2;
  BodyRef body1, body2;
  int fixture1 = 0, fixture2 = 0;  // index of the touching fixture on each body
  Phase phase = Phase::Began;
  const char* phaseName() const { return phase == Phase::Began ? "began" : "ended"; }
  // The contact point averaged over the contact's points (for sensors and ended
  // contacts without points: the middle of the overlap of the two fixtures' boxes).
  float x = 0, y = 0;
  // Post-collision only: the total normal impulse of the solve (the game's "force")
  // and the total friction impulse.
  float force = 0, friction = 0;
};

using CollisionFn = std::function<void(const Collision&)>;
using ListenerId = uint64_t;

struct RayHit {
  Ref object;
  BodyRef body;
  int fixture = 0;
  float x = 0, y = 0;  // content units
  float normalX = 0, normalY = 0;
  float fraction = 0;  // 0 at the start of the ray, 1 at its end
};

enum class JointKind { Pivot, Distance, Rope };

class Joint : public std::enable_shared_from_this<Joint> {
 public:
  JointKind kind() const { return kind_; }
  bool valid() const { return b2_ != nullptr || pending_ != nullptr; }
  void destroy();
  BodyRef bodyA() const { return a_.lock(); }
  BodyRef bodyB() const { return b_.lock(); }
  // Pivot: angles in degrees, speeds in degrees per second, the motor's torque as a
  // body's (force x arm in content units).
  float angle() const;
  void setLimits(float lowerDeg, float upperDeg);
  void enableLimit(bool on);
  void setMotor(bool on, float speedDegPerSecond, float maxTorque);

  // Distance and rope: lengths in content units.
  float length() const;         // rest length (rope: its maximum)
  void setLength(float units);  // a distance joint stays rigid at it; a rope's maximum
  float minLength() const;
  void setMinLength(float units);
  float maxLength() const;
  void setMaxLength(float units);
  float currentLength() const;
  // A distance joint with a frequency above 0 is a spring around its length.
  void setFrequency(float hertz);
  void setDampingRatio(float ratio);

  Vec2 reactionForce(float invDt) const;

  Joint(const Joint&) = delete;
  Joint& operator=(const Joint&) = delete;
  ~Joint();

 private:
  friend class World;
  friend class ContactRelay;
  Joint() = default;
  void applySpring();
  void change(std::function<void(b2Joint&)> fn);
  World* world_ = nullptr;
  b2Joint* b2_ = nullptr;
  JointKind kind_ = JointKind::Pivot;
  std::weak_ptr<Body> a_, b_;
  float frequency_ = 0, dampingRatio_ = 0;
  struct Pending;
  std::unique_ptr<Pending> pending_;
};

using JointRef = std::shared_ptr<Joint>;

enum class DrawMode { Off, Hybrid, Debug };  // none, outlines over the art, outlines only

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Destroys every body and joint, drops queued changes and restores the settings
  // below to their defaults (listeners stay; they end with their owners).
  void clear();

  // --- settings ---
  void setGravity(float gx, float gy);  // m/s^2, y down; default (0, 9.8)
  Vec2 gravity() const;
  // A fixed time step (slow motion), or none: then each frame steps by its own time.
  void setTimeStep(std::optional<double> seconds);
  std::optional<double> timeStep() const { return timeStep_; }
  void setIterations(int velocity, int position);  // default 3 and 4
  void setContinuous(bool on);                     // default on
  void pause() { paused_ = true; }
  void start() { paused_ = false; }
  bool paused() const { return paused_; }

  // --- bodies ---
  // Gives `object` a body at its x, y and rotation. A second body replaces the first.
  BodyRef addBody(const Ref& object, BodyType type, std::vector<FixtureDef> fixtures);
  BodyRef addBody(const Ref& object, BodyType type, const FixtureDef& fixture) {
    return addBody(object, type, std::vector<FixtureDef>{fixture});
  }
  void removeBody(DisplayObject& object);
  int bodyCount() const;
  std::vector<BodyRef> bodies() const;

  // --- joints (anchors in content units, world space) ---
  JointRef newPivotJoint(const BodyRef& a, const BodyRef& b, float anchorX, float anchorY);
  // Rigid at the distance between the anchors when made.
  JointRef newDistanceJoint(const BodyRef& a, const BodyRef& b, float ax, float ay, float bx,
                            float by);
  // Slack below maxLength (default: the distance when made), taut at it.
  JointRef newRopeJoint(const BodyRef& a, const BodyRef& b, float ax, float ay, float bx, float by,
                        std::optional<float> maxLength = std::nullopt);
  int jointCount() const;

  // --- queries ---
  // Every fixture the segment crosses, nearest first (sensors too). A ray of zero
  // length meets nothing.
  std::vector<RayHit> rayCast(float x1, float y1, float x2, float y2);

  // --- contacts ---
  ListenerId addCollisionListener(Life life, CollisionFn fn);
  ListenerId addPostCollisionListener(Life life, CollisionFn fn);
  void removeListener(ListenerId id);
  // Listeners that will still hear reports (not removed, owner alive); post-collision ones
  // or the others.
  int listenerCount(bool post) const;

  // --- time ---
  // One step of dtSeconds (the fixed step replaces it when set). Paused: nothing.
  void step(double dtSeconds);
  // One frame: steps by the fixed time step when set, else by the frame's time.
  void frame(double frameSeconds) { step(timeStep_ ? *timeStep_ : frameSeconds); }
  bool locked() const { return locked_; }
  uint64_t stepCount() const { return steps_; }
  // Steps the world once per frame of the frame loop (after the per-frame listeners)
  // while `owner` lives; a second call replaces the first.
  void stepEveryFrame(const Life& owner);

  // --- debug drawing ---
  void setDrawMode(DrawMode m);
  DrawMode drawMode() const { return drawMode_; }
  void cycleDrawMode();  // off -> hybrid -> debug -> off
  // The outlines, as display objects in world space; put it over the bodies' objects.
  // In Debug mode it also holds an opaque backdrop under the outlines that hides
  // what is drawn below it.
  GroupRef debugLayer() const { return debugLayer_; }
  void redrawDebug();

  // Runs fn now, or right after the current step when the world is locked.
  void whenUnlocked(std::function<void()> fn);

  b2World* box2d() { return b2world_.get(); }

 private:
  friend class Body;
  friend class Joint;
  friend class ContactRelay;
  struct Listener {
    ListenerId id;
    Life life;
    std::shared_ptr<CollisionFn> fn;
    bool post;
    bool removed = false;
  };
  void createBox2dBody(Body& b);
  void destroyNow(Body& b);
  void destroyJointNow(Joint& j);
  void createJointNow(Joint& j);
  JointRef addJoint(JointKind kind, const BodyRef& a, const BodyRef& b, Vec2 anchorA, Vec2 anchorB,
                    std::optional<float> maxLength);
  void sweepRemovedObjects();
  void pullMovedObjects();
  void pushTransforms();
  void runQueue();
  void dispatch(const Collision& c, bool post);
  bool reportable(const Body* a, const Body* b) const;

  std::unique_ptr<b2World> b2world_;
  std::unique_ptr<ContactRelay> relay_;
  std::vector<BodyRef> bodies_;
  std::vector<JointRef> joints_;
  std::vector<std::function<void()>> queue_;
  std::vector<Listener> listeners_;
  ListenerId nextListener_ = 1;
  int dispatchDepth_ = 0;
  std::optional<double> timeStep_;
  int velocityIterations_ = 3, positionIterations_ = 4;
  bool paused_ = false;
  bool locked_ = false;
  bool destroying_ = false;
  bool draining_ = false;
  uint64_t steps_ = 0;
  DrawMode drawMode_ = DrawMode::Off;
  GroupRef debugLayer_;
  Subscription frameHook_;
};

// The world the game plays in (one per process; a run clears it).
World& world();

}  // namespace engine::physics
