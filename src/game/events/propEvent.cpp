/*
 * Builds a single dynamic body from a PropSpec, makes it the event's sprite and offers hooks to
 * adapt it. init() calls spec(), then setUp() for the physics, then built() for extras; when no
 * body can be made it returns before the last two and does not set active. The puff functions
 * stand apart: newCloud() makes a transparent image and show() plays it.
 */
#include "game/events/propEvent.h"

#include <engine/log.h>
#include <engine/tween.h>

#include <cstdio>

#include "game/levelCreator.h"

namespace game::events {

std::shared_ptr<engine::Shape> newPropBody(const PropSpec& spec, engine::Group* parent, float x,
                                           float y) {
  auto img = levelCreator::addSpecial(spec.key, spec.width, spec.height,
                                      engine::physics::BodyType::Dynamic, parent, spec.density);
  if (!img) {
    engine::logf(engine::LogLevel::Info, "events",
                 "events: no prop shape \"%s\"; the event stays out of the run", spec.key);
    return nullptr;
  }
  placeAt(*img, x, y);
  return img;
}

void PropEvent::init(const EventInitParams& p) {
  keepGroup(p);
  x = p.x;
  y = p.y;
  auto img = newPropBody(spec(), p.main.get(), x, y);
  if (!img) return;
  // Set before the hooks run, so body() already works inside setUp() and built().
  sprite = img;
  if (img->body) setUp(*img->body);
  built(p);
  active = true;
}

engine::physics::Body* PropEvent::body() const {
  return sprite && sprite->body && sprite->body->valid() ? sprite->body.get() : nullptr;
}

void PropEvent::destroy() {
  endTimers();
  if (sprite && removeBodyOnDestroy_) sprite->removeSelf();
}

namespace puff {

std::shared_ptr<engine::Shape> newCloud(engine::Group* parent, float width, float height, float x,
                                        float y) {
  auto cloud = engine::newImage(parent, kImage, width, height);
  cloud->name = "puff";
  cloud->x = x;
  cloud->y = y;
  cloud->alpha = 0;
  return cloud;
}

void show(engine::Shape& cloud, float x, float y, float toScale, const engine::Life& owner) {
  // Without this, tweens left from an earlier show would go on changing the scale and alpha set
  // below.
  engine::cancelTweens(cloud);
  cloud.x = x;
  cloud.y = y;
  cloud.alpha = 1;
  cloud.xScale = cloud.yScale = 0.9f;
  const engine::Ref target = cloud.shared_from_this();
  engine::TweenOptions grow;
  grow.time = 800;
  grow.easing = engine::Easing::OutSine;
  grow.owner = owner;
  engine::tweenTo(target, {{"xScale", toScale}, {"yScale", toScale}}, grow);
  engine::TweenOptions fade;
  fade.time = 600;
  // The fade runs from 200 to 800 ms, so it ends together with the 800 ms growth.
  fade.delay = 200;
  fade.owner = owner;
  engine::tweenTo(target, {{"alpha", 0.f}}, fade);
}

}  // namespace puff
}  // namespace game::events
