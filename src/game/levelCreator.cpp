/*
 * Turns a level's SVG document into physics bodies, display objects and plain records.
 * readLevelFile guards the way in: it checks the size, parses the text and applies the count
 * limits, and create then walks the tree without repeating those counts. In create, the attributes
 * of each rect choose what it becomes, while paths become terrain through readPathData and
 * makeTerrain; bad entries are logged and skipped, so the rest still loads. Results gather in one
 * BuiltLevel, whose pickups are animated by Pickup::update and whose parts are shifted by
 * moveLevel. addSpecial stands apart and builds props from a shape table that lives as long as the
 * program.
 */
#include "game/levelCreator.h"

#include <engine/log.h>
#include <engine/random.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/bodyFields.h"
#include "game/bodyseparator.h"
#include "game/collision.h"
#include "game/game.h"
#include "game/obj.h"
#include "main/globals.h"
#include "main/helpers.h"

namespace game {

using engine::physics::BodyType;
using engine::physics::Filter;
using engine::physics::FixtureDef;

// The silhouette look of GAME (remix builds); false before GAME exists.
// The level linter and the prover build levels without a game: then there is no silhouette look.
bool silhouetteMode() { return global::GAME.made() && global::GAME->SILHOUETTE_MODE; }

// ---- style -------------------------------------------------------------------------

namespace {

std::string trim(std::string s) {
  // The parameter is unsigned char because std::isspace is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() turns the reverse iterator into the position just past the last non-space character.
  // Text of spaces only is already empty by now, and this erase then does nothing.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isHex(const std::string& s, size_t digits) {
  // The length is tested first, so s[0] exists by the time it is read.
  if (s.size() != digits + 1 || s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Reads the number at the front of the text and ignores what follows it, so "12px" gives 12. Empty
// text, text without a leading number, "nan", "inf" and overflowing values such as "1e999" give
// nothing.
std::optional<double> parseNumber(const std::string& text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// Goes through the "key: value" entries in order, and a later entry replaces an earlier one with
// the same key. "fill:#4AF; opacity:0.5; fill-opacity:0.5" gives the colour "#44aaff" and the
// opacity 0.25. A fill in another form, such as a colour name, leaves the colour as it was.
StyleColor readStyle(const std::string& style) {
  StyleColor out;
  float opacity = 1, fillOpacity = 1;
  size_t start = 0;
  while (start <= style.size()) {
    // With no further semicolon find() returns npos, and the minimum turns that into the end of
    // the text, so the last entry needs no terminator.
    const size_t end = std::min(style.find(';', start), style.size());
    const std::string entry = style.substr(start, end - start);
    start = end + 1;
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = lower(trim(entry.substr(0, colon)));
    const std::string value = lower(trim(entry.substr(colon + 1)));
    if (key == "fill") {
      if (isHex(value, 6)) {
        out.color = value;
      } else if (isHex(value, 3)) {
        out.color = {'#', value[1], value[1], value[2], value[2], value[3], value[3]};
      }
    } else if (key.size() >= 7 && key.compare(key.size() - 7, 7, "opacity") == 0) {
      // Set for each key ending in "opacity", so "stroke-opacity" counts too although it does not
      // change the result. makeObject depends on this flag to decide whether an untextured rect is
      // kept.
      out.hasOpacity = true;
      const std::optional<double> v = parseNumber(value);
      // An unreadable value counts as fully opaque, and readable ones are clamped: "50%" reads as
      // 50 and becomes 1.
      const float o = v ? static_cast<float>(std::clamp(*v, 0.0, 1.0)) : 1.0f;
      if (key == "opacity") opacity = o;
      if (key == "fill-opacity") fillOpacity = o;
    }
    if (end == style.size()) break;
  }
  out.opacity = opacity * fillOpacity;
  return out;
}

// ---- path data -----------------------------------------------------------------------

namespace {

// A cursor over the path text. It keeps only a reference, so the string must outlive the lexer.
// The at...() tests skip separators as they go, and number() moves past a number only when it
// could read one.
class PathLexer {
 public:
  explicit PathLexer(const std::string& d) : d_(d) {}
  void skipSeparators() {
    while (i_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[i_])) || d_[i_] == ','))
      ++i_;
  }
  bool atEnd() {
    skipSeparators();
    return i_ >= d_.size();
  }
  bool atCommand() {
    skipSeparators();
    // The letter e belongs to a number's exponent and is not a path command, so it is left out
    // here.
    return i_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[i_])) && d_[i_] != 'e' &&
           d_[i_] != 'E';
  }
  // Reads without a bounds check, so call it only after atCommand() has returned true.
  char command() { return d_[i_++]; }
  // SVG numbers: a sign starts a new number, so "10-5" is two and ".5.5" is two.
  std::optional<double> number() {
    skipSeparators();
    const size_t s = i_;
    size_t j = i_;
    if (j < d_.size() && (d_[j] == '+' || d_[j] == '-')) ++j;
    bool digits = false, dot = false;
    while (j < d_.size()) {
      const char c = d_[j];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits = true;
      } else if (c == '.' && !dot) {
        dot = true;
      } else {
        break;
      }
      ++j;
    }
    if (!digits) return std::nullopt;
    // The exponent is taken only if at least one digit follows it: "2e-3" is read whole, while
    // "2e" gives 2 and leaves the e unread.
    if (j < d_.size() && (d_[j] == 'e' || d_[j] == 'E')) {
      size_t k = j + 1;
      if (k < d_.size() && (d_[k] == '+' || d_[k] == '-')) ++k;
      if (k < d_.size() && std::isdigit(static_cast<unsigned char>(d_[k]))) {
        while (k < d_.size() && std::isdigit(static_cast<unsigned char>(d_[k]))) ++k;
        j = k;
      }
    }
    const double v = std::strtod(d_.substr(s, j - s).c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    // The cursor moves last, so a failed read leaves it at the start of the bad number.
    i_ = j;
    return v;
  }

