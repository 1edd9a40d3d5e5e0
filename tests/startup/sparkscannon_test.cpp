// The spark cannon: the confetti cannon's motion from the other corner, its own pool and its
// own ending.
#include "game/sparksCannon.h"

#include "screens/screens_fixture.h"

using startuptest::StartupTest;

TEST_F(StartupTest, SparkCannonThrowsMagentaSparksLeftFromTheRight) {
  start();
  auto cannon = game::sparksCannon::newCannon();
  // This cannon is not one of the stage layers made at start-up, so the test puts its pool and its
  // flying group on the stage itself.
  engine::stage().insert(cannon->cache);
  engine::stage().insert(cannon->group);
  cannon->init(10);
  EXPECT_TRUE(cannon->cache->isVisible) << "its pool is drawn";
  const auto& first = cannon->cache->children().front();
  EXPECT_EQ(first->fill.color.g, 0);
  EXPECT_EQ(first->fill.color.r, 1);
  EXPECT_EQ(first->blendMode, engine::BlendMode::Add);
  EXPECT_EQ(first->fill.image, "assets/spark.png");

  engine::clearHapticPulses();
  const std::string log = screenstest::printed([&] {
    cannon->shoot(6, 3);
    ticks(1);
  });
  // The event is announced in the log before it turns out to have no table entry, so the line
  // appears although no pulse follows.
  EXPECT_NE(log.find("SOUND EVENT: sparksCannon"), std::string::npos);
  EXPECT_NE(log.find("UPDATE CONFETTI"), std::string::npos);
  EXPECT_TRUE(engine::hapticPulses().empty()) << "its sound event is not in the table";
  // floor(6 / 3) = 2 pieces after the first frame.
  ASSERT_EQ(cannon->inFlight(), 2);
  const auto& piece = cannon->group->children().front();
  const auto* p = cannon->pieceOf(piece.get());
  ASSERT_NE(p, nullptr);
  EXPECT_LE(p->vx, 0) << "to the left";
  // In a 960 x 640 window the visible right edge is at 480, so the piece appears about 40 units
  // outside it and flies in.
  EXPECT_NEAR(piece->x, 520, 40);
  EXPECT_NEAR(piece->yScale / piece->xScale, 1, 1e-5) << "2.25 x depth both ways";
  EXPECT_EQ(piece->fill.color.g, 0) << "new pieces keep the pool's colour";
}

TEST_F(StartupTest, SparkCannonStopsBelowTwoPiecesAndOnDestroy) {
  start();
  auto cannon = game::sparksCannon::newCannon();
  engine::stage().insert(cannon->group);
  cannon->init(5);
  screenstest::printed([&] {
    cannon->shoot(1, 1);
    ticks(1);
  });
  // The piece is still flying when the cannon goes inactive: this cannon ends at fewer than two
  // pieces, not at zero.
  EXPECT_EQ(cannon->inFlight(), 1);
  EXPECT_FALSE(cannon->isActive) << "one piece in flight is fewer than two";

  screenstest::printed([&] {
    // 8 / 2 throws four pieces in this frame, well over the limit of two, so the inactive state
    // found after the next tick comes from destroy() and not from the count.
    cannon->shoot(8, 2);
    ticks(1);
    EXPECT_TRUE(cannon->isActive);
    cannon->destroy();
    ticks(1);
  });
  EXPECT_FALSE(cannon->isActive);
  // The confetti cannon's destroy changes nothing.
  global::cannon->shoot(8, 2);
  ticks(1);
  global::cannon->destroy();
  EXPECT_TRUE(global::cannon->isActive);
}
