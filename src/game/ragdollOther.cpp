/*
 * Builds a figure of twelve jointed bodies, swings it on a rope and takes it apart as it is hurt.
 * build() makes parts, splash, joints and listeners in that order, then fires the first hook. A
 * hook touching static terrain is swapped by a timer for a fixed anchor with a distance joint to
 * the left lower arm, and update() then steers, reels and redraws the line. Damage lowers a part
 * count that also sets steering force, drop pace and the next joint to cut. Timers go through
 * startTimer(), so destroy() can cancel them. Virtual hooks let a derived doll change looks and
 * reactions.
 */
#include "game/ragdollOther.h"

#include <algorithm>
#include <cmath>

#include "game/blood.h"
#include "game/collision.h"
#include "game/events/eventObject.h"
#include "game/game.h"
#include "game/pex.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"

namespace game::ragdollOther {

using engine::physics::Body;
using engine::physics::BodyType;
using engine::physics::Collision;
using engine::physics::Filter;
using engine::physics::FixtureDef;
using engine::physics::JointRef;

namespace {

constexpr float kFriction = 0.1f;
constexpr float kHeadBounce = 0.3f, kPartBounce = 0.1f;
constexpr float kAngularDamping = 0.2f;
// Parts collide with terrain, the drone and props; hooks and drops only with terrain and
// statics; anchors with everything. Hook and anchor share a group.
using collision::kAnchorFilter;
using collision::kDropFilter;
using collision::kHookFilter;
using collision::kPartFilter;
constexpr float kHookSize = 4, kAnchorRadius = 1;
// The headband is meant to weigh nothing. Density 0 would not do that: a body without mass
// gets a whole unit mass, dozens of times a part, and three such links hanging from the
// head tear the figure apart on its rope. A tenth of the parts' density keeps it light.
constexpr float kHeadbandDensity = 0.1f;
// Smaller y is higher up, so "above" in these limits means a lower number.
constexpr float kDropHookAboveY = -200;  // a hook above this is lost
constexpr float kNoAnchorAboveY = -20;   // touches above this make no anchor
constexpr float kRopeSlack = 5;          // a new rope is this much shorter than the gap
constexpr float kMinRopeLength = 20;
constexpr float kHurtReach = 40;
constexpr double kSplatGapMs = 600;
constexpr int kDropPool = 11;
constexpr double kDropPaceMs = 34;
constexpr float kSplashX = 245, kSplashY = 0;

// Sound handles nothing assigns: the doll's sound calls stay silent.
enum SoundHandle { kSwish1, kSwish2, kSwish3, kSwishBack, kSplat };

// Used as the index into the colours array in makeParts(), so both must keep the same order.
enum Colour { kSkin, kShirt, kTrousers };

// Sizes and offsets are for a figure of divisor 1, with offsets measured from the x and y given to
// build(). makeParts() divides them all by the divisor.
struct PartSpec {
  Part part;
  const char* file;
  float width, height, dx, dy;
  Colour colour;
};

// The head's size and offset come from the variant.
constexpr PartSpec kParts[kPartCount] = {
    {kHead, "head.png", 0, 0, 0, 0, kSkin},
    {kTorso1, "torso_01.png", 30, 20, 0, 28, kShirt},
    {kTorso2, "torso_02.png", 30, 20, 0, 43, kShirt},
    {kTorso3, "torso_03.png", 30, 20, 0, 58, kShirt},
    {kUpperLegLeft, "leg_over.png", 15, 44, -8, 85, kTrousers},
    {kUpperLegRight, "leg_over.png", 15, 44, 8, 85, kTrousers},
    {kLowerLegLeft, "leg_lower.png", 12, 40, -8, 120, kTrousers},
    {kLowerLegRight, "leg_lower.png", 12, 40, 8, 120, kTrousers},
    {kLowerArmLeft, "arm_lower.png", 36, 12, -57, 20, kSkin},
    {kLowerArmRight, "arm_lower.png", 36, 12, 57, 20, kSkin},
    {kUpperArmLeft, "arm_over.png", 36, 12, -30, 20, kShirt},
    {kUpperArmRight, "arm_over_flip.png", 36, 12, 30, 20, kShirt},
};

// Back to front.
constexpr Part kDrawOrder[kPartCount] = {
    kHead,          kLowerLegLeft, kLowerLegRight, kUpperLegLeft, kUpperLegRight, kLowerArmLeft,
    kLowerArmRight, kUpperArmLeft, kUpperArmRight, kTorso2,       kTorso1,        kTorso3};

struct JointSpec {
  Part a, b;
  float dx, dy, lower, upper;
};

// The order matters because each piece remembers its first joint in jointA, and that is the one
// cut when the piece is lost. Listing from the trunk outwards makes it the joint on the trunk's
// side: hip before knee for an upper leg, shoulder before elbow for an upper arm. A lost upper leg
// therefore takes its lower leg along.
constexpr JointSpec kJoints[] = {
    {kHead, kTorso1, 0, 15, -40, 40},                    // neck
    {kTorso1, kTorso2, 0, 35, -13, 15},                  // spine, upper
    {kTorso2, kTorso3, 0, 50, -13, 15},                  // spine, lower
    {kTorso3, kUpperLegLeft, -8, 72, -25, 45},           // hip, left
    {kTorso3, kUpperLegRight, 8, 72, -45, -25},          // hip, right
    {kUpperLegLeft, kLowerLegLeft, -8, 105, -25, 115},   // knee, left
    {kUpperLegRight, kLowerLegRight, 8, 105, -115, 25},  // knee, right
    {kTorso1, kUpperArmLeft, -18, 20, -85, 130},         // shoulder, left
    {kTorso1, kUpperArmRight, 18, 20, -130, 85},         // shoulder, right
    {kLowerArmLeft, kUpperArmLeft, -45, 20, -130, 10},   // elbow, left
    {kLowerArmRight, kUpperArmRight, 45, 20, -10, 130},  // elbow, right
};

void play(bool soundOn, int handle) {
  if (soundOn) global::playSound(handle);
}

// The body's position is preferred; the object's own coordinates serve when there is no valid
// body.
engine::Vec2 centreOf(const engine::DisplayObject& o) {
  if (o.body && o.body->valid()) return o.body->position();
  return {o.x, o.y};
}

// The first joint stays in jointA for good, while later ones overwrite jointB. The upper torso has
// four joints, so its neck joint stays in jointA and jointB ends up with the right shoulder.
void record(Piece& p, const JointRef& j) {
  if (!p.jointA)
    p.jointA = j;
  else
    p.jointB = j;
}

// Cuts one joint at most; the piece's other joints keep holding whatever hangs from it.
void removeRecordedJoint(Piece& p) {
  if (p.jointA)
    p.jointA->destroy();
  else if (p.jointB)
    p.jointB->destroy();
}

}  // namespace

// The pointer is borrowed from the object, and is null once the body is no longer valid, so fetch
// it anew for each use instead of storing it.
Body* Piece::body() const {
  return object && object->body && object->body->valid() ? object->body.get() : nullptr;
}

// One instance for the dolls of this module, so the hurt guard of one doll also covers another.
SharedState& sharedState() {
  static SharedState s;
  return s;
}

void resetSharedState() { sharedState() = SharedState{}; }

SharedState& RagDoll::shared() const { return sharedState(); }

RagDoll::~RagDoll() {
  // destroy() zeroes the id, so this acts just for a doll that was never destroyed explicitly.
  if (postListener_ != 0) engine::physics::world().removeListener(postListener_);
}

bool RagDoll::settingOn(const char* key, bool fallback) {
  if (!global::GAME.made()) return fallback;  // a doll built by a tool or test without a game
  const nlohmann::json v = global::GAME->getSetting(key);
  // A setting that is not a boolean, such as null or a number, counts as not set.
  return v.is_boolean() ? v.get<bool>() : fallback;
}

bool RagDoll::bloodOn() const { return settingOn("bloodOn", true); }

engine::Timer RagDoll::startTimer(double ms, std::function<void()> fn) {
  // Finished timers are dropped here, or the list would grow with each blood drop.
  std::erase_if(timers_, [](const engine::Timer& t) { return !t.active(); });
  engine::Timer t = engine::startTimer(runLife(), ms, std::move(fn));
  timers_.push_back(t);
  return t;
}

int RagDoll::pendingTimers() const {
  if (destroyed_) return 0;
  return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                        [](const engine::Timer& t) { return t.active(); }));
}

