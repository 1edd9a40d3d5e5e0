/*
 * Turns level JSON into typed structs, or into a refusal with a reason. checkPublishedRecord tests
 * a record's version and id, then hands its data text to checkLevelData, which runs decodeJson and
 * passes the tree to checkLevelDocument; from there checkDocument goes down into the colour
 * config, polygon and event checks. A Check object travels down such a run and keeps the first
 * reason, while the struct is filled field by field. On failure the half-filled struct is dropped
 * and the caller gets a Checked without a value. checkLevelSummary does the same for a list row,
 * which has no document.
 */
#include "game/editor/levelValidator.h"

#include <cmath>
#include <limits>

namespace game::editor {

using nlohmann::json;
using L = LevelLimits;

namespace {

// Collects the first problem found; every check below returns false once one is noted.
class Check {
 public:
  // Returns false so that a check can end with "return fail(...)". An earlier reason is kept, but
  // it does not stop a later check from running: callers stop at the first false themselves, with
  // && or an early return.
  bool fail(std::string why) {
    if (reason_.empty()) reason_ = std::move(why);
    return false;
  }
  const std::string& reason() const { return reason_; }

  // Gives null for an absent key, and also when j is not an object. A key that is present with a
  // JSON null is not absent: it yields a pointer, and the type tests then refuse it. The pointer
  // refers into j and lives no longer than j does.
  const json* member(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  }

