#include <SDL.h>
#include <engine/app.h>
#include <engine/assets.h>
#include <engine/audio.h>
#include <engine/dialogs.h>
#include <engine/display.h>
#include <engine/dump.h>
#include <engine/http.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/scene.h>
#include <engine/system.h>
#include <engine/time.h>
#include <engine/window.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace engine {
namespace {

AppOptions g_options;

// A window that falls further behind than this stops catching up.
constexpr int kMaxCatchUpTicks = 4;

void postScriptedUpTo(const std::vector<ScriptedEvent>& script, size_t& next, long frame) {
  while (next < script.size() && std::max(1L, script[next].frame) <= frame)
    postScripted(script[next++]);
}

// Text as SDL's text input brings it: pieces that fit its event, cut between characters.
void typeText(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    const std::string piece = utf8Truncate(text.substr(at), sizeof ev.text.text - 1);
    if (piece.empty()) break;
    std::memcpy(ev.text.text, piece.data(), piece.size());
    feedSdlEvent(ev, [](float x, float y) { return Vec2{x, y}; });
    at += piece.size();
  }
}

}  // namespace

const AppOptions& appOptions() { return g_options; }

void postScripted(const ScriptedEvent& e) {
  switch (e.kind) {
    case ScriptedEvent::Kind::Touch:
      postTouch(e.touchPhase, e.id, e.x, e.y);
      break;
    case ScriptedEvent::Kind::Key:
      postKey(e.keyPhase, e.key, /*fromDevice=*/true);
      break;
    case ScriptedEvent::Kind::App:
      postAppEvent(e.app);
      break;
    case ScriptedEvent::Kind::Text:
      typeText(e.text);
      break;
  }
}

bool isFullscreenKey(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11;
}

