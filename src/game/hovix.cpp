/*
 * Flies the player's drone: each update() turns a steering number into a force on one round body,
 * then places the thrusters, flames, glows, exhaust and eyes from the position that body had at
 * the start of the frame. Between updates the two world listeners handle pickups, hit sounds, dust
 * and conveyor belts, and leave the hit force for others to read. The clocks for hurts and hit
 * sounds are shared by all drones, while timers and listeners belong to one drone's run and end in
 * destroy(). Sounds, messages and emitters mostly go through the replaceable Environment.
 */
#include "game/hovix.h"

#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/tween.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/bodyFields.h"
#include "game/collision.h"
#include "game/pex.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::hovix {

using engine::physics::BodyRef;
using engine::physics::Collision;

// ---- rules ------------------------------------------------------------------------------------

Thrust thrustFor(float value, float force, bool controllable, bool aboveCeiling, float velX) {
  if (!controllable) value = 0;
  Thrust t;
  // kBothSides is a marker compared exactly, never multiplied; any other value scales the sideways
  // force.
  if (value == kBothSides) {
    t.y = kBothSidesLift;  // the same lift for every drone, whatever its force
  } else {
    t.x = value * force;
    // A sideways push lifts with the full force however small the value: value 0.5 and force 0.1
    // give x 0.05 and y -0.1. Steering 0 gives no force at all.
    t.y = t.x != 0 ? -force : 0;
  }
  // Replaces whatever lift was worked out but leaves x, so the drone can still steer above the
  // ceiling.
  if (aboveCeiling) t.y = kCeilingPush;
  // Turning against the drift gets a boost; note the asymmetry at a standstill (vx == 0
  // counts as "not moving left", so only a left push is boosted).
  if ((velX < 0 && t.x > 0) || (velX >= 0 && t.x < 0)) t.x *= kCounterSteerBoost;
  return t;
}

ThrusterLevels thrusterLevelsFor(const Thrust& applied) {
  ThrusterLevels l;
  // A one-sided push also counts as lifting once the drone's force reaches 0.14, and then both
  // thrusters fire. With force 0.1 only the thruster opposite the push does: x > 0 fires the left
  // one.
  const bool lifting = applied.y <= kBothSidesLift;
  l.left = (applied.x > 0 || lifting) ? kLevelFiring : kLevelIdle;
  l.right = (applied.x < 0 || lifting) ? kLevelFiring : kLevelIdle;
  return l;
}

// Picks one of three answers from the angle and the spin `w`; update() applies it once per frame.
Righting rightingFor(float rotationDeg, float w) {
  // fmod keeps the sign, so -10 stays -10 and the next line makes it 350.
  float r = std::fmod(rotationDeg, 360.0f);
  if (r < 0) r += 360;
  Righting out;
  if (r > 5 && r < 355) {
    // Outside the 5 degree band around upright, a spin of 200 or more gets no torque here.
    if (std::abs(w) < 200) {
      // A slow body is pushed the short way round: at 270 degrees by 0.21, at 90 by -0.2. From a
      // spin of 20 up, the torque brakes instead: 100 gives -0.1.
      out.action = Righting::Action::Torque;
      // The two directions differ on purpose: 0.21 one way, 0.2 the other.
      out.torque = std::abs(w) < 20 ? (r > 180 ? 0.21f : -0.2f) : -w / 1000;
    }
  } else if (std::abs(w) < 280) {
    // Close to upright the spin is halved each frame, 80 to 40 to 20, so the body settles instead
    // of swinging past.
    out.action = Righting::Action::Halve;
  }
  return out;
}

// ---- environment and shared state -------------------------------------------------------------

namespace {

// The lambdas read the globals when called, not here, so a change of GAME or of the screen shows
// at the next call.
Environment defaults() {
  Environment e;
  e.sound = [](const std::string& name) { global::snd(name); };
  e.charTrigger = [](int mood) { global::charTrigger(mood); };
  e.bigMessage = [](const std::string& text, float x, float y) { global::bigMessage(text, x, y); };
  e.loadEmitter = [](const std::string& file) {
    return pex::loadRG(nullptr, 0, 0, "assets/emitters/" + file,
                       pex::json{{"texturePath", "assets/emitters/"}})
        .emitter;
  };
  e.silhouette = [] { return global::GAME->SILHOUETTE_MODE; };
  e.screenTop = [] { return global::screen.top; };
  e.centreX = [] { return 240.0f; };
  return e;
}

// So far in the past that the first hurt and the first hit sound pass their waiting times at any
// clock value.
constexpr double kNever = -1e18;

struct Shared {
  double lastHurt = kNever;
  double lastHitSound = kNever;
  // Orbs already on their way out (removed one timer tick after the pickup).
  std::vector<std::weak_ptr<engine::DisplayObject>> orbsLeaving;
};

Shared& shared() {
  static Shared s;
  return s;
}

// An owner for timers that must outlive a drone (the orb removal).
engine::Owner& moduleOwner() {
  static engine::Owner o;
  return o;
}

using collision::isType;

}  // namespace