// ---- construction ------------------------------------------------------------------------------

void RagDoll::build(const RagDollArgs& args) {
  args_ = args;
  firstShot_ = args.firstShotImpulse;
  greenBlood_ = settingOn("greenBloodOn", false);
  // Runs before variant() is asked for, since a derived variant may depend on settings read there.
  // What it inserts lies behind the parts.
  buildFirst();
  const Variant v = variant();
  if (args_.skinNumber == 2) {
    nlohmann::json options = {{"texturePath", "assets/emitters/"}};
    particle =
        pex::loadRG(nullptr, 100, 160, std::string("assets/emitters/") + v.skin2Emitter, options)
            .emitter;
    if (particle) {
      particle->worldSpace = true;
      insert(particle);
    }
  }
  makeParts();
  // Created after the parts and so drawn in front of them. It must exist before the listeners,
  // whose damage handling moves and plays it.
  splash_ = engine::newSprite(
      this,
      sheetFor(blood::getSpriteSheetData(),
               greenBlood_ ? "assets/bloodAlien.png" : "assets/blood.png"),
      {engine::SpriteSequence{blood::kSequence, 1, blood::kFrameCount, {}, blood::kSequenceMs, 1}});
  splash_->name = "splash";
  splash_->isVisible = false;
  splash_->x = kSplashX;
  splash_->y = kSplashY;
  makeJoints();
  // After makeJoints(), so that the head's jointA is already the neck and the headband goes to
  // jointB.
  if (args_.skinNumber == 1) makeHeadband();
  buildLast();
  postListener_ =
      engine::physics::world().addPostCollisionListener(runLife(), [this](const Collision& c) {
        if (!destroyed_) onPostCollision(c);
      });
  // The opening shot makes no sound and uses up the extra first impulse.
  shoot(true);
}