 private:
  const std::string& d_;
  size_t i_ = 0;
};

// Tells how many numbers one use of a command takes, or -1 for a letter that is no path command.
// The largest count, 7 for arcs, sets the size of the argument array in readPathData.
int argumentsOf(char upper) {
  switch (upper) {
    case 'M':
    case 'L':
    case 'T':
      return 2;
    case 'H':
    case 'V':
      return 1;
    case 'C':
      return 6;
    case 'S':
    case 'Q':
      return 4;
    case 'A':
      return 7;
    case 'Z':
      return 0;
    default:
      return -1;
  }
}

}  // namespace

PathRead readPathData(const std::string& d) {
  // Collects the corner points of the first subpath. "m10 10 5 0 0 5z" gives (10, 10), (15, 10)
  // and (15, 15). Reading stops at the first error or second subpath, and the points found so far
  // are kept, so callers should look at the flags as well as the points.
  PathRead out;
  PathLexer lex(d);
  double cx = 0, cy = 0;  // current point
  char cmd = 0;
  bool started = false, closed = false;
  while (!lex.atEnd()) {
    if (lex.atCommand()) {
      cmd = lex.command();
    } else if (cmd == 0) {
      out.malformed = true;  // numbers before any command
      break;
    }
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    // A lower-case command is relative to the current point.
    const bool rel = cmd != up;
    const int n = argumentsOf(up);
    if (n < 0) {
      out.malformed = true;
      break;
    }
    if (up == 'Z') {
      closed = true;
      // Forgetting the command makes a number straight after Z malformed. Z takes no arguments, so
      // repeating it for that number would consume nothing and the loop would never end.
      cmd = 0;
      continue;
    }
    if (up == 'M' && started) {  // a second subpath: not part of this polygon
      out.extraSubpaths = true;
      break;
    }
    if (closed) {  // drawing on after Z: a second subpath starting at the first point
      out.extraSubpaths = true;
      break;
    }
    double a[7];
    bool ok = true;
    for (int k = 0; k < n && ok; ++k) {
      const std::optional<double> v = lex.number();
      if (!v)
        ok = false;
      else
        a[k] = *v;
    }
    if (!ok) {
      out.malformed = true;
      break;
    }
    double x = cx, y = cy;
    switch (up) {
      case 'M':
      case 'L':
      case 'T':
        x = rel ? cx + a[0] : a[0];
        y = rel ? cy + a[1] : a[1];
        break;
      case 'H':
        x = rel ? cx + a[0] : a[0];
        break;
      case 'V':
        y = rel ? cy + a[0] : a[0];
        break;
      default:  // curves and arcs: their end point, as a straight edge
        // The end point is the last pair of arguments whatever the command: the fifth and sixth
        // for C, the sixth and seventh for A. Control points and radii are dropped.
        x = rel ? cx + a[n - 2] : a[n - 2];
        y = rel ? cy + a[n - 1] : a[n - 1];
        out.hadCurves = true;
        break;
    }
    out.points.push_back({static_cast<float>(x), static_cast<float>(y)});
    cx = x;
    cy = y;
    started = true;
    // This also keeps the further pairs of a moveto from being taken for a second subpath by the
    // `started` test above.
    if (up == 'M') cmd = rel ? 'l' : 'L';  // pairs after a moveto are linetos
  }
  return out;
}

