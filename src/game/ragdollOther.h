#pragma once
// The hanging ragdoll: a jointed figure of twelve physics parts that fires a small rope
// hook and, once the hook touches static terrain, hangs from that point by a rope. It can
// be steered and reeled, loses parts with blood, and offers a few motion operations.
//
// The doll is the display group that holds all it draws (the caller inserts it into its
// level group at the origin, so children stand in level coordinates). It owns its parts,
// rope pieces, blood pool, splash and pending timers; destroy() ends them all.
//
// Every size and offset of the figure is divided by the size divisor d, and so are the x
// and y given: a part with offset (dx, dy) stands at ((x + dx) / d, (y + dy) / d).
#include <engine/display.h>
#include <engine/lifetime.h>
#include <engine/particles.h>
#include <engine/physics.h>
#include <engine/random.h>
#include <engine/time.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::ragdollOther {

// The parts, in the order they are made.
enum Part {
  kHead,
  kTorso1,
  kTorso2,
  kTorso3,
  kUpperLegLeft,
  kUpperLegRight,
  kLowerLegLeft,
  kLowerLegRight,
  kLowerArmLeft,
  kLowerArmRight,
  kUpperArmLeft,
  kUpperArmRight,
  kPartCount
};

// The list parts are lost from, place 1 first; the part at the place equal to the count of
// attached parts goes next.
constexpr std::array<Part, kPartCount> kLoseOrder = {
    kLowerArmLeft, kHead,         kUpperArmLeft,  kTorso1,        kTorso2,       kTorso3,
    kUpperArmRight, kLowerArmRight, kUpperLegLeft, kUpperLegRight, kLowerLegRight, kLowerLegLeft};

// The arguments of newRagDoll, in order, with their defaults.
struct RagDollArgs {
  float x = 0, y = 0;
  std::string skinColor, shirtColor, trousersColor;  // "#rrggbb"
  float sizeDivisor = 3;
  float firstShotImpulse = 1.2f;
  std::string ropeColor = "#ffffff";  // read by nothing: the rope takes the line colour
  bool soundOn = true;
  float ropeShorteningDivisor = 150;  // read by the rope ragdoll only
  int skinNumber = 0;                 // below 1: coloured shapes; else assets/skins/<n>/
  float linearDamping = 0.25f;
};

// One body piece: its picture or shape and the joints recorded on it.
struct Piece {
  std::shared_ptr<engine::Shape> object;
  engine::physics::JointRef jointA, jointB;
  engine::physics::Body* body() const;
};

// Values kept once per ragdoll module and shared by every doll it builds.
struct SharedState {
  double lastHurt = -1e18;  // clock time of the last accepted hurt of any doll
  float lastSteer = 0;      // the last steering value given to any doll's update
};

class RagDoll : public engine::Group {
 public:
  RagDoll() = default;
  ~RagDoll() override;

  // Makes everything (newRagDoll calls it once).
  void build(const RagDollArgs& args);

  // --- one frame, and the rope
  void update(float steer, float reel);
  // Fires the hook, or drops the rope when one exists.
  void shoot(bool silent = false);
  // Drops the rope: the rope joint and the hook or anchor, when there is one.
  void release();

  // --- damage
  // Loses parts with blood. `hitting`: the object that hits, or null.
  void hurtRandomPart(const engine::Ref& hitting = nullptr);
  void destroy();
  void destroyWithDelay(double ms);

  // --- getters (the lower left arm; torso 1 for the middle)
  float getX() const;  // 0 once the arm is gone
  float getY() const;
  engine::Vec2 getVel() const;
  int getBodyCount() const { return count_; }
  float getMidPosX() const;
  float getMidPosY() const;

  // --- motion operations, all on the lower left arm
  void spin();
  void stop();
  void forceUp() {}
  void spinMicro();
  void spinSmall();
  void hideLine();

  // --- the joint makers: a pivot joint at (x, y) (level units), limited in degrees or not;
  // both record the joint on the two pieces.
  engine::physics::JointRef addFrictionJoint(Piece& a, Piece& b, float x, float y, float lower,
                                             float upper);
  engine::physics::JointRef addNinjaJoint(Piece& a, Piece& b, float x, float y);

  // --- fields
  bool controllable = true;
  std::weak_ptr<engine::DisplayObject> ropeTarget;  // what the hook touched last
  std::shared_ptr<engine::Shape> t1;                // the anchor
  int ropes = -1;                                   // shots fired
  int bonus = 0;
  std::vector<engine::EmitterRef> particles;  // emitters destroy() removes
  float lastHitForce = 0;
  engine::EmitterRef particle;  // skin number 2: the fire that follows torso 1

