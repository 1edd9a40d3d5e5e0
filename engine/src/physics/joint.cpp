/*
 * Implements the joint handles and the world's part in making and destroying them.
 * World::addJoint() checks the bodies and anchors, records them in pending_ and hands creation to
 * whenUnlocked(), so a handle can exist before its Box2D joint. Changes take the same route
 * through Joint::change(), behind the creation in the queue. Pivots are Box2D revolute joints;
 * distance and rope joints are both Box2D distance joints that differ in their length limits.
 * Lengths are in content units outside and metres inside.
 */
#include "internal.h"

namespace engine::physics {

Joint::~Joint() = default;

namespace {
// A checked cast: null for no joint or another type, which turns pivot calls on a rope or distance
// joint into no-ops.
b2RevoluteJoint* pivot(b2Joint* j) {
  return j && j->GetType() == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(j) : nullptr;
}
b2DistanceJoint* distance(b2Joint* j) {
  return j && j->GetType() == e_distanceJoint ? static_cast<b2DistanceJoint*>(j) : nullptr;
}
}  // namespace

// Every change wakes both bodies: a sleeping body would not notice a new length.
void Joint::change(std::function<void(b2Joint&)> f) {
  if (!valid() || world_ == nullptr) return;
  auto fn = [f = std::move(f)](b2Joint& j) {
    f(j);
    j.GetBodyA()->SetAwake(true);
    j.GetBodyB()->SetAwake(true);
  };
  // A joint without b2_ is still waiting to be made. The queued change looks it up again when it
  // runs and is dropped if the joint has gone by then.
  if (world_->locked_ || b2_ == nullptr) {
    std::weak_ptr<Joint> self = weak_from_this();
    world_->whenUnlocked([self, fn = std::move(fn)] {
      JointRef j = self.lock();
      if (j && j->b2_) fn(*j->b2_);
    });
    return;
  }
  fn(*b2_);
}

// Calling this twice before the queue runs does no harm: the second destroyJointNow() finds no b2_
// and no entry in joints_.
void Joint::destroy() {
  if (world_ == nullptr) return;
  World* w = world_;
  std::weak_ptr<Joint> self = weak_from_this();
  w->whenUnlocked([w, self] {
    if (JointRef j = self.lock()) w->destroyJointNow(*j);
  });
}

float Joint::angle() const {
  if (auto* r = pivot(b2_)) return r->GetJointAngle() * kRadToDeg;
  return 0;
}

// Sets the range; enableLimit() decides whether it is in force.
void Joint::setLimits(float lowerDeg, float upperDeg) {
  if (!finite(lowerDeg) || !finite(upperDeg)) return refused(__func__);
  if (lowerDeg > upperDeg) std::swap(lowerDeg, upperDeg);  // Box2D aborts on a reversed pair
  change([lo = lowerDeg * kDegToRad, hi = upperDeg * kDegToRad](b2Joint& j) {
    if (auto* r = pivot(&j)) r->SetLimits(lo, hi);
  });
}

void Joint::enableLimit(bool on) {
  change([on](b2Joint& j) {
    if (auto* r = pivot(&j)) r->EnableLimit(on);
  });
}

void Joint::setMotor(bool on, float speedDeg, float maxTorque) {
  if (!finite(speedDeg) || !finite(maxTorque)) return refused(__func__);
  change([on, s = clampMag(speedDeg) * kDegToRad,
          t = torqueToB2(std::max(maxTorque, 0.0f))](b2Joint& j) {
    if (auto* r = pivot(&j)) {
      r->EnableMotor(on);
      r->SetMotorSpeed(s);
      r->SetMaxMotorTorque(t);
    }
  });
}

float Joint::length() const {
  // A rope's nominal length is its upper limit, since it may hang slack at anything shorter.
  if (auto* d = distance(b2_)) return (kind_ == JointKind::Rope ? d->GetMaxLength() : d->GetLength()) * kUnitsPerMetre;
  return 0;
}

float Joint::minLength() const {
  if (auto* d = distance(b2_)) return d->GetMinLength() * kUnitsPerMetre;
  return 0;
}

float Joint::maxLength() const {
  if (auto* d = distance(b2_)) return d->GetMaxLength() * kUnitsPerMetre;
  return 0;
}

float Joint::currentLength() const {
  if (auto* d = distance(b2_)) return d->GetCurrentLength() * kUnitsPerMetre;
  return 0;
}

void Joint::setLength(float units) {
  if (!finite(units)) return refused(__func__);
  const float m = std::clamp(units, 0.0f, kMaxCoordinate) * kToMetres;
  const JointKind k = kind_;
  const bool spring = frequency_ > 0;
  change([m, k, spring](b2Joint& j) {
    auto* d = distance(&j);
    if (d == nullptr) return;
    if (k == JointKind::Rope) {
      d->SetMinLength(0);
      d->SetMaxLength(m);
      d->SetLength(m);
    } else if (spring) {
      d->SetLength(m);
    } else {  // rigid: all three lengths meet
      // Box2D holds the minimum at or below the maximum, so the order matters. Going from 4 m to 2
      // m, SetMaxLength(2) would stay at 4 while the minimum is still 4. Dropping the minimum
      // first lets the maximum move either way, and then the minimum can rise to meet it.
      d->SetMinLength(0);
      d->SetMaxLength(m);
      d->SetMinLength(m);
      d->SetLength(m);
    }
  });
}

void Joint::setMinLength(float units) {
  if (!finite(units)) return refused(__func__);
  const float m = std::clamp(units, 0.0f, kMaxCoordinate) * kToMetres;
  // Box2D caps this at the current maximum, so to raise both limits call setMaxLength() first.
  change([m](b2Joint& j) {
    if (auto* d = distance(&j)) d->SetMinLength(m);
  });
}

void Joint::setMaxLength(float units) {
  if (!finite(units)) return refused(__func__);
  const float m = std::clamp(units, 0.0f, kMaxCoordinate) * kToMetres;
  change([m](b2Joint& j) {
    if (auto* d = distance(&j)) d->SetMaxLength(m);
  });
}

void Joint::setFrequency(float hertz) {
  if (!finite(hertz)) return refused(__func__);
  frequency_ = std::max(0.0f, hertz);
  applySpring();
}

void Joint::setDampingRatio(float ratio) {
  if (!finite(ratio)) return refused(__func__);
  dampingRatio_ = std::max(0.0f, ratio);
  applySpring();
}

// Box2D 2.4 describes springs by stiffness and damping; the frequency and damping
// ratio are the friendlier pair. At frequency 0 the joint is rigid at its length.
void Joint::applySpring() {
  // A rope keeps its limits: the code below would replace its maximum length.
  if (kind_ != JointKind::Distance) return;
  const float f = frequency_, r = dampingRatio_;
  change([f, r](b2Joint& j) {
    auto* d = distance(&j);
    if (d == nullptr) return;
    if (f > 0) {
      float stiffness = 0, damping = 0;
      // Works from the bodies' masses at this moment, so a later change of mass does not update
      // the spring. For a 1 kg effective mass at 2 Hz, stiffness is (2 x pi x 2) squared, about
      // 158.
      b2LinearStiffness(stiffness, damping, f, r, d->GetBodyA(), d->GetBodyB());
      d->SetStiffness(stiffness);
      d->SetDamping(damping);
      // The limits must open up, or they would hold the joint rigid whatever the stiffness.
      d->SetMinLength(0);
      d->SetMaxLength(b2_maxFloat);
    } else {
      const float len = d->GetLength();
      d->SetStiffness(0);
      d->SetDamping(0);
      d->SetMinLength(0);
      d->SetMaxLength(len);
      d->SetMinLength(len);
    }
  });
}

Vec2 Joint::reactionForce(float invDt) const {
  if (b2_ == nullptr || !finite(invDt)) return {};
  const b2Vec2 f = b2_->GetReactionForce(invDt);
  return {f.x, f.y};
}

// ---- the world's side -----------------------------------------------------------

namespace {
bool usable(const BodyRef& b, const World* w) { return b && b->valid() && b->world() == w; }
}  // namespace

JointRef World::addJoint(JointKind kind, const BodyRef& a, const BodyRef& b, Vec2 anchorA,
                         Vec2 anchorB, std::optional<float> maxLength) {
  if (!usable(a, this) || !usable(b, this)) {
    refused(__func__, "a body that is gone or of another world");
    return nullptr;
  }
  if (a == b) {  // Box2D aborts on it
    refused(__func__, "a joint of a body with itself");
    return nullptr;
  }
  for (float v : {anchorA.x, anchorA.y, anchorB.x, anchorB.y})
    if (!finite(v)) {
      refused(__func__);
      return nullptr;
    }
  JointRef j(new Joint());
  j->world_ = this;
  j->kind_ = kind;
  j->a_ = a;
  j->b_ = b;
  j->pending_ = std::make_unique<Joint::Pending>();
  j->pending_->anchorA = {clampCoord(anchorA.x), clampCoord(anchorA.y)};
  j->pending_->anchorB = {clampCoord(anchorB.x), clampCoord(anchorB.y)};
  if (maxLength && finite(*maxLength)) j->pending_->maxLength = std::clamp(*maxLength, 0.0f, kMaxCoordinate);
  // Listed before it is made, so the world keeps the handle alive even if the caller drops it
  // while creation waits in the queue.
  joints_.push_back(j);
  std::weak_ptr<Joint> weak = j;
  whenUnlocked([this, weak] {
    if (JointRef me = weak.lock()) createJointNow(*me);
  });
  return j;
}

JointRef World::newPivotJoint(const BodyRef& a, const BodyRef& b, float ax, float ay) {
  return addJoint(JointKind::Pivot, a, b, {ax, ay}, {ax, ay}, std::nullopt);
}

JointRef World::newDistanceJoint(const BodyRef& a, const BodyRef& b, float ax, float ay,
                                 float bx, float by) {
  return addJoint(JointKind::Distance, a, b, {ax, ay}, {bx, by}, std::nullopt);
}

JointRef World::newRopeJoint(const BodyRef& a, const BodyRef& b, float ax, float ay, float bx,
                             float by, std::optional<float> maxLength) {
  return addJoint(JointKind::Rope, a, b, {ax, ay}, {bx, by}, maxLength);
}

void World::createJointNow(Joint& j) {
  if (j.b2_ != nullptr || !j.pending_) return;
  BodyRef a = j.a_.lock(), b = j.b_.lock();
  const Joint::Pending p = *j.pending_;
  j.pending_.reset();
  if (!a || !b || a->b2_ == nullptr || b->b2_ == nullptr || a->dead_ || b->dead_) {
    destroyJointNow(j);  // a body went before the joint could be made
    return;
  }
  if (j.kind_ == JointKind::Pivot) {
    b2RevoluteJointDef def;
    // The anchors are world points, fixed to the bodies as they stand now. After a locked step
    // that is where the step left them, not where they were at the call.
    def.Initialize(a->b2_, b->b2_, toB2(p.anchorA.x, p.anchorA.y));
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.b2_ = b2world_->CreateJoint(&def);
    return;
  }
  b2DistanceJointDef def;
  def.Initialize(a->b2_, b->b2_, toB2(p.anchorA.x, p.anchorA.y), toB2(p.anchorB.x, p.anchorB.y));
  float len = def.length;
  // Without a maximum the rope is as long as the distance between its anchors. A given one of 100
  // units becomes 4 m, and the slop keeps a length of 0 from reaching Box2D.
  if (j.kind_ == JointKind::Rope && p.maxLength) len = std::max(*p.maxLength * kToMetres, b2_linearSlop);
  def.length = len;
  def.maxLength = len;
  def.minLength = j.kind_ == JointKind::Rope ? 0.0f : len;
  def.stiffness = 0;
  def.damping = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
  j.b2_ = b2world_->CreateJoint(&def);
  // A frequency set while the joint was waiting now turns the rigid joint into a spring.
  if (j.frequency_ > 0) j.applySpring();
}

void World::destroyJointNow(Joint& j) {
  j.pending_.reset();
  if (j.b2_ != nullptr) {
    b2world_->DestroyJoint(j.b2_);
    j.b2_ = nullptr;
  }
  for (size_t i = 0; i < joints_.size(); ++i) {
    if (joints_[i].get() == &j) {
      // The list may hold the last reference, and j is still written to after the erase.
      JointRef keep = joints_[i];
      joints_.erase(joints_.begin() + static_cast<std::ptrdiff_t>(i));
      j.world_ = nullptr;
      break;
    }
  }
}

int World::jointCount() const {
  int n = 0;
  for (const JointRef& j : joints_)
    if (j->valid()) ++n;
  return n;
}

}  // namespace engine::physics
