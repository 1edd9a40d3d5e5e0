// Confetti and the side characters.
#include "startup_fixture.h"

using startuptest::StartupTest;

TEST_F(StartupTest, ConfettiBurstAddsFloorOfCountOverFramesPerFrame) {
  start();
  auto& c = *global::cannon;
  engine::clearHapticPulses();
  c.shoot(10, 4);
  EXPECT_EQ(engine::hapticPulses().size(), 1u);  // "confettiCannon" pulses heavy
  std::vector<int> inFlight;
  for (int i = 0; i < 5; ++i) {
    ticks(1);
    inFlight.push_back(c.inFlight());
  }
  // floor(10 / 4) = 2 pieces are added in each of 4 frames, which makes 8. The remainder of 2 is
  // never thrown, so the fifth frame adds nothing.
  EXPECT_EQ(inFlight, (std::vector<int>{2, 4, 6, 8, 8}));
  // A piece in flight has left the pool: 250 - 8 = 242. Once they have all landed the count is
  // back at 250.
  EXPECT_EQ(c.cache->numChildren(), 242);
  EXPECT_TRUE(c.isActive);
  runFor(20000);  // every piece falls out of view and returns to the pool
  EXPECT_EQ(c.inFlight(), 0);
  EXPECT_FALSE(c.isActive);
  EXPECT_EQ(c.cache->numChildren(), 250);
}

TEST_F(StartupTest, ConfettiBurstTooThinAddsNothingButStillSounds) {
  start();
  engine::clearHapticPulses();
  // floor(3 / 5) = 0 pieces a frame, so the cannon never becomes active, yet the pulse of its
  // sound event still fires.
  global::cannon->shoot(3, 5);
  EXPECT_EQ(engine::hapticPulses().size(), 1u);
  ticks(3);
  EXPECT_EQ(global::cannon->inFlight(), 0);
  EXPECT_FALSE(global::cannon->isActive);
}

TEST_F(StartupTest, ConfettiPoolGrowsPastItsFirstPieces) {
  start();
  auto& c = *global::cannon;
  // 400 pieces in a single frame are more than the 250 the pool starts with, so the cannon has to
  // make the rest on the spot.
  c.shoot(400, 1);
  ticks(1);
  EXPECT_EQ(c.inFlight(), 400);
  runFor(20000);
  EXPECT_EQ(c.inFlight(), 0);
  EXPECT_GT(c.cache->numChildren(), 250);  // the new pieces stay in the pool
  // Pieces fly from the bottom-left corner, rightwards and upwards first.
  c.shoot(1, 1);
  ticks(1);
  // The earlier burst has fully landed, so the group's first child is the piece just shot.
  // pieceOf() finds the motion record that belongs to that display object.
  auto piece = c.group->children().front();
  const auto* p = c.pieceOf(piece.get());
  ASSERT_NE(p, nullptr);
  EXPECT_GE(p->vx, -1);
  // y grows downwards, so a negative vy means upwards.
  EXPECT_LT(p->vy, 0);
  EXPECT_NEAR(piece->y, global::screen.bottom, 20);
}

TEST_F(StartupTest, SideCharactersStaySilentByDefault) {
  start();
  engine::clearHapticPulses();
  global::char1->say("fast", 0, 2);
  global::charTrigger(1);
  EXPECT_FALSE(global::char1->isActive);
  EXPECT_FALSE(global::char2->isActive);
  EXPECT_FALSE(global::char1->images[1]->isVisible);
}

TEST_F(StartupTest, SideCharacterSpeaksOnceAtATimeAndSlidesBack) {
  preset({{"sideCharsOn", true}});
  start();
  auto& c1 = *global::char1;
  // The last argument picks the picture and counts from 1: 2 shows images[1], and the 1 given to
  // char2 below shows images[0].
  c1.say("1", 0, 2);
  ASSERT_TRUE(c1.isActive);
  EXPECT_TRUE(c1.images[1]->isVisible);
  EXPECT_FALSE(c1.images[0]->isVisible);
  EXPECT_FLOAT_EQ(c1.images[1]->rotation, 10);
  ASSERT_NE(c1.lastLine(), nullptr);
  const auto* line = c1.lastLine();
  c1.say("4", 0, 1);  // still active: ignored
  EXPECT_EQ(c1.lastLine(), line);
  EXPECT_TRUE(c1.images[1]->isVisible);
  global::char2->say("fast", 1, 1);  // the other one can speak
  EXPECT_TRUE(global::char2->isActive);
  EXPECT_FLOAT_EQ(global::char2->images[0]->xScale, -1);
  runFor(1500);
  EXPECT_NEAR(c1.images[1]->x, global::screen.left + 36, 1);
  runFor(1000);  // held 2000 ms, then 250 ms back out
  EXPECT_FALSE(c1.isActive);
  EXPECT_FALSE(c1.group->isVisible);
  EXPECT_FALSE(global::char2->isActive);
}

TEST_F(StartupTest, SideCharactersNeverShowInSilhouetteMode) {
  preset({{"sideCharsOn", true}});
  start();
  // Set after start-up, so say() has to look at the flag when it is called. The side characters
  // are switched on in the save box, which leaves this mode as the reason for the silence.
  G().SILHOUETTE_MODE = true;
  global::char2->say();
  EXPECT_FALSE(global::char2->isActive);
}
