/*
 * Builds fixture definitions, turns them into shapes Box2D can take, and implements the handle
 * game code holds on one simulated body. Getters read the Box2D body directly, in content units
 * and degrees, and fall back on the object, the pending definition or a default while there is
 * none. Setters and pushes go through change(), which applies them now or queues them with the
 * world until the step is over. Two flags mark the end: destroyRequested_ from the call to
 * destroy(), dead_ once the world takes the body apart.
 */
#include "internal.h"

namespace engine::physics {

BodyType bodyTypeFromName(std::string_view name) {
  if (name == "static") return BodyType::Static;
  if (name == "kinematic") return BodyType::Kinematic;
  return BodyType::Dynamic;
}

const char* bodyTypeName(BodyType t) {
  switch (t) {
    case BodyType::Static: return "static";
    case BodyType::Kinematic: return "kinematic";
    case BodyType::Dynamic: break;
  }
  return "dynamic";
}

// Takes half sizes, so box(10, 5) is 20 units wide and 10 high. If either is zero or less,
// fixturePolygons() uses the object's bounds instead.
FixtureDef FixtureDef::box(float halfW, float halfH) {
  FixtureDef f;
  f.shape = Shape::Box;
  f.halfWidth = halfW;
  f.halfHeight = halfH;
  return f;
}

FixtureDef FixtureDef::circle(float r) {
  FixtureDef f;
  f.shape = Shape::Circle;
  f.radius = r;
  return f;
}

FixtureDef FixtureDef::polygon(std::vector<Vec2> pts) {
  FixtureDef f;
  f.shape = Shape::Polygon;
  f.points = std::move(pts);
  return f;
}

FixtureDef FixtureDef::polygonFlat(const std::vector<float>& flat) {
  std::vector<Vec2> pts;
  // Testing i + 1 avoids an underflow on an empty list and drops an odd last value: seven numbers
  // give three points.
  for (size_t i = 0; i + 1 < flat.size(); i += 2) pts.push_back({flat[i], flat[i + 1]});
  return polygon(std::move(pts));
}

// Yields convex pieces in the body's own space, in content units. The result is empty when there
// is neither a size nor an object, or when convexPieces() finds too little area. Polygon points
// are used as given; center and angle act on the box.
std::vector<std::vector<Vec2>> fixturePolygons(const FixtureDef& f, const DisplayObject* obj) {
  if (f.shape == FixtureDef::Shape::Polygon) return convexPieces(f.points);
  // A box: its own half sizes, or the object's bounds around its origin.
  float x0, y0, x1, y1;
  if (f.halfWidth > 0 && f.halfHeight > 0) {
    x0 = -f.halfWidth, y0 = -f.halfHeight, x1 = f.halfWidth, y1 = f.halfHeight;
  } else if (obj != nullptr) {
    const DisplayObject::Bounds b = obj->localBounds();
    x0 = b.xMin, y0 = b.yMin, x1 = b.xMax, y1 = b.yMax;
  } else {
    return {};
  }
  // The corners turn about the body's origin first and shift by center afterwards. At 90 degrees c
  // is 0 and s is 1, so corner (2, 1) becomes (-1, 2) before the shift.
  const float c = std::cos(f.angle * kDegToRad), s = std::sin(f.angle * kDegToRad);
  std::vector<Vec2> pts;
  for (Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}})
    pts.push_back({f.center.x + p.x * c - p.y * s, f.center.y + p.x * s + p.y * c});
  return convexPieces(pts);
}

// The definition's own radius wins, then that of a round Shape, then half the object's width.
// Without an object the result is 0, which createBox2dBody() skips.
float fixtureRadius(const FixtureDef& f, const DisplayObject* obj) {
  if (f.radius > 0) return f.radius;
  if (obj == nullptr) return 0;
  if (const auto* sh = dynamic_cast<const Shape*>(obj); sh && sh->radius > 0) return sh->radius;
  return obj->width / 2;
}

// Defined here because the unique_ptr pending_ needs the complete Pending type to delete it, and
// internal.h supplies that.
Body::~Body() = default;

DisplayObject* Body::object() const {
  Ref o = object_.lock();
  return o && !o->removed() ? o.get() : nullptr;
}

Ref Body::objectRef() const {
  Ref o = object_.lock();
  return o && !o->removed() ? o : nullptr;
}

// Turns false as soon as destroy() is called, even though the Box2D body may exist until the
// world's queue has run.
bool Body::valid() const { return !dead_ && !destroyRequested_ && world_ != nullptr; }

// A second call does nothing, since valid() is already false. The capture is weak because the
// queue may run after the last owner has let go; the world pointer is copied because destroyNow()
// clears world_.
void Body::destroy() {
  if (!valid()) return;
  destroyRequested_ = true;
  World* w = world_;
  std::weak_ptr<Body> self = weak_from_this();
  w->whenUnlocked([w, self] {
    if (BodyRef b = self.lock()) w->destroyNow(*b);
  });
}

