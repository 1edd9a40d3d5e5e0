#pragma once
// The entry module: start-up, the global constants, the palette, the visible-area
// record and the small helpers every other module uses.
#include <engine/display.h>
#include <engine/input.h>

#include <memory>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class Game;
class Vungle;
class GA;
}  // namespace game
namespace game::confettiCannon {
class ConfettiCannon;
}
namespace game::sideCharacter {
class SideCharacter;
}
namespace game::cameraShake {
struct Shake;
}
namespace game::superBackground {
class SuperBackground;
}

namespace hovix {

using json = nlohmann::json;

// ---- build switches and constants ---------------------------------------------
inline constexpr bool REMIX = false;
inline constexpr bool AMAZON = false;
inline constexpr float CAMERA_OFFSET = -66;
inline constexpr float MUSIC_VOLUME = 0.9f;
extern float CAMERA_LERP;   // 0.08, 0.1 in remix builds
extern bool loggedIntoGC;   // platform game service logged in

// ---- palette and fonts -----------------------------------------------------------
struct LevelPackColors {
  std::string color1, color2, back;
};

struct Palette {
  std::string mainBack = "#ffff00";
  std::string button = "#11ca4a";
  std::string grey = "#2b2b2b";
  std::string greyLight = "#535353";
  std::string greyLighter = "#898989";
  std::string green1 = "#8abf26";
  std::string green2 = "#10be45";
  std::string green3 = "#b9f44e";
  std::string green4 = "#0b8732";
  std::string green5 = "#1af95f";
  std::string yellow = "#ffe333";
  std::string yellow2 = "#f8bf31";
  std::string darkBlue = "#3386a4";
  std::string darkBlue2 = "#45abd0";
  std::string speedrunYellow = "#ffff01";
  std::string darkTurkos = "#15a9a0";
  std::string ljusTurkos = "#28d0c6";
  std::string darkerTurkos = "#176a64";
  std::string delete_ = "#ca2711";  // "delete" in the palette; a C++ keyword
  std::string ljusRosa = "#ffd2d3";
  std::string white = "#ffffff";
  std::string blueLight = "#43b5bf";
  std::string blueLight2 = "#28b2d0";
  std::string greyYellow = "#9a9d7b";
  std::string transparent = "#ffffff";  // white: nothing draws it as see-through
  std::string pink = "#f66d94";
  std::string caveTint = "#28a189";
  std::string black = "#000000";
  LevelPackColors levelpack1{"#11ca4a", "#10be45", "#00e4ff"};
  LevelPackColors levelpack2{"#11cac2", "#10beb6", "#efd526"};

  // Look-up by the palette's own names (data files name colours this way).
  // Returns nothing for names that are not plain colours.
  std::optional<std::string> byName(std::string_view name) const;
};
extern const Palette color;

struct FontTable {
  std::string main = "Hand Drawn Shapes";
  std::optional<float> cornerRadius;  // read by some button builders, never set
};
extern const FontTable font;

// ---- the visible area ----------------------------------------------------------------
// left/top/right/bottom are content units; width/height are device pixels.
struct ScreenRect {
  float left = 0, top = 0, right = 480, bottom = 320;
  float width = 480, height = 320;
};
extern ScreenRect screen;

// From the letterbox origin (content units, 0 or negative) and the content scale
// (content units per device pixel) in x and y.
ScreenRect computeScreen(float originX, float originY, float scaleX, float scaleY);

// ---- render profiles --------------------------------------------------------------------
struct RenderProfile {
  int thrusterParticles = 0;
  bool sparkGlow = false;
  int trailLength = 20;
  // On a software rasteriser the scene is drawn at most this many pixels per content unit
  // and scaled up to a larger window once: the frame costs what its pixels cost.
  float softwarePixelsPerUnit = 1;
};
struct RenderProfiles {
  RenderProfile LOW{0, false, 20, 1};
  RenderProfile HIGH{40, true, 40, 2};
};
extern const RenderProfiles render_profiles;
extern const RenderProfile& RENDER_PROFILE;

// ---- global helpers ------------------------------------------------------------------------
inline constexpr const char* kHexError = "The hex value must be passed in the form of #XXXXXX";

// "#rrggbb" to channels in 0..1 (alpha 1). Throws std::invalid_argument(kHexError)
// unless the text is 7 characters of the form #rrggbb.
engine::Color rgb(std::string_view hex);
// The same conversion as the list {r, g, b, 1}.
std::array<float, 4> rgba(std::string_view hex);

// " m:ss.hh" — minutes right-aligned in two places, hundredths cut, not rounded.
std::string formatTime(double ms);

// Deep merge of b into a (objects by key, lists by position); returns a.
json& mergeTables(json& a, const json& b);

// Cuts text at each occurrence of sep (matched literally), appending the pieces to list.
// Throws std::invalid_argument for an empty separator.
std::vector<std::string>& split(std::string_view text, std::string_view sep,
                                std::vector<std::string>& list);
std::vector<std::string> split(std::string_view text, std::string_view sep);

// 1-based position of the first element equal to value, or -1. Throws
// std::invalid_argument("table.indexOf expects table for first argument, <type> given")
// when list is not a table (a JSON object or array).
int indexOf(const json& list, const json& value);
template <class T, class U>
int indexOf(const std::vector<T>& list, const U& value) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i) + 1;
  return -1;
}

