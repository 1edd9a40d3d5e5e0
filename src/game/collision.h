#pragma once
// The game's physics vocabulary: the collision categories and the filters made of them, and
// the collision types the contact listeners tell bodies apart by.
#include <engine/physics.h>

#include <cstdint>

namespace game::collision {

// Categories: which bodies meet.
inline constexpr std::uint16_t kScenery = 1;  // terrain, level objects, pickups, anchors
inline constexpr std::uint16_t kParts = 2;    // the drone's and the ragdolls' parts, props
inline constexpr std::uint16_t kLoose = 4;    // hooks and drops: they meet the scenery only

using Filter = engine::physics::Filter;
inline constexpr Filter kSceneryFilter{kScenery, kScenery | kParts | kLoose, 0};
inline constexpr Filter kPartFilter{kParts, kScenery | kParts, 0};
inline constexpr Filter kDropFilter{kLoose, kScenery, 0};
// A hook and its anchor share a positive group: they always meet, whatever their masks say.
inline constexpr Filter kHookFilter{kLoose, kScenery, 1};
inline constexpr Filter kAnchorFilter{kScenery, kScenery | kParts | kLoose, 1};

// Collision types (Body::type).
namespace type {
inline constexpr const char* kStatic = "static";      // terrain: dust, hit sounds, belts
inline constexpr const char* kMoving = "moving";      // a level object that travels
inline constexpr const char* kDynamic = "dynamic";    // a loose prop with a hit sound
inline constexpr const char* kBodyPart = "bodypart";  // a part of the drone or a ragdoll
inline constexpr const char* kSpark = "spark";
inline constexpr const char* kBonus = "bonus";      // a star orb or a silver orb
inline constexpr const char* kTarget = "target";    // what a ragdoll's hook may hold on to
inline constexpr const char* kWasBody = "wasBody";  // a ragdoll part cut off
// The triggers: a body of one of these types has its collisionFunction told of its contacts
// with the drone (during the step or after it).
inline constexpr const char* kEventCollision = "eventCollision";
inline constexpr const char* kEventPreCollision = "eventPreCollision";
}  // namespace type

// Whether the body is there and of this collision type.
inline bool isType(const engine::physics::BodyRef& b, const char* t) { return b && b->type == t; }

}  // namespace game::collision
