#pragma once
// The application around the game: command-line options, the input script, and the loop
// that opens the window, starts the game and runs the frames.
#include <engine/input.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

struct AppOptions {
  bool help = false;                  // print the help and stop
  bool version = false;               // print the version and stop
  bool verbose = false;               // trace lines too (every sound, every service call)
  bool headless = false;              // offscreen GL, virtual time, as fast as it goes
  long frames = -1;                   // exit after this many ticks; -1: when the app exits
  std::optional<std::uint64_t> seed;  // none: 1 headless, the wall clock in a window
  int width = 1136, height = 640;     // window pixels: the 16:9 shape the screens are laid out for
  std::string assets;                 // asset root; empty: the build's own tree
  std::string saveDir;                // where the save box lives; empty: the platform's folder
  std::string url;                    // the URL the application is launched with
  std::string locale;                 // country code the device reports; empty: the system's
  std::string scene;                  // open this scene instead of the first one
  nlohmann::json sceneParams = nlohmann::json::object();
  // Runs as that scene is entered, once start-up's own scene changes are done (not parsed).
  std::function<void()> beforeScene;
  std::vector<std::pair<long, std::string>> screenshots;  // after rendering frame N: PNG
  std::vector<std::pair<long, std::string>> dumps;        // after frame N: JSON state
  std::string inputFile;
  bool draw = true;   // false: no window and no drawing (runs of the logic alone, in tests)
  bool sound = true;  // false: no audio device is opened; every audio call stays silent
};

// Parses the options (argv[0] is skipped). On an error returns nothing and says why.
//   --help --version --verbose --headless --frames N --seed S --window WxH --assets DIR
//   --save-dir DIR --url URL --locale CC --scene NAME --params JSON
//   --screenshot FRAME:FILE.png (repeatable) --dump FRAME:FILE.json (repeatable) --input FILE
// --help and --version end the reading: what follows them is not looked at.
std::optional<AppOptions> parseAppOptions(int argc, const char* const* argv, std::string& error);
// The one-paragraph usage line, and the whole help: every option and the input-script format.
std::string appUsage(const std::string& program);
std::string appHelp(const std::string& program);

// The options of the running app (defaults before runApp).
const AppOptions& appOptions();

// One line of an input script. The format, one event per line, `#` starts a comment:
//   <frame> touch began|moved|ended <id> <x> <y>     (content units)
//   <frame> key down|up <name>                       (left right up down space escape back
//                                                     enter a..z 0..9)
//   <frame> app start|suspend|resume|exit|open [url]
//   <frame> text <the rest of the line>              (typed into the text field being edited,
//                                                     as SDL's text input; no "#" in it)
// An event of frame N is delivered in the input step of frame N (frames count from 1;
// frame 0 means the first frame).
struct ScriptedEvent {
  enum class Kind { Touch, Key, App, Text } kind = Kind::Touch;
  long frame = 0;
  TouchPhase touchPhase = TouchPhase::Began;
  long id = 0;
  float x = 0, y = 0;
  KeyPhase keyPhase = KeyPhase::Down;
  std::string key;
  AppEvent app;
  std::string text;  // Text: UTF-8
};

// Parses a whole script; on an error returns nothing and names the line.
std::optional<std::vector<ScriptedEvent>> parseInputScript(std::istream& in, std::string& error);
// Queues the event for the next tick (keys as the device's own keys). Text goes to the text
// field at once, as SDL delivers text input: a field tapped in the same frame is not editing
// yet, so type in a later frame.
void postScripted(const ScriptedEvent& event);

// What a window event means to the application: losing the focus or being minimised suspends
// it (once), getting the focus back or being restored resumes it; anything else means nothing.
std::optional<AppEventType> windowLifecycle(const SDL_Event& event, bool suspended);
// F11, pressed (not a repeat): the window goes to or from the whole screen.
bool isFullscreenKey(const SDL_Event& event);
// The window's picture was lost or its size changed: a suspended run, which draws no frames,
// draws its last one again rather than leave what covered it on the screen.
bool needsRepaint(const SDL_Event& event);

// Runs the application: asset root, window (offscreen when headless), seed, `startup` (the
// game's start-up), the --scene request, the application start event, then the frames until
// --frames or an exit. Each frame: input (the script's events of that frame, and SDL's in a
// window), tick(), render, then that frame's screenshots and dumps. Returns the exit code.
int runApp(const AppOptions& options, const std::function<void()>& startup);

// The set-up half of runApp, for tools that drive the frames themselves (the level prover):
// the options, asset root, documents folder, locale, launch URL, audio (unless `sound` is
// false), the window (none unless `draw`), the visible area, the seed, `startup`, the --scene
// request and the application start event, in runApp's order. The caller then runs the frames
// with postScripted and tick(), exactly as runApp would. Returns false when the window that
// was asked for cannot open.
bool beginApp(const AppOptions& options, const std::function<void()>& startup);

}  // namespace engine
