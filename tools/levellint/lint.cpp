/*
 * Lints one level file by walking its XML and collecting faults in a list. Trouble with the file
 * as a whole (too large, not XML, no svg root, refused by the game) returns at once with that
 * single fault. Otherwise the level element comes first, then the rects, then the terrain paths,
 * and their faults pile up in one Checker. The start and goal test runs last because it combines
 * numbers from the level element with outlines gathered from the paths.
 */
#include "lint.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>

#include "game/bodyseparator.h"
#include "game/levelCreator.h"

namespace levellint {
namespace {

constexpr float kDroneRadius = 12;
constexpr float kDefaultStartX = 200, kDefaultStartY = 180;  // the play scene's default
constexpr int kEventTypes = 39;

// Stricter than strtod alone: the whole value must be one finite number, with only spaces allowed
// after it. "12 " gives 12, while "12px", "nan" and an overflowing "1e999" give nullopt, just as a
// missing attribute does.
std::optional<double> number(const pugi::xml_node& n, const char* name) {
  const pugi::xml_attribute a = n.attribute(name);
  if (!a) return std::nullopt;
  const std::string s = a.value();
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || end == s.c_str() || !std::isfinite(v)) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  return v;
}

std::string label(const char* kind, int index, const pugi::xml_node& n) {
  std::string s = std::string(kind) + " " + std::to_string(index);
  if (n.attribute("id")) s += std::string(" (id ") + n.attribute("id").value() + ")";
  return s;
}

struct Checker {
  std::vector<Fault> faults;
  void fault(const std::string& where, const std::string& what) { faults.push_back({where, what}); }

  // A present attribute must be a number.
  std::optional<double> numeric(const std::string& where, const pugi::xml_node& n,
                                const char* name) {
    // A missing attribute gives nullopt without a fault, a malformed one gives nullopt with a
    // fault; where an attribute is required, the caller tests its presence itself.
    if (!n.attribute(name)) return std::nullopt;
    auto v = number(n, name);
    if (!v)
      fault(where,
            std::string("'") + name + "' is not a number: \"" + n.attribute(name).value() + "\"");
    return v;
  }
};

// Even-odd test: counts the edges crossed by a ray from the point toward larger x; an odd count is
// inside. The first comparison drops level edges, which also keeps b.y - a.y from being zero in
// the division.
bool insidePolygon(const std::vector<game::Point>& poly, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& a = poly[i];
    const auto& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Projects the point on each edge, the closing one included, and clamps t so the nearest spot
// stays on the edge. For an edge from 0, 0 to 10, 0 and the point 13, 4, t is 1.3, cut to 1, and
// the distance is 5.
float distanceToEdges(const std::vector<game::Point>& poly, float x, float y) {
  float best = 1e30f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % poly.size()];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    best = std::fmin(best, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
  }
  return best;
}

// A name with a separator, or a dot name, could lead the texture lookup out of the objects folder.
bool plainFileName(const std::string& s) {
  return !s.empty() && s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
         s != "." && s != "..";
}

}  // namespace