// Handed out by reference: replacing a hook changes it for every drone from its next use.
Environment& environment() {
  static Environment e = defaults();
  return e;
}

void resetEnvironment() { environment() = defaults(); }

void resetSharedState() {
  shared() = Shared{};
  // release() ends the orb removals still waiting; renew() makes the owner usable for later
  // timers.
  moduleOwner().release();
  moduleOwner().renew();
}

double lastHurtTime() { return shared().lastHurt; }
double lastHitSoundTime() { return shared().lastHitSound; }

// ---- construction ----------------------------------------------------------------------------

DroneRef newDrone(float x, float y, int /*unused*/, const DroneRecord& record,
                  std::optional<int> exhaustCount, bool silent) {
  // Building is kept out of the constructor because registerListeners() calls shared_from_this(),
  // which works only once a shared_ptr owns the drone.
  auto d = std::make_shared<Drone>();
  // build() reads sizes, health and images from record_, so the copy comes first.
  d->record_ = record;
  d->build(x, y, exhaustCount, silent);
  return d;
}

Drone::~Drone() = default;

void Drone::build(float x, float y, std::optional<int> exhaustCount, bool silent) {
  name = "drone";
  const Environment& env = environment();
  const std::string thrusterImage = record_.thrusterImagePath();
  thrusterSize = record_.thruster();
  // Read once per drone: 30 above the screen top as it is now. update() compares the body with
  // this value, so a later change of the screen does not move it.
  ceiling = env.screenTop() - 30;

  health = static_cast<float>(record_.health);
  force = record_.force;
  muted = silent;

  // mainBody: skin, red disc (the eyes and hat join it later), and the body itself.
  const float imageSize = record_.bodyImageSize();
  mainBody_ = engine::newGroup();
  mainBody_->name = "mainBody";
  sprite = mainBody_;
  image = engine::newImage(mainBody_.get(), record_.image, imageSize, imageSize);
  red = engine::newCircle(mainBody_.get(), 0, 0, imageSize / 2);
  red->fill = engine::Paint::solid({1, 0, 0, 1});
  red->alpha = 0.85f;
  red->isVisible = false;

  // The thruster and flame parts are made without a parent; the insert() calls further down fix
  // what covers what.
  redThrusters = engine::newImage(nullptr, thrusterImage, thrusterSize.w, thrusterSize.h);
  redThrusters->fill.color = {1, 0, 0, 1};
  redThrusters->isVisible = false;
  redThrusters->alpha = 0;
  thrusters = engine::newImage(nullptr, thrusterImage, thrusterSize.w, thrusterSize.h);

  const engine::BlendMode fireBlend =
      record_.fireBlendMode == "add" ? engine::BlendMode::Add : engine::BlendMode::Normal;
  thrusterFireLeft = engine::newImage(nullptr, "assets/thruster_fire.png", 15, 32);
  thrusterFireRight = engine::newImage(nullptr, "assets/thruster_fire.png", 15, 32);
  thrusterFireLeft->rotation = 45;
  thrusterFireRight->rotation = -45;
  for (auto& f : {thrusterFireLeft, thrusterFireRight}) f->blendMode = fireBlend;
  leftGlow = engine::newImage(nullptr, "assets/sparkglow.png", 50, 50);
  rightGlow = engine::newImage(nullptr, "assets/sparkglow.png", 50, 50);
  for (auto& g : {leftGlow, rightGlow}) {
    g->blendMode = engine::BlendMode::Add;
    g->alpha = 0;
  }

  const bool sil = env.silhouette();
  leftEffect = flyEffect::newFlyEffect(sil);
  rightEffect = flyEffect::newFlyEffect(sil);
  const int exhaust = exhaustCount.value_or(global::RENDER_PROFILE.thrusterParticles);
  leftEffect->init(exhaust, 0.35f, 0.4f);
  rightEffect->init(exhaust, -0.35f, 0.4f);
  trailEffect = trailEffect::newTrailEffect({1, 1, 1, 1}, 0.6f, sil);
  motionTrail = global::REMIX
                    ? motionTrail::newMotionTrail("assets/remix/squarebot.png", 24, 6, sil)
                    : motionTrail::newMotionTrail("assets/skins/char1.png", 24, 4, sil);
  auto makeEye = [&](const EyeRecord& r) {
    auto e = eye::newEye(r.movement, r.skin.empty() ? "1" : r.skin, sil);
    e->x = r.x;
    e->y = r.y;
    e->xScale = e->yScale = r.scale;
    mainBody_->insert(e);
    return e;
  };
  // eye1 is the record's right eye. dropEye() uses the same numbering, and eye1 is the one whose
  // blink eye2 copies.
  eye1 = makeEye(record_.rightEye);
  eye2 = makeEye(record_.leftEye);
  mainBody_->insert(red);  // the red disc over the eyes
  sparkEffect = sparkEffect::newSparkEffect();
  sparkEffect->init(20);

  if (sil) {
    image->fill.color = {0, 0, 0, 1};
    thrusters->fill.color = {0, 0, 0, 1};
    thrusterFireRight->fill.color = {1, 1, 1, 1};
    thrusterFireRight->alpha = 1;
  }

  // Bottom to top.
  insert(leftEffect);
  insert(rightEffect);
  insert(trailEffect);
  insert(motionTrail);
  insert(thrusterFireLeft);
  insert(thrusterFireRight);
  insert(thrusters);
  insert(redThrusters);
  insert(mainBody_);
  insert(leftGlow);
  insert(rightGlow);
  insert(sparkEffect);

  mainBody_->x = x;
  mainBody_->y = y;
  engine::physics::FixtureDef f = engine::physics::FixtureDef::circle(record_.radius);
  f.bounce = record_.bounce;
  f.friction = 0.1f;
  f.filter = collision::kPartFilter;
  auto b = engine::physics::world().addBody(mainBody_, engine::physics::BodyType::Dynamic, f);
  // Bullet bodies get continuous collision checks, which keep a fast drone from passing through
  // thin ones between two steps.
  b->setBullet(true);
  b->setLinearDamping(0.7f);
  b->setAngularDamping(0.4f);
  // The listeners find drones by this type alone, so without it no pickup, hit sound or dust would
  // be matched to the drone.
  b->type = collision::type::kBodyPart;

  // Parts sit at the body before the first frame.
  for (auto& t : {thrusters, redThrusters}) {
    t->x = x;
    t->y = y + thrusterSize.y;
  }

  // Without listeners a drone takes no sparks or orbs, and its lastHitForce stays 0 unless set
  // from outside.
  if (!record_.noCollisions) registerListeners();
}