// ---- bounds ---------------------------------------------------------------------------

std::string levelFileRefusal(const pugi::xml_node& svg) {
  using L = LevelFileLimits;
  // An empty result means the file is accepted. Rects are only counted, so their limits are
  // checked before the costlier reading of paths. An event rect counts against both the rect and
  // the event limit.
  std::size_t rects = 0, events = 0, paths = 0;
  for (const pugi::xml_node& r : svg.children("rect")) {
    ++rects;
    if (r.attribute("event")) ++events;
  }
  auto over = [](const char* what, std::size_t n, std::size_t max) {
    return std::to_string(n) + " " + what + " (at most " + std::to_string(max) + ")";
  };
  if (rects > L::kMaxRects) return over("rects", rects, L::kMaxRects);
  if (events > L::kMaxEvents) return over("events", events, L::kMaxEvents);
  for (const pugi::xml_node& p : svg.children("path")) {
    // Stops at the first path over the limit without reading it; the test after the loop then
    // reports it.
    if (++paths > L::kMaxPaths) break;
    // A path without a "d" attribute reads as empty text and has zero points, which passes here
    // and is skipped later by makeTerrain.
    const std::size_t points = readPathData(p.attribute("d").value()).points.size();
    if (points > kMaxTerrainPoints)
      return "path " + std::to_string(paths) + ": " + over("points", points, kMaxTerrainPoints);
  }
  if (paths > L::kMaxPaths) return "more than " + std::to_string(L::kMaxPaths) + " paths";
  return {};
}

// ---- the build ------------------------------------------------------------------------