  // The bound is inclusive and applies to both signs. out is written only on success, so a default
  // in it survives a failure.
  bool number(const json& j, const char* key, double& out, double bound = L::kMaxCoordinate) {
    const json* v = member(j, key);
    if (!v) return fail(std::string(key) + " missing");
    if (!v->is_number()) return fail(std::string(key) + " not a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) return fail(std::string(key) + " not finite");
    if (std::fabs(d) > bound) return fail(std::string(key) + " out of range");
    out = d;
    return true;
  }

  bool optionalNumber(const json& j, const char* key, std::optional<double>& out, double lo,
                      double hi) {
    if (!member(j, key)) return true;
    double d = 0;
    // The largest double as bound lets every finite number through here, leaving the range to lo
    // and hi below. For an edgeHeight with limits 0 and 1000, 1000 passes and 1000.5 is refused.
    if (!number(j, key, d, std::numeric_limits<double>::max())) return false;
    if (d < lo || d > hi) return fail(std::string(key) + " out of range");
    out = d;
    return true;
  }

  // A whole number in [lo, hi]; 3.0 counts as 3.
  bool whole(const json& j, const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    const json* v = member(j, key);
    if (!v) return fail(std::string(key) + " missing");
    if (!v->is_number()) return fail(std::string(key) + " not a number");
    double d = v->get<double>();
    // The finite test comes first because infinity equals its own floor and would otherwise pass
    // as whole.
    if (!std::isfinite(d) || std::floor(d) != d) return fail(std::string(key) + " not whole");
    // Testing the range on the double, before any conversion, matters because casting a double
    // that does not fit an int64 is undefined.
    if (d < double(lo) || d > double(hi)) return fail(std::string(key) + " out of range");
    // Integers stored as signed are read directly; unsigned ones and values such as 3.0 go through
    // the double. The upper limits used in this file end at 2^53, up to which a double holds each
    // whole number exactly.
    out = v->is_number_integer() && !v->is_number_unsigned() ? v->get<std::int64_t>()
                                                             : static_cast<std::int64_t>(d);
    return true;
  }

  bool wholeInt(const json& j, const char* key, int lo, int hi, int& out) {
    std::int64_t v = 0;
    if (!whole(j, key, lo, hi, v)) return false;
    // The cast loses nothing, since whole has already kept v between two int limits.
    out = static_cast<int>(v);
    return true;
  }

  bool text(const json& j, const char* key, std::size_t maxBytes, std::string& out) {
    const json* v = member(j, key);
    if (!v) return fail(std::string(key) + " missing");
    if (!v->is_string()) return fail(std::string(key) + " not text");
    const auto& s = v->get_ref<const std::string&>();
    // The size counts bytes, not characters: 64 bytes hold 64 ASCII letters but only 32 two-byte
    // ones.
    if (s.size() > maxBytes) return fail(std::string(key) + " too long");
    out = s;
    return true;
  }

  bool colour(const json& j, const char* key, std::string& out) {
    // Seven bytes are the # and six digits. text has already filled out when the pattern is
    // tested, so after a failure out may hold a string that is not a colour and must not be used.
    if (!text(j, key, 7, out)) return false;
    if (!isHexColour(out)) return fail(std::string(key) + " not a #rrggbb colour");
    return true;
  }

  bool optionalColour(const json& j, const char* key, std::optional<std::string>& out) {
    if (!member(j, key)) return true;
    // The local string keeps out unset unless the whole check passes.
    std::string s;
    if (!colour(j, key, s)) return false;
    out = s;
    return true;
  }

  // A file name is kept only when the game ships it; the text itself is never used as a path.
  bool known(const json& j, const char* key, const std::set<std::string>& names,
             std::optional<std::string>& out) {
    if (!member(j, key)) return true;
    std::string s;
    if (!text(j, key, 64, s)) return false;
    // The match is exact, including case; an empty set refuses each name given.
    if (!names.count(s)) return fail(std::string(key) + " not one of the game's own");
    out = s;
    return true;
  }

 private:
  std::string reason_;
};

bool checkColorConfig(Check& c, const json& j, const KnownContent& known, ColorConfig& out) {
  if (!j.is_object()) return c.fail("colorConfig not an object");
  // The chain stops at the first failure, so the reason names the first bad key in this order.
  // scene, c1 and c2 are required; the other keys may be absent and then keep the struct's
  // defaults. Keys not listed here are ignored.
  return c.wholeInt(j, "scene", L::kMinScene, L::kMaxScene, out.scene) &&
         c.colour(j, "c1", out.c1) && c.colour(j, "c2", out.c2) &&
         c.optionalColour(j, "back", out.back) && c.known(j, "tile", known.tiles, out.tile) &&
         c.known(j, "top", known.tops, out.top) &&
         c.known(j, "corner", known.corners, out.corner) &&
         c.optionalNumber(j, "edgeHeight", out.edgeHeight, 0, L::kMaxEdgeSize) &&
         c.optionalNumber(j, "cornerHeight", out.cornerHeight, 0, L::kMaxEdgeSize) &&
         c.optionalNumber(j, "waterLevel", out.waterLevel, -L::kMaxCoordinate, L::kMaxCoordinate) &&
         [&] {
           const json* v = c.member(j, "toxicWater");
           if (!v) return true;
           if (!v->is_boolean()) return c.fail("toxicWater not true or false");
           out.toxicWater = v->get<bool>();
           return true;
         }() &&
         c.known(j, "song", known.songs, out.song) &&
         c.optionalColour(j, "skinColor", out.skinColor) &&
         c.optionalColour(j, "shirtColor", out.shirtColor) &&
         c.optionalColour(j, "pantsColor", out.pantsColor);
}

// vertices is a flat list x0, y0, x1, y1 and so on, so the size tests count numbers, not points: 6
// numbers are the smallest polygon and 2 * 500 = 1000 the largest.
bool checkPolygon(Check& c, const json& r, PolygonRow& out) {
  if (!r.is_object()) return c.fail("polygon row not an object");
  if (!c.number(r, "x", out.x) || !c.number(r, "y", out.y)) return false;
  if (c.member(r, "conveyorBeltForce")) {
    // 0 is how a plain polygon may say "no belt".
    int force = 0;
    if (!c.wholeInt(r, "conveyorBeltForce", -1, 1, force)) return false;
    if (force != 0) out.conveyorBeltForce = force;
  }
  const json* vs = c.member(r, "vertices");
  if (!vs || !vs->is_array()) return c.fail("vertices missing");
  if (vs->size() % 2 != 0) return c.fail("odd number of coordinates");
  if (vs->size() < 6) return c.fail("polygon with fewer than three points");
  if (vs->size() > 2 * L::kMaxPolygonPoints) return c.fail("polygon with too many points");
  // The length has been limited above, so the input cannot ask for an arbitrarily large
  // allocation.
  out.vertices.reserve(vs->size());
  for (const json& n : *vs) {
    if (!n.is_number()) return c.fail("vertex not a number");
    double d = n.get<double>();
    if (!std::isfinite(d)) return c.fail("vertex not finite");
    if (std::fabs(d) > L::kMaxCoordinate) return c.fail("vertex out of range");
    out.vertices.push_back(d);
  }
  // Split as the play scene builds it: a piece the physics solver would not take is refused
  // here, not found out in play.
  std::vector<game::Point> pts;
  // Pairs the numbers up again as floats: 8 numbers give i = 0, 2, 4 and 6, hence four points.
  for (std::size_t i = 0; i + 1 < out.vertices.size(); i += 2)
    pts.push_back({static_cast<float>(out.vertices[i]), static_cast<float>(out.vertices[i + 1])});
  // Only this one failure value refuses the polygon; any other result of the split lets it
  // through.
  if (solverSplit(pts).failure == kSplitSolverRefuses)
    return c.fail("polygon with a piece too thin for the physics solver");
  return true;
}

// id, x and y are required. A missing type leaves the row's default, while one that is present has
// to be text of at most 16 bytes.
bool checkEvent(Check& c, const json& r, EventRow& out) {
  if (!r.is_object()) return c.fail("event row not an object");
  if (!c.wholeInt(r, "id", L::kMinEventId, L::kMaxEventId, out.id)) return false;
  if (!c.number(r, "x", out.x) || !c.number(r, "y", out.y)) return false;
  if (c.member(r, "type") && !c.text(r, "type", L::kMaxTypeBytes, out.type)) return false;
  // `coins` is written as 10 and never read back: its value is not the level's to choose.
  out.coins = 10;
  return true;
}

bool checkDocument(Check& c, const json& j, const KnownContent& known, LevelDocument& d) {
  if (!j.is_object()) return c.fail("document not an object");
  if (!c.wholeInt(j, "scene", L::kMinScene, L::kMaxScene, d.scene)) return false;
  if (!c.colour(j, "backColor", d.backColor)) return false;
  // 2^53 is the end of the range in which whole can carry a number through a double without
  // rounding.
  if (!c.whole(j, "localID", 1, std::int64_t(1) << 53, d.localID)) return false;
  if (c.member(j, "timeCreated") &&
      !c.whole(j, "timeCreated", 0, std::int64_t(1) << 53, d.timeCreated))
    return false;
  // An absent serverID and the number kUnpublished both leave d.serverID unset; only a well-formed
  // id string sets it. An empty string is refused, and so is -1.0, because this test wants a
  // stored integer, unlike whole.
  if (const json* s = c.member(j, "serverID")) {
    if (s->is_string()) {
      if (!isObjectId(s->get_ref<const std::string&>())) return c.fail("serverID not an id");
      d.serverID = s->get<std::string>();
    } else if (!(s->is_number_integer() && s->get<std::int64_t>() == kUnpublished)) {
      return c.fail("serverID neither -1 nor an id");
    }
  }
  if (!c.text(j, "name", L::kMaxTextBytes, d.name)) return false;
  if (!c.text(j, "author", L::kMaxTextBytes, d.author)) return false;
  if (const json* cc = c.member(j, "colorConfig")) {
    // Filled apart from the document, so d.colorConfig is set only once the complete config has
    // passed.
    ColorConfig config;
    if (!checkColorConfig(c, *cc, known, config)) return false;
    d.colorConfig = config;
  }
  const json* p = c.member(j, "player");
  if (!p || !p->is_object()) return c.fail("player missing");
  if (!c.number(*p, "x", d.player.x) || !c.number(*p, "y", d.player.y)) return false;
  if (!c.number(j, "goal", d.goal)) return false;

  const json* polys = c.member(j, "polygons");
  if (!polys || !polys->is_array()) return c.fail("polygons missing");
  // The row count is tested before the loop, so an oversized array costs no polygon splitting.
  if (polys->size() > L::kMaxPolygons) return c.fail("too many polygons");
  std::size_t points = 0;
  for (const json& r : *polys) {
    PolygonRow row;
    if (!checkPolygon(c, r, row)) return false;
    points += row.vertices.size() / 2;
    // The total needs its own limit, because 200 polygons of 500 points would make 100000. Twenty
    // polygons of 500 points reach exactly 10000 and pass; any further polygon is refused.
    if (points > L::kMaxPoints) return c.fail("too many polygon points");
    d.polygons.push_back(std::move(row));
  }
  const json* events = c.member(j, "events");
  if (!events || !events->is_array()) return c.fail("events missing");
  if (events->size() > L::kMaxEvents) return c.fail("too many events");
  for (const json& r : *events) {
    EventRow row;
    if (!checkEvent(c, r, row)) return false;
    d.events.push_back(std::move(row));
  }
  return true;
}

// T cannot be deduced from the arguments, so callers name it. value stays empty, which is what
// makes the result test as false.
template <class T>
Checked<T> refuse(Refusal r, std::string why) {
  Checked<T> out;
  out.refusal = r;
  out.reason = std::move(why);
  return out;
}

// Parse gives dates as "2024-05-01T12:00:00.000Z"; the browsers read the date at the front.
bool isParseDate(std::string_view s) {
  // Tests the shape of the text, not the calendar: digits in the first ten places except for
  // hyphens at indexes 4 and 7. What follows, up to 40 bytes in all, has to be printable ASCII.
  if (s.size() < 10 || s.size() > 40) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    bool hyphen = i == 4 || i == 7;
    if (hyphen ? s[i] != '-' : (s[i] < '0' || s[i] > '9')) return false;
  }
  for (char ch : s)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7e)
      return false;
  return true;
}

}  // namespace

