/*
 * Owns the Box2D world and the handles in it, steps it, and turns its contacts into reports for
 * listeners. A step drops bodies whose objects are gone, pulls objects moved by hand into Box2D,
 * simulates with locked_ set, pushes the new transforms back to the objects and then runs the
 * queue. Box2D calls the contact relay from inside the simulation, so body and joint changes made
 * by listeners wait in that queue. Box2D points back at the handles through user data, and bodies_
 * and joints_ keep them alive for that long.
 */
#include <engine/log.h>
#include <engine/time.h>

#include "internal.h"

namespace engine::physics {

// Box2D's callbacks, turned into the world's reports.
class ContactRelay : public b2ContactListener, public b2DestructionListener {
 public:
  explicit ContactRelay(World& w) : world_(w) {}

  void BeginContact(b2Contact* c) override { report(c, Phase::Began, nullptr); }
  void EndContact(b2Contact* c) override {
    // Box2D also ends contacts from inside DestroyBody: those bodies are going and
    // must not be reported (a pickup would count twice).
    if (world_.destroying_) return;
    report(c, Phase::Ended, nullptr);
  }
  // The phase is Began here too; what sets this report apart is the impulse, which sends it to the
  // post listeners.
  void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
    report(c, Phase::Began, impulse);
  }
  void SayGoodbye(b2Joint* j) override {
    // Box2D destroys a body's joints along with it. Clearing b2_ keeps the handle from pointing at
    // freed memory and lets destroyNow() recognise the joint as lost.
    if (auto* joint = reinterpret_cast<Joint*>(j->GetUserData().pointer)) joint->b2_ = nullptr;
  }
  void SayGoodbye(b2Fixture*) override {}

 private:
  void report(b2Contact* c, Phase phase, const b2ContactImpulse* impulse) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Body* a = bodyOf(fa->GetBody());
    Body* b = bodyOf(fb->GetBody());
    if (!world_.reportable(a, b)) return;
    Collision r;
    r.object1 = a->objectRef();
    r.object2 = b->objectRef();
    if (!r.object1 || !r.object2) return;
    // Owning references, so a listener can destroy either body and still read the report.
    r.body1 = a->shared_from_this();
    r.body2 = b->shared_from_this();
    r.fixture1 = static_cast<int>(fa->GetUserData().pointer);
    r.fixture2 = static_cast<int>(fb->GetUserData().pointer);
    r.phase = phase;
    const Vec2 p = contactPoint(c, fa, fb);
    r.x = p.x;
    r.y = p.y;
    if (impulse != nullptr) {
      // Adds up the impulses of the contact points without converting them: 0.2 and 0.3 give a
      // force of 0.5. Tangent impulses are signed, so opposite ones would cancel without the abs.
      for (int i = 0; i < impulse->count; ++i) {
        r.force += impulse->normalImpulses[i];
        r.friction += std::abs(impulse->tangentImpulses[i]);
      }
    }
    world_.dispatch(r, impulse != nullptr);
  }

  static Vec2 contactPoint(b2Contact* c, b2Fixture* fa, b2Fixture* fb) {
    const int n = c->GetManifold()->pointCount;
    if (n > 0) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      b2Vec2 sum(0, 0);
      for (int i = 0; i < n; ++i) sum += wm.points[i];
      return fromB2((1.0f / n) * sum);
    }
    // No points (sensors, contacts that have just parted): the middle of the overlap
    // of the two fixtures' boxes, or between them when they no longer overlap.
    const b2AABB& A = fa->GetAABB(c->GetChildIndexA());
    const b2AABB& B = fb->GetAABB(c->GetChildIndexB());
    // The midpoint also works across a gap: spans of 0 to 2 and 3 to 5 give x0 = 3 and x1 = 2, so
    // 2.5.
    const float x0 = std::max(A.lowerBound.x, B.lowerBound.x);
    const float x1 = std::min(A.upperBound.x, B.upperBound.x);
    const float y0 = std::max(A.lowerBound.y, B.lowerBound.y);
    const float y1 = std::min(A.upperBound.y, B.upperBound.y);
    return fromB2(b2Vec2((x0 + x1) / 2, (y0 + y1) / 2));
  }

  World& world_;
};

World& world() {
  static World w;
  return w;
}