void RagDoll::makeParts() {
  const Variant v = variant();
  const float d = args_.sizeDivisor;
  // Below divisor 2 the figure is large enough on screen to use the images in the "high/" folder.
  const std::string folder =
      "assets/skins/" + std::to_string(args_.skinNumber) + "/" + (d < 2 ? "high/" : "");
  const std::string colours[] = {args_.skinColor, args_.shirtColor, args_.trousersColor};
  pieces_.assign(kPartCount, Piece{});
  for (const PartSpec& spec : kParts) {
    const bool head = spec.part == kHead;
    const float w = (head ? v.headSize : spec.width) / d;
    const float h = (head ? v.headSize : spec.height) / d;
    // The starting position is divided along with the offset. With x 240 and divisor 3 the head is
    // at 80 and the right lower arm at (240 + 57) / 3 = 99.
    const float x = (args_.x + spec.dx) / d;
    const float y = (args_.y + (head ? v.headOffsetY : spec.dy)) / d;
    std::shared_ptr<engine::Shape> o;
    // Skin numbers below 1 draw plain shapes in the given colours; image skins ignore those
    // colours.
    if (args_.skinNumber < 1) {
      o = head ? engine::newCircle(nullptr, x, y, w / 2) : engine::newRect(nullptr, x, y, w, h);
      o->fill = engine::Paint::solid(global::rgb(colours[spec.colour]));
    } else {
      o = engine::newImage(nullptr, folder + spec.file, w, h);
      o->x = x;
      o->y = y;
    }
    o->name = spec.file;
    pieces_[spec.part].object = o;
  }
  // Insertion order is drawing order, so it has its own table. pieces_ is indexed by Part, which
  // leaves the order of kParts free.
  for (Part p : kDrawOrder) insert(pieces_[p].object);
  for (const PartSpec& spec : kParts) {
    const bool head = spec.part == kHead;
    FixtureDef f = head ? FixtureDef::circle(v.headSize / d / 2) : FixtureDef::box();
    f.friction = kFriction;
    f.bounce = head ? kHeadBounce : kPartBounce;
    f.filter = kPartFilter;
    auto body = engine::physics::world().addBody(pieces_[spec.part].object, BodyType::Dynamic, f);
    body->setAngularDamping(kAngularDamping);
    body->setLinearDamping(args_.linearDamping);
  }
}

