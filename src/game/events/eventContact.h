#pragma once
// What the contact events share (spike, saws, springs, flippers, bumper, wind pipes):
// telling the other party of a report from their own trigger body, recognising the drone,
// and the blank eye they carry in play.
#include "game/droneInterface.h"
#include "game/events/eventEye.h"

#include <engine/display.h>
#include <engine/physics.h>

namespace game::events::contact {

// One party of a contact report: its display object and its body.
struct Party {
  engine::Ref object;
  engine::physics::BodyRef body;
  explicit operator bool() const { return object != nullptr; }
  // Where it stands: its body's position, or the object's when the body is gone.
  engine::Vec2 position() const;
};

// The party that is not `own`; empty when `own` is neither object of the report.
Party other(const engine::physics::Collision& report, const engine::DisplayObject* own);

// The party whose body has the collision type "bodypart" (a part of the drone), or empty.
Party bodyPart(const engine::physics::Collision& report);

// True when `object` carries the main body of `drone` (false without a drone).
bool isDroneMainBody(const DroneInterface* drone, const engine::DisplayObject* object);

// Stops the party's body and then gives it (vx, vy). Inside a report the physics layer
// applies both right after the step, in this order.
void setVelocity(const Party& party, float vx, float vy);

// The blank eye at (x, y) with a uniform scale, inserted into `group`; null in
// editor mode (no group) and in silhouette mode.
EventEyeRef eyeIn(engine::Group* group, float x, float y, float scale = 1);

// The eye follows the drone (its position), when both are there.
void lookAtDrone(EventEye* eye, const DroneInterface* drone);

// The horizontal distance from the drone to x; a missing drone counts as standing at 0,
// as the play scene's culling counts it.
float droneDistanceX(const DroneInterface* drone, float x);

}  // namespace game::events::contact