// Gravity starts at 9.8 metres per second squared along positive y. Box2D merely borrows the
// relay, which has to live as long as it is set as listener.
World::World()
    : b2world_(std::make_unique<b2World>(b2Vec2(0, 9.8f))),
      relay_(std::make_unique<ContactRelay>(*this)),
      debugLayer_(newGroup()) {
  b2world_->SetContactListener(relay_.get());
  b2world_->SetDestructionListener(relay_.get());
  b2world_->SetContinuousPhysics(true);
  debugLayer_->name = "physicsDebug";
  debugLayer_->isVisible = false;
}

World::~World() {
  frameHook_.remove();
  // Handles may outlive the world, so each is left detached and invalid; the Box2D bodies and
  // joints are freed with b2world_. The object lets go of its body only if it is still this one,
  // as addBody() may have given it another.
  for (const BodyRef& b : bodies_) {
    if (Ref o = b->object_.lock(); o && o->body == b) o->body.reset();
    b->b2_ = nullptr;
    b->dead_ = true;
    b->world_ = nullptr;
  }
  for (const JointRef& j : joints_) {
    j->b2_ = nullptr;
    j->pending_.reset();
    j->world_ = nullptr;
  }
  b2world_->SetContactListener(nullptr);
  b2world_->SetDestructionListener(nullptr);
}

void World::clear() {
  if (locked_) {  // from inside a report: once the step is over
    whenUnlocked([this] { clear(); });
    return;
  }
  // Joints first (destroying bodies would also end them), then every body.
  for (const JointRef& j : joints_) {
    if (j->b2_) b2world_->DestroyJoint(j->b2_);
    j->b2_ = nullptr;
    j->pending_.reset();
    j->world_ = nullptr;
  }
  joints_.clear();
  destroying_ = true;
  for (const BodyRef& b : bodies_) {
    if (b->b2_) b2world_->DestroyBody(b->b2_);
    if (Ref o = b->object_.lock(); o && o->body == b) o->body.reset();
    b->b2_ = nullptr;
    b->dead_ = true;
    b->world_ = nullptr;
  }
  destroying_ = false;
  bodies_.clear();
  // The waiting changes concern bodies and joints that were just dropped. When clear() itself runs
  // from the queue, this also ends the loop in runQueue().
  queue_.clear();
  // A new Box2D world: the old one's broad-phase keeps its proxy free list, so bodies made
  // after a clear would pair up in another order and a replayed run would differ.
  b2world_ = std::make_unique<b2World>(b2Vec2(0, 9.8f));
  b2world_->SetContactListener(relay_.get());
  b2world_->SetDestructionListener(relay_.get());
  b2world_->SetContinuousPhysics(true);
  // Timing and drawing are reset along with gravity, while collision listeners and the frame hook
  // stay in place.
  timeStep_.reset();
  velocityIterations_ = 3;
  positionIterations_ = 4;
  paused_ = false;
  setDrawMode(DrawMode::Off);
}

void World::setGravity(float gx, float gy) {
  if (!finite(gx) || !finite(gy)) return refused(__func__);
  // Gravity is not converted from content units: 9.8 is in metres, so a falling body gains 9.8 x
  // 25 = 245 units per second each second.
  b2world_->SetGravity(b2Vec2(clampMag(gx), clampMag(gy)));
}

Vec2 World::gravity() const {
  const b2Vec2 g = b2world_->GetGravity();
  return {g.x, g.y};
}

void World::setTimeStep(std::optional<double> seconds) {
  if (seconds && !(std::isfinite(*seconds) && *seconds > 0)) seconds.reset();
  timeStep_ = seconds;
}

void World::setIterations(int velocity, int position) {
  velocityIterations_ = std::clamp(velocity, 1, 100);
  positionIterations_ = std::clamp(position, 1, 100);
}

void World::setContinuous(bool on) { b2world_->SetContinuousPhysics(on); }

// Runs fn before returning if nothing is in progress, otherwise queues it. Draining counts as
// progress, because a call made by a queued change must not overtake those still waiting.
void World::whenUnlocked(std::function<void()> fn) {
  if (locked_ || draining_) {
    queue_.push_back(std::move(fn));
    return;
  }
  fn();
}

