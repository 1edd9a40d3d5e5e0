#pragma once
// The confetti cannon: bursts of paper pieces thrown from the bottom-left corner, falling
// under drag and gravity. Pieces are pooled: they move between the cannon and its cache.
#include <engine/display.h>
#include <engine/runtime.h>

#include <memory>
#include <unordered_map>

namespace game::confettiCannon {

class ConfettiCannon {
 public:
  ConfettiCannon();
  ~ConfettiCannon();

  // The group of pieces in flight, and the hidden pool of spare ones.
  engine::GroupRef group;
  engine::GroupRef cache;

  bool isActive = false;
  int confettiPerFrame = 1;
  int shootFramesLeft = 1;
  float speedMultiplier = 1;

  void init(int n);
  void shoot(int count, int frames);
  void add(int n);
  void update();
  void destroy() {}  // the cannon lives for the whole process

  int inFlight() const { return group->numChildren(); }

  struct Piece {
    float vx = 0, vy = 0;
    float z = 1;
    float lifeTime = 0, chaosPeriod = 5, chaosScale = 1;
  };
  const Piece* pieceOf(const engine::DisplayObject* obj) const;

 private:
  engine::Ref makePiece();
  std::unordered_map<const engine::DisplayObject*, Piece> pieces_;
  engine::Subscription frame_;
};

std::unique_ptr<ConfettiCannon> newCannon();

}  // namespace game::confettiCannon