// Null before the build, after destroy(), or once the physics body is no longer valid. The getters
// then answer 0, so callers that need to tell the difference must ask here.
engine::physics::BodyRef Drone::body() const {
  if (!mainBody_ || !mainBody_->body || !mainBody_->body->valid()) return nullptr;
  return mainBody_->body;
}

float Drone::getX() const {
  auto b = body();
  return b ? b->position().x : 0;
}

float Drone::getY() const {
  auto b = body();
  return b ? b->position().y : 0;
}

engine::Vec2 Drone::getVel() const {
  auto b = body();
  return b ? b->linearVelocity() : engine::Vec2{};
}

float Drone::getRotation() const {
  auto b = body();
  return b ? b->rotation() : 0;
}

void Drone::playSound(const std::string& name) const {
  // Calling an empty std::function throws, so hooks are tested before use; a test may leave one
  // unset.
  const Environment& env = environment();
  if (env.sound) env.sound(name);
}

// ---- one frame -------------------------------------------------------------------------------

// The parts that follow the body without turning with it.
void Drone::placeFollowers(const engine::Vec2& p) {
  for (auto& th : {thrusters, redThrusters}) {
    th->x = p.x;
    th->y = p.y + thrusterSize.y;
    th->xScale = th->yScale = 1;
  }
  const float s = thrusterSize.spacing;
  // With a spacing of 20 the flames sit 20 to each side and 20 below the centre, the glows 16 and
  // 16.
  thrusterFireLeft->x = p.x - s;
  thrusterFireLeft->y = p.y + s;
  thrusterFireRight->x = p.x + s;
  thrusterFireRight->y = p.y + s;
  leftGlow->x = p.x - (s - 4);
  leftGlow->y = p.y + (s - 4);
  rightGlow->x = p.x + (s - 4);
  rightGlow->y = p.y + (s - 4);

  // The names cross over: leftEffect blows from the right thruster and rightEffect from the left,
  // which is why update() pairs lv.right with leftEffect.
  leftEffect->emitX = p.x + 15;
  leftEffect->emitY = p.y + 12;
  rightEffect->emitX = p.x - 15;
  rightEffect->emitY = p.y + 12;
}