// Tiles, tops and corners have a default name even with an empty catalogue. Songs have none, so a
// level naming a song is then refused.
KnownContent KnownContent::fromColorConfigs(const std::vector<ColorConfig>& catalogue) {
  KnownContent k;
  k.tiles.insert("tile.png");
  k.tops.insert("top.png");
  k.corners.insert("corner.png");
  for (const auto& c : catalogue) {
    if (c.tile) k.tiles.insert(*c.tile);
    if (c.top) k.tops.insert(*c.top);
    if (c.corner) k.corners.insert(*c.corner);
    if (c.song) k.songs.insert(*c.song);
  }
  return k;
}

// Accepts both cases and keeps them as they are: "#1aadB2" passes, while "#abc" and "1aadb2" fail
// on their length.
bool isHexColour(std::string_view s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i) {
    char ch = s[i];
    bool hex = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    if (!hex) return false;
  }
  return true;
}

// Compares against plain ASCII ranges, so the result does not depend on the locale. The request
// builders put ids into URLs and rely on this to keep out slashes, quotes and spaces.
bool isObjectId(std::string_view s) {
  if (s.empty() || s.size() > L::kMaxObjectIdBytes) return false;
  for (char ch : s) {
    bool ok = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    if (!ok) return false;
  }
  return true;
}

