#pragma once
// The bench of the calibration tables: the event harness of the level events, with the real
// drone of the game steered by a test (its own listeners forward the contacts, as in a run),
// and small measures of bodies over frames.
#include <engine/assets.h>
#include <engine/physics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/events/eventObject.h"
#include "game/game.h"
#include "game/hovix.h"
#include "support/event_harness.h"

namespace calibration {

constexpr double kFps = 60;

// A figure and the range a player would call right for it.
struct Range {
  double low, high;
  bool holds(double v) const { return v >= low && v <= high; }
};

inline std::string show(double v, const Range& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%.1f, expected %.1f .. %.1f", v, r.low, r.high);
  return text;
}

// Tilt from upright, -180 .. 180 degrees.
inline float tiltOf(float rotation) {
  float r = std::fmod(rotation, 360.0f);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  return r;
}

class Bench : public testsupport::EventHarness {
 protected:
  void SetUp() override {
    EventHarness::SetUp();
    previousRoot_ = engine::assetRoot();
    engine::setAssetRoot(HOVIX_ASSET_ROOT);
  }
  void TearDown() override {
    dropPilot();
    game::hovix::resetEnvironment();
    game::hovix::resetSharedState();
    engine::setAssetRoot(previousRoot_);
    EventHarness::TearDown();
  }

 public:
  // A new run: no drone, no events, an empty world.
  void fresh() {
    dropPilot();
    resetRun();
    driving = true;
    forwarding = true;
  }

  // The game's drone at (x, y), steered each frame by `steer` (0 nothing, +1 right, -1 left,
  // -99 both) before the events' pass, as the play scene does.
  game::hovix::DroneRef fly(float x, float y,
                            const game::DroneRecord& record = game::makeDrones().front()) {
    dropPilot();
    testsupport::quietDroneEnvironment(-1000.0f);  // no ceiling in the way of a long climb
    pilot = game::hovix::newDrone(x, y, 1, record);
    level->insert(pilot);
    forwarding = false;
    driving = false;
    engine::addFrameListener(pilot->life(), [this] {
      if (!pilot || pilot->destroyed()) return;
      pilot->update(steer);
      game::events::updateEvents(run, pilot);
    });
    return pilot;
  }

  engine::physics::Body& pilotBody() const { return *pilot->mainBody()->body; }

  game::hovix::DroneRef pilot;
  float steer = 0;

 private:
  void dropPilot() {
    if (!pilot) return;
    pilot->destroy();
    pilot->removeSelf();
    pilot.reset();
  }
  std::string previousRoot_;
};

}  // namespace calibration