void World::runQueue() {
  draining_ = true;
  // Changes made by a queued change join the end of the queue, keeping the order.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Moved out first, because the call may add to queue_ or clear it, and either could destroy
    // the function while it runs.
    std::function<void()> fn = std::move(queue_[i]);
    fn();
  }
  queue_.clear();
  draining_ = false;
}

// ---- bodies -------------------------------------------------------------------

BodyRef World::addBody(const Ref& object, BodyType type, std::vector<FixtureDef> fixtures) {
  if (!object || object->removed()) {
    refused(__func__, "no display object, or one already removed");
    return nullptr;
  }
  // An object has one body in this world, so the old one goes first. If its removal has to wait,
  // destroyNow() leaves object->body alone, since that names the new body by then.
  if (object->body && object->body->world_ == this) object->body->destroy();
  BodyRef b(new Body());
  b->world_ = this;
  b->object_ = object;
  b->objectLife_ = object->life();
  b->pending_ = std::make_unique<Body::Pending>();
  b->pending_->type = type;
  b->pending_->fixtures = std::move(fixtures);
  // The object owns its body and the body refers back weakly, so the two do not keep each other
  // alive.
  object->body = b;
  bodies_.push_back(b);
  std::weak_ptr<Body> weak = b;
  // With no step or queue in progress, the body is made before addBody() returns. Otherwise the
  // caller gets a handle whose b2_ is still null.
  whenUnlocked([this, weak] {
    if (BodyRef me = weak.lock(); me && !me->dead_) createBox2dBody(*me);
  });
  return b;
}

void World::createBox2dBody(Body& b) {
  if (b.b2_ != nullptr || !b.pending_) return;
  Ref obj = b.object_.lock();
  if (!obj || obj->removed()) return;  // gone before it was made; the sweep drops it
  const Body::Pending& p = *b.pending_;
  b2BodyDef def;
  def.type = p.type == BodyType::Static      ? b2_staticBody
             : p.type == BodyType::Kinematic ? b2_kinematicBody
                                             : b2_dynamicBody;
  const float x = finite(obj->x) ? clampCoord(obj->x) : 0;
  const float y = finite(obj->y) ? clampCoord(obj->y) : 0;
  const float rot = finite(obj->rotation) ? obj->rotation : 0;
  def.position = toB2(x, y);
  def.angle = rot * kDegToRad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b.b2_ = b2world_->CreateBody(&def);
  // These are the object's own values, unclamped, so the next pullMovedObjects() does not see a
  // move by hand.
  b.syncedX_ = obj->x;
  b.syncedY_ = obj->y;
  b.syncedRot_ = obj->rotation;

  for (size_t i = 0; i < p.fixtures.size(); ++i) {
    const FixtureDef& f = p.fixtures[i];
    b2FixtureDef fd;
    fd.density = std::max(0.0f, finite(f.density) ? f.density : 0) * kDensityScale;
    fd.friction = finite(f.friction) ? std::max(0.0f, f.friction) : 0;
    fd.restitution = finite(f.bounce) ? std::max(0.0f, f.bounce) : 0;
    fd.isSensor = f.isSensor;
    fd.filter.categoryBits = f.filter.categoryBits;
    fd.filter.maskBits = f.filter.maskBits;
    fd.filter.groupIndex = f.filter.groupIndex;
    fd.userData.pointer = static_cast<uintptr_t>(i);
    if (f.shape == FixtureDef::Shape::Circle) {
      const float r = fixtureRadius(f, obj.get());
      if (!(finite(r) && r > 0) || !finite(f.center.x) || !finite(f.center.y)) continue;
      b2CircleShape c;
      c.m_radius = std::min(r, kMaxCoordinate) * kToMetres;
      c.m_p = toB2(clampCoord(f.center.x), clampCoord(f.center.y));
      fd.shape = &c;
      b.b2_->CreateFixture(&fd);
      continue;
    }
    for (const std::vector<Vec2>& piece : fixturePolygons(f, obj.get())) {
      b2Vec2 v[b2_maxPolygonVertices];
      for (size_t k = 0; k < piece.size(); ++k) v[k] = toB2(piece[k].x, piece[k].y);
      // The mass test is asked for when the body is dynamic and has density, since Box2D then
      // works out a mass from the area. A piece that fails is skipped alone; the others are still
      // added.
      if (!box2dTakes(v, static_cast<int>(piece.size()),
                      def.type == b2_dynamicBody && fd.density > 0)) {
        log(LogLevel::Warning, "physics",
            "a polygon piece too thin or too far out for the solver was left out");
        continue;
      }
      b2PolygonShape poly;
      poly.Set(v, static_cast<int>(piece.size()));
      fd.shape = &poly;
      b.b2_->CreateFixture(&fd);
    }
  }
  // A dynamic body without mass (all densities 0) would weigh Box2D's fallback of
  // 1 kg, sixty times a drone; give it the calibrated unit mass instead.
  if (def.type == b2_dynamicBody && b.b2_->GetFixtureList() != nullptr) {
    float massSum = 0;
    for (const b2Fixture* f = b.b2_->GetFixtureList(); f; f = f->GetNext())
      massSum += f->GetDensity();
    if (massSum == 0) {
      b2MassData md;
      md.mass = kDensityScale;
      md.center = b2Vec2(0, 0);
      md.I = 0;
      b.b2_->SetMassData(&md);
    }
  }
  b.pending_.reset();
}