std::optional<json> decodeJson(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return std::nullopt;
  // Bound the nesting before parsing, so hostile text cannot make deep trees.
  int depth = 0;
  // Brackets inside a string are text and must not count as nesting. The character after a
  // backslash is skipped, so an escaped quote does not end the string.
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      // With a limit of 16, the seventeenth bracket open at the same time ends the scan.
      if (++depth > L::kMaxJsonDepth) return std::nullopt;
    } else if (ch == ']' || ch == '}') {
      // depth may fall below zero on text with too many closing brackets; the parser then rejects
      // that text at the first unmatched one.
      --depth;
    }
  }
  // With exceptions off, a syntax error or malformed UTF-8 comes back as a discarded value instead
  // of being thrown.
  json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

Checked<LevelDocument> checkLevelDocument(const json& j, const KnownContent& known) {
  Check c;
  LevelDocument d;
  if (!checkDocument(c, j, known, d)) return refuse<LevelDocument>(Refusal::Invalid, c.reason());
  Checked<LevelDocument> out;
  out.value = std::move(d);
  return out;
}

Checked<LevelDocument> checkLevelData(std::string_view text, const KnownContent& known) {
  auto j = decodeJson(text, L::kMaxDataBytes);
  // One message covers text over the size limit, too deep nesting and broken syntax, since
  // decodeJson does not tell them apart.
  if (!j) return refuse<LevelDocument>(Refusal::Invalid, "data is not JSON within bounds");
  return checkLevelDocument(*j, known);
}

