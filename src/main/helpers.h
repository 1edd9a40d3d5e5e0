#pragma once
// The entry module's palette, fonts, visible-area record, render profiles and the small
// global helpers every other module uses.
#include <engine/display.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace global {

using json = nlohmann::json;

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

}  // namespace global