void RagDoll::makeJoints() {
  const float d = args_.sizeDivisor;
  for (const JointSpec& j : kJoints)
    addFrictionJoint(pieces_[j.a], pieces_[j.b], (args_.x + j.dx) / d, (args_.y + j.dy) / d,
                     j.lower, j.upper);
}

// Hangs three links of width 20 in a row to the left of the head. Their centres are at -20, -40
// and -60 before scaling, so the joints sit on the shared edges at -10, -30 and -50. The last
// joint has no angle limits.
void RagDoll::makeHeadband() {
  const float d = args_.sizeDivisor;
  links_.assign(3, Piece{});
  for (int i = 0; i < 3; ++i) {
    auto link =
        engine::newRect(this, (args_.x - 20.0f * (i + 1)) / d, (args_.y + 2) / d, 20 / d, 6 / d);
    link->name = "headband";
    link->fill = engine::Paint::solid(global::rgb("#ff0000"));
    FixtureDef f = FixtureDef::box();
    f.density = kHeadbandDensity;
    f.bounce = 0.3f;
    f.friction = kFriction;
    f.filter = kPartFilter;
    engine::physics::world().addBody(link, BodyType::Dynamic, f);
    links_[static_cast<size_t>(i)].object = link;
  }
  const float y = (args_.y + 2) / d;
  addFrictionJoint(pieces_[kHead], links_[0], (args_.x - 10) / d, y, -180, 180);
  addFrictionJoint(links_[0], links_[1], (args_.x - 30) / d, y, -180, 180);
  addNinjaJoint(links_[1], links_[2], (args_.x - 50) / d, y);
  // The links were added after the head and would otherwise cover it.
  pieces_[kHead].object->toFront();
}

JointRef RagDoll::addFrictionJoint(Piece& a, Piece& b, float x, float y, float lower, float upper) {
  JointRef j = addNinjaJoint(a, b, x, y);
  if (!j) return j;
  j->setLimits(lower, upper);
  j->enableLimit(true);
  // Only the first piece is typed, so which piece a joint names first decides who gets the type.
  if (variant().typedParts && a.body()) a.body()->type = collision::type::kBodyPart;
  return j;
}

// Returns null and records nothing when either piece lacks an object or body; addFrictionJoint()
// relies on that null to leave the limits alone.
JointRef RagDoll::addNinjaJoint(Piece& a, Piece& b, float x, float y) {
  if (!a.object || !b.object || !a.object->body || !b.object->body) return nullptr;
  JointRef j = engine::physics::world().newPivotJoint(a.object->body, b.object->body, x, y);
  record(a, j);
  record(b, j);
  return j;
}

RagDollRef newRagDoll(float x, float y, const std::string& skinColor, const std::string& shirtColor,
                      const std::string& trousersColor, float sizeDivisor, float firstShotImpulse,
                      const std::string& ropeColor, bool soundOn, float ropeShorteningDivisor,
                      int skinNumber, float linearDamping) {
  return buildRagDoll<RagDoll>(RagDollArgs{x, y, skinColor, shirtColor, trousersColor, sizeDivisor,
                                           firstShotImpulse, ropeColor, soundOn,
                                           ropeShorteningDivisor, skinNumber, linearDamping});
}

// ---- the rope --------------------------------------------------------------------------------

void RagDoll::shoot(bool silent) {
  if (destroyed_) return;
  // Works as a toggle: with a rope end out, the call lets go and fires nothing, so a new hook
  // takes a second call.
  if (ropeEnd()) {
    release();
    return;
  }
  // The -1 maps a random 1 to 3 onto the three swish handles.
  if (!silent) play(args_.soundOn, kSwish1 + static_cast<int>(engine::random(3)) - 1);
  ropes += 1;
  const Body* arm = piece(kLowerArmLeft).body();
  if (arm == nullptr) return;
  const engine::Vec2 a = arm->position();
  hook_ = engine::newRect(this, a.x + 1, a.y - 10, kHookSize, kHookSize);
  hook_->name = "hook";
  hook_->fill = engine::Paint::solid({1, 1, 1, 1});
  hook_->isVisible = variant().hookVisible;
  FixtureDef f = FixtureDef::box();
  f.bounce = 0;
  f.filter = kHookFilter;
  auto body = engine::physics::world().addBody(hook_, BodyType::Dynamic, f);
  body->setBullet(false);
  // Steering at the last update aims the hook. Beyond 0.1 to the right the push is 0.35 / 70 =
  // 0.005, beyond -0.1 to the left -0.15 / 70, about -0.002; in between it just goes up. A first
  // impulse of 1.2 adds about 0.017, and is then zeroed so later hooks don't get it.
  float base = 0;
  const float steer = shared().lastSteer;
  if (steer < -0.1f) base -= 0.15f;
  if (steer > 0.1f) base += 0.35f;
  body->applyLinearImpulse((base + firstShot_) / 70, -0.01f, hook_->x, hook_->y);
  firstShot_ = 0;
}

