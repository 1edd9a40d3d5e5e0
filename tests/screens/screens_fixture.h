#pragma once
// The whole start-up over a fresh save box, then one screen entered directly, with taps that go
// through the engine's touch dispatch.
#include <engine/input.h>
#include <engine/runtime.h>

#include <string>

#include "startup/startup_fixture.h"
#include "support/log_capture.h"

namespace screenstest {

// Runs fn and returns what it logged, one message a line, the trace lines too (sound events are
// logged there, at debug level).
template <class F>
std::string printed(F fn) {
  support::LogCapture log(engine::LogLevel::Debug);
  fn();
  return log.text();
}

class ScreensTest : public startuptest::StartupTest {
 protected:
  // Enters a scene and runs until it has appeared.
  void enter(const std::string& name, const nlohmann::json& params = nlohmann::json::object()) {
    engine::SceneChange c;
    c.params.data = params;
    ASSERT_TRUE(engine::gotoScene(name, c)) << name;
    ticks(2);
    ASSERT_EQ(engine::getSceneName(), name);
  }
  template <class T>
  T& scene(const std::string& name) {
    auto* s = dynamic_cast<T*>(engine::getScene(name));
    EXPECT_NE(s, nullptr) << name;
    return *s;
  }
  // A touch that begins and ends on the centre of the object.
  void tap(const engine::DisplayObject& o) {
    const auto b = o.contentBounds();
    tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  }
  void tapAt(float x, float y) {
    engine::postTouch(engine::TouchPhase::Began, ++touchId_, x, y);
    engine::tick();
    engine::postTouch(engine::TouchPhase::Ended, touchId_, x, y);
    engine::tick();
  }
  // Stores level records as play would have.
  void record(int level, int stars) {
    G().save().store("1_" + std::to_string(level), {{"bonus", stars}, {"parts", 2}});
  }
  long touchId_ = 100;
};

}  // namespace screenstest