bool needsRepaint(const SDL_Event& e) {
  return e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

std::optional<AppEventType> windowLifecycle(const SDL_Event& e, bool suspended) {
  if (e.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!suspended) return AppEventType::Suspend;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      if (suspended) return AppEventType::Resume;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Everything before the first frame. 1: a window is open; 0: none (headless without GL, or
// no drawing); -1: the window a windowed run needs did not open (nothing else was done);
// -2: --scene names no scene.
static int openApp(const AppOptions& options, const std::function<void()>& startup) {
  g_options = options;
  // A normal run says a few lines; --verbose adds the trace of every sound and service call.
  setLogLevel(options.verbose ? LogLevel::Debug : LogLevel::Info);
  if (!options.assets.empty()) setAssetRoot(options.assets);
  if (!options.saveDir.empty()) setDocumentsDirectory(options.saveDir);
  if (!options.locale.empty()) setLocaleCountry(options.locale);
  if (!options.url.empty()) setLaunchUrl(options.url);
  WindowOptions w;
  w.headless = options.headless;
  w.width = options.width;
  w.height = options.height;
  w.title = "Hovix";
  const bool window = options.draw && openWindow(w);
  // The audio device opens on a thread of its own while the game builds its first screen.
  // (Opened while the GL driver loads it came later: both wait on the dynamic loader.) No
  // sound device (a server, CI) leaves the game running silently.
  if (options.sound) openAudioAhead();
  if (!window && !options.headless) return -1;
  if (!window && options.draw) logf(LogLevel::Warning, "app", "no GL: running without drawing");
  const ScreenRecord visible = screenRecord();
  setSceneVisibleArea(visible.left, visible.top, visible.right, visible.bottom);

  seedRandom(options.seed       ? *options.seed
             : options.headless ? 1
                                : static_cast<std::uint64_t>(
                                      std::chrono::system_clock::now().time_since_epoch().count()));

  if (startup) startup();
  if (!options.scene.empty()) {
    // Instead of the first screen: nothing of the screen start-up chose is built or heard.
    cancelPendingSceneChanges();
    SceneChange c;
    c.params.data = options.sceneParams;
    c.before = options.beforeScene;
    if (!gotoScene(options.scene, c)) {
      logf(LogLevel::Error, "app", "--scene: there is no scene \"%s\"", options.scene.c_str());
      return -2;
    }
  }
  postAppEvent({AppEventType::Start, ""});
  return window ? 1 : 0;
}

bool beginApp(const AppOptions& options, const std::function<void()>& startup) {
  resetRuntime();
  return openApp(options, startup) >= 0;
}

int runApp(const AppOptions& options, const std::function<void()>& startup) {
  resetRuntime();

  std::vector<ScriptedEvent> script;
  if (!options.inputFile.empty()) {
    std::ifstream in(options.inputFile);
    if (!in) {
      logf(LogLevel::Error, "app", "cannot read the input script %s", options.inputFile.c_str());
      return 2;
    }
    std::string error;
    auto parsed = parseInputScript(in, error);
    if (!parsed) {
      logf(LogLevel::Error, "app", "%s: %s", options.inputFile.c_str(), error.c_str());
      return 2;
    }
    script = std::move(*parsed);
    std::stable_sort(script.begin(), script.end(), [](const auto& a, const auto& b) {
      return std::max(1L, a.frame) < std::max(1L, b.frame);
    });
  }

  const int opened = openApp(options, startup);
  if (opened < 0) {
    resetRuntime();
    shutdownAudio();
    closeWindow();
    return opened == -1 ? 1 : 2;
  }
  const bool window = opened > 0;

  int failures = 0;
  size_t nextEvent = 0;
  auto frameDone = [&] {
    const long f = frameNumber();
    for (const auto& [frame, file] : options.screenshots)
      if (frame == f && !(window && captureScreen(file))) {
        logf(LogLevel::Error, "app", "screenshot of frame %ld to %s failed", f, file.c_str());
        ++failures;
      }
    for (const auto& [frame, file] : options.dumps)
      if (frame == f && !writeDump(file)) ++failures;
  };
  // Said once, with --verbose: benchmarks time start-up to it.
  bool firstFrameTold = false;
  auto tellFirstFrame = [&] {
    if (firstFrameTold) return;
    firstFrameTold = true;
    logf(LogLevel::Debug, "app", "first frame drawn (%.3f s of CPU)",
         static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
  };
  auto oneFrame = [&] {
    postScriptedUpTo(script, nextEvent, frameNumber() + 1);
    tick();
    if (window) {
      renderFrame(stage());
      tellFirstFrame();
    }
    frameDone();
  };
  auto finished = [&] {
    return exitRequested() || (options.frames >= 0 && frameNumber() >= options.frames);
  };

  if (options.headless) {
    // Frames run as fast as they can, so a reply is waited for rather than counted in frames:
    // a run's outcome must not depend on how loaded the machine is.
    while (!finished()) {
      awaitHttpReplies();
      oneFrame();
    }
  } else {
    const auto toContent = [](float px, float py) { return windowToContent(px, py); };
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = 0;  // ms of game time owed to the wall clock
    bool suspended = false;
    while (!finished()) {
      SDL_Event e;
      std::optional<AppEventType> change;
      bool repaint = false;
      while (SDL_PollEvent(&e)) {
        if (isFullscreenKey(e)) {
          toggleFullscreen();
          continue;
        }
        if (needsRepaint(e)) repaint = true;
        if (const auto c = windowLifecycle(e, suspended)) change = c;
        feedSdlEvent(e, toContent);
      }
      if (change == AppEventType::Suspend) {
        // As a phone does: the game hears it, then stands still, sound and clock alike.
        postAppEvent({AppEventType::Suspend, ""});
        tick();
        renderFrame(stage());
        frameDone();
        suspendAudio(true);
        suspended = true;
      } else if (change == AppEventType::Resume) {
        suspendAudio(false);
        suspended = false;
        postAppEvent({AppEventType::Resume, ""});
        last = SDL_GetPerformanceCounter();
        behind = 0;
      }
      if (suspended) {
        if (repaint) {
          const ScreenRecord area = screenRecord();
          setSceneVisibleArea(area.left, area.top, area.right, area.bottom);
          renderFrame(stage());
        }
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      const ScreenRecord area = screenRecord();  // the window may have been resized
      setSceneVisibleArea(area.left, area.top, area.right, area.bottom);
      const Uint64 t = SDL_GetPerformanceCounter();
      behind += static_cast<double>(t - last) * 1000.0 / freq;
      last = t;
      int ran = 0;
      while (behind >= kTickMs && ran < kMaxCatchUpTicks && !finished()) {
        postScriptedUpTo(script, nextEvent, frameNumber() + 1);
        tick();
        behind -= kTickMs;
        ++ran;
        const long f = frameNumber();
        const bool wanted = std::any_of(options.screenshots.begin(), options.screenshots.end(),
                                        [f](const auto& s) { return s.first == f; });
        if (wanted) renderFrame(stage());
        frameDone();
      }
      if (behind >= kTickMs) behind = 0;  // too late: slow down rather than spiral
      if (ran > 0) {
        renderFrame(stage());
        tellFirstFrame();
      } else {
        SDL_Delay(1);
      }
    }
  }
  const int failed = runFailure();
  resetRuntime();
  shutdownAudio();
  closeWindow();
  if (failed != 0) return failed;
  return failures == 0 ? 0 : 3;
}

}  // namespace engine