  // --- for tests and the rope ragdoll
  const RagDollArgs& args() const { return args_; }
  Piece& piece(Part p) { return pieces_[p]; }
  const Piece& piece(Part p) const { return pieces_[p]; }
  const std::vector<Piece>& headband() const { return links_; }
  const std::shared_ptr<engine::Shape>& hook() const { return hook_; }
  const engine::physics::JointRef& ropeJoint() const { return rope_; }
  const std::shared_ptr<engine::PathShape>& ropeLine() const { return line_; }
  const std::shared_ptr<engine::Sprite>& splash() const { return splash_; }
  const std::vector<std::shared_ptr<engine::Shape>>& drops() const { return drops_; }
  bool destroyed() const { return destroyed_; }
  bool attachPending() const { return attach_.active(); }
  bool bleeding() const { return dropTimer_.active(); }
  // Timers of this doll that will still fire.
  int pendingTimers() const;

 protected:
  // What differs between the hanging ragdoll and the rope ragdoll.
  struct Variant {
    float headSize = 26;           // the head's diameter before /d
    float headOffsetY = 2;
    double hurtGuardMs = 900;
    bool typedParts = false;       // the first part of every limited joint is a "bodypart"
    bool hookVisible = true;
    bool anchorVisible = true;
    float lineWidth = 1;
    const char* skin2Emitter = "fire.rg";
  };
  virtual Variant variant() const { return {}; }
  virtual SharedState& shared() const;
  // Made before anything else (the rope ragdoll's glowing rope).
  virtual void buildFirst() {}
  // After the parts, joints and fields; before the listener and the first shot.
  virtual void buildLast() {}
  // Step 3 of update: the rope's look, and dropping a hook that flew too high.
  virtual void updateRope();
  // Before steering: the rope ragdoll shortens its rope here.
  virtual void beforeSteer() {}
  virtual void onPostCollision(const engine::physics::Collision& c) { ropeStep(c); }
  // After the anchor and rope joint are made.
  virtual void onAttached() {}
  // The splash of a lost part or a waist cut.
  virtual void showSplash();
  // One step of the blood drops; returns the delay before the next.
  virtual double bloodDropStep();
  // The setting "bloodOn" at the moment it matters.
  virtual bool bloodOn() const;
  virtual void onPartLost() {}
  virtual void onDestroy() {}

  // The rope step of a post-collision; false ends the handling of the report.
  bool ropeStep(const engine::physics::Collision& c);
  void loseOnePart();
  void startDrops();
  void drawLine(float width);
  void raiseRopeArm();
  // The rope joint's length, as set (the round trip through the physics units is snapped
  // back, so a rope set to 60 reads 60).
  float ropeLength() const;
  // The hook or the anchor, whichever exists.
  std::shared_ptr<engine::Shape> ropeEnd() const { return hook_ ? hook_ : t1; }
  engine::Timer startTimer(double ms, std::function<void()> fn);
  std::shared_ptr<engine::Shape> makeDrop(float sizeScale);
  void placeDrop(engine::Shape& drop);
  engine::Life runLife() const { return run_.life(); }
  static bool settingOn(const char* key, bool fallback);

  RagDollArgs args_;
  bool greenBlood_ = false;
  Part bleedingPoint_ = kTorso1;
  int count_ = kPartCount;
  int dropSlot_ = 0;
  std::vector<std::shared_ptr<engine::Shape>> drops_;
  std::shared_ptr<engine::Sprite> splash_;

 private:
  void makeParts();
  void makeJoints();
  void makeHeadband();
  void waistCut();
  void attach(std::weak_ptr<engine::Shape> hook, float px, float py);

  std::vector<Piece> pieces_;
  std::vector<Piece> links_;
  std::shared_ptr<engine::Shape> hook_;
  std::shared_ptr<engine::PathShape> line_;
  engine::physics::JointRef rope_;
  engine::physics::ListenerId postListener_ = 0;
  engine::Owner run_;
  engine::Timer attach_, dropTimer_;
  std::vector<engine::Timer> timers_;
  double lastSplat_ = -1e18;
  bool dropsStarted_ = false;
  float firstShot_ = 0;
  bool destroyed_ = false;

};

using RagDollRef = std::shared_ptr<RagDoll>;

// A new doll; the caller inserts it into its own group.
RagDollRef newRagDoll(float x, float y, const std::string& skinColor,
                      const std::string& shirtColor, const std::string& trousersColor,
                      float sizeDivisor = 3, float firstShotImpulse = 1.2f,
                      const std::string& ropeColor = "#ffffff", bool soundOn = true,
                      float ropeShorteningDivisor = 150, int skinNumber = 0,
                      float linearDamping = 0.25f);

template <class T>
std::shared_ptr<T> buildRagDoll(const RagDollArgs& args) {
  auto doll = std::make_shared<T>();
  doll->build(args);
  return doll;
}

// A group holding one static floor strip as wide as the content area and 1 tall, along the
// bottom of the content area.
engine::GroupRef createWalls();

// This module's shared values (tests start from a clean slate with reset).
SharedState& sharedState();
void resetSharedState();

}  // namespace game::ragdollOther