// Works in each stage, with a flying hook or with an anchor and joint, as whatever is absent is
// skipped. The joint goes before the anchor body it is tied to.
void RagDoll::release() {
  if (rope_) {
    rope_->destroy();
    rope_.reset();
  }
  if (hook_) {
    hook_->removeSelf();
    hook_.reset();
  }
  if (t1) {
    t1->removeSelf();
    t1.reset();
  }
}

// True lets the caller go on with its own handling, also for contacts that don't involve the rope
// end. False marks a contact of the rope end that can't attach: the other body is not static, or
// the touch is too high.
bool RagDoll::ropeStep(const Collision& c) {
  const std::shared_ptr<engine::Shape> end = ropeEnd();
  if (!end || !end->body) return true;
  const Body* mine = end->body.get();
  const bool first = c.body1.get() == mine;
  if (!first && c.body2.get() != mine) return true;
  const engine::physics::BodyRef& other = first ? c.body2 : c.body1;
  // Set before the checks below, so it names the last thing touched, whether or not a rope came of
  // it.
  ropeTarget = first ? c.object2 : c.object1;
  if (!other || other->type != collision::type::kStatic) return false;
  if (c.y < kNoAnchorAboveY) return false;
  // One attachment per hook: a resting hook reports again before the timer fires, and a
  // second anchor would leave the first one's rope that release() could never drop.
  if (end != hook_ || attach_.active()) return true;
  // The weak handle says which hook was meant without keeping it alive; attach() compares it with
  // the current one.
  std::weak_ptr<engine::Shape> armed = hook_;
  const float px = c.x, py = c.y;
  // Bodies are never made inside a collision callback.
  attach_ = startTimer(1, [this, armed, px, py] { attach(armed, px, py); });
  return true;
}

void RagDoll::attach(std::weak_ptr<engine::Shape> armed, float px, float py) {
  if (destroyed_) return;
  // A hook dropped meanwhile (shoot, release, lost too high) makes no rope.
  if (armed.lock() != hook_ || !hook_) return;
  hook_->removeSelf();
  hook_.reset();
  t1 = engine::newCircle(this, px, py, kAnchorRadius);
  t1->name = "anchor";
  t1->fill = engine::Paint::solid({1, 1, 1, 1});
  t1->isVisible = variant().anchorVisible;
  FixtureDef f = FixtureDef::circle(kAnchorRadius);
  f.filter = kAnchorFilter;
  engine::physics::world().addBody(t1, BodyType::Static, f)->type = collision::type::kTarget;
  const Piece& arm = piece(kLowerArmLeft);
  if (arm.body() != nullptr) {
    const engine::Vec2 a = arm.body()->position();
    rope_ = engine::physics::world().newDistanceJoint(t1->body, arm.object->body, px, py, a.x, a.y);
    // Shorter than the gap, so the rope pulls at once. With the arm at (100, 200) and the touch at
    // (160, 120) the gap is 100 and the length becomes 95.
    rope_->setLength(std::hypot(a.x - px, a.y - py) - kRopeSlack);
    rope_->setDampingRatio(10);
  }
  // Comes last, so an override finds the anchor in t1 and the hook gone.
  onAttached();
}

void RagDoll::drawLine(float width) {
  const std::shared_ptr<engine::Shape> end = ropeEnd();
  const Body* arm = piece(kLowerArmLeft).body();
  if (!end || arm == nullptr) return;
  line_ = engine::newLine(this, {arm->position(), centreOf(*end)});
  line_->name = "rope";
  line_->strokeWidth = width;
}

