/*
 * Steps particle emitters at a fixed 60 frames a second and checks the number, place, colour and
 * size of the live particles, read straight from the emitter. Cases that watch motion or counts
 * build their parameters with base and advance the emitter through update, by hand or through run
 * and runUntilFirst; the frame loop case lets tick do it. Expected counts follow from the emission
 * rate, maxParticles divided by particleLifespan: 100 over 2 s gives 50 a second. Random numbers
 * and the runtime are shared state, so the cases that depend on them seed or reset them first.
 */
#include <engine/particles.h>
#include <engine/random.h>
#include <engine/runtime.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace engine;
using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A quiet emitter: no motion and no variance unless the case adds it.
json base(json extra) {
  // A duration of -1 sets no end to the emission, so only the cases that pass their own duration
  // see the emitter stop by itself.
  json j = {{"maxParticles", 100}, {"particleLifespan", 1}, {"speed", 0}, {"duration", -1}};
  // Merged last, so a key given by the case replaces the default of the same name.
  j.update(extra);
  return j;
}

// Single-particle cases: a lone particle comes once a lifespan has passed (the emission
// interval is lifespan / maxParticles); stop there so it stays alone.
void runUntilFirst(Emitter& e) {
  // The limit of 600 frames, 10 s, keeps an emitter that never emits from hanging the test; the
  // caller's check of liveCount then fails instead. stop() ends the emission only: the particle
  // already out lives on and can be stepped further.
  for (int i = 0; i < 600 && e.liveCount() == 0; ++i) e.update(kFrame);
  e.stop();
}

void run(Emitter& e, double seconds) {
  // Rounded, because the quotient can land a hair below a whole number and a plain cast would then
  // lose a frame.
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) e.update(kFrame);
}

}  // namespace

TEST(Emitter, LiveCountFollowsMaxParticlesOverLifespan) {
  struct Case {
    int maxParticles;
    double lifespan, seconds, expected;
  } cases[] = {
      {100, 2.0, 1.0, 50},   // 50 per second, none dead yet
      {100, 2.0, 5.0, 100},  // steady state: the pool is full
      {60, 0.5, 3.0, 60},    // 120 per second, each lives half a second
      {30, 1.0, 0.5, 15},
  };
  for (const Case& c : cases) {
    auto e = newEmitter(nullptr, base({{"maxParticles", c.maxParticles},
                                       {"particleLifespan", c.lifespan}}));
    run(*e, c.seconds);
    // In a full pool about one frame's worth has just died when the frame ends.
    EXPECT_NEAR(e->liveCount(), c.expected, 2.0)
        << c.maxParticles << " over " << c.lifespan << " s after " << c.seconds << " s";
    // The tolerance above would accept 102 particles in a pool of 100; this bound does not.
    EXPECT_LE(e->liveCount(), c.maxParticles);
    // Dead particles are taken out of the vector, so its size is the live count and anything that
    // walks it meets live ones only.
    EXPECT_EQ(e->particles.size(), static_cast<size_t>(e->liveCount()));
  }
}

TEST(Emitter, StopsEmittingAfterDurationAndFinishesItsParticles) {
  auto e = newEmitter(nullptr, base({{"duration", 0.5}}));
  int peak = 0;
  bool grewAfterStop = false;
  // 120 frames are 2 s: half a second of emission, one second of life for the last particle, and
  // some room to spare.
  for (int f = 0; f < 120; ++f) {
    const int before = e->liveCount();
    e->update(kFrame);
    // The duration ends at about frame 30. Frames up to 31 are left out, so that a last particle
    // emitted on the frame of the stop does not count as growth.
    if (e->state() == EmitterState::Stopped && f > 31 && e->liveCount() > before)
      grewAfterStop = true;
    peak = std::max(peak, e->liveCount());
  }
  EXPECT_EQ(e->state(), EmitterState::Stopped);
  EXPECT_FALSE(grewAfterStop);
  EXPECT_NEAR(peak, 50, 1);  // half a second at 100 per second
  EXPECT_EQ(e->liveCount(), 0);

  // A stopped emitter starts a fresh duration.
  e->start();
  // Half of the new duration at 100 per second gives 25; time left over from the first run would
  // stop it early or change the count.
  run(*e, 0.25);
  EXPECT_NEAR(e->liveCount(), 25, 1);
}