void Drone::update(float steering) {
  auto b = body();
  if (!b) return;
  // Read once, before the force is applied; everything placed in this frame uses the same position
  // and velocity.
  const engine::Vec2 p = b->position();
  const engine::Vec2 v = b->linearVelocity();

  // The force.
  const Thrust t = thrustFor(steering, force, controllable, p.y < ceiling, v.x);
  // Applied at the body's own position, so steering by itself does not turn the drone.
  b->applyForce(t.x, t.y, p.x, p.y);

  placeFollowers(p);

  // Thruster levels.
  const ThrusterLevels lv = thrusterLevelsFor(t);

  // Exhaust, a burst at the start of firing, then now and then.
  const bool wasLifting = lastYForce <= kBothSidesLift;
  // lastXForce and lastYForce still hold the previous frame here. If neither made this thruster
  // fire, this is the first firing frame and gets the burst; later frames add one particle about
  // half the time.
  if (lv.right == kLevelFiring) {
    if (lastXForce >= 0 && !wasLifting)
      leftEffect->shoot(16);
    else if (engine::random() < 0.5)
      leftEffect->shoot(1);
  }
  if (lv.left == kLevelFiring) {
    if (lastXForce <= 0 && !wasLifting)
      rightEffect->shoot(8);
    else if (engine::random() < 0.5)
      rightEffect->shoot(1);
  }

  // The trail and the motion trail follow the body.
  const float rot = b->rotation();
  trailEffect->update(p.x, p.y);
  motionTrail->update(p.x, p.y, rot);

  // The eyes follow the flight; eye1 blinks.
  for (auto& e : {eye1, eye2}) {
    // A sideways speed of 200 passes 5 to look().
    e->look(v.x * 0.025f);
    e->lookUp(v.y * 0.03f);
  }
  eye1->update();
  // The total speed counts, not one axis: (250, 220) is about 333 and starts the motion trail.
  if (std::hypot(v.x, v.y) > 330) motionTrail->go();

  // Closed eyes; both blink and close together, and stay upright while the body spins.
  if (!controllable || eyesClosed) eye1->eyeClosed->isVisible = true;
  // Copied after the forced close above, so eye2 shuts with eye1 in both cases and needs no blink
  // of its own.
  eye2->eyeClosed->isVisible = eye1->eyeClosed->isVisible;
  eye2->eyeClosed->rotation = eye1->eyeClosed->rotation;
  // The eyes are children of the turning mainBody: at a body rotation of 30 they take -30 and
  // appear level. A dropped eye has its own body and is left to it.
  for (auto& e : {eye1, eye2})
    if (!e->dropped) e->rotation = -rot;

  // Smoke follows the body.
  for (auto& e : damageParticles) {
    e->x = p.x;
    e->y = p.y - 3;
  }

  // Thruster sounds.
  if (!muted) {
    // Levels are 0.3 or 1 once a frame has run, and 0 before that, so 0.5 parts idle from firing.
    // Comparing with the last frame plays each sound once per change rather than every frame.
    if (lastThrustLevelLeft < 0.5f && lv.left == kLevelFiring) playSound("leftThrusterOn");
    if (lastThrustLevelLeft == kLevelFiring && lv.left < 0.5f) playSound("leftThrusterOff");
    if (lastThrustLevelRight < 0.5f && lv.right == kLevelFiring) playSound("rightThrusterOn");
    if (lastThrustLevelRight == kLevelFiring && lv.right < 0.5f) playSound("rightThrusterOff");
  }

  // Glows and flames flicker.
  const std::array<std::pair<std::shared_ptr<engine::Shape>, float>, 2> glows{
      std::pair{leftGlow, lv.left}, std::pair{rightGlow, lv.right}};
  for (auto& [g, level] : glows) {
    // Firing gives an alpha of 0.4 to 0.45, idling 0.12 to 0.17.
    g->alpha = level * 0.4f + static_cast<float>(engine::random()) * 0.05f;
    const float sc = 0.5f + static_cast<float>(engine::random()) * 0.2f;
    g->xScale = g->yScale = sc;
  }
  const std::array<std::pair<std::shared_ptr<engine::Shape>, float>, 2> flames{
      std::pair{thrusterFireLeft, lv.left}, std::pair{thrusterFireRight, lv.right}};
  for (auto& [f, level] : flames) {
    f->alpha = 1;
    f->isVisible = true;
    // The flame's length runs from 1 to 2.2 when firing and from 0.3 to 0.66 when idle.
    f->yScale = (1 + static_cast<float>(engine::random()) * 1.2f) * level;
    f->xScale = 0.5f + static_cast<float>(engine::random()) * 0.5f;
  }

  // The force given is kept for the next frame; the hit force starts again from none.
  lastXForce = t.x;
  lastYForce = t.y;
  // Whoever wants the force of a hit must read it before the next update() clears it.
  lastHitForce = 0;

  // Self-righting.
  const Righting r = rightingFor(rot, b->angularVelocity());
  if (r.action == Righting::Action::Torque)
    b->applyTorque(r.torque);
  else if (r.action == Righting::Action::Halve)
    b->setAngularVelocity(b->angularVelocity() / 2);

  // The thruster levels, for the next frame.
  lastThrustLevelLeft = lv.left;
  lastThrustLevelRight = lv.right;

  // The red blink, drawn from the clock: alpha 1 at the start of each 1500 ms period,
  // down to 0 halfway and back.
  if (blinking()) {
    // Worked from the time since blinkStart_, so the frame rate does not change the pace: after
    // 375 ms alpha is 0.5, after 750 ms it is 0, after 1500 ms it is 1 again.
    const double phase = std::fmod(engine::now() - blinkStart_, 1500.0) / 1500.0;
    const float a = static_cast<float>(0.5 + 0.5 * std::cos(phase * 2 * 3.14159265358979));
    red->alpha = a;
    redThrusters->alpha = a;
  }
}