namespace {

std::optional<double> attrNumber(const pugi::xml_node& n, const char* name) {
  // A missing attribute and an unreadable one give the same empty result, so a fallback given by
  // the caller covers both.
  const pugi::xml_attribute a = n.attribute(name);
  if (!a) return std::nullopt;
  return parseNumber(a.value());
}

bool has(const pugi::xml_node& n, const char* name) { return static_cast<bool>(n.attribute(name)); }

// Turns unreadable colour text into white, so that one bad value in a level or its colours does
// not abort the build.
engine::Color colorOf(const std::string& hex) {
  try {
    return global::rgb(hex);
  } catch (const std::invalid_argument&) {
    return {1, 1, 1, 1};
  }
}

std::string configText(const nlohmann::json& cc, const char* key, const char* fallback) {
  // The tests must run in this order: indexing a const JSON object by a key it lacks is not
  // allowed. A value of the wrong type gives the fallback, like a missing one.
  return cc.is_object() && cc.contains(key) && cc[key].is_string() ? cc[key].get<std::string>()
                                                                   : fallback;
}

float configNumber(const nlohmann::json& cc, const char* key, float fallback) {
  return cc.is_object() && cc.contains(key) && cc[key].is_number() ? cc[key].get<float>()
                                                                   : fallback;
}

void warn(const std::string& what) {
  engine::logf(engine::LogLevel::Warning, "level", "level: %s", what.c_str());
}

PropShapeTable& shapeTable() {
  // Filled on the first call and kept until the program ends. It is handed out by mutable
  // reference because addSpecial writes adjusted densities back into it.
  static PropShapeTable table = physicsData(1);  // shared by every addSpecial
  return table;
}

// x and y are the corner the file gives; the builders add half the size because display objects
// are placed by their centre.
struct Rect {
  float x, y, w, h;
};

PickupRef makeOrb(engine::Group& group, const Rect& r, bool silhouette) {
  // The group carries the body and the position, while the pictures sit inside it. Pickup::update
  // can therefore bob and turn the pictures without moving the sensor.
  auto p = std::make_shared<Pickup>();
  p->type = collision::type::kBonus;
  p->group = engine::newGroup(&group);
  p->group->x = r.x + r.w / 2;
  p->group->y = r.y + r.h / 2;
  auto glow = engine::newImage(p->group.get(), "assets/sparkglow.png", 40, 40);
  glow->xScale = glow->yScale = 2;
  glow->x = -1;
  glow->alpha = 0.2f;
  glow->blendMode = engine::BlendMode::Add;
  p->glow = glow;
  if (silhouette || global::REMIX) {
    auto c = engine::newCircle(p->group.get(), 0, 0, 15);
    c->fill = engine::Paint::solid({1, 1, 1, 1});
    p->image = c;
  } else {
    p->image = engine::newImage(p->group.get(), "assets/diamond.png", 25, 25);
  }
  p->image->alpha = 0.99f;
  if (global::REMIX) {
    auto heart = engine::newImage(p->group.get(), "assets/heart.png", 15, 15);
    heart->alpha = 0.15f;
    p->heart = heart;
  }
  FixtureDef f = FixtureDef::circle(15);
  // A sensor reports contact but does not push, so a body flies through the orb instead of
  // bouncing off it.
  f.isSensor = true;
  f.filter = collision::kSceneryFilter;
  engine::physics::BodyRef body = engine::physics::world().addBody(p->group, BodyType::Static, f);
  body->type = collision::type::kBonus;
  fields(*body).noLaser = p->noLaser;  // laser beams pass through pickups
  // A random starting phase keeps orbs from bobbing and pulsing in step.
  p->lifeTime = engine::random() * 360;
  return p;
}

PickupRef makeSpark(engine::Group& group, const Rect& r) {
  auto p = std::make_shared<Pickup>();
  p->type = collision::type::kSpark;
  p->group = engine::newGroup(&group);
  p->group->x = r.x + r.w / 2;
  p->group->y = r.y + r.h / 2;
  if (global::RENDER_PROFILE.sparkGlow) {
    auto glow = engine::newImage(p->group.get(), "assets/sparkglow.png", 28, 28);
    glow->blendMode = engine::BlendMode::Add;
    glow->alpha = 0.25f;
    glow->xScale = glow->yScale = 1.2f;
    p->glow = glow;
    p->image = engine::newImage(p->group.get(), "assets/spark.png", 10, 10);
    p->image->alpha = 0.9f;
  } else {
    // Without the glow setting, p->glow stays null, and update() then leaves this picture still.
    p->image = engine::newImage(p->group.get(), "assets/spark_perf.png", 15, 15);
  }
  p->image->blendMode = engine::BlendMode::Darken;
  // The sensor's radius of 40 is far larger than the picture, which is 10 or 15 across, so a spark
  // is touched well before its picture is reached.
  FixtureDef f = FixtureDef::circle(40);
  f.isSensor = true;
  f.filter = collision::kSceneryFilter;
  engine::physics::BodyRef body = engine::physics::world().addBody(p->group, BodyType::Static, f);
  body->type = collision::type::kSpark;
  fields(*body).noLaser = p->noLaser;  // laser beams pass through pickups
  p->lifeTime = engine::random() * 1000;
  return p;
}

// A rect that is neither event, orb, text nor spark. Null when it is dropped.
LevelObjectRef makeObject(engine::Group& group, const pugi::xml_node& n, const Rect& r) {
  // Attributes decide by being present, whatever their value: "isCircle" gives a round body,
  // "texture" a picture and "mass" a dynamic body.
  const bool circle = has(n, "isCircle");
  const bool textured = has(n, "texture");
  const StyleColor style = readStyle(n.attribute("style").value());
  if (!textured && !style.hasOpacity) return nullptr;  // no opacity in its style: dropped

  auto o = std::make_shared<LevelObject>();
  engine::Ref obj;
  if (textured) {
    // Centred where the rect is drawn (or on the circle, for a round body).
    auto img = engine::newImage(
        nullptr, std::string("assets/objects/") + n.attribute("texture").value(), r.w, r.h);
    img->x = r.x + r.w / 2;
    // A round body takes its radius and centre from the width alone. With y 100, width 40 and
    // height 60 the centre is at y 120, not 130.
    img->y = circle ? r.y + r.w / 2 : r.y + r.h / 2;
    img->alpha = 1;
    obj = img;
  } else if (circle) {
    obj = engine::newCircle(nullptr, r.x + r.w / 2, r.y + r.w / 2, r.w / 2);
  } else {
    obj = engine::newRect(nullptr, r.x + r.w / 2, r.y + r.h / 2, r.w, r.h);
  }
  const bool massive = has(n, "mass");
  // The circle in the physics is one unit larger than the drawn one: a rect 40 wide is drawn with
  // radius 20 and collides with radius 21.
  FixtureDef f = circle ? FixtureDef::circle(r.w / 2 + 1) : FixtureDef::box();
  if (!massive) {
    // A rect without mass is hidden, textured or not, and is shown again below only if it has
    // movement.
    obj->isVisible = false;
    o->type = collision::type::kStatic;
    f.friction = circle ? 0.1f : 1;
    f.bounce = circle ? static_cast<float>(attrNumber(n, "bounce").value_or(0)) : 0;
    f.filter = collision::kSceneryFilter;
  } else {
    o->type = collision::type::kMoving;
    // Mass is given in thousandths, so "500" becomes density 0.5. An unreadable value gives 0, but
    // the body stays dynamic.
    f.density = static_cast<float>(attrNumber(n, "mass").value_or(0) / 1000);
    f.bounce = static_cast<float>(attrNumber(n, "bounce").value_or(0.1));
    f.friction = 0.1f;
    f.filter = collision::kPartFilter;
  }
  engine::physics::world().addBody(obj, massive ? BodyType::Dynamic : BodyType::Static, f)->type =
      o->type;

  if (has(n, "targetX") || has(n, "targetY") || has(n, "rotSpeed")) {
    o->hasMovement = true;
    if (auto v = attrNumber(n, "targetX")) o->targetX = static_cast<float>(*v);
    if (auto v = attrNumber(n, "targetY")) o->targetY = static_cast<float>(*v);
    if (auto v = attrNumber(n, "rotSpeed")) o->rotSpeed = static_cast<float>(*v);
    // Taken after the object was centred, so targetX and targetY are compared with the centre and
    // not with the rect's corner.
    o->startX = obj->x;
    o->startY = obj->y;
    double duration = attrNumber(n, "time").value_or(1000);
    if (!(duration > 0)) duration = 1000;  // a zero or negative time would divide by it
    // The speeds are magnitudes without a direction. From 100 to a target of 300 in a time of 2000
    // the speed is 0.1. An axis without a target gets 0.
    o->xSpeed = o->targetX ? static_cast<float>(std::abs(*o->targetX - o->startX) / duration) : 0;
    o->ySpeed = o->targetY ? static_cast<float>(std::abs(*o->targetY - o->startY) / duration) : 0;
    obj->isVisible = true;
  }
  // A textured object keeps its picture's own colours; the style colour and opacity apply only to
  // plain shapes.
  if (!textured) {
    engine::Color c = colorOf(style.color);
    c.a = style.opacity;
    obj->fill = engine::Paint::solid(c);
  }
  o->object = obj;
  o->orgX = obj->x;
  group.insert(obj);
  return o;
}

// One terrain path: its static body (in an empty group) and its display polygon.
void makeTerrain(engine::Group& group, const pugi::xml_node& n, const nlohmann::json& cc,
                 BuiltLevel& out) {
  const PathRead path = readPathData(n.attribute("d").value());
  // Fewer than three points enclose no area, so there is nothing to collide with or fill.
  if (path.points.size() < 3) {
    warn("a path with fewer than three points was skipped");
    return;
  }
  // The point limit is tested here as well as in levelFileRefusal, because create does not call
  // that check itself. The coordinate limit for terrain is applied only here.
  const bool inRange =
      path.points.size() <= kMaxTerrainPoints &&
      std::all_of(path.points.begin(), path.points.end(), [](const engine::Vec2& p) {
        return std::abs(p.x) <= kMaxTerrainCoordinate && std::abs(p.y) <= kMaxTerrainCoordinate;
      });
  if (!inRange) {
    warn("a path with points beyond " + std::to_string(int(kMaxTerrainCoordinate)) +
         " units or more than " + std::to_string(kMaxTerrainPoints) + " points was skipped");
    return;
  }
  float minX = 1e7f, minY = 1e7f, maxX = -1e7f, maxY = -1e7f;
  // The same coordinates are gathered twice: as a JSON array for the body builder, and as plain
  // floats to stay with the display polygon.
  nlohmann::json flat = nlohmann::json::array();
  std::vector<float> points;
  for (const engine::Vec2& p : path.points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    flat.push_back(p.x);
    flat.push_back(p.y);
    points.push_back(p.x);
    points.push_back(p.y);
  }
  const std::string c1 = configText(cc, "c1", "#ffffff");
  const std::string c2 = configText(cc, "c2", "#ffffff");
  const engine::Color edge = colorOf(c2);

  auto holder = engine::newGroup(&group);
  NonConvexOptions opt;
  opt.shape = std::move(flat);
  opt.bodyType = "static";
  opt.bounce = 0;
  opt.friction = 1;
  opt.density = 1;
  opt.filter = collision::kSceneryFilter;
  const NonConvexResult built = addNonConvexBody(holder, opt);
  if (built.body) {
    holder->x = minX;
    holder->y = minY;
    built.body->type = collision::type::kStatic;
    // Colour channels run from 0 to 1 and are stored as whole numbers up to 255; rounding takes
    // 0.5 to 128, where a plain cast would cut it to 127.
    const std::array<int, 3> rgb{static_cast<int>(std::lround(edge.r * 255)),
                                 static_cast<int>(std::lround(edge.g * 255)),
                                 static_cast<int>(std::lround(edge.b * 255))};
    fields(*built.body).color = rgb;
    out.parts.push_back({holder, collision::type::kStatic, std::nullopt, rgb, nullptr});
  } else {
    holder->removeSelf();  // nothing to carry; the polygon is still drawn
  }

  auto poly = std::make_shared<TerrainPolygon>();
  poly->shape = engine::newPolygon(&group, minX, minY, path.points);
  // With the anchor at the top left, the polygon's position is the corner of its bounds, which is
  // where the holder of the body was placed too.
  poly->shape->anchorX = poly->shape->anchorY = 0;  // top-left of the bounds at (minX, minY)
  poly->minX = minX;
  poly->minY = minY;
  poly->width = maxX - minX;
  poly->height = maxY - minY;
  poly->points = std::move(points);
  engine::Paint fill =
      engine::Paint::imageFill("assets/tiles/" + configText(cc, "tile", "tile.png"));
  fill.wrapX = fill.wrapY = engine::WrapMode::Repeat;
  // Repeats the tile every 32 units whatever the polygon's size: a width of 640 gives 0.05, so 20
  // tiles. A path with no extent in one direction takes scale 1 to avoid dividing by zero.
  fill.scaleX = poly->width > 0 ? 32 / poly->width : 1;
  fill.scaleY = poly->height > 0 ? 32 / poly->height : 1;
  fill.color = colorOf(c1);
  poly->shape->fill = fill;
  // The outline is drawn only when the colours give an edgeHeight of exactly 0; without the key
  // the fallback of 10 applies and there is no stroke.
  if (configNumber(cc, "edgeHeight", 10) == 0) {
    poly->shape->stroke = engine::Paint::solid(edge);
    poly->shape->strokeWidth = 3;
  } else {
    poly->shape->stroke = engine::Paint::none();
    poly->shape->strokeWidth = 0;
  }
  out.displayPolys.push_back(poly);
}

}  // namespace

