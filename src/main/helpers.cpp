/*
 * Holds the shared tables and screen area, and plain helper functions for colours, text, numbers
 * and JSON. The functions keep no state: mergeTables and the list form of split write into their
 * argument, the others return fresh values. A malformed colour, an empty separator or a non-table
 * given to indexOf throws, while a lookup that finds nothing returns an empty optional or -1.
 */
#include "main/helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace global {

const Palette color{};
const FontTable font{};
// Holds default values until startup fills it from computeScreen.
ScreenRect screen{};
const RenderProfiles render_profiles{};
const RenderProfile& RENDER_PROFILE = render_profiles.LOW;

// Entries hold member pointers, not values, so the result is read from this palette. Names must
// match exactly, and "delete" maps to delete_ because the plain word is a C++ keyword.
std::optional<std::string> Palette::byName(std::string_view n) const {
  struct Entry {
    const char* name;
    const std::string Palette::*field;
  };
  static const Entry entries[] = {
      {"mainBack", &Palette::mainBack},
      {"button", &Palette::button},
      {"grey", &Palette::grey},
      {"greyLight", &Palette::greyLight},
      {"greyLighter", &Palette::greyLighter},
      {"green1", &Palette::green1},
      {"green2", &Palette::green2},
      {"green3", &Palette::green3},
      {"green4", &Palette::green4},
      {"green5", &Palette::green5},
      {"yellow", &Palette::yellow},
      {"yellow2", &Palette::yellow2},
      {"darkBlue", &Palette::darkBlue},
      {"darkBlue2", &Palette::darkBlue2},
      {"speedrunYellow", &Palette::speedrunYellow},
      {"darkTurkos", &Palette::darkTurkos},
      {"ljusTurkos", &Palette::ljusTurkos},
      {"darkerTurkos", &Palette::darkerTurkos},
      {"delete", &Palette::delete_},
      {"ljusRosa", &Palette::ljusRosa},
      {"white", &Palette::white},
      {"blueLight", &Palette::blueLight},
      {"blueLight2", &Palette::blueLight2},
      {"greyYellow", &Palette::greyYellow},
      {"transparent", &Palette::transparent},
      {"pink", &Palette::pink},
      {"caveTint", &Palette::caveTint},
      {"black", &Palette::black},
  };
  for (const Entry& e : entries)
    if (n == e.name) return this->*e.field;
  return std::nullopt;
}

// A negative origin means that more than 480 by 320 units are visible. With originX -40 and scaleX
// 0.5, left is -40, right 520 and width (480 + 80) / 0.5 = 1120, so width equals right - left only
// at scale 1.
ScreenRect computeScreen(float originX, float originY, float scaleX, float scaleY) {
  ScreenRect s;
  s.left = originX;
  s.top = originY;
  s.right = 480 - originX;
  s.bottom = 320 - originY;
  s.width = (480 - 2 * originX) / scaleX;
  s.height = (320 - 2 * originY) / scaleY;
  return s;
}

// ---- colours -----------------------------------------------------------------------------

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Turns "#ff8000" into 1, 128 / 255 (about 0.502) and 0. A wrong length or a letter beyond f
// throws.
std::array<float, 3> parseHex(std::string_view hex) {
  if (hex.size() != 7) throw std::invalid_argument(kHexError);
  std::string digits;
  for (char c : hex)
    if (c != '#') digits += c;
  if (digits.size() < 6) throw std::invalid_argument(kHexError);
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i) {
    int hi = hexDigit(digits[2 * i]), lo = hexDigit(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument(kHexError);
    out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return out;
}

}  // namespace

engine::Color rgb(std::string_view hex) {
  auto c = parseHex(hex);
  return engine::Color{c[0], c[1], c[2], 1};
}

std::array<float, 4> rgba(std::string_view hex) {
  auto c = parseHex(hex);
  return {c[0], c[1], c[2], 1};
}

// ---- text and numbers --------------------------------------------------------------------

std::string formatTime(double ms) {
  // Floored modulo, so a negative time still gives digits in range.
  double rest = ms - 1000.0 * std::floor(ms / 1000.0);
  // Hundredths are cut, not rounded: 83456 ms leaves rest 456, so 45, and 83 seconds split into 1
  // and 23, giving " 1:23.45". For -1 ms rest is 999 and the result is "-1:59.99".
  long long hundredths = static_cast<long long>(std::floor(std::floor(rest) / 10.0));
  long long seconds = static_cast<long long>(std::floor(ms / 1000.0));
  long long minutes = static_cast<long long>(std::floor(static_cast<double>(seconds) / 60.0));
  seconds -= 60 * minutes;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%2lld:%02lld.%02lld", minutes, seconds, hundredths);
  return buf;
}