std::vector<Fault> lintFile(const std::string& path, const std::string& assetRoot) {
  Checker c;
  std::error_code sizeError;
  const auto bytes = std::filesystem::file_size(path, sizeError);
  // Checked before parsing, so a file known to be oversized is never loaded. If the size can't be
  // read, load_file() below gets to report the trouble.
  if (!sizeError && bytes > game::LevelFileLimits::kMaxBytes) {
    c.fault("file", std::to_string(bytes) + " bytes, more than a level file may hold (" +
                        std::to_string(game::LevelFileLimits::kMaxBytes) + ")");
    return c.faults;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (!parsed) {
    c.fault("file", std::string("not readable XML: ") + parsed.description() + " at byte " +
                        std::to_string(parsed.offset));
    return c.faults;
  }
  const pugi::xml_node svg = doc.child("svg");
  if (!svg) {
    c.fault("file", "the root element is not <svg>");
    return c.faults;
  }
  if (const std::string beyond = game::levelFileRefusal(svg); !beyond.empty()) {
    c.fault("file", beyond + ": the game refuses the file");
    return c.faults;
  }

  // ---- the level element
  std::optional<double> goal, startX, startY;
  int levels = 0;
  for (const pugi::xml_node& l : svg.children("level")) {
    // A second level element stops the loop before its values are read, so goal and start come
    // from the first.
    if (++levels > 1) {
      c.fault("level", "more than one <level> element; only the first counts");
      break;
    }
    goal = c.numeric("level", l, "goal");
    if (!l.attribute("goal")) c.fault("level", "no 'goal' attribute");
    startX = c.numeric("level", l, "startX");
    startY = c.numeric("level", l, "startY");
    c.numeric("level", l, "monsterSpeed");
    c.numeric("level", l, "width");
  }
  if (levels == 0) c.fault("level", "no <level> element");

  // ---- rects
  int ri = 0;
  for (const pugi::xml_node& r : svg.children("rect")) {
    const std::string where = label("rect", ++ri, r);
    // Guards the dereferences below: number() is sure to hold a value only once all four
    // attributes have parsed.
    bool sized = true;
    for (const char* k : {"x", "y", "width", "height"}) {
      if (!r.attribute(k)) {
        c.fault(where, std::string("no '") + k + "' attribute");
        sized = false;
      } else if (!c.numeric(where, r, k)) {
        sized = false;
      }
    }
    if (sized && (*number(r, "width") <= 0 || *number(r, "height") <= 0))
      c.fault(where, "width and height must be above 0");
    if (sized) {
      for (const char* k : {"x", "y", "width", "height"})
        if (std::abs(*number(r, k)) > game::kMaxTerrainCoordinate)
          c.fault(where, std::string("'") + k + "' beyond " +
                             std::to_string(static_cast<int>(game::kMaxTerrainCoordinate)) +
                             " units: the builder skips the rect");
    }
    if (r.attribute("transform"))
      c.fault(where, "has a 'transform'; the builder ignores it (apply it to the rect)");
    for (const char* k :
         {"eventData", "size", "mass", "bounce", "targetX", "targetY", "rotSpeed", "time"})
      c.numeric(where, r, k);
    if (r.attribute("event")) {
      // "event" isn't in the list of numbers above, so bad text is reported once, here. 39 passes;
      // 0, 40 and 3.5 don't.
      auto e = number(r, "event");
      if (!e || *e != std::floor(*e) || *e < 1 || *e > kEventTypes)
        c.fault(where, std::string("'event' must be a whole number from 1 to ") +
                           std::to_string(kEventTypes) + ": \"" + r.attribute("event").value() +
                           "\"");
      if (e && *e == 39 && !r.attribute("eventData"))
        c.fault(where, "a warp zone (event 39) needs its target level in 'eventData'");
      continue;  // nothing else on an event placement counts
    }
    // Presence alone decides, whatever the value: isBonus="0" is skipped too.
    if (r.attribute("isBonus") || r.attribute("text") || r.attribute("isSpark")) continue;
    // A level object.
    if (auto t = number(r, "time"); t && *t <= 0) c.fault(where, "'time' must be above 0");
    // number() rather than c.numeric(), since bad text was already reported above; here it merely
    // skips the range test.
    if (auto m = number(r, "mass"); m && *m <= 0) c.fault(where, "'mass' must be above 0");
    if (r.attribute("texture")) {
      const std::string tex = r.attribute("texture").value();
      if (!plainFileName(tex)) {
        c.fault(where, "'texture' must be a plain file name: \"" + tex + "\"");
      } else if (!assetRoot.empty()) {
        const std::filesystem::path file =
            std::filesystem::path(assetRoot) / "assets" / "objects" / tex;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
          c.fault(where,
                  "texture not found: " + file.string() + (ec ? " (" + ec.message() + ")" : ""));
      }
    } else if (!game::readStyle(r.attribute("style").value()).hasOpacity) {
      c.fault(where, "a level object whose style has no opacity is dropped by the builder");
    }
  }

  // ---- terrain paths
  std::vector<std::pair<std::string, std::vector<game::Point>>> terrain;
  int pi = 0;
  for (const pugi::xml_node& p : svg.children("path")) {
    const std::string where = label("path", ++pi, p);
    // Skipped after ++pi, so the labels still count such paths and match the file's order.
    if (std::string(p.attribute("type").value()) == "noCol") continue;
    if (p.attribute("transform"))
      c.fault(where, "has a 'transform'; the builder ignores it (apply it to the path)");
    if (!p.attribute("d")) {
      c.fault(where, "no 'd' attribute");
      continue;
    }
    const game::PathRead read = game::readPathData(p.attribute("d").value());
    if (read.malformed) c.fault(where, "path data the builder cannot read to the end");
    if (read.hadCurves)
      c.fault(where, "curves are built as straight lines between their end points");
    if (read.extraSubpaths) c.fault(where, "more than one subpath; only the first is built");
    if (read.points.size() < 3) {
      c.fault(where, "fewer than three points");
      continue;
    }
    const game::SplitResult split = game::solverSplit(read.points);
    if (!split.ok()) {
      c.fault(where,
              split.failure == game::kSplitNotSimple || split.failure >= game::kSplitSolverRefuses
                  ? std::string(game::splitFailureText(split.failure)) + ": no body is built"
                  : "the convex split fails with code " + std::to_string(split.failure) +
                        ": no body is built");
    }
    // Kept even if the split failed, so the start point is still tested against this outline.
    terrain.push_back({where, read.points});
  }

  // ---- start and goal
  const float sx = static_cast<float>(startX.value_or(kDefaultStartX));
  const float sy = static_cast<float>(startY.value_or(kDefaultStartY));
  for (const auto& [where, outline] : terrain) {
    // Both tests are needed: a point deep inside a large shape is far from its edges, and one just
    // outside isn't inside. Ten units off an edge is a fault, exactly 12 is not.
    if (insidePolygon(outline, sx, sy) || distanceToEdges(outline, sx, sy) < kDroneRadius)
      c.fault("level", "the start point (" + std::to_string(static_cast<int>(sx)) + ", " +
                           std::to_string(static_cast<int>(sy)) + ") is not clear of terrain " +
                           where + " (the drone's radius is 12)");
  }
  // Left out without a readable goal. Equality is a fault too: start 200 and goal 200.
  if (goal && *goal <= sx) c.fault("level", "the goal line is not to the right of the start point");
  return c.faults;
}

}  // namespace levellint
