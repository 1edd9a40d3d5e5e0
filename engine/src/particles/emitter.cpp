/*
 * Simulates a particle emitter whose named parameters come from JSON or from set. Starting it
 * hooks update to the frame listener; each update settles the coordinate space and pool size,
 * emits while playing, then ages and moves the live particles and writes them out. The simulation
 * runs on live_, in the designer's y direction, while particles is the display result rebuilt from
 * it. Stopping ends only the emission: the listener stays until the last flying particle has died.
 */
#include <engine/particles.h>
#include <engine/random.h>
#include <engine/time.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

// Stretches 0 to 1 onto -1 to 1, so 0.25 becomes -0.5. Base plus variance times this spreads to
// both sides of the base.
float random11() { return static_cast<float>(engine::random() * 2.0 - 1.0); }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A JSON value as a number: numbers, booleans, and texts that read wholly as a number.
std::optional<double> asNumber(const nlohmann::json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Trailing blanks are accepted but other text is not: "12 " reads as 12, "12px" as nothing.
    // The finite check rejects "inf" and "nan", which strtod accepts.
    if (end && *end == '\0' && std::isfinite(d)) return d;
  }
  return std::nullopt;
}

// The transform of one display step (scale, turn, move), as the display tree applies it.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  Vec2 apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Vec2 applyLinear(float x, float y) const { return {a * x + c * y, b * x + d * y}; }
  Affine inverse() const {
    const float det = a * d - b * c;
    // A scale of zero cannot be undone, so the identity is returned and coordinates pass
    // unchanged.
    if (det == 0) return {};
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The move is undone after the scale and turn: with a = 2 and tx = 10, the inverse has a = 0.5
    // and tx = -5, so 3 goes to 16 and back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

Affine ownStep(const DisplayObject& o) {
  const float cs = std::cos(o.rotation * kDegToRad), sn = std::sin(o.rotation * kDegToRad);
  Affine m;
  m.a = cs * o.xScale;
  m.b = sn * o.xScale;
  m.c = -sn * o.yScale;
  m.d = cs * o.yScale;
  m.tx = o.x;
  m.ty = o.y;
  return m;
}

// A group's local space to content space, sampled through the tree.
Affine toContent(const Group* g) {
  if (g == nullptr) return {};
  // Three points fix the transform: the origin gives the move, and the offsets of the two unit
  // points give the axes.
  const Vec2 o = g->localToContent({0, 0});
  const Vec2 ex = g->localToContent({1, 0});
  const Vec2 ey = g->localToContent({0, 1});
  Affine m;
  m.a = ex.x - o.x;
  m.b = ex.y - o.y;
  m.c = ey.x - o.x;
  m.d = ey.y - o.y;
  m.tx = o.x;
  m.ty = o.y;
  return m;
}

}  // namespace

Emitter::Emitter() { syncPool(); }

Emitter::~Emitter() = default;

// Unknown keys and values that do not read as numbers are skipped, leaving the parameters as they
// were.
void Emitter::load(const nlohmann::json& object) {
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == "textureFileName") {
      if (it.value().is_string()) texture = it.value().get<std::string>();
      continue;
    }
    float* p = params.find(it.key());
    if (p == nullptr) continue;
    if (const auto n = asNumber(it.value())) *p = static_cast<float>(*n);
  }
  // Worked out after the loop because it needs both factors, which may come in either order.
  blendMode = blendModeFor(static_cast<int>(params.blendFuncSource),
                           static_cast<int>(params.blendFuncDestination));
  syncPool();
}

bool Emitter::set(const std::string& name, double value) {
  float* p = params.find(name);
  if (p == nullptr) return false;
  *p = static_cast<float>(value);
  if (name == "blendFuncSource" || name == "blendFuncDestination")
    blendMode = blendModeFor(static_cast<int>(params.blendFuncSource),
                             static_cast<int>(params.blendFuncDestination));
  if (name == "maxParticles") syncPool();
  return true;
}

bool Emitter::set(const std::string& name, const std::string& value) {
  if (name == "textureFileName") {
    texture = value;
    return true;
  }
  // Wrapping the text as JSON applies the same number rules as load, so "0.5" is accepted and
  // "fast" returns false.
  const auto n = asNumber(nlohmann::json(value));
  return n && set(name, *n);
}