// Box2D does not allow changes such as SetTransform during a step, so fn waits if the world is
// locked or the body is not made yet. Creation was queued earlier by addBody() and therefore runs
// first. A body that died meanwhile drops the change. Since fn may run late, it must capture
// values, not references to locals.
void Body::change(std::function<void(b2Body&)> fn) {
  if (!valid()) return;
  if (world_->locked_ || b2_ == nullptr) {
    std::weak_ptr<Body> self = weak_from_this();
    world_->whenUnlocked([self, fn = std::move(fn)] {
      BodyRef b = self.lock();
      if (b && b->b2_ && !b->dead_) fn(*b->b2_);
    });
    return;
  }
  fn(*b2_);
}

BodyType Body::bodyType() const {
  if (b2_ == nullptr) return pending_ ? pending_->type : BodyType::Static;
  switch (b2_->GetType()) {
    case b2_staticBody: return BodyType::Static;
    case b2_kinematicBody: return BodyType::Kinematic;
    default: return BodyType::Dynamic;
  }
}

void Body::setBodyType(BodyType t) {
  change([t](b2Body& b) {
    b.SetType(t == BodyType::Static      ? b2_staticBody
              : t == BodyType::Kinematic ? b2_kinematicBody
                                         : b2_dynamicBody);
  });
}

Vec2 Body::position() const {
  if (b2_ == nullptr) {
    Ref o = object_.lock();
    return o ? Vec2{o->x, o->y} : Vec2{};
  }
  return fromB2(b2_->GetPosition());
}

void Body::setPosition(float x, float y) {
  // Checked before clamping, because std::clamp lets NaN through.
  if (!finite(x) || !finite(y)) return refused(__func__);
  x = clampCoord(x), y = clampCoord(y);
  std::weak_ptr<Body> self = weak_from_this();
  // The object and the synced values change together with the transform. pushTransforms() skips
  // static and sleeping bodies, so their objects would otherwise stay behind, and
  // pullMovedObjects() would read a mismatch as a move by hand.
  change([self, x, y](b2Body& b) {
    b.SetTransform(toB2(x, y), b.GetAngle());
    if (BodyRef me = self.lock()) {
      if (Ref o = me->object_.lock()) {
        o->x = me->syncedX_ = x;
        o->y = me->syncedY_ = y;
      }
    }
  });
}

float Body::rotation() const {
  if (b2_ == nullptr) {
    Ref o = object_.lock();
    return o ? o->rotation : 0;
  }
  return b2_->GetAngle() * kRadToDeg;
}

void Body::setRotation(float degrees) {
  if (!finite(degrees)) return refused(__func__);
  std::weak_ptr<Body> self = weak_from_this();
  change([self, degrees](b2Body& b) {
    b.SetTransform(b.GetPosition(), degrees * kDegToRad);
    if (BodyRef me = self.lock())
      if (Ref o = me->object_.lock()) o->rotation = me->syncedRot_ = degrees;
  });
}

Vec2 Body::linearVelocity() const {
  return b2_ ? fromB2(b2_->GetLinearVelocity()) : Vec2{};
}

void Body::setLinearVelocity(float vx, float vy) {
  if (!finite(vx) || !finite(vy)) return refused(__func__);
  const b2Vec2 v = toB2(clampMag(vx), clampMag(vy));
  change([v](b2Body& b) { b.SetLinearVelocity(v); });
}

float Body::angularVelocity() const { return b2_ ? b2_->GetAngularVelocity() * kRadToDeg : 0; }

void Body::setAngularVelocity(float w) {
  if (!finite(w)) return refused(__func__);
  const float r = clampMag(w) * kDegToRad;
  change([r](b2Body& b) { b.SetAngularVelocity(r); });
}

float Body::gravityScale() const { return b2_ ? b2_->GetGravityScale() : 1; }
void Body::setGravityScale(float s) {
  if (!finite(s)) return refused(__func__);
  s = clampMag(s);
  change([s](b2Body& b) { b.SetGravityScale(s); });
}

float Body::linearDamping() const { return b2_ ? b2_->GetLinearDamping() : 0; }
void Body::setLinearDamping(float d) {
  if (!finite(d)) return refused(__func__);
  // Negative damping would speed a body up, so the range starts at 0.
  d = std::clamp(d, 0.0f, kMaxMagnitude);
  change([d](b2Body& b) { b.SetLinearDamping(d); });
}

float Body::angularDamping() const { return b2_ ? b2_->GetAngularDamping() : 0; }
void Body::setAngularDamping(float d) {
  if (!finite(d)) return refused(__func__);
  d = std::clamp(d, 0.0f, kMaxMagnitude);
  change([d](b2Body& b) { b.SetAngularDamping(d); });
}

bool Body::isBullet() const { return b2_ && b2_->IsBullet(); }
void Body::setBullet(bool on) {
  change([on](b2Body& b) { b.SetBullet(on); });
}

bool Body::isFixedRotation() const { return b2_ && b2_->IsFixedRotation(); }
void Body::setFixedRotation(bool on) {
  change([on](b2Body& b) { b.SetFixedRotation(on); });
}

