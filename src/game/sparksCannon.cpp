/*
 * Fills in the options that turn the shared confetti cannon into the spark cannon. style() builds
 * a new value on each call, so altering one result leaves later cannons unchanged.
 */
#include "game/sparksCannon.h"

namespace game::sparksCannon {

confettiCannon::CannonStyle style() {
  confettiCannon::CannonStyle s;
  s.image = "assets/spark.png";
  s.poolColor = engine::Color{1, 0, 1, 1};
  s.poolAdditive = true;
  s.poolHidden = false;
  s.fromRight = true;
  s.verticalScale = 2.25f;
  s.colourNewPieces = false;
  s.sound = "sparksCannon";
  s.floorAtScreenBottom = false;
  s.stopBelow = 2;
  s.logUpdates = true;
  s.destroyStops = true;
  return s;
}

std::unique_ptr<confettiCannon::ConfettiCannon> newCannon() {
  return std::make_unique<confettiCannon::ConfettiCannon>(style());
}

}  // namespace game::sparksCannon