// The flag lives in the body's fields and not in the pickup, so this answers false when there is
// no group or body.
bool Pickup::taken() const { return group && group->body && fieldsOf(*group->body).taken; }

// Advances the animation by one step per call, so its pace follows how often it is called. Orbs
// animate at any distance, while sparks do so only near the drone.
void Pickup::update(float droneX) {
  if (!group || group->removed()) return;
  const bool silhouette = silhouetteMode();
  if (type == collision::type::kBonus) {
    lifeTime += 1;
    // Swings one unit either way, with a full cycle about every 126 calls.
    const float y = static_cast<float>(std::sin(lifeTime * 0.05));
    image->rotation = static_cast<float>(lifeTime * 1.5);
    image->y = y;
    if (glow) {
      glow->y = y;
      // The floor flattens the lower part of the wave, so alpha stays between 0.6 and 0.8, or
      // between 0.72 and 0.96 in the silhouette look.
      glow->alpha = static_cast<float>(std::max(0.6, 0.8 * std::sin(lifeTime * 0.02)) *
                                       (silhouette ? 1.2 : 1));
    }
    if (heart) heart->y = y + 1;
    return;
  }
  // Sparks more than 500 units away to either side are hidden and their lifeTime stands still, so
  // the animation resumes where it stopped.
  if (std::abs(droneX - group->x) > 500) {
    group->isVisible = false;
    return;
  }
  group->isVisible = true;
  lifeTime += 1;
  if (glow) {
    glow->rotation = static_cast<float>(lifeTime * 3);
    glow->y = static_cast<float>(3 * std::sin(lifeTime * 0.032));
    // The rate differs slightly from the glow's 0.032, so picture and glow slowly drift out of
    // step.
    image->y = static_cast<float>(3 * std::sin(lifeTime * 0.0315));
    // The wave runs from 0.2 to 0.5 and is cut off at 0.3, so the glow never fades fully; the
    // silhouette look raises this to 0.36 to 0.6.
    glow->alpha = static_cast<float>(std::max(0.3, 0.15 * std::sin(lifeTime * 0.05) + 0.35) *
                                     (silhouette ? 1.2 : 1));
  }
}