// Must run outside a step, because Box2D does not allow DestroyBody during one. Setting dead_ at
// the start makes a repeated call return at once.
void World::destroyNow(Body& b) {
  if (b.dead_) return;
  b.dead_ = true;
  if (b.b2_ != nullptr) {
    destroying_ = true;
    b2world_->DestroyBody(b.b2_);
    destroying_ = false;
    b.b2_ = nullptr;
  }
  b.pending_.reset();
  if (Ref o = b.object_.lock(); o && o->body.get() == &b) o->body.reset();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (bodies_[i].get() == &b) {
      BodyRef keep = bodies_[i];  // the last reference may be this one
      bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(i));
      b.world_ = nullptr;
      break;
    }
  }
  // Joints that lost a body with it are gone too.
  joints_.erase(std::remove_if(joints_.begin(), joints_.end(),
                               [](const JointRef& j) {
                                 // SayGoodbye() has cleared b2_ in the joints Box2D destroyed with
                                 // the body. A joint still pending stays listed: createJointNow()
                                 // will find the body missing and remove it.
                                 if (j->b2_ != nullptr || j->pending_) return false;
                                 j->world_ = nullptr;
                                 return true;
                               }),
                joints_.end());
}

void World::removeBody(DisplayObject& object) {
  if (object.body && object.body->world_ == this) object.body->destroy();
}

int World::bodyCount() const {
  int n = 0;
  for (const BodyRef& b : bodies_)
    if (b->valid()) ++n;
  return n;
}

std::vector<BodyRef> World::bodies() const {
  std::vector<BodyRef> out;
  for (const BodyRef& b : bodies_)
    if (b->valid()) out.push_back(b);
  return out;
}

bool World::reportable(const Body* a, const Body* b) const {
  if (a == nullptr || b == nullptr) return false;
  for (const Body* x : {a, b}) {
    // A body destroyed by a listener remains in Box2D until the step ends; this stops further
    // reports about it in the meantime.
    if (x->dead_ || x->destroyRequested_ || !x->objectLife_.alive()) return false;
  }
  return true;
}

void World::sweepRemovedObjects() {
  // Collected first, because destroyNow() erases from bodies_ and would upset a loop over it.
  std::vector<BodyRef> gone;
  for (const BodyRef& b : bodies_)
    if (!b->dead_ && (!b->objectLife_.alive() || b->object_.expired())) gone.push_back(b);
  for (const BodyRef& b : gone) destroyNow(*b);
}

// The game may move an object by hand; its body follows before the next step.
void World::pullMovedObjects() {
  for (const BodyRef& b : bodies_) {
    if (b->b2_ == nullptr) continue;
    Ref o = b->object_.lock();
    if (!o) continue;
    // An exact comparison works because the synced values are copies of what was last read from or
    // written to the object; a difference means someone else moved it.
    if (o->x == b->syncedX_ && o->y == b->syncedY_ && o->rotation == b->syncedRot_) continue;
    if (!finite(o->x) || !finite(o->y) || !finite(o->rotation)) continue;
    const float x = clampCoord(o->x), y = clampCoord(o->y);
    b->b2_->SetTransform(toB2(x, y), o->rotation * kDegToRad);
    // Keeps the unclamped value. An object at 2000000 puts its body at 1000000; remembering
    // 1000000 would make a static body look moved again on every step.
    b->syncedX_ = o->x;
    b->syncedY_ = o->y;
    b->syncedRot_ = o->rotation;
  }
}