TEST(Emitter, RadialParticlesCircleInwardsAndEndAtMinRadius) {
  auto e = newEmitter(nullptr, base({{"emitterType", 1},
                                     {"maxParticles", 1},
                                     {"particleLifespan", 1},
                                     {"maxRadius", 100},
                                     {"minRadius", 40},
                                     {"rotatePerSecond", 180}}));
  runUntilFirst(*e);
  ASSERT_EQ(e->liveCount(), 1);
  // Starts far above any radius here, so the first pass of the loop meets the "smaller than last"
  // check.
  double last = 1e9, firstAngle = std::atan2(e->particles[0].y, e->particles[0].x);
  double lastAngle = firstAngle;
  // Starts at 1 for the frame in which runUntilFirst brought the particle out.
  int frames = 1;
  while (e->liveCount() == 1 && frames < 120) {
    const Particle& p = e->particles[0];
    const double r = std::hypot(p.x, p.y);
    // The slack of 1e-3 is for float rounding at the inner radius.
    EXPECT_GE(r, 40.0 - 1e-3);
    EXPECT_LT(r, last);
    last = r;
    lastAngle = std::atan2(p.y, p.x);
    e->update(kFrame);
    ++frames;
  }
  // 100 units at 100 per second reaches 40 after 0.6 s, well before its 1 s life ends.
  EXPECT_NEAR(frames * kFrame, 0.6, 2 * kFrame);
  // 180 degrees per second over 0.6 s turns the particle by about 108 degrees, well short of a
  // full circle that would bring the angle back.
  EXPECT_NE(lastAngle, firstAngle);
}

TEST(Emitter, PoolNeverHoldsMoreThanMaxParticles) {
  auto e = newEmitter(nullptr, base({{"maxParticles", 50}, {"particleLifespan", 0.3}}));
  // Kept to notice a reallocation: the vector has to stay in the same memory through 10 s, in
  // which the pool of 0.3 s particles is renewed some thirty times. The comparison comes before
  // maxParticles changes, since the pool may move then.
  const auto* slots = e->particles.data();
  for (int f = 0; f < 600; ++f) {
    e->update(kFrame);
    ASSERT_LE(e->liveCount(), 50);
    ASSERT_EQ(e->poolCapacity(), 50u);
  }
  EXPECT_EQ(e->particles.data(), slots) << "the drawn particles were reallocated while warm";
  // Shrinking takes effect at once, before any update: the capacity drops to 20 and surplus
  // particles go with it.
  e->set("maxParticles", 20);
  EXPECT_EQ(e->poolCapacity(), 20u);
  EXPECT_LE(e->liveCount(), 20);
  run(*e, 1);
  EXPECT_LE(e->liveCount(), 20);
  EXPECT_EQ(e->poolCapacity(), 20u);
}

TEST(Emitter, LoadTakesKnownKeysOnlyAndReadsNumericTexts) {
  Emitter e;
  // The four kinds of value: the text "30" is read as a number, a text that is no number leaves
  // the angle at 0, true counts as 1, and unknown keys are passed over without failing the load.
  e.load({{"maxParticles", "30"},
          {"angle", "not a number"},
          {"speedVariance", true},
          {"textureFileName", "assets/emitters/spark.png"},
          {"textureImageData", "H4sIAAAA"},
          {"configName", "spark"},
          {"someFutureKey", 12},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 1}});
  EXPECT_EQ(e.params.maxParticles, 30);
  EXPECT_EQ(e.params.angle, 0);
  EXPECT_EQ(e.params.speedVariance, 1);
  EXPECT_EQ(e.texture, "assets/emitters/spark.png");
  EXPECT_EQ(e.blendMode, BlendMode::Add);
  EXPECT_EQ(e.poolCapacity(), 30u);
  EXPECT_FALSE(e.get("someFutureKey").has_value());
}

TEST(Emitter, EveryParameterCanBeChangedByName) {
  Emitter e;
  // Takes the names from the parameter table itself, so a parameter added there is covered without
  // a change here.
  for (const std::string& name : EmitterParams::names()) {
    ASSERT_TRUE(e.set(name, 7)) << name;
    EXPECT_EQ(e.get(name).value(), 7) << name;
    ASSERT_NE(e.property(name), nullptr) << name;
    // property gives a pointer to the value, so this shows that set, get and property all reach
    // the same field.
    EXPECT_EQ(*e.property(name), 7) << name;
  }
  EXPECT_FALSE(e.set("noSuchParameter", 1));
  EXPECT_TRUE(e.set("textureFileName", std::string("smoke.png")));
  EXPECT_EQ(e.texture, "smoke.png");
  EXPECT_TRUE(e.set("startColorRed", std::string("0.25")));
  EXPECT_FLOAT_EQ(e.params.startColorRed, 0.25f);
  EXPECT_NE(e.property("x"), nullptr);  // display properties still come first
}