// One solid fixture is enough to make this false, and so is having no fixtures.
bool Body::isSensor() const {
  if (b2_ == nullptr || b2_->GetFixtureList() == nullptr) return false;
  for (const b2Fixture* f = b2_->GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return true;
}

void Body::setSensor(bool on) {
  change([on](b2Body& b) {
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) f->SetSensor(on);
  });
}

bool Body::isEnabled() const { return b2_ && b2_->IsEnabled(); }
void Body::setEnabled(bool on) {
  change([on](b2Body& b) { b.SetEnabled(on); });
}

bool Body::isAwake() const { return b2_ && b2_->IsAwake(); }
void Body::setAwake(bool on) {
  change([on](b2Body& b) { b.SetAwake(on); });
}

bool Body::isSleepingAllowed() const { return b2_ ? b2_->IsSleepingAllowed() : true; }
void Body::setSleepingAllowed(bool on) {
  change([on](b2Body& b) { b.SetSleepingAllowed(on); });
}

float Body::mass() const { return b2_ ? b2_->GetMass() : 0; }

void Body::setFilter(const Filter& flt) {
  change([flt](b2Body& b) {
    b2Filter f;
    f.categoryBits = flt.categoryBits;
    f.maskBits = flt.maskBits;
    f.groupIndex = flt.groupIndex;
    for (b2Fixture* fx = b.GetFixtureList(); fx; fx = fx->GetNext()) fx->SetFilterData(f);
  });
}

// A zero push changes nothing, so it does not wake a sleeping body either.
void Body::applyForce(float fx, float fy, float px, float py) {
  if (!finite(fx) || !finite(fy) || !finite(px) || !finite(py)) return refused(__func__);
  // The force is passed on in newtons, while the world point is converted to metres. A push beside
  // the centre of mass also turns the body.
  const b2Vec2 f(clampMag(fx), clampMag(fy));
  const b2Vec2 p = toB2(clampCoord(px), clampCoord(py));
  change([f, p](b2Body& b) { b.ApplyForce(f, p, f.x != 0 || f.y != 0); });
}

void Body::applyForceToCenter(float fx, float fy) {
  if (!finite(fx) || !finite(fy)) return refused(__func__);
  const b2Vec2 f(clampMag(fx), clampMag(fy));
  change([f](b2Body& b) { b.ApplyForceToCenter(f, f.x != 0 || f.y != 0); });
}

void Body::applyLinearImpulse(float ix, float iy, float px, float py) {
  if (!finite(ix) || !finite(iy) || !finite(px) || !finite(py)) return refused(__func__);
  const b2Vec2 i(clampMag(ix), clampMag(iy));
  const b2Vec2 p = toB2(clampCoord(px), clampCoord(py));
  change([i, p](b2Body& b) { b.ApplyLinearImpulse(i, p, i.x != 0 || i.y != 0); });
}

void Body::applyLinearImpulseToCenter(float ix, float iy) {
  if (!finite(ix) || !finite(iy)) return refused(__func__);
  const b2Vec2 i(clampMag(ix), clampMag(iy));
  change([i](b2Body& b) { b.ApplyLinearImpulseToCenter(i, i.x != 0 || i.y != 0); });
}

void Body::applyTorque(float t) {
  if (!finite(t)) return refused(__func__);
  // The lever arm was in content units, so 50 becomes 50 / 25 = 2 newton metres.
  t = torqueToB2(t);
  change([t](b2Body& b) { b.ApplyTorque(t, t != 0); });
}

void Body::applyAngularImpulse(float i) {
  if (!finite(i)) return refused(__func__);
  i = torqueToB2(i);
  change([i](b2Body& b) { b.ApplyAngularImpulse(i, i != 0); });
}

// Describes what Box2D holds, not the definitions: a rejected piece is absent and a polygon cut in
// two gives two entries, so a position here can differ from the fixture index in a collision.
std::vector<FixtureInfo> Body::fixtures() const {
  std::vector<FixtureInfo> out;
  if (b2_ == nullptr) return out;
  for (const b2Fixture* f = b2_->GetFixtureList(); f; f = f->GetNext()) {
    FixtureInfo info;
    info.isSensor = f->IsSensor();
    const b2Filter& fd = f->GetFilterData();
    info.filter = {fd.categoryBits, fd.maskBits, fd.groupIndex};
    // Undoes the scaling applied on creation, giving back the caller's density.
    info.density = f->GetDensity() / kDensityScale;
    info.friction = f->GetFriction();
    info.bounce = f->GetRestitution();
    if (f->GetType() == b2Shape::e_circle) {
      const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
      info.isCircle = true;
      info.radius = c->m_radius * kUnitsPerMetre;
      info.center = fromB2(c->m_p);
    } else if (f->GetType() == b2Shape::e_polygon) {
      const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
      for (int i = 0; i < p->m_count; ++i) info.points.push_back(fromB2(p->m_vertices[i]));
    }
    out.push_back(std::move(info));
  }
  // Box2D keeps fixtures newest first; report them in the order they were given.
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace engine::physics
