/*
 * Gives bodies that touch an invisible column a gravity scale of its own and shows wind particles
 * while the drone is near. init() builds the pipe and the column, and makeWind() adds the emitter
 * only when there is a group. collision() handles the physics and update() just the particles, so
 * the column works even without an emitter.
 */
#include "game/events/windPipeBase.h"

#include <engine/log.h>

#include <cstdio>

#include "game/events/eventContact.h"
#include "game/levelCreator.h"
#include "game/pex.h"

namespace game::events {

void WindPipeEvent::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  auto pp =
      levelCreator::addSpecial("pipe", kPipeWidth, kPipeHeight, engine::physics::BodyType::Static);
  if (!pp) {
    engine::logf(engine::LogLevel::Info, "events",
                 "WindPipe: no pipe body; the pipe stays out of the run");
    return;
  }
  pipe = pp;
  sprite = pipe;
  pipe->rotation = spec_.turn;
  if (pipe->body) pipe->body->setRotation(spec_.turn);
  placeAt(*pipe, x, y);

  auto column = engine::newRect(nullptr, x, y + spec_.columnOffsetY, kColumnWidth, kColumnHeight);
  column->name = "windColumn";
  column->isVisible = false;
  engine::physics::FixtureDef f = engine::physics::FixtureDef::box();
  // A sensor reports touches without blocking, so bodies can pass through the column.
  f.isSensor = true;
  engine::physics::world().addBody(column, engine::physics::BodyType::Static, f);
  makeTrigger(*column->body);
  sensorRect = column;

  if (engine::Group* g = group()) {
    // Insertion order is drawing order: the pipe goes over the column, and the wind, added last,
    // over the pipe.
    g->insert(sensorRect);
    g->insert(pipe);
    makeWind(*g);
  }
  active = true;
}

void WindPipeEvent::makeWind(engine::Group& g) {
  pex::Loaded loaded = pex::loadRG(nullptr, x, y + spec_.windOffsetY, kWindFile,
                                   {{"texturePath", "assets/emitters/"}});
  // wind stays null in this case, which update() and destroy() check for.
  if (!loaded.emitter) return;
  wind = loaded.emitter;
  // Starts paused; update() sets it going once the drone is within kWindRange.
  wind->pause();
  wind->worldSpace = false;  // the particles move with the emitter
  wind->rotation = spec_.turn;
  if (silhouetteMode()) {
    const std::pair<const char*, double> tint[] = {
        {"startColorRed", 0.2},          {"startColorGreen", 0.2},
        {"startColorBlue", 0.2},         {"finishColorRed", 0.2},
        {"finishColorGreen", 0.2},       {"finishColorBlue", 1},
        {"startColorAlpha", 1},          {"finishColorAlpha", 1},
        {"startColorVarianceRed", 0},    {"startColorVarianceGreen", 0},
        {"startColorVarianceBlue", 0},   {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0}, {"finishColorVarianceBlue", 0},
    };
    // With the colour variances at 0, the particles share the same red, green and blue values.
    for (const auto& [name, value] : tint) wind->set(name, value);
  }
  g.insert(wind);
}

void WindPipeEvent::collision(const engine::physics::Collision& report) {
  if (report.object1 != sensorRect && report.object2 != sensorRect) return;
  // The column is static, so its own scale moves nothing; the other body's does.
  const float scale = report.phase == engine::physics::Phase::Ended ? 1.0f : spec_.gravityScale;
  // Any phase but Ended sets spec_.gravityScale; Ended puts both bodies at 1, which is ordinary
  // gravity.
  for (const engine::physics::BodyRef& b : {report.body1, report.body2})
    if (b) b->setGravityScale(scale);
}

void WindPipeEvent::update(const DroneRef& drone) {
  if (!wind) return;
  if (contact::droneDistanceX(drone.get(), x) < kWindRange) {
    wind->start();
    wind->isVisible = true;
  } else {
    wind->pause();
    wind->isVisible = false;
  }
}

void WindPipeEvent::destroy() {
  endTimers();
  if (pipe) pipe->removeSelf();
  // Without a group the rectangle has no parent that could take it away, so its body is removed
  // from the world here.
  if (sensorRect) sensorRect->removeSelf();
  if (wind) {
    wind->pause();
    wind->removeSelf();
  }
}

}  // namespace game::events
