#include <engine/audio.h>
#include <engine/http.h>
#include <engine/log.h>
#include <engine/runtime.h>
#include <engine/time.h>

#include <vector>

#include "time/internal.h"
#include "time/listeners.h"

namespace engine {
namespace {
detail::ListenerList<std::function<void()>> g_frameListeners;
detail::ListenerList<std::function<void()>> g_physicsSteps;
bool g_exit = false;
int g_failure = 0;

}  // namespace

Subscription addFrameListener(const Life& owner, std::function<void()> fn) {
  return g_frameListeners.add(owner, std::move(fn));
}

Subscription addPhysicsStep(const Life& owner, std::function<void()> fn) {
  return g_physicsSteps.add(owner, std::move(fn));
}

// The one place the order of a frame is written down (see runtime.h and docs/).
void tick() {
  detail::advanceClock();
  detail::deliverInput();
  // Network replies and sound ends are system events too: they arrive before the frame's work.
  pollHttp();
  pollAudio();
  g_frameListeners.each([](const auto& fn) {
    fn();
    return false;
  });
  g_physicsSteps.each([](const auto& fn) {
    fn();
    return false;
  });
  detail::runTimers();
  detail::runTweens();
  // Sprite sheets on the stage play on with the clock.
  detail::advancePlayingSprites(kTickMs);
  detail::runSceneChanges();
}

void requestExit() { g_exit = true; }
bool exitRequested() { return g_exit; }

void failRun(int code, const std::string& reason) {
  if (g_failure == 0) {
    log(LogLevel::Error, "app", reason);
    g_failure = code != 0 ? code : 1;
  }
  g_exit = true;
}
int runFailure() { return g_failure; }

void resetRuntime() {
  detail::resetScenes();
  g_frameListeners.clear();
  g_physicsSteps.clear();
  detail::resetTimers();
  detail::resetTweens();
  detail::resetInput();
  detail::resetDumps();
  detail::resetClock();
  g_exit = false;
  g_failure = 0;
}

}  // namespace engine