std::optional<double> Emitter::get(const std::string& name) const {
  const float* p = params.find(name);
  if (p == nullptr) return std::nullopt;
  return *p;
}

float* Emitter::property(const std::string& key) {
  // A display object's own property wins over an emitter parameter of the same name.
  if (float* p = DisplayObject::property(key)) return p;
  return params.find(key);
}

void Emitter::start() {
  if (removed()) return;
  // Only a stopped emitter starts its clocks afresh; a paused one carries on where it was.
  if (state_ == EmitterState::Stopped) {
    elapsed_ = 0;
    emitCounter_ = 0;
  }
  state_ = EmitterState::Playing;
  hook();
}

void Emitter::pause() {
  if (state_ != EmitterState::Playing) return;
  state_ = EmitterState::Paused;
  frame_.remove();
}

void Emitter::stop() {
  state_ = EmitterState::Stopped;
  elapsed_ = 0;
  emitCounter_ = 0;
  if (live_.empty()) frame_.remove();
}

void Emitter::hook() {
  // A second listener would run update twice per frame.
  if (frame_.active()) return;
  // The listener holds a weak reference, so it does not keep the emitter alive.
  const std::weak_ptr<DisplayObject> weak = weak_from_this();
  if (weak.expired()) return;  // not held by a Ref: only driven by hand
  frame_ = addFrameListener(life(), [weak] {
    if (const auto self = weak.lock()) static_cast<Emitter&>(*self).update(kTickMs / 1000.0);
  });
}

void Emitter::onRemoved() {
  frame_.remove();
  state_ = EmitterState::Stopped;
  live_.clear();
  particles.clear();
  ParticleLayer::onRemoved();
}

// Keeps the pool at exactly maxParticles slots, so it never grows while particles fly.
void Emitter::syncPool() {
  // Fractions are cut and negatives become zero: 10.7 gives 10 slots, -3 gives none.
  const std::size_t cap = static_cast<std::size_t>(std::max(0.0f, std::floor(params.maxParticles)));
  if (live_.size() > cap) live_.resize(cap);
  // The capacity of live_ serves as the particle limit, which update reads back, so a changed
  // limit needs a new buffer. Surplus particles are dropped from the end.
  if (live_.capacity() != cap) {
    std::vector<Live> fresh;
    fresh.reserve(cap);
    fresh.assign(live_.begin(), live_.end());
    live_.swap(fresh);
    std::vector<Particle> out;
    out.reserve(cap);
    out.assign(particles.begin(), particles.begin() + std::min(particles.size(), cap));
    particles.swap(out);
  }
}

