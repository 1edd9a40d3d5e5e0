#pragma once
// The window and its GL context, and how the 480 x 320 content area is letterboxed into it.
#include <engine/display.h>

#include <string>

namespace engine {

constexpr float kContentWidth = 480.0f;
constexpr float kContentHeight = 320.0f;

struct WindowOptions {
  bool headless = false;  // offscreen GL through SDL's "offscreen" driver, no display needed
  int width = 960, height = 640;
  std::string title;
};

// Opens the window with an OpenGL ES 2 context (GLES 3 is used when the driver offers it,
// for GL_MIN blending). Logs and returns false when no GL context can be made.
bool openWindow(const WindowOptions& options);
void closeWindow();
bool windowOpen();
bool isHeadless();
// Switches the open window between its own size and the whole screen (F11 in the app loop).
void toggleFullscreen();
bool isFullscreen();
// Sets the window's icon from an image file (a PNG path under the asset root). False when the
// image cannot be read or no window is open; the window then keeps the system's icon.
bool setWindowIcon(const std::string& imagePath);

struct Viewport {
  float originX = 0, originY = 0;  // letterbox origin in content units, 0 or negative
  float scale = 2;                 // device pixels per content unit
  int pixelWidth = 960, pixelHeight = 640;
  float contentScaleFactor = 0.5f;  // content units per device pixel (1 / scale)
};

// The letterbox for a drawable of the given pixel size: the whole content area visible,
// scaled uniformly and centred, the spare pixels around it.
Viewport viewportFor(int pixelWidth, int pixelHeight);

// The viewport of the open window (of the default window size when none is open).
Viewport viewport();

// A window point (mouse or touch position, in window coordinates) to content units.
Vec2 windowToContent(float px, float py);

// The visible-area record the game keeps: edges in content units, size in device pixels.
struct ScreenRecord {
  float left = 0, top = 0, right = 480, bottom = 320;
  float width = 960, height = 640;
};
ScreenRecord screenRecordFor(int pixelWidth, int pixelHeight);
ScreenRecord screenRecord();  // for the open window

}  // namespace engine