// Writes b into a and returns a. Nested values of the same kind, object or array, merge level by
// level, others are replaced, and what only a has stays: [1, 2, 3] merged with [9] gives [9, 2,
// 3]. If the two outer values differ in kind, a is left as it was.
json& mergeTables(json& a, const json& b) {
  if (a.is_object() && b.is_object()) {
    for (auto it = b.begin(); it != b.end(); ++it) {
      auto mine = a.find(it.key());
      bool bothTables = mine != a.end() && it->is_structured() && mine->is_structured() &&
                        it->type() == mine->type();
      if (bothTables)
        mergeTables(*mine, *it);
      else
        a[it.key()] = *it;
    }
  } else if (a.is_array() && b.is_array()) {
    for (size_t k = 0; k < b.size(); ++k) {
      if (k < a.size() && b[k].is_structured() && a[k].is_structured() &&
          b[k].type() == a[k].type())
        mergeTables(a[k], b[k]);
      else if (k < a.size())
        a[k] = b[k];
      else
        a.push_back(b[k]);
    }
  }
  return a;
}

// Adds to what the list already holds. Empty pieces are kept: "a,,b" split at "," gives "a", ""
// and "b", and text without the separator gives one piece.
std::vector<std::string>& split(std::string_view text, std::string_view sep,
                                std::vector<std::string>& list) {
  // An empty separator would be found at pos again and again without moving it, so the loop would
  // never end.
  if (sep.empty()) throw std::invalid_argument("split: the separator must not be empty");
  size_t pos = 0;
  for (;;) {
    size_t at = text.find(sep, pos);
    if (at == std::string_view::npos) {
      list.emplace_back(text.substr(pos));
      return list;
    }
    list.emplace_back(text.substr(pos, at - pos));
    pos = at + sep.size();
  }
}

std::vector<std::string> split(std::string_view text, std::string_view sep) {
  std::vector<std::string> list;
  split(text, sep, list);
  return list;
}

namespace {
const char* luaTypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
      return "nil";
    case json::value_t::boolean:
      return "boolean";
    case json::value_t::string:
      return "string";
    case json::value_t::object:
    case json::value_t::array:
      return "table";
    default:
      return "number";
  }
}
}  // namespace

// Positions count from 1: a match in the second element gives 2, and 0 is never returned.
int indexOf(const json& list, const json& value) {
  if (!list.is_structured())
    throw std::invalid_argument(std::string("table.indexOf expects table for first argument, ") +
                                luaTypeName(list) + " given");
  if (!list.is_array()) return -1;  // a record without positions holds nothing at 1..n
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i) + 1;
  return -1;
}

json reverseCopy(const json& list) {
  json out = json::array();
  if (!list.is_array()) return out;
  for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(*it);
  return out;
}

// With lo above hi, hi wins: clamp(5, 10, 3) gives 3.
double clamp(double v, double lo, double hi) { return std::min(std::max(lo, v), hi); }

// Halves go up, towards positive infinity: with n 0, 2.5 becomes 3 and -2.5 becomes -2.
double roundToDecimals(double v, int n) {
  double m = std::pow(10.0, n);
  return std::floor(v * m + 0.5) / m;
}

std::optional<long long> makeTimeStamp(std::string_view text) {
  // The first three digit runs joined by single hyphens: year-month-day.
  auto digitsAt = [&](size_t i) {
    size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    return j;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    // A run of digits is tried from its first digit only; otherwise the tail of a longer number
    // could pass for a year.
    if (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) continue;
    size_t y1 = digitsAt(i);
    if (y1 >= text.size() || text[y1] != '-') continue;
    size_t m0 = y1 + 1, m1 = digitsAt(m0);
    if (m1 == m0 || m1 >= text.size() || text[m1] != '-') continue;
    size_t d0 = m1 + 1, d1 = digitsAt(d0);
    if (d1 == d0) continue;
    // The limit also keeps stoi in range, since nine digits fit a 32-bit int.
    if (y1 - i > 9 || m1 - m0 > 9 || d1 - d0 > 9) continue;  // no calendar number is that long
    std::tm tm{};
    tm.tm_year = std::stoi(std::string(text.substr(i, y1 - i))) - 1900;
    tm.tm_mon = std::stoi(std::string(text.substr(m0, m1 - m0))) - 1;
    tm.tm_mday = std::stoi(std::string(text.substr(d0, d1 - d0)));
    tm.tm_isdst = -1;
    // mktime reads the fields as local time, here midnight, and carries surplus days over:
    // 2021-02-30 becomes 2 March. Text after the day is ignored.
    return static_cast<long long>(std::mktime(&tm));
  }
  return std::nullopt;
}

}  // namespace global