TEST(Emitter, BlendFactorsPickTheDisplayBlendMode) {
  struct Case {
    int src, dst;
    BlendMode mode;
  } cases[] = {{770, 771, BlendMode::Normal}, {1, 771, BlendMode::Normal},
               {770, 1, BlendMode::Add},      {1, 1, BlendMode::Add},
               {774, 771, BlendMode::Multiply}, {0, 768, BlendMode::Multiply},
               {1, 769, BlendMode::Screen}};
  for (const Case& c : cases) {
    EXPECT_EQ(blendModeFor(c.src, c.dst), c.mode) << c.src << "/" << c.dst;
    Emitter e;
    // The two factors arrive one at a time, and between the calls the pair is a mix of old and
    // new. The mode is therefore compared only after both are set, and has to match what
    // blendFuncSource and blendFuncDestination give together.
    e.set("blendFuncSource", c.src);
    e.set("blendFuncDestination", c.dst);
    EXPECT_EQ(e.blendMode, c.mode);
  }
}

TEST(Emitter, DirectionsFollowTheDesignersYUpConvention) {
  struct Case {
    json params;
    int dx, dy;  // expected sign of the motion on screen
  } cases[] = {
      {{{"angle", 90}, {"speed", 100}}, 0, -1},                       // up
      {{{"angle", 0}, {"speed", 100}}, 1, 0},                         // right
      {{{"angle", 90}, {"speed", 100}, {"yCoordFlipped", -1}}, 0, 1},  // a y-down file
      {{{"gravityy", -200}}, 0, 1},                                    // falls
  };
  for (const Case& c : cases) {
    auto e = newEmitter(nullptr, base(c.params));
    run(*e, 0.2);
    ASSERT_GT(e->liveCount(), 0);
    const Particle& first = e->particles[0];
    // Anything within one unit counts as no motion, so rounding left on the idle axis is not taken
    // for a direction. In 0.2 s a speed of 100 covers about 20 units, and a gravity of 200 about 4
    // (half of 200 times 0.2 squared).
    EXPECT_EQ(first.x > 1.0f ? 1 : (first.x < -1.0f ? -1 : 0), c.dx) << c.params.dump();
    EXPECT_EQ(first.y > 1.0f ? 1 : (first.y < -1.0f ? -1 : 0), c.dy) << c.params.dump();
  }
}

TEST(Emitter, ColourAndSizeMoveFromStartToFinish) {
  auto e = newEmitter(nullptr, base({{"maxParticles", 1},
                                     {"startColorRed", 1},
                                     {"finishColorRed", 0},
                                     {"startColorAlpha", 1},
                                     {"finishColorAlpha", 0},
                                     {"startParticleSize", 10},
                                     {"finishParticleSize", 30}}));
  runUntilFirst(*e);
  // Half of the 1 s life: red and alpha go from 1 to 0 and stand at 0.5, size goes from 10 to 30
  // and stands at 20. One frame shifts the colour by about 0.017 and the size by 0.33, so the
  // tolerances allow for an age that is a few frames off.
  run(*e, 0.5);
  ASSERT_EQ(e->liveCount(), 1);
  EXPECT_NEAR(e->particles[0].color.r, 0.5, 0.05);
  EXPECT_NEAR(e->particles[0].color.a, 0.5, 0.05);
  EXPECT_NEAR(e->particles[0].size, 20, 1);
}

TEST(Emitter, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  auto world = newGroup();
  world->x = 1000;  // a scrolled world: particles move with it, not with the emitter
  auto e = newEmitter(world.get(), base({{"maxParticles", 1}}));
  e->x = 100;
  e->worldSpace = true;
  // Speed is 0 in base, so each change of x below comes from a change of coordinates and not from
  // motion. The first value is the emitter's place on stage, 1000 + 100.
  runUntilFirst(*e);
  ASSERT_EQ(e->liveCount(), 1);
  EXPECT_NEAR(e->particles[0].x, 1100, 1e-3);
  e->x = 300;
  e->update(kFrame);
  EXPECT_NEAR(e->particles[0].x, 1100, 1e-3);
  // Scrolling the world back by 1000 takes the particle from 1100 to 100, while the emitter's own
  // move to 300 changed nothing.
  world->x = 0;
  e->update(kFrame);
  EXPECT_NEAR(e->particles[0].x, 100, 1e-3);

  // Back to emitter-local: the particle keeps its place on screen, now relative to the emitter.
  e->worldSpace = false;
  e->update(kFrame);
  // 100 on screen minus the emitter's 300 gives -200.
  EXPECT_NEAR(e->particles[0].x, -200, 1e-3);
  // The local value stays at -200 from here on, so on screen the particle now travels with its
  // emitter.
  e->x = 400;
  e->update(kFrame);
  EXPECT_NEAR(e->particles[0].x, -200, 1e-3);
}