namespace levelCreator {

bool readLevelFile(const std::string& text, pugi::xml_document& doc, std::string& why) {
  // The size is checked before parsing, so an oversized file costs no parsing time or memory.
  if (text.size() > LevelFileLimits::kMaxBytes) {
    why = "the file is " + std::to_string(text.size()) + " bytes (at most " +
          std::to_string(LevelFileLimits::kMaxBytes) + ")";
    return false;
  }
  // load_buffer works on its own copy, so the text may be released while the document is still in
  // use.
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    why = std::string("not readable XML: ") + parsed.description();
    return false;
  }
  // Asking a missing node for a child yields another empty node, so a file without an <svg> root
  // is refused here too.
  if (!doc.child("svg").child("level")) {
    why = "no <level> element";
    return false;
  }
  // On success `why` is left empty, even if it held text before the call.
  why = levelFileRefusal(doc.child("svg"));
  return why.empty();
}

BuiltLevel create(engine::Group& group, const pugi::xml_node& svg, bool speedrun,
                  const nlohmann::json* colorConfig) {
  // Colours come from the argument if given, otherwise from the first entry of GAME's
  // editorColors. If neither exists the object stays empty, and makeTerrain uses its fallbacks.
  nlohmann::json cc = nlohmann::json::object();
  if (colorConfig != nullptr) {
    cc = *colorConfig;
  } else if (global::GAME.made() && !global::GAME->editorColors.empty()) {
    cc = global::GAME->editorColors.front();
  }
  const bool silhouette = silhouetteMode();
  BuiltLevel out;

  if (const pugi::xml_node level = svg.child("level")) {
    // Absent or unreadable numbers stay empty in the result instead of turning into 0, so the
    // caller can tell the difference and choose a default.
    auto num = [&](const char* k) -> std::optional<float> {
      if (auto v = attrNumber(level, k)) return static_cast<float>(*v);
      return std::nullopt;
    };
    out.goal = num("goal");
    out.startX = num("startX");
    out.startY = num("startY");
    out.monsterSpeed = num("monsterSpeed");
    out.width = num("width");
    out.microRopling = has(level, "microRopling");
    out.skinColor = level.attribute("skinColor").value();
    out.shirtColor = level.attribute("shirtColor").value();
    out.pantsColor = level.attribute("pantsColor").value();
    // Set only when the attribute exists, so a level without a rope colour can be told from one
    // with empty text. The three colours above simply become empty.
    if (has(level, "ropeColor")) out.ropeColor = level.attribute("ropeColor").value();
  } else {
    warn("the file has no level element");
  }

  for (const pugi::xml_node& n : svg.children("rect")) {
    const auto x = attrNumber(n, "x"), y = attrNumber(n, "y"), w = attrNumber(n, "width"),
               h = attrNumber(n, "height");
    if (!x || !y || !w || !h) {
      warn("a rect without x, y, width and height was skipped");
      continue;
    }
    if (std::abs(*x) > kMaxTerrainCoordinate || std::abs(*y) > kMaxTerrainCoordinate ||
        std::abs(*w) > kMaxTerrainCoordinate || std::abs(*h) > kMaxTerrainCoordinate) {
      warn("a rect placed or sized beyond " + std::to_string(int(kMaxTerrainCoordinate)) +
           " units was skipped");
      continue;
    }
    const Rect r{static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w),
                 static_cast<float>(*h)};
    // The first matching attribute wins, so a rect with both "event" and "text" is an event. The
    // rest fall through to makeObject, which may still drop them.
    if (has(n, "event")) {
      EventPlacement e;
      // The id is cut to a whole number, and an unreadable one becomes 0.
      e.id = static_cast<int>(attrNumber(n, "event").value_or(0));
      e.x = r.x + r.w / 2;
      e.y = r.y + r.h / 2;
      e.eventData = attrNumber(n, "eventData");
      out.events.push_back(e);
    } else if (has(n, "isBonus")) {
      // The speed-run test sits inside the branch on purpose: joined to the condition, it would
      // let an orb fall through and be built as an ordinary object.
      if (!speedrun) out.sparks.push_back(makeOrb(group, r, silhouette));
    } else if (has(n, "text")) {
      TextEntry t;
      t.text = n.attribute("text").value();
      t.fontSize = static_cast<float>(attrNumber(n, "size").value_or(20));
      t.color = readStyle(n.attribute("style").value()).color;
      // Texts keep the rect's corner and size as a box, unlike events, which are reduced to the
      // centre point.
      t.x = r.x;
      t.y = r.y;
      t.width = r.w;
      t.height = r.h;
      t.font = global::font.main;
      out.texts.push_back(std::move(t));
    } else if (has(n, "isSpark")) {
      if (!speedrun) out.sparks.push_back(makeSpark(group, r));
    } else if (LevelObjectRef o = makeObject(group, n, r)) {
      // The same object is shared between `parts` and `moving`, so a change made through one list
      // shows in the other.
      out.parts.push_back({o->object, o->type, o->orgX, {0, 0, 0}, o});
      if (o->hasMovement) out.moving.push_back(o);
    }
  }

  for (const pugi::xml_node& n : svg.children("path")) {
    // Such a path is skipped completely and gets neither a body nor a display polygon, though
    // levelFileRefusal still counts it.
    if (std::string(n.attribute("type").value()) == "noCol") continue;
    makeTerrain(group, n, cc, out);
  }
  return out;
}