Checked<PublishedLevel> checkPublishedRecord(const json& record, const KnownContent& known) {
  if (!record.is_object()) return refuse<PublishedLevel>(Refusal::Invalid, "record not an object");
  Check c;
  PublishedLevel p;
  // Runs before the other fields so that a record in a newer format yields UpdateRequired rather
  // than Invalid. A missing or malformed version ends the same way.
  if (!c.wholeInt(record, "version", 1, std::numeric_limits<int>::max(), p.version))
    return refuse<PublishedLevel>(Refusal::UpdateRequired, c.reason());
  if (p.version > kLevelVersion)
    return refuse<PublishedLevel>(Refusal::UpdateRequired, "version newer than this game's");
  if (!c.text(record, "objectId", L::kMaxObjectIdBytes, p.objectId) || !isObjectId(p.objectId))
    return refuse<PublishedLevel>(Refusal::Invalid, "objectId not an id");
  // The list fields are shown as they are; absent ones fall back like the list's do.
  if (c.member(record, "createdAt")) {
    // An absent createdAt stays empty, but one that is present has to be a date.
    if (!c.text(record, "createdAt", 40, p.createdAt) || !isParseDate(p.createdAt))
      return refuse<PublishedLevel>(Refusal::Invalid, "createdAt not a date");
  }
  const json* data = c.member(record, "data");
  if (!data || !data->is_string()) return refuse<PublishedLevel>(Refusal::Invalid, "data missing");
  // The nested call uses a Check of its own; its reason comes back prefixed with "data: ", which
  // tells it apart from a fault in the record's own fields.
  auto doc = checkLevelData(data->get_ref<const std::string&>(), known);
  if (!doc) return refuse<PublishedLevel>(Refusal::Invalid, "data: " + doc.reason);
  p.document = std::move(*doc.value);
  // The document's values go in first and the record's own then replace them. A record without a
  // name shows the document's; a record with an ill-formed name is refused and does not fall back.
  p.name = p.document.name;
  p.author = p.document.author;
  if (c.member(record, "name") && !c.text(record, "name", L::kMaxTextBytes, p.name))
    return refuse<PublishedLevel>(Refusal::Invalid, c.reason());
  if (c.member(record, "author") && !c.text(record, "author", L::kMaxTextBytes, p.author))
    return refuse<PublishedLevel>(Refusal::Invalid, c.reason());
  p.backColor = p.document.backColor;
  if (c.member(record, "backColor") && !c.colour(record, "backColor", p.backColor))
    return refuse<PublishedLevel>(Refusal::Invalid, c.reason());
  p.scene = p.document.scene;
  if (c.member(record, "scene") &&
      !c.wholeInt(record, "scene", L::kMinScene, L::kMaxScene, p.scene))
    return refuse<PublishedLevel>(Refusal::Invalid, c.reason());
  Checked<PublishedLevel> out;
  out.value = std::move(p);
  return out;
}

Checked<LevelSummary> checkLevelSummary(const json& record) {
  if (!record.is_object()) return refuse<LevelSummary>(Refusal::Invalid, "record not an object");
  Check c;
  LevelSummary s;
  if (!c.text(record, "objectId", L::kMaxObjectIdBytes, s.objectId) || !isObjectId(s.objectId))
    return refuse<LevelSummary>(Refusal::Invalid, "objectId not an id");
  // Required here, whereas checkPublishedRecord lets createdAt be absent.
  if (!c.text(record, "createdAt", 40, s.createdAt) || !isParseDate(s.createdAt))
    return refuse<LevelSummary>(Refusal::Invalid, "createdAt not a date");
  if (c.member(record, "name") && !c.text(record, "name", L::kMaxTextBytes, s.name))
    return refuse<LevelSummary>(Refusal::Invalid, c.reason());
  if (c.member(record, "author") && !c.text(record, "author", L::kMaxTextBytes, s.author))
    return refuse<LevelSummary>(Refusal::Invalid, c.reason());
  if (c.member(record, "backColor")) {
    // Goes through a local string because s.backColor is optional: it stays unset when the row has
    // no colour. A missing scene keeps the default of 1.
    std::string colour;
    if (!c.colour(record, "backColor", colour))
      return refuse<LevelSummary>(Refusal::Invalid, c.reason());
    s.backColor = colour;
  }
  if (c.member(record, "scene") &&
      !c.wholeInt(record, "scene", L::kMinScene, L::kMaxScene, s.scene))
    return refuse<LevelSummary>(Refusal::Invalid, c.reason());
  Checked<LevelSummary> out;
  out.value = std::move(s);
  return out;
}

}  // namespace game::editor
