#pragma once
// Shared by the physics sources: unit conversion and input guards.
#include <box2d/box2d.h>
#include <engine/log.h>
#include <engine/physics.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

constexpr float kPi = 3.14159265358979f;
constexpr float kToMetres = 1.0f / kUnitsPerMetre;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;
// Positions, speeds and pushes beyond these are clamped: a runaway number must not
// turn into an infinite or NaN transform, which Box2D would abort on.
constexpr float kMaxCoordinate = 1.0e6f;  // content units
constexpr float kMaxMagnitude = 1.0e7f;   // velocities, forces, impulses, torques

inline bool finite(float v) { return std::isfinite(v); }
inline float clampCoord(float v) { return std::clamp(v, -kMaxCoordinate, kMaxCoordinate); }
inline float clampMag(float v) { return std::clamp(v, -kMaxMagnitude, kMaxMagnitude); }

// The guard turned a call away before it reached Box2D; said at debug level only.
inline void refused(const char* call, const char* why = "not a finite number") {
  logf(LogLevel::Debug, "physics", "%s refused: %s", call, why);
}

inline b2Vec2 toB2(float x, float y) { return b2Vec2(x * kToMetres, y * kToMetres); }
// A torque (or angular impulse) is a force (or impulse) times a lever arm, and the arm is in
// content units: N x units = N x m x 25.
inline float torqueToB2(float t) { return clampMag(t) * kToMetres; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

inline Body* bodyOf(b2Body* b) {
  return b ? reinterpret_cast<Body*>(b->GetUserData().pointer) : nullptr;
}

// What a body or joint will be, until Box2D makes it (after a locked step).
struct Body::Pending {
  BodyType type = BodyType::Dynamic;
  std::vector<FixtureDef> fixtures;
};

struct Joint::Pending {
  Vec2 anchorA, anchorB;  // world, content units
  std::optional<float> maxLength;
};

// Fills a Box2D fixture definition and its shape storage; false when the shape has
// no area and must not reach Box2D. One FixtureDef may give several pieces.
struct ShapeStore {
  b2CircleShape circle;
  b2PolygonShape polygon;
};
std::vector<std::vector<Vec2>> fixturePolygons(const FixtureDef& f, const DisplayObject* obj);
float fixtureRadius(const FixtureDef& f, const DisplayObject* obj);
// The same test on metres ready for b2PolygonShape::Set.
bool box2dTakes(const b2Vec2* vertices, int count, bool weighed);

}  // namespace engine::physics