// Rounds to four decimals; 0 stands for no rope, as while the hook is still flying.
float RagDoll::ropeLength() const { return rope_ ? std::round(rope_->length() * 1e4f) / 1e4f : 0; }

// The line is new on each update and thus lies on top, so the arm and upper torso are lifted over
// it again.
void RagDoll::raiseRopeArm() {
  for (Part p : {kLowerArmLeft, kUpperArmLeft, kTorso1})
    if (pieces_[p].object) pieces_[p].object->toFront();
}

void RagDoll::hideLine() {
  if (line_) {
    line_->removeSelf();
    line_.reset();
  }
}

void RagDoll::updateRope() {
  // Comes before the early return, so the old line also disappears when the rope end has gone.
  hideLine();
  const std::shared_ptr<engine::Shape> end = ropeEnd();
  if (!end) return;
  drawLine(variant().lineWidth);
  raiseRopeArm();
  if (centreOf(*end).y < kDropHookAboveY) release();
}

void RagDoll::update(float steer, float reel) {
  if (destroyed_) return;
  // Stored for shoot(), which has no steering argument of its own.
  shared().lastSteer = steer;
  if (particle) {
    const engine::Vec2 m{getMidPosX(), getMidPosY()};
    particle->x = m.x;
    particle->y = m.y;
  }
  updateRope();
  // An override may change the rope length here; the reel below then starts from the changed
  // length.
  beforeSteer();
  if (Body* arm = piece(kLowerArmLeft).body()) {
    const engine::Vec2 a = arm->position();
    // Force falls as parts are lost. At full steer 1 it is 1/320 + 12/350, about 0.037, with
    // twelve parts, and about 0.003 with none.
    const float force = steer / 320 + static_cast<float>(count_) / 350 * steer;
    if (rope_) {
      // The controllable flag matters just on the rope; a figure in free flight is steered
      // regardless.
      if (controllable) {
        arm->applyForce(force, 0, a.x, a.y);
        // Positive reel lengthens by twice its value, negative shortens, down to 20.
        rope_->setLength(std::max(kMinRopeLength, ropeLength() + 2 * reel));
      }
    } else {
      arm->applyForce(force, 0, a.x, a.y);
    }
  }
  // Cleared at the end, so a hit reported between two updates can be read until the next one
  // finishes.
  lastHitForce = 0;
}

// ---- damage and blood -------------------------------------------------------------------------

void RagDoll::hurtRandomPart(const engine::Ref& hitting) {
  if (destroyed_) return;
  const double t = engine::now();
  // The guard time is shared and tested before anything else, so repeated touches within it cost
  // nothing.
  if (t - shared().lastHurt < variant().hurtGuardMs) return;
  if (hitting) {
    const engine::Vec2 h = centreOf(*hitting);
    // Returns before lastHurt is set, so a hitter out of reach doesn't start the guard time. The
    // distance is taken from the left lower arm, which getX() and getY() report.
    if (std::hypot(h.x - getX(), h.y - getY()) > kHurtReach) return;
  }
  shared().lastHurt = t;
  // Figures with few parts, and skin 1, lose one part, with a 60 percent chance of a second.
  if (count_ < 6 || args_.skinNumber == 1) {
    loseOnePart();
    lastHitForce = 1.2f;
    if (engine::random() > 0.4) loseOnePart();
    return;
  }
  const double r = engine::random();
  // At this point six or more parts are left, so the roll alone decides: 30 percent are cut at the
  // waist.
  if (count_ > 5 && r > 0.7) {
    waistCut();
    return;
  }
  lastHitForce = 1;
  loseOnePart();
  loseOnePart();
  // Tests the count after the two losses: 12 falls to 10 and then 9, while 7 falls to 5 and stops.
  if (count_ > 5) loseOnePart();
}