// ---- health ---------------------------------------------------------------------------------

void Drone::hurtRandomPart(const engine::Ref& /*part*/, float /*amount*/) {
  if (destroyed_) return;
  Shared& sh = shared();
  const double t = engine::now();
  // The 900 ms of grace are shared, so a hit on one drone also shields the others. A refused hit
  // returns before lastHurt is written and does not prolong the wait.
  if (t - sh.lastHurt < 900) return;
  const Environment& env = environment();

  playSound("damage");
  if (auto b = body()) burstOnTop("hit.rg", b->position().x, b->position().y);
  if (engine::random() < 0.4 && env.charTrigger) env.charTrigger(1);

  lastDamageForce = 1;
  // The value before the hit lets each threshold below react to the crossing, not to every hit
  // under it.
  const float before = health;
  // There is no floor at 0. From 10, hits lead to 7 (first smoke), 4 (second smoke), 1 (blink) and
  // then -2.
  health -= 3;  // every accepted hit takes 3, whatever the hazard asked for

  if (before > 8 && health <= 8) addDamageParticle("damage2.rg");
  if (before > 5 && health <= 5) addDamageParticle("damage3.rg");
  if (health <= 3 && before > 2) startBlink();

  if (health <= 7) {
    // At most one eye is ever lost. The chance rises as health falls: 1 in 8 at 7, one half at 4,
    // certain at 0 or below.
    if (eye1Dropped_ || eye2Dropped_) {
      if (health <= 1 && engine::random() < 0.9 && env.charTrigger) env.charTrigger(1);
    } else if (engine::random() < 1 - health / 8) {
      const int which = engine::random() < 0.5 ? 1 : 2;
      // The callback holds a bare `this`, so it must hang on run_, which destroy() releases.
      // dropEye() tests its conditions again when the delay is over.
      engine::startTimer(run_.life(), 200, [this, which] { dropEye(which); });
    }
  }
  sh.lastHurt = t;
}

void Drone::startBlink() {
  stopBlink();
  blinking_ = true;
  // The clock starts together with alpha 1, matching what update() computes for phase 0, so the
  // disc does not jump.
  blinkStart_ = engine::now();
  red->fill = engine::Paint::solid({1, 0, 0, 1});
  red->isVisible = true;
  red->alpha = 1;
  redThrusters->isVisible = true;
  redThrusters->alpha = 1;
}

// Only stops the animation: the red parts keep their last alpha until restoreHealth() hides them.
void Drone::stopBlink() { blinking_ = false; }

// Resets health and the warning blink only; smoke already added and a dropped eye stay as they
// are.
void Drone::restoreHealth() {
  health = static_cast<float>(record_.health);
  stopBlink();
  red->isVisible = false;
  red->alpha = 0;
  redThrusters->isVisible = false;
  redThrusters->alpha = 0;
}

void Drone::dash(int direction) {
  const double t = engine::now();
  // dashTime starts at 0, so without hasDashed_ a first dash in the clock's first 800 ms would be
  // refused.
  if (hasDashed_ && t - dashTime < 800) return;
  hasDashed_ = true;
  // The wait starts even when the dash then does nothing because the body is missing or already
  // moves sideways at 400 or more.
  dashTime = t;
  auto b = body();
  if (!b || std::abs(b->linearVelocity().x) >= 400) return;
  const engine::Vec2 p = b->position();
  motionTrail->go();
  // Direction 1 gives a push of 5 to the right, -1 the same to the left, both with a small lift of
  // 2.
  b->applyForce(5.0f * static_cast<float>(direction), -2, p.x, p.y);
  playSound("dash");
}

void Drone::addHat(const HatRecord& rec) {
  // The old hat goes first, so a record with noHat simply takes the hat off.
  if (hat) {
    hat->removeSelf();
    hat.reset();
  }
  if (rec.noHat || !mainBody_) return;
  // Made as the newest child of mainBody_, so it turns with the body and lies over the red disc.
  hat = engine::newImage(mainBody_.get(), "assets/hats/" + rec.image, rec.width, rec.height);
  hat->x = rec.x;
  hat->y = rec.y;
  hat->rotation = rec.rotation;
}

// Once mainBody_ is gone the object goes to the end of the group instead; max() keeps a negative
// index out.
void Drone::slideBelowBody(const engine::Ref& object) {
  // Directly under mainBody, so the body and its glows stay on top.
  insert(mainBody_ ? std::max(0, indexOf(mainBody_.get())) : numChildren(), object);
}

void Drone::addDamageParticle(const std::string& file) {
  const Environment& env = environment();
  engine::EmitterRef e = env.loadEmitter ? env.loadEmitter(file) : nullptr;
  // No loader or no emitter means no smoke, and the damage itself still counts.
  if (!e) return;
  e->worldSpace = true;
  e->set("particleLifespan", 0.26);
  if (auto b = body()) {
    e->x = b->position().x;
    e->y = b->position().y - 3;
  }
  slideBelowBody(e);
  // Being in this list is what makes the smoke follow: update() moves its entries, while those in
  // `particles` stay where they were put.
  damageParticles.push_back(e);
}

