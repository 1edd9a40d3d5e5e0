// A scripted flight through a fixture level to the result screen, and the determinism of a
// run: the same seed and input give the same bodies, to the bit.
#include "support/play_fixture.h"

#include <engine/physics.h>
#include <engine/random.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>

using nlohmann::json;
using playtest::PlayTest;

namespace {

// Returns the whole file as text. A file that cannot be opened yields an empty string, which reads
// as a script without events.
std::string readFixture(const std::string& rel) {
  std::ifstream in(std::string(HOVIX_SOURCE_DIR) + "/tests/fixtures/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(PlayTest, AScriptedFlightReachesTheGoalAndHandsOnItsResult) {
  auto* s = start(params("flight"));
  ASSERT_NE(s, nullptr);
  const auto sc = script(readFixture("input/flight.txt"));
  // Script frames count from 1, the first tick after the start: an event of frame 1 is due at 1 +
  // first - 1 = first.
  const long first = engine::frameNumber() + 1;
  long goalFrame = 0;
  // Ends when the result scene shows, or after 900 frames if the goal is never reached. Events are
  // posted before the tick that should read them.
  for (long f = first; f < first + 900 && showing() == "game.playButtons"; ++f) {
    for (const auto& e : sc)
      if (e.frame + first - 1 == f) engine::postScripted(e);
    engine::tick();
    // Keeps only the first frame with the run won, as the flag stays up during the slow motion.
    // The scene may already be gone after a tick, hence the null check.
    if (!goalFrame && scene() && scene()->run.won) goalFrame = f;
  }
  ASSERT_GT(goalFrame, 0) << "the goal was crossed";
  ASSERT_EQ(showing(), "game.scoreView2");
  // Slow motion after the goal; the result follows 3500 ms later.
  EXPECT_NEAR((engine::frameNumber() - goalFrame) * engine::kTickMs, 3500, 40);

  const json r = paramsOf("game.scoreView2");
  EXPECT_EQ(r["sparks"], 5);
  EXPECT_EQ(r["bonus"], 1);
  EXPECT_EQ(r["playerLevel"], false);
  EXPECT_EQ(r["noAds"], false);
  EXPECT_EQ(r["level"]["id"], "1_1");
  EXPECT_EQ(r["level"]["level"], "test/flight");
  const double flown = r["level"]["time"].get<double>();
  EXPECT_GT(flown, 3000);
  EXPECT_LT(flown, 5000);
  // The level's record: two parts, the stars, no ropes on a finish.
  EXPECT_EQ(stored("1_1"), (json{{"parts", 2}, {"bonus", 1}}));
  EXPECT_EQ(G().deathCount, 0);
}

// Folds the bit patterns of the positions, angles and velocities into one number, in body order.
// Unlike a float comparison, this tells 0 from -0 and notices a difference in the last bit.
uint64_t bodiesHash() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](float v) {
    h ^= std::bit_cast<uint32_t>(v);
    h *= 1099511628211ull;
  };
  for (const auto& b : engine::physics::world().bodies()) {
    const auto p = b->position();
    const auto v = b->linearVelocity();
    mix(p.x);
    mix(p.y);
    mix(b->rotation());
    mix(v.x);
    mix(v.y);
    mix(b->angularVelocity());
  }
  return h;
}

TEST_F(PlayTest, TheSameSeedAndInputGiveTheSameRun) {
  const auto sc = script(readFixture("input/wobble.txt"));
  auto runOnce = [&](uint64_t seed) {
    // Seed and shared state are set before the start, so that building the level already draws
    // from the same sequence.
    engine::seedRandom(seed);
    game::hovix::resetSharedState();
    G().deathCount = 0;
    auto* s = start(params("busy"));
    EXPECT_NE(s, nullptr);
    play(sc, 600);
    EXPECT_EQ(showing(), "game.playButtons");
    const uint64_t h = bodiesHash();
    const int bodies = engine::physics::world().bodyCount();
    // Read before the teardown, while the drone still exists.
    const float x = scene() ? scene()->drone->getX() : 0;
    if (scene()) scene()->tearDown();
    engine::tick();
    return std::tuple{h, bodies, x};
  };
  const auto a = runOnce(7);
  const auto b = runOnce(7);
  EXPECT_EQ(std::get<0>(a), std::get<0>(b));
  EXPECT_EQ(std::get<1>(a), std::get<1>(b));
  EXPECT_GT(std::get<1>(a), 8) << "the drone, crates, a ball, pickups, terrain, events";
  // Guards against two runs that agree only because the drone never moved.
  EXPECT_NE(std::get<2>(a), 200) << "it flew";
}

}  // namespace
