#pragma once
// What the three lasers share: the beam and glow images, the ray rule (a beam stops at
// the first body that is not laser-proof and hurts the drone when that body is one of its
// parts), placing a beam between two points, and the flicker.
#include "game/droneInterface.h"

#include <engine/display.h>
#include <engine/physics.h>

#include <initializer_list>
#include <memory>

namespace game::events::laser {

inline constexpr const char* kBeamImage = "assets/objects/laser.png";
inline constexpr const char* kGlowImage = "assets/objects/lazerGlow.png";
constexpr float kBeamWidth = 10, kBeamLength = 45;
constexpr float kDamage = 4;
constexpr double kSwitchMs = 2000;  // on for this long, then off for this long

// First switch of the round laser and the cat: (1.5 * x) modulo 1000 ms after init.
double staggeredFirstSwitchMs(float x);

using ShapeRef = std::shared_ptr<engine::Shape>;

// A beam at (x, y), additive, hidden, in no group.
ShapeRef newBeam(float x, float y);
// A square glow of the given edge at (x, y), additive, in no group.
ShapeRef newGlow(float size, float x, float y, bool visible);

// Where a ray ended and what it met (object and body null when it met nothing).
struct RayEnd {
  engine::Vec2 point;
  engine::Ref object;
  engine::physics::BodyRef body;
  bool met() const { return body != nullptr; }
};

// Casts from `from` to `to` through the game's world and returns the first hit whose body
// is not laser-proof; without one the ray ends at `missEnd`. A ray of no length meets
// nothing.
RayEnd castRay(engine::Vec2 from, engine::Vec2 to, engine::Vec2 missEnd);
inline RayEnd castRay(engine::Vec2 from, engine::Vec2 to) { return castRay(from, to, to); }

// Hurts the drone (no part named, kDamage) when the ray ended on a body part of it.
void hurtOnBodyPart(const RayEnd& ray, DroneInterface* drone);

// Direction from a to b in degrees, minus 90: the beam image stands upright at 0.
float beamRotation(engine::Vec2 a, engine::Vec2 b);
float distance(engine::Vec2 a, engine::Vec2 b);
// Centres the beam between a and b, stretches it over their distance and turns it along.
void placeBeam(engine::DisplayObject& beam, engine::Vec2 a, engine::Vec2 b);

// Every frame, on or off: alpha 0.8..0.95 and width scale 0.8..1.1, fresh draws.
void flicker(engine::DisplayObject& beam);
// Alpha `alphaBase` + r * `alphaRange` (when alphaRange is above 0) and a uniform scale of
// 1 + r * 0.3, fresh draws.
void glowAt(engine::DisplayObject& glow, engine::Vec2 at, float alphaBase, float alphaRange);

void show(std::initializer_list<engine::DisplayObject*> objects, bool visible);
// Puts the objects into the group again in this order (each drawn over the ones before);
// null entries and a null group are skipped.
void restack(engine::Group* group, std::initializer_list<engine::Ref> objects);

}  // namespace game::events::laser