template <class T>
std::vector<T> reverseCopy(const std::vector<T>& list) {
  return std::vector<T>(list.rbegin(), list.rend());
}
json reverseCopy(const json& list);

// min(max(lo, v), hi): hi wins when lo > hi.
double clamp(double v, double lo, double hi);
double roundToDecimals(double v, int n = 0);

// Local time (seconds) of midnight at the start of the first year-month-day date in
// the text, or nothing when the text holds none.
std::optional<long long> makeTimeStamp(std::string_view text);

// Label offset for text of the given size; this font needs none.
inline float getTextOffsetY(float /*size*/ = 0) { return 0; }

// The title and result screens hand their texts to these; this build speaks none of them.
inline void say(std::string_view /*text*/) {}
inline void say2(std::string_view /*text*/) {}

// ---- singletons made at start-up -----------------------------------------------------------
extern game::Game* GAME;
extern game::Vungle* VUNGLE;
extern game::GA* GA;
extern game::confettiCannon::ConfettiCannon* cannon;
extern game::sideCharacter::SideCharacter* char1;
extern game::sideCharacter::SideCharacter* char2;

// ---- stage-wide layers (null until start-up makes them) --------------------------------------
struct StageLayers {
  std::shared_ptr<game::superBackground::SuperBackground> menuBackdrop;  // absent in remix builds
  engine::Ref global_back;            // the tint backdrop (absent in remix builds)
  engine::Ref global_scrollBack;      // the drifting pattern (absent in remix builds)
  std::shared_ptr<engine::Text> global_takenText;  // the spark counter
  engine::GroupRef global_takenIcon;
  engine::Ref irisRect, flashRect;
  std::shared_ptr<engine::Text> adsText, bigMessageText;
};
extern StageLayers layers;
// The eased value behind the spark counter.
extern float sparksCounterValue;
// One frame of the counter's easing towards `sparks`; returns the number to show.
long long stepSparksCounter(float& value, long long sparks);
// The stage's own shake object.
game::cameraShake::Shake& stageShake();

// ---- stage effects ---------------------------------------------------------------------------
void roundTransitionIn(float x, float y, double delay = 0);
void roundTransitionOut(float x, float y);
void roundTransitionCancel();
void flash();
void bigMessage(const std::string& text = "BIG MESSAGE TEXT", float x = 240, float y = 160);
void global_shake(float amount = 3, float speed = 20, float damping = 0.2f);
void global_adsTime();
void toggleBackLayer(bool visible);
void global_backUpdate();
// Recolours the backdrop; screens tint the menus with it.
void setBackColor(const std::string& hex);

// ---- sound, music and the side characters -------------------------------------------------------
void snd(const std::string& name, bool noHaptic = false);
void playSoundEvent(const std::string& name);
void playMusic(const std::string& file, bool keepIfSame = false, int fadeIn = 0);
void stopMusic();
// The music volume the setting "musicOn" asks for: MUSIC_VOLUME when true, else 0.
void applyMusicVolume();
// Sound handles that are never assigned; calls with them are silent.
inline void playSound(int /*handle*/) {}
void charTrigger(int kind);

// ---- start-up ------------------------------------------------------------------------------
struct LaunchOptions {
  std::string url;  // the URL the platform launched the game with, empty for none
};

// Runs the whole start-up once: globals, GAME, stage layers, listeners, sounds, the
// first scene and the opening iris. The engine (window, clock, scenes, services) must
// already be up.
void startup(const LaunchOptions& launch = {});

// The deep link: clears onBack of GAME; a URL longer than five characters whose piece
// after "://" is a valid object id opens game.loadLevelFromServer with it.
void openLevelLink(const std::string& url);
// The object id a deep link names, or nothing when it names none a backend could hold.
std::optional<std::string> levelLinkId(const std::string& url);

// Listeners of start-up, reachable for tests.
bool onGlobalKey(const engine::KeyEvent& event);
void onSystemEvent(const engine::AppEvent& event);
void onGlobalFrame();

// The first scene start-up chooses (outside remix builds).
std::string chooseFirstScene(bool consentPending, bool introFinished);
// The scene start-up asked for last (for --dump; the manager refuses names nobody made).
extern std::string requestedScene;

}  // namespace hovix
