/*
 * Lets contact events read a collision report without caring which side they are on: other finds
 * the opposite party by object, bodyPart finds the drone's part by type. The remaining helpers act
 * on such a party or on the drone, and accept empty or null input.
 */
#include "game/events/eventContact.h"

#include <cmath>

#include "game/collision.h"
#include "game/events/eventObject.h"

namespace game::events::contact {

engine::Vec2 Party::position() const {
  if (body && body->valid()) return body->position();
  return object ? engine::Vec2{object->x, object->y} : engine::Vec2{};
}

Party other(const engine::physics::Collision& report, const engine::DisplayObject* own) {
  if (own == nullptr) return {};
  // Object and body are taken from the same side, so they stay a pair: when own is object1, the
  // result is object2 with body2.
  if (report.object1.get() == own) return {report.object2, report.body2};
  if (report.object2.get() == own) return {report.object1, report.body1};
  return {};
}

Party bodyPart(const engine::physics::Collision& report) {
  // Side 1 is tested first, so it wins if both bodies are parts.
  if (report.body1 && report.body1->type == collision::type::kBodyPart)
    return {report.object1, report.body1};
  if (report.body2 && report.body2->type == collision::type::kBodyPart)
    return {report.object2, report.body2};
  return {};
}

bool isDroneMainBody(const DroneInterface* drone, const engine::DisplayObject* object) {
  if (drone == nullptr || object == nullptr) return false;
  const engine::Ref main = drone->mainBody();
  return main && main.get() == object;
}

void setVelocity(const Party& party, float vx, float vy) {
  // An empty party or an invalid body is left alone, so callers can pass on a result unchecked.
  if (!party.body || !party.body->valid()) return;
  party.body->setLinearVelocity(0, 0);
  party.body->setLinearVelocity(vx, vy);
}

EventEyeRef eyeIn(engine::Group* group, float x, float y, float scale) {
  if (group == nullptr || silhouetteMode()) return nullptr;
  EventEyeRef eye = eventEye::newEye(10, x, y);
  eye->xScale = eye->yScale = scale;
  group->insert(eye);
  return eye;
}

void lookAtDrone(EventEye* eye, const DroneInterface* drone) {
  if (eye != nullptr && drone != nullptr) eye->update(drone->getX(), drone->getY());
}

float droneDistanceX(const DroneInterface* drone, float x) {
  // Without a drone, an event at -300 is 300 away.
  return std::fabs((drone != nullptr ? drone->getX() : 0.0f) - x);
}

}  // namespace game::events::contact