// Draws all of a particle's random values at birth; afterwards it changes only by the rates set
// here. The caller must have checked for a free slot, and baseAngle is in degrees.
void Emitter::emitOne(float originX, float originY, float baseAngle) {
  const EmitterParams& p = params;
  Live l;
  l.x = originX + p.sourcePositionVariancex * random11();
  l.y = originY + p.sourcePositionVariancey * random11();
  l.originX = originX;
  l.originY = originY;
  const float dir = (p.angle + p.angleVariance * random11() + baseAngle) * kDegToRad;
  const float speed = p.speed + p.speedVariance * random11();
  l.vx = std::cos(dir) * speed;
  l.vy = std::sin(dir) * speed;
  l.radialAccel = p.radialAcceleration + p.radialAccelVariance * random11();
  l.tangentialAccel = p.tangentialAcceleration + p.tangentialAccelVariance * random11();

  const float life = std::max(0.0f, p.particleLifespan + p.particleLifespanVariance * random11());
  l.timeToLive = life;
  // Zero for a particle without a lifetime, which avoids a division by zero and leaves its rates
  // at zero.
  const float inv = life > 0 ? 1.0f / life : 0.0f;

  // Radial mode: the particle circles its origin, drawn in from maxRadius; it ends when it
  // passes its minimum radius. A minimum beyond the start radius makes it spiral outwards.
  l.angle = dir;
  // Despite the name this holds radians per second, to match l.angle.
  l.degreesPerSecond = (p.rotatePerSecond + p.rotatePerSecondVariance * random11()) * kDegToRad;
  l.radius = p.maxRadius + p.maxRadiusVariance * random11();
  l.endRadius = p.minRadius + p.minRadiusVariance * random11();
  // Inwards the rate aims at radius 0, not endRadius: from 100 to 20 with a life of 2 s it is -50
  // per second, so the particle passes 20 after 1.6 s and ends early. Outwards, from 20 to 100, it
  // is +40 per second and lasts the full life.
  l.radiusDelta = l.endRadius < l.radius ? -l.radius * inv : (l.endRadius - l.radius) * inv;

  l.size = std::max(0.0f, p.startParticleSize + p.startParticleSizeVariance * random11());
  const float endSize =
      std::max(0.0f, p.finishParticleSize + p.finishParticleSizeVariance * random11());
  l.sizeDelta = (endSize - l.size) * inv;
  l.rotation = p.rotationStart + p.rotationStartVariance * random11();
  const float endRotation = p.rotationEnd + p.rotationEndVariance * random11();
  l.rotationDelta = (endRotation - l.rotation) * inv;

  const auto channel = [&](float base, float var, float end, float endVar, float& v, float& d) {
    // Start and end are both clamped before the rate is taken, so the fade runs between
    // displayable values.
    v = clamp01(base + var * random11());
    d = (clamp01(end + endVar * random11()) - v) * inv;
  };
  channel(p.startColorRed, p.startColorVarianceRed, p.finishColorRed, p.finishColorVarianceRed,
          l.r, l.dr);
  channel(p.startColorGreen, p.startColorVarianceGreen, p.finishColorGreen,
          p.finishColorVarianceGreen, l.g, l.dg);
  channel(p.startColorBlue, p.startColorVarianceBlue, p.finishColorBlue,
          p.finishColorVarianceBlue, l.b, l.db);
  channel(p.startColorAlpha, p.startColorVarianceAlpha, p.finishColorAlpha,
          p.finishColorVarianceAlpha, l.a, l.da);
  live_.push_back(l);
}

// Moves live particles between the emitter's own space and its parent's (worldSpace),
// so switching modes leaves every particle where it is on screen.
void Emitter::convertSpace(bool toWorld) {
  // Multiplying by this sign turns designer y into display y and, applied again, back; the
  // transforms below work in display y.
  const float ys = params.yCoordFlipped < 0 ? 1.0f : -1.0f;
  Affine m = ownStep(*this);
  if (!toWorld) m = m.inverse();
  const float turn = ys * (toWorld ? rotation : -rotation) * kDegToRad;
  for (Live& l : live_) {
    Vec2 p = m.apply(l.x, ys * l.y);
    l.x = p.x;
    l.y = ys * p.y;
    p = m.apply(l.originX, ys * l.originY);
    l.originX = p.x;
    l.originY = ys * p.y;
    // A velocity has no position, so only the scale and turn apply.
    p = m.applyLinear(l.vx, ys * l.vy);
    l.vx = p.x;
    l.vy = ys * p.y;
    l.angle += turn;
  }
}

