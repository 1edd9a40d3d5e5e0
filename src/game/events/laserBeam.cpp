/*
 * Builds beam and glow images and works out where a beam ends, how it is drawn and whether it
 * hurts the drone. The RayEnd from castRay() feeds hurtOnBodyPart() for the damage, and its point
 * can serve placeBeam() as the far end of the picture. The helpers keep no state of their own: new
 * images start in no group, and restack() sets the drawing order once they have one.
 */
#include "game/events/laserBeam.h"

#include <engine/random.h>

#include <cmath>

#include "game/collision.h"
#include "game/events/eventObject.h"

namespace game::events::laser {

// Beams at different x switch out of step: 900 gives 1350 modulo 1000, so 350 ms, while 1000 gives
// 500 ms.
double staggeredFirstSwitchMs(float x) { return floorMod(1.5 * x, 1000); }

ShapeRef newBeam(float x, float y) {
  ShapeRef b = engine::newImage(nullptr, kBeamImage, kBeamWidth, kBeamLength);
  b->name = "laserBeam";
  b->blendMode = engine::BlendMode::Add;
  b->x = x;
  b->y = y;
  b->isVisible = false;
  return b;
}

ShapeRef newGlow(float size, float x, float y, bool visible) {
  ShapeRef g = engine::newImage(nullptr, kGlowImage, size, size);
  g->name = "laserGlow";
  g->blendMode = engine::BlendMode::Add;
  g->x = x;
  g->y = y;
  g->isVisible = visible;
  return g;
}

RayEnd castRay(engine::Vec2 from, engine::Vec2 to, engine::Vec2 missEnd) {
  RayEnd end{missEnd, nullptr, nullptr};
  if (from.x == to.x && from.y == to.y) return end;  // nothing to cross
  for (const engine::physics::RayHit& hit :
       engine::physics::world().rayCast(from.x, from.y, to.x, to.y)) {
    // A laser-proof body is passed through: the loop goes on to the next hit, and if all are
    // skipped the end stays at missEnd with no body.
    if (!hit.body || isNoLaser(*hit.body)) continue;
    end.point = {hit.x, hit.y};
    end.object = hit.object;
    end.body = hit.body;
    break;
  }
  return end;
}

void hurtOnBodyPart(const RayEnd& ray, DroneInterface* drone) {
  if (drone != nullptr && ray.body && ray.body->type == collision::type::kBodyPart)
    drone->hurtRandomPart(nullptr, kDamage);
}

// Straight along +y, atan2 gives 90 degrees and the result is 0; along +x it is -90.
float beamRotation(engine::Vec2 a, engine::Vec2 b) {
  return static_cast<float>(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI) - 90.0f;
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

void placeBeam(engine::DisplayObject& beam, engine::Vec2 a, engine::Vec2 b) {
  beam.x = (a.x + b.x) / 2;
  beam.y = (a.y + b.y) / 2;
  beam.yScale = distance(a, b) / kBeamLength;
  beam.rotation = beamRotation(a, b);
}

void flicker(engine::DisplayObject& beam) {
  beam.alpha = 0.8f + static_cast<float>(engine::random()) * 0.15f;
  beam.xScale = 0.8f + static_cast<float>(engine::random()) * 0.3f;
}

void glowAt(engine::DisplayObject& glow, engine::Vec2 at, float alphaBase, float alphaRange) {
  glow.x = at.x;
  glow.y = at.y;
  // With an alphaRange of 0 the glow keeps the alpha it has and alphaBase is not used.
  if (alphaRange > 0) glow.alpha = alphaBase + static_cast<float>(engine::random()) * alphaRange;
  glow.xScale = glow.yScale = 1 + static_cast<float>(engine::random()) * 0.3f;
}

void show(std::initializer_list<engine::DisplayObject*> objects, bool visible) {
  for (engine::DisplayObject* o : objects)
    if (o != nullptr) o->isVisible = visible;
}

void restack(engine::Group* group, std::initializer_list<engine::Ref> objects) {
  if (group == nullptr) return;
  // Already the topmost children in this order: putting them in again changes nothing.
  const auto& kids = group->children();
  auto top = kids.end();
  bool inPlace = true;
  for (auto it = std::rbegin(objects); it != std::rend(objects) && inPlace; ++it) {
    if (!*it || (*it)->removed()) continue;
    // Walks down from the topmost child: with children A, B, C the list B, C matches, while C, B
    // fails at once and is inserted again. The begin() test ends the walk when the group has fewer
    // children than the list.
    inPlace = top != kids.begin() && *--top == *it;
  }
  if (inPlace) return;
  for (const engine::Ref& o : objects)
    if (o && !o->removed()) group->insert(o);
}

}  // namespace game::events::laser