// Cuts the lowest torso piece from the one above it; the legs are still jointed to that piece and
// drop with it. The count jumps straight to 5, so later hurts take the branch for few parts.
void RagDoll::waistCut() {
  count_ = 5;
  bleedingPoint_ = kTorso1;
  Piece& lower = pieces_[kTorso3];
  if (Body* b = lower.body()) b->type = collision::type::kDynamic;
  removeRecordedJoint(lower);
  if (Body* b = lower.body()) b->type = collision::type::kWasBody;
  lastHitForce = 1;
  // Each startDrops() call begins a timer chain of its own, so a figure already bleeding must not
  // start another.
  if (!dropsStarted_) startDrops();
  play(args_.soundOn, kSplat);
  showSplash();
}

// Uses the count before lowering it. At 12 it cuts entry 11 of the lose order and bleeds from
// entry 9; at 4 it cuts entry 3 and bleeds from entry 1. At 3 or fewer no joint is cut, and the
// count stops at 0.
void RagDoll::loseOnePart() {
  if (count_ > 2) bleedingPoint_ = kLoseOrder[static_cast<size_t>(count_ - 3)];
  if (count_ > 3) {
    Piece& p = pieces_[kLoseOrder[static_cast<size_t>(count_ - 1)]];
    if (Body* b = p.body()) b->type = collision::type::kDynamic;
    removeRecordedJoint(p);
  }
  // The count never returns to twelve, so the chain begins here once, with the first loss.
  if (count_ == kPartCount) startDrops();
  count_ = std::max(0, count_ - 1);
  const double t = engine::now();
  // The gap limits just the sound; the splash plays for each loss.
  if (t - lastSplat_ > kSplatGapMs) {
    lastSplat_ = t;
    play(args_.soundOn, kSplat);
  }
  onPartLost();
  showSplash();
}

void RagDoll::showSplash() {
  splash_->setSequence(blood::kSequence);
  splash_->isVisible = bloodOn();
  splash_->play();
}

// Places one drop, then arms a timer that calls this again, until destroy() cancels it.
void RagDoll::startDrops() {
  dropsStarted_ = true;
  const double next = bloodDropStep();
  dropTimer_ = startTimer(next, [this] { startDrops(); });
}

std::shared_ptr<engine::Shape> RagDoll::makeDrop(float sizeScale) {
  // The factor lies between 1 and 3, which gives drops 2 to 6 wide at scale 1.
  const float s = static_cast<float>(engine::random() * 2 + 1) * sizeScale;
  auto drop = engine::newImage(
      this, greenBlood_ ? "assets/bloodAlienDrop.png" : "assets/bloodDrop.png", 2 * s, 2 * s);
  drop->name = "bloodDrop";
  drop->alpha = static_cast<float>(0.7 + engine::random() * 0.3);
  const engine::Vec2 at = centreOf(*pieces_[bleedingPoint_].object);
  drop->x = at.x;
  drop->y = at.y + 2;
  FixtureDef f = FixtureDef::box();
  f.bounce = 0.3f;
  f.friction = 0.5f;
  f.filter = kDropFilter;
  auto body = engine::physics::world().addBody(drop, BodyType::Dynamic, f);
  body->setFixedRotation(true);
  events::markNoLaser(*body);
  return drop;
}

// Puts a new or reused drop at the bleeding point. The body rests during the move and is woken
// after it, so that it falls from the new place.
void RagDoll::placeDrop(engine::Shape& drop) {
  const engine::Vec2 at = centreOf(*pieces_[bleedingPoint_].object);
  if (Body* b = drop.body && drop.body->valid() ? drop.body.get() : nullptr) {
    b->setAwake(false);
    b->setPosition(at.x, at.y + 2);
    b->setAwake(true);
  }
  // Set on the object as well, which also covers a drop without a valid body.
  drop.x = at.x;
  drop.y = at.y + 2;
}

// A ring of 11 slots, filled on the first round; after slot 10 comes 0 and the oldest drop is
// moved instead of a new one made. The returned pause is random and shrinks with the count: up to
// 408 ms with twelve parts, up to 68 with two.
double RagDoll::bloodDropStep() {
  if (drops_.size() < kDropPool) drops_.resize(kDropPool);
  std::shared_ptr<engine::Shape>& drop = drops_[static_cast<size_t>(dropSlot_)];
  if (!drop) drop = makeDrop(1);
  drop->isVisible = bloodOn();
  placeDrop(*drop);
  dropSlot_ = (dropSlot_ + 1) % kDropPool;
  return engine::random() * count_ * kDropPaceMs;
}