std::shared_ptr<engine::Shape> addSpecial(const std::string& name, float width, float height,
                                          engine::physics::BodyType bodyType, engine::Group* parent,
                                          std::optional<float> density) {
  // Points into the shared table, so the density changes below outlast this call and apply to
  // later props of the same name. An unknown name gives null, which callers must test for.
  std::vector<PropFixture>* fixtures = shapeTable().get(name);
  if (fixtures == nullptr) {
    warn("no prop shape named " + name);
    return nullptr;
  }
  auto img = engine::newImage(nullptr, "assets/objects/" + name + ".png", width, height);
  // A given density replaces only those below 1. Since it is written to the table, a fixture
  // raised from 0.5 to 2 is no longer below 1 and keeps 2 on later calls.
  if (density) {
    for (PropFixture& f : *fixtures)
      if (f.density < 1) f.density = *density;
  } else if (!fixtures->empty() && fixtures->front().density > 1) {
    // Only the first fixture is scaled. A density of 4000 becomes 0.8, which the test above no
    // longer matches on the next call.
    fixtures->front().density /= 5000;  // once: the table keeps the change
  }
  std::vector<FixtureDef> defs;
  for (const PropFixture& f : *fixtures) {
    // A fixture with a radius becomes a circle; otherwise its flat list of coordinates is used as
    // a polygon.
    FixtureDef d = f.radius ? FixtureDef::circle(*f.radius) : FixtureDef::polygonFlat(f.shape);
    d.density = f.density;
    d.friction = f.friction;
    d.bounce = f.bounce;
    d.filter = f.filter;
    defs.push_back(std::move(d));
  }
  engine::physics::BodyRef body = engine::physics::world().addBody(img, bodyType, std::move(defs));
  fields(*body).filter = collision::kPartFilter;
  body->setAwake(true);
  // Without a parent the picture is returned outside any group, and the caller has to insert it.
  if (parent != nullptr) parent->insert(img);
  return img;
}

void moveLevel(BuiltLevel& level, float x) {
  // The position is computed from the stored orgX and not from the current x, so repeated calls do
  // not add up: orgX 120 with x -50 gives 70 each time. Only `parts` are moved; pickups, texts,
  // events and display polygons are left to the caller.
  for (LevelPart& p : level.parts)
    if (p.object) p.object->x = x + p.orgX.value_or(0);
}

}  // namespace levelCreator
}  // namespace game
