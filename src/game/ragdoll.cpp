/*
 * Adds terrain damage, conveyor pushes, orb pickup and emitter effects to the base ragdoll by
 * overriding the hooks that its build, update and damage code call. Settings are read in
 * buildFirst(), before the variant is asked for and before any part exists. Contacts arrive by two
 * routes: the listener from buildLast() feeds collision(), while the base's post-collision
 * listener feeds postCollision(). Both run inside physics callbacks, so work that removes objects
 * or joints is put off by a 1 ms timer. Emitters made on the way are kept in particles until
 * destroy().
 */
#include "game/ragdoll.h"

#include <array>
#include <cmath>
#include <numbers>

#include "game/blood.h"
#include "game/bodyFields.h"
#include "game/collision.h"
#include "game/pex.h"
#include "main/sound.h"

namespace game::ragdoll {

using engine::physics::Body;
using engine::physics::BodyRef;
using engine::physics::Collision;

namespace {

constexpr double kHitSoundGapMs = 600;
constexpr float kConveyorSpeed = 90;
constexpr float kDamageScale = 65;  // lastHitForce of a damaging hit, per unit of force

// Sound handles nothing assigns: the doll's sound calls stay silent.
enum SoundHandle { kHitSound = 10, kBonusSound };

using collision::isType;

// Start and finish colour from a body's `color` (0 to 255 per channel).
void tintFrom(engine::Emitter& e, const engine::DisplayObject* o) {
  // Without an object, a body or a colour field the emitter keeps the colours of its own file.
  if (o == nullptr || !o->body || !fieldsOf(*o->body).color) return;
  const std::array<int, 3>& rgb = *fieldsOf(*o->body).color;
  const char* start[] = {"startColorRed", "startColorGreen", "startColorBlue"};
  const char* finish[] = {"finishColorRed", "finishColorGreen", "finishColorBlue"};
  for (int i = 0; i < 3; ++i) {
    // Channels go from 0 to 255 down to 0 to 1, so 51 becomes 0.2.
    e.set(start[i], rgb[static_cast<size_t>(i)] / 255.0);
    e.set(finish[i], rgb[static_cast<size_t>(i)] / 255.0);
  }
}

// At most one body's function runs: when body1 has the type, body2 is not tried, even if body1 has
// no function.
void forward(const Collision& c, const char* type) {
  if (isType(c.body1, type)) {
    if (c.body1->collisionFunction) c.body1->collisionFunction(c);
  } else if (isType(c.body2, type)) {
    if (c.body2->collisionFunction) c.body2->collisionFunction(c);
  }
}

}  // namespace

// A separate instance from the one in ragdollOther, so the hurt guard and last steering value of
// the two modules don't affect each other. The shared() override below is what makes the inherited
// code use it.
SharedState& sharedState() {
  static SharedState s;
  return s;
}

void resetSharedState() { sharedState() = SharedState{}; }

SharedState& RagDoll::shared() const { return sharedState(); }

// Depends on laserRopeOn, so buildFirst() has to run earlier. With the glowing image in use the
// anchor dot is hidden.
ragdollOther::RagDoll::Variant RagDoll::variant() const {
  Variant v;
  v.headSize = 36;
  v.headOffsetY = -2;
  v.hurtGuardMs = 1000;
  v.typedParts = true;
  v.hookVisible = false;
  v.anchorVisible = !laserRopeOn;
  v.lineWidth = 1.5f;
  v.skin2Emitter = "golden.rg";
  return v;
}

// Small figures are hurt by weaker hits. Skin 1 with divisor 4 gives 0.04 / 2 = 0.02; divisors up
// to 3 leave the base value as it is.
float RagDoll::forceThreshold() const {
  float t = args().skinNumber == 1 ? 0.04f : 0.019f;
  const float d = args().sizeDivisor;
  if (d > 3) t /= d * 0.5f;
  return t;
}

void RagDoll::buildFirst() {
  greenBloodOn = settingOn("greenBloodOn", false);
  extraBloodOn = settingOn("extraBloodOn", false);
  bloodOnSetting = settingOn("bloodOn", true);
  laserRopeOn = settingOn("laserRopeOn", false);
  if (laserRopeOn) {
    // Made before the parts are inserted, so it lies behind them.
    glowingRope = engine::newImage(this, "assets/ropeGlowing.png", 20, 10);
    glowingRope->name = "ropeGlowing";
    glowingRope->isVisible = false;
  }
}

void RagDoll::buildLast() {
  collisionListener_ =
      engine::physics::world().addCollisionListener(runLife(), [this](const Collision& c) {
        if (!destroyed()) collision(c);
      });
}

// destroy() calls this before it removes the children, so no contact caused by the teardown
// reaches collision().
void RagDoll::onDestroy() {
  if (collisionListener_ != 0) engine::physics::world().removeListener(collisionListener_);
  collisionListener_ = 0;
}

// Returns null when no emitter could be loaded, so a caller must test the result before tinting
// it.
engine::EmitterRef RagDoll::burst(const std::string& file, float x, float y) {
  nlohmann::json options = {{"texturePath", "assets/emitters/"}};
  engine::EmitterRef e = pex::loadRG(nullptr, 20, 15, "assets/emitters/" + file, options).emitter;
  if (!e) return nullptr;
  e->x = x;
  e->y = y;
  insert(e);
  particles.push_back(e);
  return e;
}

// ---- the rope --------------------------------------------------------------------------------

void RagDoll::updateRope() {
  hideLine();
  const std::shared_ptr<engine::Shape> end = ropeEnd();
  if (!end) {
    if (glowingRope) glowingRope->isVisible = false;
    return;
  }
  if (glowingRope) {
    const engine::Vec2 a{getX(), getY()};
    const engine::Vec2 h =
        end->body && end->body->valid() ? end->body->position() : engine::Vec2{end->x, end->y};
    glowingRope->x = (a.x + h.x) / 2;
    glowingRope->y = (a.y + h.y) / 2;
    // The image is 10 high, so a gap of 80 needs a scale of 8.
    glowingRope->yScale = std::hypot(h.x - a.x, h.y - a.y) / 10;
    // The image's long axis is vertical while atan2 measures from the x axis, hence the 90 taken
    // off: an end straight below the arm gives 90 - 90 = 0.
    glowingRope->rotation = std::atan2(h.y - a.y, h.x - a.x) * 180 / std::numbers::pi_v<float> - 90;
    glowingRope->isVisible = true;
    glowingRope->alpha = static_cast<float>(0.7 + engine::random() * 0.3);
    glowingRope->xScale = static_cast<float>(1.2 + engine::random() * 0.3);
  } else {
    drawLine(variant().lineWidth);
    raiseRopeArm();
  }
  if (end->y < -200) release();
}

// Reels the rope in a little on each update, before the base applies steering and reel. With
// divisor 150 a length of 90 becomes 89.4 and 45 becomes 44.85. Lengths of 30 or less, and exactly
// 60, stay. A rope that the first step takes below 60 gets the second step too: 60.2 ends near
// 59.6.
void RagDoll::beforeSteer() {
  const engine::physics::JointRef& rope = ropeJoint();
  if (!rope) return;
  const float divisor = args().ropeShorteningDivisor;
  float length = ropeLength();
  if (length > 60) length -= length / divisor;
  if (length > 30 && length < 60) length -= length / (2 * divisor);
  rope->setLength(length);
}

void RagDoll::onAttached() {
  if (!t1) return;
  engine::EmitterRef e = burst("ropehit.rg", t1->x, t1->y);
  // The target is held weakly and may be gone by now; the effect then stays untinted.
  if (e) tintFrom(*e, ropeTarget.lock().get());
}

// ---- contacts ----------------------------------------------------------------------------------

void RagDoll::postCollision(const Collision& c) {
  // ropeStep() comes first because it may start the attachment; false means the contact was the
  // rope end's and needs nothing more here.
  if (destroyed() || !ropeStep(c)) return;
  const BodyRef& a = c.body1;
  const BodyRef& b = c.body2;
  if (!a || !b) return;
  // Conveyor belts carry whatever touches them.
  auto belt = [](const BodyRef& s, const BodyRef& rider) {
    if (!isType(s, collision::type::kStatic) || !fieldsOf(*s).conveyorBeltForce) return false;
    const float force = *fieldsOf(*s).conveyorBeltForce;
    // Replaces the whole velocity, so vertical motion stops too. A negative belt force carries to
    // the left.
    rider->setLinearVelocity(kConveyorSpeed * force, 0);
    return true;
  };
  if (!belt(a, b)) belt(b, a);
  // Hard hits against terrain.
  const BodyRef* part = nullptr;
  engine::Ref terrain;
  if (isType(a, collision::type::kBodyPart) && isType(b, collision::type::kStatic)) {
    part = &a;
    terrain = c.object2;
  } else if (isType(b, collision::type::kBodyPart) && isType(a, collision::type::kStatic)) {
    part = &b;
    terrain = c.object1;
  }
  if (part == nullptr) {
    forward(c, collision::type::kEventCollision);
    return;
  }
  const float t = forceThreshold();
  const double now = engine::now();
  bool dust = false;
  // Medium hits give sound and dust, at most once per gap. With a threshold of 0.019 that is a
  // force between about 0.0063 and 0.019; a force equal to either bound does nothing.
  if (c.force > t / 3 && c.force < t && now - lastHitSound_ > kHitSoundGapMs) {
    lastHitSound_ = now;
    global::playSound(kHitSound);
    dust = true;
  }
  if (c.force > t && !bleed_) {
    lastHitForce = c.force * kDamageScale;
    const engine::Vec2 p = (*part)->position();
    splash_->x = p.x;
    splash_->y = p.y + 20;
    // Half of the hard hits set the flag, which blocks further damage until onPartLost() clears
    // it. Otherwise another hard hit before the timer fires queues a loss of its own.
    if (engine::random() < 0.5) bleed_ = true;
    // Never inside the collision callback.
    startTimer(1, [this] { loseOnePart(); });
  }
  if (dust) {
    const engine::Vec2 p = (*part)->position();
    if (engine::EmitterRef e = burst("dust.rg", p.x, p.y)) tintFrom(*e, terrain.get());
  }
  forward(c, collision::type::kEventCollision);
}

void RagDoll::collision(const Collision& c) {
  if (destroyed()) return;
  if (isType(c.body1, collision::type::kBodyPart) && isType(c.body2, collision::type::kBonus) &&
      c.object2) {
    const engine::Ref orb = c.object2;
    burst("coin.rg", orb->x, c.body1->position().y);
    // Held weakly, since the orb may be removed by something else before the timer fires.
    std::weak_ptr<engine::DisplayObject> leaving = orb;
    startTimer(1, [leaving] {
      if (auto o = leaving.lock(); o && !o->removed()) o->removeSelf();
    });
    global::playSound(kBonusSound);
    // Several parts can touch the orb before it leaves; the taken mark makes it count once.
    if (!fieldsOf(*c.body2).taken) ++bonus;
    fields(*c.body2).taken = true;
  }
  forward(c, collision::type::kEventPreCollision);
}

// ---- blood -------------------------------------------------------------------------------------

void RagDoll::showSplash() {
  splash_->setSequence(blood::kSequence);
  if (bloodOnSetting) {
    splash_->isVisible = true;
    burst(greenBloodOn ? "blood_green.rg" : "blood.rg", getX(), getY());
  }
  splash_->play();
}

// The vector has one slot more than the pool so that indices run up to the pool size: with 12,
// slot 12 is followed by 2. Extra blood doubles the pool and halves the pause, so 10 parts wait up
// to 150 ms instead of 300.
double RagDoll::bloodDropStep() {
  const int pool = dropPoolSize();
  if (static_cast<int>(drops_.size()) < pool + 1) drops_.resize(static_cast<size_t>(pool) + 1);
  // Slot 1 is taken once; after the last slot the pool cycles through 2 to the last.
  if (dropSlot_ >= pool) dropSlot_ = 1;
  ++dropSlot_;
  std::shared_ptr<engine::Shape>& drop = drops_[static_cast<size_t>(dropSlot_)];
  if (!drop) drop = makeDrop(extraBloodOn ? 1.5f : 1.0f);
  drop->isVisible = bloodOnSetting;
  placeDrop(*drop);
  if (drops_[1]) drops_[1]->isVisible = false;
  return engine::random() * count_ * (extraBloodOn ? 15 : 30);
}

RagDollRef newRagDoll(float x, float y, const std::string& skinColor, const std::string& shirtColor,
                      const std::string& trousersColor, float sizeDivisor, float firstShotImpulse,
                      const std::string& ropeColor, bool soundOn, float ropeShorteningDivisor,
                      int skinNumber, float linearDamping) {
  return ragdollOther::buildRagDoll<RagDoll>(
      RagDollArgs{x, y, skinColor, shirtColor, trousersColor, sizeDivisor, firstShotImpulse,
                  ropeColor, soundOn, ropeShorteningDivisor, skinNumber, linearDamping});
}

}  // namespace game::ragdoll