void Emitter::update(double seconds) {
  // A stopped emitter is let through so that its remaining particles can finish.
  if (removed() || state_ == EmitterState::Paused || seconds <= 0) return;
  const float dt = static_cast<float>(seconds);
  const EmitterParams& p = params;
  const float ys = p.yCoordFlipped < 0 ? 1.0f : -1.0f;  // designer y to display y

  // Must come before emission and movement, so that the particles in live_ all share one space.
  if (worldSpace != spaceIsWorld_) {
    convertSpace(worldSpace);
    spaceIsWorld_ = worldSpace;
  }
  // A parameter may have been written directly through property, so the limit is checked again
  // here.
  syncPool();
  const std::size_t cap = live_.capacity();

  if (state_ == EmitterState::Playing) {
    // Particles come from the emitter's origin: (0, 0) of its own space, or its position
    // and turn within the parent's space.
    const float ox = worldSpace ? x : 0.0f, oy = worldSpace ? ys * y : 0.0f;
    const float baseAngle = worldSpace ? ys * rotation : 0.0f;
    // The counter rests while the pool is full; otherwise saved-up time would release a burst as
    // slots come free.
    if (live_.size() < cap) emitCounter_ += seconds;
    if (p.particleLifespan > 0) {
      // Spreads a full pool over one lifespan: 2 s and 100 particles give 0.02 s. With 0.05 s on
      // the counter, two are emitted and 0.01 s carries over.
      const double interval = p.particleLifespan / std::max(1.0f, std::floor(p.maxParticles));
      while (live_.size() < cap && emitCounter_ > interval) {
        emitOne(ox, oy, baseAngle);
        emitCounter_ -= interval;
      }
    } else {
      while (live_.size() < cap) emitOne(ox, oy, baseAngle);
      emitCounter_ = 0;
    }
    elapsed_ += seconds;
    // A negative duration never runs out.
    if (p.duration >= 0 && elapsed_ > p.duration) {
      state_ = EmitterState::Stopped;
      elapsed_ = 0;
      emitCounter_ = 0;
    }
  }

  const bool radial = static_cast<int>(p.emitterType) == static_cast<int>(EmitterType::Radial);
  for (std::size_t i = 0; i < live_.size();) {
    Live& l = live_[i];
    l.timeToLive -= dt;
    bool dead = l.timeToLive <= 0;
    if (!dead && radial) {
      l.angle += l.degreesPerSecond * dt;
      l.radius += l.radiusDelta * dt;
      // Position comes from angle and radius alone, so velocity and gravity play no part in radial
      // mode.
      l.x = l.originX - std::cos(l.angle) * l.radius;
      l.y = l.originY - std::sin(l.angle) * l.radius;
      dead = l.radiusDelta < 0 && l.radius < l.endRadius;
    } else if (!dead) {
      // Made a unit vector pointing away from the origin. Exactly at the origin it stays zero,
      // leaving only gravity to act.
      float rx = l.x - l.originX, ry = l.y - l.originY;
      const float len = std::sqrt(rx * rx + ry * ry);
      if (len > 0) {
        rx /= len;
        ry /= len;
      }
      // The tangential direction is the outward one turned a quarter: (rx, ry) becomes (-ry, rx).
      const float ax = rx * l.radialAccel - ry * l.tangentialAccel + p.gravityx;
      const float ay = ry * l.radialAccel + rx * l.tangentialAccel + p.gravityy;
      l.vx += ax * dt;
      l.vy += ay * dt;
      l.x += l.vx * dt;
      l.y += l.vy * dt;
    }
    if (dead) {
      // The last particle fills the gap and i stays put, so the moved one is processed next. This
      // avoids shifting the rest but does not keep their order.
      l = live_.back();
      live_.pop_back();
      continue;
    }
    l.size = std::max(0.0f, l.size + l.sizeDelta * dt);
    l.rotation += l.rotationDelta * dt;
    l.r += l.dr * dt;
    l.g += l.dg * dt;
    l.b += l.db * dt;
    l.a += l.da * dt;
    ++i;
  }
  writeOut();
  if (state_ == EmitterState::Stopped && live_.empty()) frame_.remove();
}

void Emitter::writeOut() {
  const float ys = params.yCoordFlipped < 0 ? 1.0f : -1.0f;
  particles.resize(live_.size());
  Affine m;
  float scale = 1, turn = 0;
  if (worldSpace) {
    // World-space particles are in the parent's space and are taken on to content space; otherwise
    // m stays the identity and they remain in the emitter's own space.
    m = toContent(parent());
    // One size has to stand for both axes, so the root of the area factor is used: scales of 2 and
    // 8 give 4.
    scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    turn = std::atan2(m.b, m.a) / kDegToRad;
  }
  for (std::size_t i = 0; i < live_.size(); ++i) {
    const Live& l = live_[i];
    Particle& out = particles[i];
    const Vec2 pos = m.apply(l.x, ys * l.y);
    out.x = pos.x;
    out.y = pos.y;
    out.size = l.size * scale;
    out.rotation = ys * l.rotation + turn;
    out.color = {clamp01(l.r), clamp01(l.g), clamp01(l.b), clamp01(l.a)};
  }
}

EmitterRef newEmitter(Group* parent, const nlohmann::json& params) {
  // Shared ownership must exist before start, because hook registers nothing for an emitter not
  // held by a Ref.
  auto e = std::make_shared<Emitter>();
  e->load(params);
  if (parent != nullptr) parent->insert(e);
  e->start();
  return e;
}

}  // namespace engine