void World::pushTransforms() {
  for (const BodyRef& b : bodies_) {
    if (b->b2_ == nullptr || b->b2_->GetType() == b2_staticBody || !b->b2_->IsAwake()) continue;
    Ref o = b->object_.lock();
    if (!o) continue;
    const Vec2 p = fromB2(b->b2_->GetPosition());
    o->x = b->syncedX_ = p.x;
    o->y = b->syncedY_ = p.y;
    o->rotation = b->syncedRot_ = b->b2_->GetAngle() * kRadToDeg;
  }
}

// ---- time ---------------------------------------------------------------------

void World::step(double dtSeconds) {
  // A step asked for from inside a report is ignored, not queued, since Box2D cannot be stepped
  // within a step.
  if (paused_ || locked_) return;
  if (!(std::isfinite(dtSeconds) && dtSeconds > 0)) return;
  // A long stall is not simulated as one huge step (bodies would tunnel).
  const float dt = static_cast<float>(std::min(dtSeconds, 0.1));
  sweepRemovedObjects();
  pullMovedObjects();
  locked_ = true;
  b2world_->Step(dt, velocityIterations_, positionIterations_);
  locked_ = false;
  ++steps_;
  // Comes before the queue, so that a setPosition() made by a listener is applied on top of the
  // step's result instead of being overwritten by it.
  pushTransforms();
  runQueue();
  // Listeners and queued changes may have removed objects; their bodies go now, before the debug
  // drawing would show them.
  sweepRemovedObjects();
  if (drawMode_ != DrawMode::Off) redrawDebug();
}

void World::stepEveryFrame(const Life& owner) {
  frameHook_.remove();
  frameHook_ = addPhysicsStep(owner, [this] { frame(kTickMs / 1000.0); });
}

// ---- contacts -----------------------------------------------------------------

ListenerId World::addCollisionListener(Life life, CollisionFn fn) {
  const ListenerId id = nextListener_++;
  // The function is held by a shared_ptr so dispatch() can keep it while the list reallocates. The
  // last flag, false here, leaves out the reports that carry impulses.
  listeners_.push_back({id, std::move(life), std::make_shared<CollisionFn>(std::move(fn)), false});
  return id;
}

ListenerId World::addPostCollisionListener(Life life, CollisionFn fn) {
  const ListenerId id = nextListener_++;
  listeners_.push_back({id, std::move(life), std::make_shared<CollisionFn>(std::move(fn)), true});
  return id;
}

void World::removeListener(ListenerId id) {
  // Marks first and erases only when no report is being delivered, since dispatch() walks the list
  // by index. A listener removed during a report is skipped by its mark.
  for (Listener& l : listeners_)
    if (l.id == id) l.removed = true;
  if (dispatchDepth_ == 0)
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.removed; }),
                     listeners_.end());
}

int World::listenerCount(bool post) const {
  return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(), [post](const Listener& l) {
    return !l.removed && l.post == post && l.life.alive();
  }));
}

void World::dispatch(const Collision& c, bool post) {
  ++dispatchDepth_;
  // Listeners added during this report hear from the next one on.
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i) {
    if (listeners_[i].removed || listeners_[i].post != post || !listeners_[i].life.alive())
      continue;
    std::shared_ptr<CollisionFn> fn = listeners_[i].fn;  // the list may grow meanwhile
    (*fn)(c);
  }
  --dispatchDepth_;
  // Waits for the outermost report before shrinking the list, and drops listeners whose life has
  // ended as well.
  if (dispatchDepth_ == 0)
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.removed || !l.life.alive(); }),
                     listeners_.end());
}

// ---- queries ------------------------------------------------------------------

namespace {
class RayCollector : public b2RayCastCallback {
 public:
  std::vector<RayHit> hits;
  // Box2D calls this in no order of distance. Returning 1 leaves the ray at full length, also for
  // a fixture whose body or object is gone and is not recorded.
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Body* b = bodyOf(f->GetBody());
    if (b == nullptr || !b->valid()) return 1;
    Ref o = b->objectRef();
    if (!o) return 1;
    RayHit h;
    h.object = o;
    h.body = b->shared_from_this();
    h.fixture = static_cast<int>(f->GetUserData().pointer);
    const Vec2 p = fromB2(point);
    h.x = p.x;
    h.y = p.y;
    h.normalX = normal.x;
    h.normalY = normal.y;
    h.fraction = fraction;
    hits.push_back(std::move(h));
    return 1;  // keep going: every hit is wanted
  }
};
}  // namespace