void Drone::burstOnTop(const std::string& file, float x, float y) {
  const Environment& env = environment();
  engine::EmitterRef e = env.loadEmitter ? env.loadEmitter(file) : nullptr;
  if (!e) return;
  e->x = x;
  e->y = y;
  insert(e);
  particles.push_back(e);
}

bool Drone::dropEye(int which) {
  eye::EyeRef eye = which == 1 ? eye1 : eye2;
  auto b = body();
  // body() is null whenever mainBody_ is, so testing b first keeps mainBody_->parent() from being
  // reached through a null pointer.
  if (destroyed_ || !b || !eye || eye1Dropped_ || eye2Dropped_ || mainBody_->parent() == nullptr)
    return false;
  const engine::Vec2 p = b->position();
  // Out of mainBody_ and into the drone's group, the eye is placed in level coordinates; that is
  // why its position and rotation are set anew below.
  insert(eye);  // moved, not removed: the eye lives on
  eye->x = p.x;
  eye->y = p.y;
  eye->rotation = 0;
  engine::physics::FixtureDef f = engine::physics::FixtureDef::circle(3);
  engine::physics::world().addBody(eye, engine::physics::BodyType::Dynamic, f);
  (which == 1 ? eye1Dropped_ : eye2Dropped_) = true;
  // Tells update() to stop turning this eye upright, since its own body now moves it.
  eye->dropped = true;
  return true;
}

// Bursts that have fired stay in the list until destroy(), so only the active ones are counted.
int Drone::pendingSparkBursts() const {
  int n = 0;
  for (const auto& t : sparkBursts_)
    if (t.active()) ++n;
  return n;
}

void Drone::destroy() {
  if (destroyed_) return;
  // Set before the teardown: a second destroy(), a hurt or an eye drop arriving from here on
  // returns at once.
  destroyed_ = true;
  stopBlink();
  // Looping thruster sounds must stop, also for a silent drone.
  playSound("leftThrusterOff");
  playSound("rightThrusterOff");
  // Removed before the body is destroyed, so no collision report reaches a half torn down drone.
  for (engine::physics::ListenerId id : listeners_) engine::physics::world().removeListener(id);
  listeners_.clear();
  for (auto& t : sparkBursts_) t.cancel();
  sparkBursts_.clear();
  run_.release();  // the delayed eye drop and anything else of this run
  // Looped by pointer because reset() has to clear the members themselves, not copies of them.
  for (auto* part : {&thrusters, &redThrusters}) {
    if (*part) (*part)->removeSelf();
    part->reset();
  }
  // Covers a dropped eye too, which no longer goes away with mainBody_.
  for (auto& e : {eye1, eye2})
    if (e) e->destroy();
  for (auto& f : {leftEffect, rightEffect})
    if (f) f->destroy();
  if (sparkEffect) sparkEffect->destroy();
  if (mainBody_) {
    if (mainBody_->body) mainBody_->body->destroy();
    mainBody_->removeSelf();
  }
  // Both names for the group are let go; from now on body() is null and update() returns at once.
  mainBody_.reset();
  sprite.reset();
}

// ---- collisions -----------------------------------------------------------------------------

void Drone::registerListeners() {
  auto& w = engine::physics::world();
  // The listeners hold the drone weakly: the run's life ends them, the pointer guards a
  // drone freed without destroy().
  std::weak_ptr<Drone> self = std::static_pointer_cast<Drone>(shared_from_this());
  listeners_.push_back(w.addCollisionListener(run_.life(), [self](const Collision& c) {
    if (auto d = self.lock()) d->collision(c);
  }));
  listeners_.push_back(w.addPostCollisionListener(run_.life(), [self](const Collision& c) {
    if (auto d = self.lock()) d->postCollision(c);
  }));
}

void Drone::collision(const Collision& c) {
  // The drone may be either body of a pair, so each test below is made in both orders.
  const BodyRef& a = c.body1;
  const BodyRef& b = c.body2;
  // Sparks.
  if (isType(a, collision::type::kBodyPart) && isType(b, collision::type::kSpark))
    takeSpark(b);
  else if (isType(b, collision::type::kBodyPart) && isType(a, collision::type::kSpark))
    takeSpark(a);
  // Orbs.
  if (isType(a, collision::type::kBodyPart) && isType(b, collision::type::kBonus))
    takeOrb(b);
  else if (isType(b, collision::type::kBodyPart) && isType(a, collision::type::kBonus))
    takeOrb(a);
  // Forwarding: the first event body only, whatever the other body is.
  if (isType(a, collision::type::kEventCollision) && a->collisionFunction)
    a->collisionFunction(c);
  else if (isType(b, collision::type::kEventCollision) && b->collisionFunction)
    b->collisionFunction(c);
}

