/*
 * Converts loosely typed JSON level parameters into typed structures, without letting one bad
 * field spoil the rest. A Reader fetches each field by key, checks its type and range, and either
 * returns the value or reports a refusal and returns nothing. The two public readers then choose
 * the default for what is absent, so a refused field ends up the same as a missing one. Refusals
 * go to the log and, when the caller supplies a list, into that list as well.
 */
#include "game/levelParams.h"

#include <engine/log.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace game {

using json = nlohmann::json;

namespace {

// Wording for the refusal messages. Integer, unsigned and floating values share the default
// branch, as the checks treat them alike.
const char* typeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "nothing";
    case json::value_t::boolean:
      return "a flag";
    case json::value_t::string:
      return "a text";
    case json::value_t::object:
      return "a record";
    case json::value_t::array:
      return "a list";
    case json::value_t::discarded:
      return "nothing";
    default:
      return "a number";
  }
}

// Reads the fields of one table, saying what it refuses.
class Reader {
 public:
  // Keeps a view of the caller's name text and a bare pointer to the list, so both must outlive
  // the Reader. The list may be null.
  Reader(std::string_view who, std::vector<std::string>* refused) : who_(who), refused_(refused) {}

  // A text found at coins[2].x gives "<who>: levelParams `coins[2].x` must be a number, not a
  // text; left out".
  void refuse(const std::string& field, const std::string& why) {
    const std::string line =
        std::string(who_) + ": levelParams `" + field + "` " + why + "; left out";
    engine::log(engine::LogLevel::Warning, "levelParams", line);
    if (refused_) refused_->push_back(line);
  }
  void wrongType(const std::string& field, const char* expected, const json& v) {
    refuse(field, std::string("must be ") + expected + ", not " + typeName(v));
  }

  // The field when present (null counts as absent).
  const json* field(const json& t, const char* key) {
    // The result points into the table that was passed in, so it is valid only while that table
    // lives unchanged.
    auto it = t.find(key);
    return it == t.end() || it->is_null() ? nullptr : &*it;
  }

  std::optional<std::string> text(const json& t, const char* key, const std::string& name) {
    const json* v = field(t, key);
    if (!v) return std::nullopt;
    // The comma operator reports first and then yields the empty result; the same form serves the
    // other readers.
    if (!v->is_string()) return wrongType(name, "a text", *v), std::nullopt;
    return v->get<std::string>();
  }
  bool flag(const json& t, const char* key, const std::string& name) {
    const json* v = field(t, key);
    if (!v) return false;
    // There is no coercion: the number 1 or the text "true" is reported and reads as false.
    if (!v->is_boolean()) return wrongType(name, "a flag", *v), false;
    return v->get<bool>();
  }
  std::optional<double> number(const json& t, const char* key, const std::string& name) {
    const json* v = field(t, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) return wrongType(name, "a number", *v), std::nullopt;
    const double d = v->get<double>();
    // JSON built in code can hold infinity or NaN. Stopping them here means the range tests below
    // compare ordinary numbers only.
    if (!std::isfinite(d)) return refuse(name, "is not a finite number"), std::nullopt;
    return d;
  }
  // Far beyond any level, and still a float.
  std::optional<float> coordinate(const json& t, const char* key, const std::string& name) {
    auto d = number(t, key, name);
    // The test comes before the cast because converting a double beyond float's range is
    // undefined. A refusal inside number arrives here as empty, so it is not reported twice.
    if (d && std::fabs(*d) > FLT_MAX) return refuse(name, "is out of range"), std::nullopt;
    return d ? std::optional<float>(static_cast<float>(*d)) : std::nullopt;
  }
  std::optional<int> whole(const json& t, const char* key, const std::string& name) {
    auto d = number(t, key, name);
    // Range first, again because an oversized conversion to int is undefined. The cast then drops
    // any fraction silently: 2.9 becomes 2 and -2.9 becomes -2.
    if (d && (*d < INT_MIN || *d > INT_MAX)) return refuse(name, "is out of range"), std::nullopt;
    return d ? std::optional<int>(static_cast<int>(*d)) : std::nullopt;
  }
  std::optional<json> record(const json& t, const char* key, const std::string& name) {
    const json* v = field(t, key);
    if (!v) return std::nullopt;
    if (!v->is_object()) return wrongType(name, "a record", *v), std::nullopt;
    // Returns a copy, unlike list, so the result does not depend on the source table.
    return *v;
  }
  const json* list(const json& t, const char* key, const std::string& name) {
    const json* v = field(t, key);
    if (v && !v->is_array()) return wrongType(name, "a list", *v), nullptr;
    return v;
  }
  // The halves are read independently: a bad x leaves y usable, and the point then has only one of
  // them set.
  LevelParams::Point point(const json& p, const std::string& name) {
    return {coordinate(p, "x", name + ".x"), coordinate(p, "y", name + ".y")};
  }

