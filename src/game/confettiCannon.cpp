/*
 * Throws bursts of paper pieces and moves them under gravity, drag and a sideways sway. shoot sets
 * how many pieces each frame launches and subscribes update, which launches them through add,
 * moves everything in flight and hands fallen pieces back to the cache. A piece sits in either
 * group or cache, while its motion state stays in pieces_ under the object's address. update ends
 * its own subscription once too few pieces fly.
 */
#include "game/confettiCannon.h"

#include <engine/log.h>
#include <engine/random.h>

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"

namespace game::confettiCannon {

namespace {
constexpr float kDrag = 0.47f;
constexpr float kAirDensity = 1.22f;
constexpr float kGravity = 9.81f;
constexpr float kStep = 1.0f / 60;
constexpr float kMass = 0.1f;
constexpr float kRadius = 1.5f;
const float kArea = static_cast<float>(M_PI) * kRadius * kRadius / 10000;

float rnd() { return static_cast<float>(engine::random()); }
}  // namespace

ConfettiCannon::ConfettiCannon(CannonStyle style)
    : group(engine::newGroup()), cache(engine::newGroup()), style_(std::move(style)) {
  group->name = "cannon";
  cache->name = "cannon cache";
  cache->isVisible = !style_.poolHidden;
}

void ConfettiCannon::destroy() {
  if (!style_.destroyStops) return;
  frame_.remove();
  isActive = false;
}

// The listener's callback holds a raw this, so it has to go before the members do.
ConfettiCannon::~ConfettiCannon() { frame_.remove(); }

engine::Ref ConfettiCannon::makePiece() {
  auto p = engine::newImage(nullptr, style_.image, 5, 5);
  pieces_[p.get()] = Piece{};
  return p;
}

void ConfettiCannon::init(int n) {
  for (int i = 0; i < n; ++i) {
    engine::Ref p = makePiece();
    if (style_.poolColor) p->fill.color = *style_.poolColor;
    if (style_.poolAdditive) p->blendMode = engine::BlendMode::Add;
    cache->insert(p);
  }
}

const ConfettiCannon::Piece* ConfettiCannon::pieceOf(const engine::DisplayObject* obj) const {
  auto it = pieces_.find(obj);
  return it == pieces_.end() ? nullptr : &it->second;
}

void ConfettiCannon::shoot(int count, int frames) {
  global::snd(style_.sound);
  speedMultiplier = 1;
  // Integer division drops the remainder: 100 pieces over 30 frames launch 3 a frame, 90 in all.
  confettiPerFrame = frames > 0 ? count / frames : 0;
  shootFramesLeft = frames;
  // A shot fired while another runs replaces its counts and keeps the existing subscription, so
  // update is not subscribed twice.
  if (!isActive) {
    isActive = true;
    frame_ = engine::addFrameListener(group->life(), [this] { update(); });
  }
}

void ConfettiCannon::add(int n) {
  const bool silhouette = global::GAME->SILHOUETTE_MODE;
  for (int i = 0; i < n; ++i) {
    engine::Ref obj;
    // A spare is reused only while the pool holds more pieces than are flying, which keeps the
    // index below in range: with 3 flying and 10 spare it takes index 3.
    if (group->numChildren() < cache->numChildren()) {
      obj = cache->children()[group->numChildren()];  // spare piece at (in flight + 1)
    } else {
      obj = makePiece();
      cache->insert(obj);  // the pool grows
    }
    group->insert(obj);
    obj->x = style_.fromRight ? 520 : -10;
    obj->y = style_.fromRight ? 320 : global::screen.bottom;
    Piece& p = pieces_[obj.get()];
    p.vx = style_.fromRight ? -(rnd() * 40) : rnd() * 40;
    p.vy = -(rnd() * 45) - 15;
    p.z = rnd() * 0.6f + 0.5f;
    obj->xScale = 2.25f * p.z;
    obj->yScale = style_.verticalScale * p.z;
    obj->rotation = rnd() * 360 - 360;
    p.lifeTime = rnd() * 300;
    p.chaosPeriod = rnd() * 30 + 5;
    p.chaosScale = rnd() * 1.3f + 0.5f;
    // Without new colours the piece keeps the one it had from init or an earlier flight.
    if (!style_.colourNewPieces) continue;
    if (!silhouette) {
      // Red can come close to 275/255, about 1.08, hence the cap; green and blue stay under
      // 220/255.
      float r = std::min(1.0f, (70 + rnd() * 205) / 255);
      float g = (70 + rnd() * 150) / 255;
      float b = (70 + rnd() * 150) / 255;
      obj->fill.color = {r, g, b, 1};
    } else {
      obj->fill.color = {1, 1, 1, 1};
    }
  }
}

void ConfettiCannon::update() {
  if (style_.logUpdates) engine::log(engine::LogLevel::Info, "cannon", "UPDATE CONFETTI");
  if (shootFramesLeft > 0) {
    add(confettiPerFrame);
    --shootFramesLeft;
  }
  // Last to first, so returning a piece to the pool never skips one.
  for (int i = group->numChildren() - 1; i >= 0; --i) {
    engine::Ref obj = group->children()[i];
    Piece& p = pieces_[obj.get()];
    p.lifeTime += 1;
    // Multiplying by the absolute speed keeps the sign of v, so drag opposes the motion in both
    // directions.
    float dragX = -0.5f * kDrag * kArea * kAirDensity * p.vx * std::fabs(p.vx);
    float dragY = -0.5f * kDrag * kArea * kAirDensity * p.vy * std::fabs(p.vy);
    float ax = dragX / kMass;
    float ay = kGravity + dragY / kMass;
    p.vx = p.vx * 0.98f + ax * kStep * speedMultiplier;
    p.vy = p.vy * 0.98f + ay * kStep * speedMultiplier;
    // At vx 30 and z 1 the throw moves a piece 30 / 60 * 20 = 10 units a frame; the sine adds a
    // sway whose pace and width differ from piece to piece.
    obj->x += p.vx * kStep * 20 * p.z - std::sin(p.lifeTime / p.chaosPeriod) * p.z * p.chaosScale;
    obj->y += p.vy * kStep * 20 * p.z;
    obj->rotation += obj->x * p.vy / 300 + p.vy;
    if (obj->y > (style_.floorAtScreenBottom ? global::screen.bottom : 320)) cache->insert(obj);
  }
  if (group->numChildren() < style_.stopBelow) {
    isActive = false;
    frame_.remove();
  }
}

std::unique_ptr<ConfettiCannon> newCannon() { return std::make_unique<ConfettiCannon>(); }

}  // namespace game::confettiCannon