void Drone::takeSpark(const BodyRef& spark) {
  // A spark can be reported again while it flies to the drone; the flag makes it count once.
  if (fieldsOf(*spark).taken) return;
  engine::Ref obj = spark->objectRef();
  if (!obj) return;
  playSound("getSpark");
  std::weak_ptr<engine::DisplayObject> weakSpark = obj;
  std::weak_ptr<sparkEffect::SparkEffect> stars = sparkEffect;
  // Fires at 100 ms, while the 180 ms flight is still under way, so the stars appear at the
  // spark's place along the path. Weak pointers let either side vanish first without harm to the
  // callback.
  sparkBursts_.push_back(engine::startTimer(run_.life(), 100, [weakSpark, stars] {
    auto s = weakSpark.lock();
    auto fx = stars.lock();
    if (s && fx) fx->shoot(3, s->x, s->y);
  }));
  ++sparksTaken;
  fields(*spark).taken = true;
  engine::TweenOptions o;
  o.time = 180;
  o.easing = engine::Easing::InSine;
  o.onComplete = [weakSpark] {
    if (auto s = weakSpark.lock()) s->removeSelf();
  };
  // The target is fixed at the moment of pickup and does not follow the drone. Without a body the
  // spark shrinks where it is.
  const engine::Vec2 to = body() ? body()->position() : engine::Vec2{obj->x, obj->y};
  engine::tweenTo(obj, {{"x", to.x}, {"y", to.y}, {"alpha", 0}, {"xScale", 0.1f}, {"yScale", 0.1f}},
                  o);
}

void Drone::takeOrb(const BodyRef& orb) {
  engine::Ref obj = orb->objectRef();
  if (!obj) return;
  const Environment& env = environment();
  burstOnTop("coin.rg", obj->x, getY());
  Shared& sh = shared();
  // An orb reported twice, or touched by two drones, gets a single removal timer.
  bool leaving = false;
  for (auto& w : sh.orbsLeaving)
    if (w.lock() == obj) leaving = true;
  if (!leaving) {
    sh.orbsLeaving.push_back(obj);
    std::weak_ptr<engine::DisplayObject> weakOrb = obj;
    // Removal waits for a timer instead of happening inside the collision report. It hangs on the
    // module's owner, so the orb still goes if this drone is destroyed in the meantime.
    engine::startTimer(moduleOwner().life(), 1, [weakOrb] {
      auto o = weakOrb.lock();
      auto& list = shared().orbsLeaving;
      // Also sweeps out entries whose orb has been freed elsewhere, so the list does not keep dead
      // ones.
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const std::weak_ptr<engine::DisplayObject>& w) {
                                  return w.expired() || w.lock() == o;
                                }),
                 list.end());
      if (o && !o->removed()) o->removeSelf();
    });
  }
  playSound("getOrb");
  if (env.charTrigger) env.charTrigger(2);
  if (env.bigMessage) env.bigMessage("+20", env.centreX(), env.screenTop() + 30);
  // The flag sits on the orb, not the drone: the first taker gets the bonus, and in the remix full
  // health, and later reports add nothing.
  if (!fieldsOf(*orb).taken) {
    ++bonus;
    if (global::REMIX) restoreHealth();
  }
  fields(*orb).taken = true;
}

