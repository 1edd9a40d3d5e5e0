#pragma once
// A strip of water along the bottom of a level: a springy surface of 60 points that carries
// ripples and splashes, over five slow background waves. Objects below the line float up.
#include <engine/display.h>

#include <array>
#include <memory>
#include <optional>

namespace game::waterSurface {

struct SurfacePoint {
  float x = 0, y = 205, speed = 0, mass = 1;
};

// What the water keeps on each object it tests (the caller holds one per object).
struct WaterMark {
  std::optional<bool> underWater;  // unset until the object is first tested
  std::optional<double> dropTime;  // clock of the last splash
};

class WaterSurface : public engine::Group {
 public:
  static constexpr int numPoints = 60;
  static constexpr int numBackgroundWaves = 5;
  float damping = 0.99f;
  float yOffset = 205;  // rest height of the surface inside the group
  int iterations = 4;
  float springConstant = 0.005f;          // between neighbours
  float springConstantBaseline = 0.005f;  // towards the rest height
  float width = 600;
  float backgroundWaveMaxHeight = 3;
  float backgroundwaveCompression = 0.1f;

  std::array<SurfacePoint, numPoints> points;
  float offset = 0;  // accumulated scroll: moves the background waves
  std::array<float, numBackgroundWaves> sineOffsets{}, sineAmplitudes{}, sineStretches{},
      offsetStretches{};
  bool toxic = false;
  engine::GroupRef line;  // the drawn water, replaced on every update
  std::shared_ptr<engine::PathShape> shape;

  // One frame, given the horizontal movement.
  void update(float dx);
  // Pushes the surface point nearest to x (the later one on a tie) down by `depth`.
  void drop(float x, float depth);
  // Tests a sprite against the water line (this group's y): splashes when the drone dives in
  // (at most once in 400 ms, and only after it has been seen outside) and sets the gravity
  // scale of the sprite's body to -1 in the water, 1 out of it.
  void checkObject(engine::DisplayObject& sprite, WaterMark& mark, float cameraX, bool isDrone);
  // The height the background waves add at x.
  float overlapSines(float x) const;
};

using WaterSurfaceRef = std::shared_ptr<WaterSurface>;

WaterSurfaceRef newWaterSurface(bool toxic = false);

}  // namespace game::waterSurface
