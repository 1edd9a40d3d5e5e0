// Every drone of the shop, flown by the game's own drone: how it climbs on both thrusters,
// whether one thruster lifts it, how fast it rights itself. The ranges are what a player
// would call right; the light drones climb on one thruster, the heavy ones need both.
#include <cstdio>
#include <vector>

#include "calibration/bench.h"

using calibration::Bench;
using calibration::Range;
using calibration::show;
using calibration::tiltOf;

namespace {

struct DroneRow {
  const char* name;
  bool climbsOnOne;  // one thruster alone lifts it
};

// Frames until the drone is upright (within 5 degrees, turning under 40 degrees per second)
// and stays so for a second; -1 when it is not within `limit` frames.
int framesToRight(Bench& b, int limit) {
  int upright = 0;
  for (int f = 1; f <= limit; ++f) {
    b.frames(1);
    const bool ok = std::abs(tiltOf(b.pilot->mainBody()->rotation)) < 5 &&
                    std::abs(b.pilotBody().angularVelocity()) < 40;
    upright = ok ? upright + 1 : 0;
    if (upright == 60) return f - 59;
  }
  return -1;
}

class Drones : public Bench {};

}  // namespace

TEST_F(Drones, EachDroneFliesAsItsThrustSays) {
  std::vector<game::DroneRecord> records = game::makeDrones();
  records.push_back(game::makeNinjaDrone());
  const DroneRow rows[] = {
      {"HOVIX", true},  {"One eye", false}, {"Pokey", false},       {"Z-ebra", true},
      {"hardy", false}, {"proto", true},    {"Strong Drone", true},
  };
  ASSERT_EQ(records.size(), std::size(rows));
  const Range climbBoth{60, 250};                 // units climbed in 2 s on both thrusters
  const Range riseOnOne{10, 120};                 // units per second upward after 5 s on one
  const Range holdOnOne{-90, 2};                  // ... or, for the heavy ones, at most holding
  const Range right40{0.3, 3}, right120{1.5, 8};  // seconds to stand upright again
  for (size_t i = 0; i < records.size(); ++i) {
    const game::DroneRecord& rec = records[i];
    const DroneRow& row = rows[i];
    SCOPED_TRACE(rec.name);
    ASSERT_EQ(rec.name, row.name);

    fresh();
    fly(0, 300, rec);
    steer = -99;
    frames(120);
    const double climbed = 300 - pilot->getY();
    EXPECT_TRUE(climbBoth.holds(climbed)) << "climb in 2 s on both: " << show(climbed, climbBoth);

    fresh();
    fly(0, 300, rec);
    steer = 1;
    frames(300);
    const double rise = -pilotBody().linearVelocity().y;
    const Range& r = row.climbsOnOne ? riseOnOne : holdOnOne;
    EXPECT_TRUE(r.holds(rise)) << "upward speed after 5 s on one: " << show(rise, r);

    double seconds[2] = {0, 0};
    const float starts[2] = {40, 120};
    for (int k = 0; k < 2; ++k) {
      fresh();
      fly(0, 300, rec);
      steer = 0;
      pilot->mainBody()->rotation = starts[k];
      const int f = framesToRight(*this, 900);
      seconds[k] = f < 0 ? 99 : f / calibration::kFps;
    }
    EXPECT_TRUE(right40.holds(seconds[0])) << "righting from 40: " << show(seconds[0], right40);
    EXPECT_TRUE(right120.holds(seconds[1])) << "righting from 120: " << show(seconds[1], right120);
    std::printf("| %s | %.0f | %.1f | %.2f | %.2f |\n", rec.name.c_str(), climbed, rise, seconds[0],
                seconds[1]);
  }
}
