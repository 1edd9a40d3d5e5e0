// The drone's eye, exhaust, trail, ghosts and star burst.
#include "game/eye.h"
#include "game/flyEffect.h"
#include "game/motionTrail.h"
#include "game/sparkEffect.h"
#include "game/trailEffect.h"

#include <engine/time.h>
#include <support/runtime_fixture.h>

#include <algorithm>
#include <cmath>
#include <vector>

using testsupport::RuntimeTest;

// Drives the drone's visual effects by hand on the test runtime and checks what they leave in
// their display objects. Frames come from the loops here: some effects have their update called
// directly, others move on with engine::tick, so the two must alternate as in the game for
// time-based behaviour to show. The particle effects share one life cycle: init fills a cache,
// shoot moves particles out of it, and finished ones return. Randomness is met with ranges rather
// than exact values.
class DroneEffects : public RuntimeTest {};

// The pupil's sideways offset is 0.9 per unit up to 4 and drops to 2.7 beyond that, instead of
// staying at 3.6. Table values are multiplied by the eye's scale: look(4) at scale 0.8 gives 3.6 *
// 0.8 = 2.88. Zero still leaves a small offset of 0.45 * 0.8 = 0.36.
TEST_F(DroneEffects, PupilFollowsWithinItsLimits) {
  struct Case {
    float v, expectedOverScale;
  } sideways[] = {{0, 0.45f}, {1, 0.9f}, {4, 3.6f}, {5, 2.7f}, {3, 2.7f}, {-4, -3.6f},
                  {-9, -2.7f}};
  auto eye = game::eye::newEye(0.8f);
  EXPECT_FLOAT_EQ(eye->eyePupil->x, 0.6f);
  for (const Case& c : sideways) {
    eye->look(c.v);
    EXPECT_NEAR(eye->eyePupil->x, c.expectedOverScale * 0.8f, 1e-5) << "look " << c.v;
  }
  // Vertical offsets are compared without the scale factor: 1 gives 0.6, and large values stop at
  // 1.5 either way.
  struct Up {
    float v, y;
  } ups[] = {{10, 1.5f}, {-10, -1.5f}, {1, 0.6f}, {0, 0}};
  for (const Up& c : ups) {
    eye->lookUp(c.v);
    EXPECT_NEAR(eye->eyePupil->y, c.y, 1e-5) << "lookUp " << c.v;
  }
  // In the silhouette look the white follows at half the pupil's offset.
  auto sil = game::eye::newEye(1, "3", true);
  EXPECT_EQ(sil->eyeBack->fill.image, "assets/eyes/1/eye_left_sil.png");
  sil->lookUp(2);
  sil->look(2);
  EXPECT_FLOAT_EQ(sil->eyeBack->x, sil->eyePupil->x / 2);
  EXPECT_FLOAT_EQ(sil->eyeBack->y, sil->eyePupil->y / 2);
}

TEST_F(DroneEffects, EyeBlinksNowAndThenAndReopens) {
  auto eye = game::eye::newEye(1, "2");
  engine::stage().insert(eye);
  EXPECT_EQ(eye->eyeBack->fill.image, "assets/eyes/2/eye_left.png");
  eye->rotation = 30;
  int blinks = 0;
  // Start of the current blink in clock time; -1 means no closure is being timed.
  double closedSince = -1;
  for (int frame = 0; frame < 6000; ++frame) {
    // Taken before update so that only the change from open to shut counts as a blink, not each
    // frame spent shut.
    const bool wasOpen = !eye->blink;
    eye->update();
    if (wasOpen && eye->blink) {
      ++blinks;
      closedSince = engine::now();
      EXPECT_FALSE(eye->eyePupil->isVisible);
      EXPECT_TRUE(eye->eyeClosed->isVisible);
      // The closed lid turns against the eye's own 30 degrees, so the two rotations cancel.
      EXPECT_FLOAT_EQ(eye->eyeClosed->rotation, -30);
    }
    engine::tick();
    if (closedSince >= 0 && !eye->blink) {
      const double shut = engine::now() - closedSince;
      EXPECT_GE(shut, 150);
      // Reopening is noticed only after a tick, so the measured time may exceed the 350 ms limit
      // by one frame.
      EXPECT_LE(shut, 350 + engine::kTickMs);
      EXPECT_TRUE(eye->eyePupil->isVisible);
      EXPECT_FALSE(eye->eyeClosed->isVisible);
      closedSince = -1;
    }
  }
  // 11 in 1000 per open frame, each blink closing the eye for about 15 frames
  EXPECT_GT(blinks, 30);
  // At 11 in 1000 an eye stays open about 91 frames; with 15 shut, a cycle is about 106 frames, or
  // some 57 blinks in 6000. The bounds leave room for chance.
  EXPECT_LT(blinks, 80);
  // destroy cancels a pending reopening
  while (!eye->blink) eye->update();
  eye->destroy();
  // Longer than the longest closure, so a reopening that was still pending would have cleared the
  // flag by now.
  RuntimeTest::runFor(500);
  EXPECT_TRUE(eye->blink);
}

