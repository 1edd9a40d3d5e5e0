#pragma once
// The confetti cannon: bursts of paper pieces thrown from the bottom-left corner, falling
// under drag and gravity. Pieces are pooled: they move between the cannon and its cache.
#include <engine/display.h>
#include <engine/runtime.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace game::confettiCannon {

// What tells one kind of cannon from another; the motion is the same for all.
struct CannonStyle {
  std::string image = "assets/confetti.png";
  std::optional<engine::Color> poolColor;  // the colour of the pieces init makes, if any
  bool poolAdditive = false;
  bool poolHidden = true;
  bool fromRight = false;       // thrown to the left from the right side
  float verticalScale = 1.2f;   // times the depth
  bool colourNewPieces = true;  // random colours (white in silhouette mode)
  std::string sound = "confettiCannon";
  bool floorAtScreenBottom = true;  // pieces fall out below the visible bottom, else below 320
  int stopBelow = 1;                // the update stops when fewer pieces than this fly
  bool logUpdates = false;
  bool destroyStops = false;  // destroy stops the per-frame update
};

class ConfettiCannon {
 public:
  explicit ConfettiCannon(CannonStyle style = {});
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
  void destroy();  // the confetti cannon lives for the whole process: nothing to do

  int inFlight() const { return group->numChildren(); }

  struct Piece {
    float vx = 0, vy = 0;
    float z = 1;
    float lifeTime = 0, chaosPeriod = 5, chaosScale = 1;
  };
  const Piece* pieceOf(const engine::DisplayObject* obj) const;

 private:
  engine::Ref makePiece();
  CannonStyle style_;
  std::unordered_map<const engine::DisplayObject*, Piece> pieces_;
  engine::Subscription frame_;
};

std::unique_ptr<ConfettiCannon> newCannon();

}  // namespace game::confettiCannon
