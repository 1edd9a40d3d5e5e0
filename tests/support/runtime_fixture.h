#pragma once
// A fresh engine for every test: clock at 0, no timers, tweens, listeners or scenes, an empty
// stage, the random generator seeded.
#include <engine/display.h>
#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/time.h>
#include <gtest/gtest.h>

namespace testsupport {

inline void clearStage() {
  engine::Group& s = engine::stage();
  while (s.numChildren() > 0) s.children().back()->removeSelf();
}

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetRuntime();
    clearStage();
    engine::seedRandom(1);
  }
  void TearDown() override {
    engine::resetRuntime();
    clearStage();
  }
  // Runs n ticks.
  static void ticks(int n) {
    for (int i = 0; i < n; ++i) engine::tick();
  }
  // Runs ticks until the clock has advanced by at least `ms`.
  static void runFor(double ms) {
    const double end = engine::now() + ms;
    while (engine::now() + 1e-6 < end) engine::tick();
  }
};

}  // namespace testsupport