TEST_F(DroneEffects, PoolsShowNoMoreThanTheyHold) {
  struct Case {
    const char* what;
    int pool, shot, shown;
  } cases[] = {{"16 from 10", 10, 16, 10}, {"3 from 20", 20, 3, 3}, {"from an empty pool", 0, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fly = game::flyEffect::newFlyEffect();
    engine::stage().insert(fly);
    fly->init(c.pool, 0.35f, 0.4f);
    fly->shoot(c.shot);
    EXPECT_EQ(fly->liveCount(), c.shown);
    EXPECT_EQ(static_cast<int>(fly->cache.size()), c.pool - c.shown);
    // A shot marks the effect active even when the pool had nothing to give.
    EXPECT_TRUE(fly->isActive);

    auto stars = game::sparkEffect::newSparkEffect();
    engine::stage().insert(stars);
    stars->init(c.pool);
    stars->shoot(c.shot, 100, 100);
    EXPECT_EQ(stars->liveCount(), c.shown);
    EXPECT_EQ(static_cast<int>(stars->cache.size()), c.pool - c.shown);

    // A second shot takes only what is left; a dry pool gives nothing until particles retire.
    fly->shoot(c.shot);
    // For 3 from 20 the second shot brings the count to 6; for 16 from 10 it stays at 10.
    EXPECT_EQ(fly->liveCount(), std::min(c.pool, 2 * c.shot));
    engine::tick();
    if (c.pool == 0) {
      EXPECT_FALSE(fly->isActive);  // stopped on the first frame after the shot
    }
    fly->destroy();
    EXPECT_TRUE(fly->removed());
    stars->destroy();
    stars->removeSelf();
  }
}

TEST_F(DroneEffects, StarsLiveTwentyFiveFramesThenRest) {
  auto stars = game::sparkEffect::newSparkEffect();
  engine::stage().insert(stars);
  stars->init(20);
  stars->shoot(3, 200, 150);
  EXPECT_EQ(stars->cache.size(), 17u);
  for (const auto& child : stars->children()) {
    // The back group is itself a child and holds the resting stars, so it has no place near the
    // burst.
    if (child == stars->backGroup) continue;
    EXPECT_NEAR(child->x, 200, 2.5);
    EXPECT_NEAR(child->y, 150, 2.5);
  }
  RuntimeTest::ticks(24);
  EXPECT_EQ(stars->liveCount(), 3);
  RuntimeTest::ticks(1);
  EXPECT_EQ(stars->liveCount(), 0);
  EXPECT_EQ(stars->cache.size(), 20u);
  EXPECT_FALSE(stars->isActive);
  // Retired stars are put back under the back group as well as into the cache.
  EXPECT_EQ(stars->backGroup->numChildren(), 20);
}

TEST_F(DroneEffects, ExhaustDriftsUpAndRetires) {
  auto fly = game::flyEffect::newFlyEffect();
  engine::stage().insert(fly);
  fly->init(40, 0.35f, 0.4f);
  fly->emitX = 100;
  fly->emitY = 200;
  fly->shoot(16);
  float lowest = 0;
  // Ends early once the effect stops by itself; the limit of 120 keeps a stuck effect from looping
  // on.
  for (int i = 0; i < 120 && fly->isActive; ++i) {
    engine::tick();
    for (const auto& child : fly->children())
      if (child != fly->backGroup) lowest = std::max(lowest, child->y);
  }
  // Thrown down and to the right first, gravity -10 turns them upwards within their 60 frames.
  EXPECT_GT(lowest, 200);
  EXPECT_FALSE(fly->isActive);
  EXPECT_EQ(fly->cache.size(), 40u);
}

TEST_F(DroneEffects, TrailKeepsHalfItsLengthInPoints) {
  struct Case {
    int max, points;
  } cases[] = {{20, 10}, {40, 20}};
  for (const Case& c : cases) {
    auto trail = game::trailEffect::newTrailEffect({1, 1, 1, 1}, 0.6f);
    trail->max = c.max;
    // Enough updates to fill either trail many times over. The last call passes x 199, yet 198 is
    // the newest point kept.
    for (int i = 0; i < 200; ++i) trail->update(static_cast<float>(i), 100);
    EXPECT_EQ(static_cast<int>(trail->points.size()), c.points) << "max " << c.max;
    EXPECT_EQ(trail->segmentCount(), c.points) << "max " << c.max;
    EXPECT_EQ(trail->numChildren(), 1);  // only the line drawn last
    // Newest first; the oldest segment is invisible and has no width.
    EXPECT_FLOAT_EQ(trail->points.front().x, 198);
    const auto& segs = trail->line->children();
    EXPECT_NEAR(segs.back()->alpha, 0, 1e-6);
    EXPECT_NEAR(segs.back()->strokeWidth, 0, 1e-5);
    EXPECT_GT(segs.front()->alpha, segs[1]->alpha);
    EXPECT_LT(segs.front()->alpha, 0.6f);
    EXPECT_EQ(segs.front()->blendMode, engine::BlendMode::Add);
  }
  auto profile = game::trailEffect::newTrailEffect({1, 1, 1, 1});
  EXPECT_EQ(profile->max, 20);
  EXPECT_FLOAT_EQ(profile->startAlpha, 0.1f);
  // The empty alpha leaves the choice to the effect, whose silhouette look has a longer and
  // stronger default.
  auto sil = game::trailEffect::newTrailEffect({1, 1, 1, 1}, {}, true);
  EXPECT_EQ(sil->max, 40);
  EXPECT_FLOAT_EQ(sil->startAlpha, 0.5f);
}

TEST_F(DroneEffects, GhostsComeInFoursWithARest) {
  auto ghosts = game::motionTrail::newMotionTrail("assets/skins/char1.png", 24, 4);
  engine::stage().insert(ghosts);
  for (const auto& g : ghosts->images) EXPECT_FALSE(g->isVisible);
  std::vector<double> placed;
  RuntimeTest::runFor(300);
  for (int frame = 0; frame < 240; ++frame) {
    const int before = ghosts->index;
    ghosts->go();
    ghosts->update(static_cast<float>(frame), 50, 10);
    // A rise of the index is the sign that a ghost was placed in this frame, and its image is the
    // one just before the index. A frame where the index starts over is not counted.
    if (ghosts->index > before) {
      placed.push_back(engine::now());
      const auto& g = ghosts->images[ghosts->index - 1];
      EXPECT_TRUE(g->isVisible);
      EXPECT_FLOAT_EQ(g->alpha, 0.15f);
      EXPECT_FLOAT_EQ(g->rotation, 10);
    }
    engine::tick();
  }
  // Two full sequences are needed so that at least one rest is among the gaps checked below.
  ASSERT_GE(placed.size(), 8u);
  for (size_t i = 1; i < placed.size(); ++i) {
    const double gap = placed[i] - placed[i - 1];
    // Gap i lies between ghosts i - 1 and i, so i = 4 is the pause between the fourth and the
    // fifth, while 1 to 3 fall inside the first sequence.
    if (i % 4 == 0)
      EXPECT_GE(gap, 250) << "between sequences, ghost " << i;  // the rest after four
    else
      EXPECT_LT(gap, 60) << "within a sequence, ghost " << i;  // about every 40 ms
  }
  // A placed ghost fades out in 250 ms.
  RuntimeTest::runFor(300);
  for (const auto& g : ghosts->images) EXPECT_FLOAT_EQ(g->alpha, 0);
}