std::vector<RayHit> World::rayCast(float x1, float y1, float x2, float y2) {
  if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) {
    refused(__func__);
    return {};
  }
  const b2Vec2 p1 = toB2(clampCoord(x1), clampCoord(y1));
  const b2Vec2 p2 = toB2(clampCoord(x2), clampCoord(y2));
  if (!((p2 - p1).LengthSquared() > 0.0f)) return {};  // Box2D refuses an empty ray
  // Bodies cannot be destroyed during a step, so a ray cast from a report relies on the checks in
  // ReportFixture() instead.
  if (!locked_) sweepRemovedObjects();
  RayCollector rc;
  b2world_->RayCast(&rc, p1, p2);
  // Puts the nearest hit first; hits at the same fraction keep the order Box2D gave them.
  std::stable_sort(rc.hits.begin(), rc.hits.end(),
                   [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
  return rc.hits;
}

// ---- debug drawing ------------------------------------------------------------

void World::setDrawMode(DrawMode m) {
  drawMode_ = m;
  redrawDebug();
}

void World::cycleDrawMode() {
  setDrawMode(drawMode_ == DrawMode::Off      ? DrawMode::Hybrid
              : drawMode_ == DrawMode::Hybrid ? DrawMode::Debug
                                              : DrawMode::Off);
}

void World::redrawDebug() {
  for (const Ref& k : std::vector<Ref>(debugLayer_->children())) k->removeSelf();
  debugLayer_->isVisible = drawMode_ != DrawMode::Off;
  if (drawMode_ == DrawMode::Off) return;
  if (drawMode_ == DrawMode::Debug) {
    auto back = newRect(debugLayer_.get(), 0, 0, 2 * kMaxCoordinate, 2 * kMaxCoordinate);
    back->fill = Paint::solid({0, 0, 0, 1});
  }
  for (const BodyRef& b : bodies_) {
    if (b->b2_ == nullptr) continue;
    const b2Transform& xf = b->b2_->GetTransform();
    Color col{0.5f, 0.9f, 0.5f, 1};  // static
    if (b->b2_->GetType() == b2_kinematicBody) col = {0.5f, 0.5f, 0.9f, 1};
    if (b->b2_->GetType() == b2_dynamicBody)
      col = b->b2_->IsAwake() ? Color{0.9f, 0.7f, 0.7f, 1} : Color{0.6f, 0.6f, 0.6f, 1};
    // Tested last, so that being disabled overrides the colours for type and sleep.
    if (!b->b2_->IsEnabled()) col = {0.5f, 0.5f, 0.3f, 1};
    for (const b2Fixture* f = b->b2_->GetFixtureList(); f; f = f->GetNext()) {
      std::vector<Vec2> pts;
      if (f->GetType() == b2Shape::e_circle) {
        const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
        const b2Vec2 centre = b2Mul(xf, c->m_p);
        // Seventeen points in steps of 22.5 degrees: the last repeats the first and closes the
        // circle.
        for (int i = 0; i <= 16; ++i) {
          const float a = 2 * kPi * i / 16;
          pts.push_back(fromB2(centre + c->m_radius * b2Vec2(std::cos(a), std::sin(a))));
        }
        pts.push_back(fromB2(centre));  // a spoke shows the rotation
        pts.push_back(fromB2(b2Mul(xf, c->m_p + b2Vec2(c->m_radius, 0))));
      } else if (f->GetType() == b2Shape::e_polygon) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        // The modulo leads back to the first vertex: a triangle is drawn through 0, 1, 2, 0.
        for (int i = 0; i <= p->m_count; ++i)
          pts.push_back(fromB2(b2Mul(xf, p->m_vertices[i % p->m_count])));
      }
      if (pts.empty()) continue;
      auto line = newLine(debugLayer_.get(), std::move(pts));
      Color c = col;
      if (f->IsSensor()) c.a = 0.5f;
      line->stroke = Paint::solid(c);
      line->strokeWidth = 1;
    }
  }
}

}  // namespace engine::physics