 private:
  std::string_view who_;
  std::vector<std::string>* refused_;
};

}  // namespace

std::optional<std::string> LevelParams::lookSong() const {
  if (!look.song) return std::nullopt;
  return *look.song + ".mp3";
}

LevelLook readLevelLook(const json& cc, std::string_view who, std::vector<std::string>* refused) {
  Reader r(who, refused);
  LevelLook look;
  // A value that is not a record gives the default look without a message. The scene fallback of 1
  // below applies only once there is a record to read.
  if (!cc.is_object()) return look;
  look.scene = r.whole(cc, "scene", "colorConfig.scene").value_or(1);
  look.waterLevel = r.coordinate(cc, "waterLevel", "colorConfig.waterLevel");
  look.toxicWater = r.flag(cc, "toxicWater", "colorConfig.toxicWater");
  look.song = r.text(cc, "song", "colorConfig.song");
  return look;
}

LevelParams readLevelParams(const json& t, std::string_view who,
                            std::vector<std::string>* refused) {
  Reader r(who, refused);
  LevelParams p;
  if (!t.is_object()) {
    // Null stands for no parameters and passes silently; any other non-record is reported. Both
    // return the defaults.
    if (!t.is_null()) r.refuse("", std::string("must be a record, not ") + typeName(t));
    return p;
  }
  p.level = r.text(t, "level", "level").value_or("");
  p.id = r.text(t, "id", "id").value_or("");
  p.index = r.whole(t, "index", "index").value_or(0);
  p.time = r.number(t, "time", "time").value_or(0);
  p.colorConfig = r.record(t, "colorConfig", "colorConfig");
  // Runs only for an accepted record, and passes the same refusal list so that its messages join
  // the others.
  if (p.colorConfig) p.look = readLevelLook(*p.colorConfig, who, refused);
  p.song = r.text(t, "song", "song");
  p.introLevel = r.flag(t, "introLevel", "introLevel");
  p.speedrun = r.flag(t, "speedrun", "speedrun");
  p.isEditor = r.flag(t, "isEditor", "isEditor");
  p.ninja = r.flag(t, "ninja", "ninja");
  p.tutorial = r.flag(t, "tutorial", "tutorial");
  p.overlay = r.flag(t, "overlay", "overlay");
  p.overlayAdd = r.flag(t, "overlayAdd", "overlayAdd");
  p.featured = r.flag(t, "featured", "featured");
  p.cleared = r.flag(t, "cleared", "cleared");
  if (const json* polys = r.list(t, "editorPolys", "editorPolys")) p.editorPolys = *polys;
  if (const json* events = r.list(t, "editorEvents", "editorEvents")) {
    // Created before the loop so that an empty list stays distinguishable from an absent one.
    p.editorEvents.emplace();
    for (size_t k = 0; k < events->size(); ++k) {
      const json& e = (*events)[k];
      const std::string name = "editorEvents[" + std::to_string(k) + "]";
      if (!e.is_object()) {
        if (!e.is_null()) r.wrongType(name, "a record", e);
        // An unusable entry still takes a slot, keeping later placements at their index in the
        // source list. A null entry does so without a message.
        p.editorEvents->emplace_back();
        continue;
      }
      p.editorEvents->push_back(LevelParams::Placement{r.whole(e, "id", name + ".id"),
                                                       r.coordinate(e, "x", name + ".x"),
                                                       r.coordinate(e, "y", name + ".y")});
    }
  }
  if (auto player = r.record(t, "player", "player")) p.player = r.point(*player, "player");
  p.goal = r.coordinate(t, "goal", "goal");
  // Taken as it is, whatever its type; only null counts as absent.
  if (const json* data = r.field(t, "data")) p.data = *data;
  p.scene = r.whole(t, "scene", "scene");
  p.back = r.text(t, "back", "back");
  p.cutscene = r.text(t, "cutscene", "cutscene");
  p.textColor = r.text(t, "textColor", "textColor");
  if (const json* coins = r.list(t, "coins", "coins")) {
    for (size_t k = 0; k < coins->size(); ++k) {
      const json& c = (*coins)[k];
      const std::string name = "coins[" + std::to_string(k) + "]";
      if (!c.is_object()) {
        if (!c.is_null()) r.wrongType(name, "a record", c);
        // Unlike editor events, bad coins leave no slot: a null followed by one record gives a
        // single coin, at index 0. The names in messages still use the source index.
        continue;
      }
      p.coins.push_back(r.point(c, name));
    }
  }
  return p;
}

}  // namespace game