// ---- the end ---------------------------------------------------------------------------------

void RagDoll::destroy() {
  if (destroyed_) return;
  // Set first, so callbacks that arrive during the teardown, and a second destroy(), return at
  // once.
  destroyed_ = true;
  if (postListener_ != 0) engine::physics::world().removeListener(postListener_);
  postListener_ = 0;
  // Called while the children still exist, so an override can release what it registered.
  onDestroy();
  for (engine::Timer& t : timers_) t.cancel();
  timers_.clear();
  run_.release();
  // The joint goes before the loop below removes the bodies it connects.
  if (rope_) rope_->destroy();
  rope_.reset();
  while (numChildren() > 0) children().back()->removeSelf();
  for (const engine::EmitterRef& e : particles)
    if (e) e->removeSelf();
  particles.clear();
  hook_.reset();
  t1.reset();
  line_.reset();
  particle.reset();
}

void RagDoll::destroyWithDelay(double ms) {
  // Runs through the doll's own timers, so an earlier destroy() cancels it.
  startTimer(ms, [this] { destroy(); });
}

// ---- getters and motion ----------------------------------------------------------------------

float RagDoll::getX() const {
  // The left lower arm, where the rope is fixed, stands for the figure's position. Before the
  // parts are made, or without a valid body, the result is 0, which can't be told from a real 0.
  const Body* b = pieces_.empty() ? nullptr : piece(kLowerArmLeft).body();
  return b ? b->position().x : 0;
}

float RagDoll::getY() const {
  const Body* b = pieces_.empty() ? nullptr : piece(kLowerArmLeft).body();
  return b ? b->position().y : 0;
}

engine::Vec2 RagDoll::getVel() const {
  const Body* b = pieces_.empty() ? nullptr : piece(kLowerArmLeft).body();
  return b ? b->linearVelocity() : engine::Vec2{};
}

float RagDoll::getMidPosX() const {
  const Body* b = pieces_.empty() ? nullptr : piece(kTorso1).body();
  return b ? b->position().x : 0;
}

float RagDoll::getMidPosY() const {
  const Body* b = pieces_.empty() ? nullptr : piece(kTorso1).body();
  return b ? b->position().y : 0;
}

void RagDoll::spin() {
  if (Body* b = piece(kLowerArmLeft).body()) {
    // Pushes right by 1 to 1.3, with a vertical part between -0.2 and 0.2.
    const float ix = static_cast<float>(engine::random() * 0.3 + 1);
    const float iy = static_cast<float>(engine::random() * 0.4 - 0.2);
    b->applyLinearImpulseToCenter(ix, iy);
  }
}

void RagDoll::stop() {
  if (Body* b = piece(kLowerArmLeft).body()) b->setLinearVelocity(0, 0);
}

void RagDoll::spinMicro() {
  if (Body* b = piece(kLowerArmLeft).body()) b->applyLinearImpulseToCenter(0.15f, -0.18f);
}

void RagDoll::spinSmall() {
  if (Body* b = piece(kLowerArmLeft).body()) {
    // Pushes left by 0.1 to 0.6, with a vertical part from -0.3 to 0.1, mostly upwards.
    const float ix = static_cast<float>(engine::random() * -0.5 - 0.1);
    const float iy = static_cast<float>(engine::random() * 0.4 - 0.3);
    b->applyLinearImpulseToCenter(ix, iy);
  }
  // The line stays hidden until the next update draws it again.
  hideLine();
}

// ---- the floor strip -------------------------------------------------------------------------

engine::GroupRef createWalls() {
  auto walls = engine::newGroup();
  // Rectangles are placed by their centre, so the strip runs from x 0 to 480.
  auto floor = engine::newRect(walls.get(), 240, 320, 480, 1);
  floor->name = "floor";
  FixtureDef f = FixtureDef::box();
  f.bounce = 0;
  f.friction = 0.1f;
  f.filter = collision::kSceneryFilter;
  // The static type is what ropeStep() asks for, so a hook can attach to this floor.
  engine::physics::world().addBody(floor, BodyType::Static, f)->type = collision::type::kStatic;
  return walls;
}

}  // namespace game::ragdollOther
