#include <SDL.h>
#include <SDL_image.h>
#include <engine/assets.h>
#include <engine/log.h>
#include <engine/window.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "render/gl_context.h"
#include "window/subsystems.h"

namespace engine {
namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool headless = false;
  WindowOptions options;
};

WindowState& state() {
  static WindowState s;
  return s;
}

bool makeContext(WindowState& s, int major) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Frames are drawn into a target of the renderer's own, which has the depth buffer; the
  // window only receives the finished picture, and without an alpha channel nothing of the
  // picture's alpha can make it see-through under a compositor.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  s.context = SDL_GL_CreateContext(s.window);
  return s.context != nullptr;
}

}  // namespace

std::mutex& sdlSubsystemMutex() {
  static std::mutex m;
  return m;
}

static void prepareVideo(bool headless) {
  if (headless) {
    // Offscreen EGL: no X server. Set before the video subsystem starts.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  // Mesa's CPU rasteriser draws frames of this size cheapest on the calling thread: its worker
  // threads cost more CPU in handing work over than they save (a third more per frame), and
  // hold about 65 MiB more. Read when the driver starts; a value already set stands.
  setenv("LP_NUM_THREADS", "0", 0);
}

static void quitVideo() {
  std::lock_guard<std::mutex> lock(sdlSubsystemMutex());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool openWindow(const WindowOptions& options) {
  WindowState& s = state();
  if (s.window != nullptr) closeWindow();
  prepareVideo(options.headless);
  int started = 0;
  {
    std::lock_guard<std::mutex> lock(sdlSubsystemMutex());
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    logf(LogLevel::Error, "window", "openWindow: video init failed: %s", SDL_GetError());
    return false;
  }
  // Without a display SDL falls back to drawing nowhere; a window nobody can see is no window.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!options.headless && driver &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    log(LogLevel::Error, "window",
        "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
        "run with --headless to play without a window");
    quitVideo();
    return false;
  }
  const int w = std::max(1, options.width), h = std::max(1, options.height);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!options.headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, flags);
  if (s.window == nullptr) {
    logf(LogLevel::Error, "window", "openWindow: window failed: %s", SDL_GetError());
    quitVideo();
    return false;
  }
  // A GLES 3 context gives GL_MIN for darken blending; GLES 2 is the floor.
  if (!makeContext(s, 3) && !makeContext(s, 2)) {
    logf(LogLevel::Error, "window", "openWindow: no OpenGL ES context: %s", SDL_GetError());
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    quitVideo();
    return false;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  if (!options.headless) SDL_GL_SetSwapInterval(1);
  s.headless = options.headless;
  s.options = options;
  if (!render_detail::initGL()) {
    closeWindow();
    return false;
  }
  return true;
}

void closeWindow() {
  WindowState& s = state();
  if (s.window == nullptr) return;
  render_detail::shutdownGL();
  SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  s.context = nullptr;
  s.window = nullptr;
  quitVideo();
}

bool windowOpen() { return state().window != nullptr; }
bool isHeadless() { return state().headless; }

void toggleFullscreen() {
  WindowState& s = state();
  if (s.window == nullptr || s.headless) return;
  const Uint32 to = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(s.window, to) != 0)
    logf(LogLevel::Warning, "window", "fullscreen: cannot switch: %s", SDL_GetError());
}

bool isFullscreen() {
  const WindowState& s = state();
  return s.window != nullptr && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool setWindowIcon(const std::string& imagePath) {
  WindowState& s = state();
  if (s.window == nullptr) return false;
  SDL_RWops* rw = openAsset(imagePath);
  SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (icon == nullptr) {
    logf(LogLevel::Warning, "window", "window icon: cannot read %s", imagePath.c_str());
    return false;
  }
  SDL_SetWindowIcon(s.window, icon);
  SDL_FreeSurface(icon);
  return true;
}

namespace render_detail {
SDL_Window* currentWindow() { return state().window; }
}  // namespace render_detail

Viewport viewportFor(int pixelWidth, int pixelHeight) {
  Viewport v;
  v.pixelWidth = std::max(1, pixelWidth);
  v.pixelHeight = std::max(1, pixelHeight);
  v.scale = std::min(v.pixelWidth / kContentWidth, v.pixelHeight / kContentHeight);
  v.contentScaleFactor = 1.0f / v.scale;
  v.originX = -(v.pixelWidth / v.scale - kContentWidth) * 0.5f;
  v.originY = -(v.pixelHeight / v.scale - kContentHeight) * 0.5f;
  // Rounding noise must not turn an exact fit into a sliver of letterbox.
  if (v.originX > -1e-4f) v.originX = 0;
  if (v.originY > -1e-4f) v.originY = 0;
  return v;
}

Viewport viewport() {
  const WindowState& s = state();
  if (s.window == nullptr) return viewportFor(s.options.width, s.options.height);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(s.window, &w, &h);
  return viewportFor(w, h);
}

Vec2 windowToContent(float px, float py) {
  const WindowState& s = state();
  int w = s.options.width, h = s.options.height;
  if (s.window != nullptr) SDL_GetWindowSize(s.window, &w, &h);
  // Window coordinates may be points rather than pixels (high-DPI): letterbox in points.
  const Viewport v = viewportFor(w, h);
  return {px / v.scale + v.originX, py / v.scale + v.originY};
}

ScreenRecord screenRecordFor(int pixelWidth, int pixelHeight) {
  const Viewport v = viewportFor(pixelWidth, pixelHeight);
  ScreenRecord r;
  r.left = v.originX;
  r.top = v.originY;
  r.right = kContentWidth - v.originX;
  r.bottom = kContentHeight - v.originY;
  r.width = (kContentWidth - 2 * v.originX) / v.contentScaleFactor;
  r.height = (kContentHeight - 2 * v.originY) / v.contentScaleFactor;
  return r;
}

ScreenRecord screenRecord() {
  const Viewport v = viewport();
  return screenRecordFor(v.pixelWidth, v.pixelHeight);
}

}  // namespace engine