void Drone::postCollision(const Collision& c) {
  const BodyRef& a = c.body1;
  const BodyRef& b = c.body2;
  Shared& sh = shared();
  const double t = engine::now();
  // Only the strength matters below, so the sign is dropped.
  const float f = std::abs(c.force);

  // Hit force: the latest report of a frame wins.
  if (isType(a, collision::type::kBodyPart) || isType(b, collision::type::kBodyPart))
    lastHitForce = std::min(0.99f, f);

  // The branches below only choose a pair; the dust is made once, after all of them.
  BodyRef dustStatic, dustMoving;
  // Drone second against terrain: a sound now, and dust (whose own sound follows).
  if (isType(a, collision::type::kStatic) && isType(b, collision::type::kBodyPart) &&
      t - sh.lastHitSound > 300 && f > 0.02f) {
    // The 300 ms pacing is shared by every drone and by terrain and prop hits alike, so a prop hit
    // just before can silence this one.
    sh.lastHitSound = t;
    playSound("hitStatic");
    dustStatic = a;
    dustMoving = b;
  }
  // Drone against a prop.
  const BodyRef* prop = nullptr;
  if (isType(a, collision::type::kBodyPart) && isType(b, collision::type::kDynamic))
    prop = &b;
  else if (isType(b, collision::type::kBodyPart) && isType(a, collision::type::kDynamic))
    prop = &a;
  // Props sound at a lighter touch than terrain: 0.01 is enough here but not for a static body.
  if (prop && t - sh.lastHitSound > 300 && f > 0.005f) {
    sh.lastHitSound = t;
    // A prop whose snd is "Wood" plays "hitWood"; one without a material sounds like terrain.
    const std::string& material = fieldsOf(**prop).snd;
    playSound(material.empty() ? "hitStatic" : "hit" + material);
  }
  // Drone first against terrain: dust only (the dust plays the sound).
  if (isType(a, collision::type::kBodyPart) && isType(b, collision::type::kStatic) &&
      t - sh.lastHitSound > 300 && f > 0.02f) {
    sh.lastHitSound = t;
    dustStatic = b;
    dustMoving = a;
  }
  // Anything else against terrain, paced per moving body.
  auto otherAgainstStatic = [&](const BodyRef& moving, const BodyRef& stat) {
    if (!isType(stat, collision::type::kStatic) || !moving ||
        moving->type == collision::type::kBodyPart)
      return;
    const engine::Vec2 v = moving->linearVelocity();
    // Keeps resting and creeping objects quiet: (8, 9) is ignored, (0, 11) passes.
    if (!(std::abs(v.x) > 10 || std::abs(v.y) > 10)) return;
    const auto& last = fieldsOf(*moving).staticHitTime;
    // An unset time means a first hit, which always passes; after that each body waits more than
    // 1000 ms.
    if (last && t - *last <= 1000) return;
    dustStatic = stat;
    dustMoving = moving;
    // Written before the distance test below, so a hit too far from the drone also uses up this
    // body's second.
    fields(*moving).staticHitTime = t;
  };
  otherAgainstStatic(a, b);
  otherAgainstStatic(b, a);
  // Dust near the drone.
  if (dustStatic && dustMoving) {
    auto me = body();
    if (me && std::abs(dustMoving->position().x - me->position().x) < 600)
      dust(dustStatic, dustMoving, c.x, c.y);
  }
  // Conveyor belts: the belt as the second object, then as the first.
  auto belt = [&](const BodyRef& rider, const BodyRef& beltBody) {
    if (!beltBody || !rider || !isType(beltBody, collision::type::kStatic)) return;
    const auto& force = fieldsOf(*beltBody).conveyorBeltForce;
    // Terrain without a belt force is not a belt and leaves the rider alone.
    if (!force) return;
    const float beltForce = *force;
    const engine::Vec2 rp = rider->position();
    // A contact within 10 of the height of the rider's centre is at its side, and the belt must
    // not carry it then.
    if (std::abs(rp.y - c.y) <= 10) return;  // the belt's side
    // y grows downwards, so a rider at 100 touching at 120 is on top and gets -40, a small lift;
    // one underneath is pushed down. A belt force of -1 carries it left at 150.
    float vy = rp.y < c.y ? -40.0f : 40.0f;
    if (c.y == 0) vy = 0;
    rider->setLinearVelocity(150 * beltForce, vy);
  };
  belt(a, b);
  belt(b, a);
  // Forwarding of post-collisions.
  if (isType(a, collision::type::kEventPreCollision) && a->collisionFunction)
    a->collisionFunction(c);
  else if (isType(b, collision::type::kEventPreCollision) && b->collisionFunction)
    b->collisionFunction(c);
  // The hit force is capped at a full hit.
  lastHitForce = std::min(lastHitForce, 1.0f);
}

void Drone::dust(const BodyRef& staticBody, const BodyRef& moving, float cx, float cy) {
  // Played before the emitter is loaded, so the hit is heard even when no dust can be made.
  playSound("hitStatic");
  const Environment& env = environment();
  engine::EmitterRef e = env.loadEmitter ? env.loadEmitter("dust.rg") : nullptr;
  if (!e) return;
  e->x = cx;
  e->y = cy;
  // The silhouette look wins over the terrain's own colour: black, fully opaque dust.
  if (env.silhouette()) {
    for (const char* k : {"startColorRed", "startColorGreen", "startColorBlue", "finishColorRed",
                          "finishColorGreen", "finishColorBlue"})
      e->set(k, 0.0);
    e->set("startColorAlpha", 1.0);
    e->set("finishColorAlpha", 1.0);
    e->set("startColorVarianceAlpha", 0.0);
    e->set("finishColorVarianceAlpha", 0.0);
  } else if (const auto& color = fieldsOf(*staticBody).color) {
    const std::array<int, 3>& rgb = *color;
    const char* start[] = {"startColorRed", "startColorGreen", "startColorBlue"};
    const char* finish[] = {"finishColorRed", "finishColorGreen", "finishColorBlue"};
    for (int i = 0; i < 3; ++i) {
      // Colours are stored as 0 to 255 and the emitter gets 0 to 1, so 51 becomes 0.2.
      e->set(start[i], rgb[i] / 255.0);
      e->set(finish[i], rgb[i] / 255.0);
    }
  }
  // A contact more than 3 above the body's centre is a hit from below, so the dust is turned over:
  // with the body at 200, 190 turns it and 198 does not.
  if (cy < moving->position().y - 3) e->rotation = 180;
  slideBelowBody(e);
  particles.push_back(e);
}

}  // namespace game::hovix