TEST(Emitter, TurnedEmitterInWorldSpaceEmitsAlongItsTurn) {
  auto e = newEmitter(nullptr, base({{"angle", 0}, {"speed", 100}, {"maxParticles", 1}}));
  e->worldSpace = true;
  // Set before the first particle appears, so that it is emitted with the turn already in place.
  e->rotation = 90;  // display degrees: the emitter's right now points down the screen
  runUntilFirst(*e);
  run(*e, 0.2);
  ASSERT_EQ(e->liveCount(), 1);
  EXPECT_NEAR(e->particles[0].x, 0, 1e-3);
  EXPECT_GT(e->particles[0].y, 10);
}

TEST(Emitter, PauseFreezesAndStartResumes) {
  auto e = newEmitter(nullptr, base({{"angle", 0}, {"speed", 50}}));
  run(*e, 0.3);
  const int count = e->liveCount();
  const float x = e->particles[0].x;
  e->pause();
  run(*e, 0.5);
  EXPECT_EQ(e->liveCount(), count);
  // Compared exactly: a frozen particle is not moved at all, not even by a rounding step.
  EXPECT_EQ(e->particles[0].x, x);
  e->start();
  // Only 0.4 s of emitter time has passed by then and particles live for 1 s, so none has died and
  // the count can only grow.
  run(*e, 0.1);
  EXPECT_GT(e->liveCount(), count);
}

TEST(Emitter, RemovedEmitterDropsItsParticles) {
  auto g = newGroup();
  auto e = newEmitter(g.get(), base(json::object()));
  run(*e, 0.2);
  ASSERT_GT(e->liveCount(), 0);
  // The parent is removed, not the emitter, so the removal has to reach it through the group. The
  // test's own reference keeps the emitter alive, and the update that follows must not bring
  // particles back.
  g->removeSelf();
  EXPECT_EQ(e->liveCount(), 0);
  e->update(kFrame);
  EXPECT_TRUE(e->particles.empty());
}

TEST(Emitter, RunsOnTheFrameLoopOnlyWhileItHasWork) {
  // Stage and frame loop are shared, so they are reset before and after. This emitter hangs on the
  // stage and is advanced by tick, never by a direct update.
  resetRuntime();
  auto e = newEmitter(&stage(), base({{"duration", 0.5}, {"particleLifespan", 0.25}}));
  EXPECT_TRUE(e->onFrameLoop());
  for (int f = 0; f < 9; ++f) tick();
  EXPECT_NEAR(e->liveCount(), 60, 1);  // 400 per second for 0.15 s

  e->pause();
  EXPECT_FALSE(e->onFrameLoop());
  const int frozen = e->liveCount();
  for (int f = 0; f < 10; ++f) tick();
  EXPECT_EQ(e->liveCount(), frozen);

  e->start();
  // 60 ticks are 1 s, more than the 0.35 s of duration left plus the 0.25 s that the last particle
  // lives.
  for (int f = 0; f < 60; ++f) tick();  // the rest of the duration, then every particle ends
  EXPECT_EQ(e->state(), EmitterState::Stopped);
  EXPECT_EQ(e->liveCount(), 0);
  EXPECT_FALSE(e->onFrameLoop());

  e->start();
  EXPECT_TRUE(e->onFrameLoop());
  // Removed while it still has work, so it must leave the loop because of the removal and not
  // because it ran out.
  e->removeSelf();
  EXPECT_FALSE(e->onFrameLoop());
  resetRuntime();
}

TEST(Emitter, SameSeedGivesTheSameParticles) {
  const json p = base({{"angleVariance", 180}, {"speed", 60}, {"speedVariance", 40},
                       {"sourcePositionVariancex", 20}, {"startColorVarianceRed", 0.5}});
  std::vector<Particle> runs[2];
  for (auto& out : runs) {
    // Seeded before each emitter is made, so both runs draw the same numbers from the start.
    seedRandom(42);
    auto e = newEmitter(nullptr, p);
    run(*e, 0.5);
    out = e->particles;
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  // Two empty runs would be equal as well, and the loop below would compare nothing.
  ASSERT_FALSE(runs[0].empty());
  for (size_t i = 0; i < runs[0].size(); ++i) {
    // Exact equality on purpose: the same seed and the same frames have to repeat to the last bit.
    EXPECT_EQ(runs[0][i].x, runs[1][i].x);
    EXPECT_EQ(runs[0][i].y, runs[1][i].y);
    EXPECT_EQ(runs[0][i].color.r, runs[1][i].color.r);
  }
}
