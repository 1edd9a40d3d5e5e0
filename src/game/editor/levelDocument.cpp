#include "game/editor/levelDocument.h"

#include <cmath>
#include <limits>

namespace game::editor {

using nlohmann::json;

namespace {

template <class T>
void putOptional(json& j, const char* key, const std::optional<T>& v) {
  if (v) j[key] = *v;
}

const json* member(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::optional<double> number(const json& j, const char* key) {
  const json* v = member(j, key);
  if (!v || !v->is_number()) return std::nullopt;
  double d = v->get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// Whole numbers may arrive as 3 or 3.0; anything else is not one.
std::optional<std::int64_t> whole(const json& j, const char* key) {
  const json* v = member(j, key);
  if (!v || !v->is_number()) return std::nullopt;
  if (v->is_number_integer()) {
    if (v->is_number_unsigned() &&
        v->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return v->get<std::int64_t>();
  }
  double d = v->get<double>();
  if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

std::optional<int> smallWhole(const json& j, const char* key) {
  auto v = whole(j, key);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<std::string> text(const json& j, const char* key) {
  const json* v = member(j, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<bool> flag(const json& j, const char* key) {
  const json* v = member(j, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

}  // namespace

json toJson(const ColorConfig& c) {
  json j = json::object();
  j["scene"] = c.scene;
  j["c1"] = c.c1;
  j["c2"] = c.c2;
  putOptional(j, "back", c.back);
  putOptional(j, "tile", c.tile);
  putOptional(j, "top", c.top);
  putOptional(j, "corner", c.corner);
  putOptional(j, "edgeHeight", c.edgeHeight);
  putOptional(j, "cornerHeight", c.cornerHeight);
  putOptional(j, "waterLevel", c.waterLevel);
  putOptional(j, "toxicWater", c.toxicWater);
  putOptional(j, "song", c.song);
  putOptional(j, "skinColor", c.skinColor);
  putOptional(j, "shirtColor", c.shirtColor);
  putOptional(j, "pantsColor", c.pantsColor);
  return j;
}

json toJson(const LevelDocument& d) {
  json j = json::object();
  j["scene"] = d.scene;
  j["backColor"] = d.backColor;
  j["localID"] = d.localID;
  j["timeCreated"] = d.timeCreated;
  if (d.serverID)
    j["serverID"] = *d.serverID;
  else
    j["serverID"] = kUnpublished;
  j["name"] = d.name;
  j["author"] = d.author;
  if (d.colorConfig) j["colorConfig"] = toJson(*d.colorConfig);
  j["player"] = {{"x", d.player.x}, {"y", d.player.y}};
  json polys = json::array();
  for (const auto& p : d.polygons) {
    json row = {{"x", p.x}, {"y", p.y}, {"vertices", p.vertices}};
    if (p.conveyorBeltForce) row["conveyorBeltForce"] = *p.conveyorBeltForce;
    polys.push_back(std::move(row));
  }
  j["polygons"] = std::move(polys);
  json events = json::array();
  for (const auto& e : d.events)
    events.push_back({{"id", e.id}, {"x", e.x}, {"y", e.y}, {"type", e.type}, {"coins", e.coins}});
  j["events"] = std::move(events);
  j["goal"] = d.goal;
  return j;
}

std::string toJsonText(const LevelDocument& d) {
  return toJson(d).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ColorConfig> colorConfigFromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  ColorConfig c;
  if (auto v = smallWhole(j, "scene")) c.scene = *v;
  if (auto v = text(j, "c1")) c.c1 = *v;
  if (auto v = text(j, "c2")) c.c2 = *v;
  c.back = text(j, "back");
  c.tile = text(j, "tile");
  c.top = text(j, "top");
  c.corner = text(j, "corner");
  c.edgeHeight = number(j, "edgeHeight");
  c.cornerHeight = number(j, "cornerHeight");
  c.waterLevel = number(j, "waterLevel");
  c.toxicWater = flag(j, "toxicWater");
  c.song = text(j, "song");
  c.skinColor = text(j, "skinColor");
  c.shirtColor = text(j, "shirtColor");
  c.pantsColor = text(j, "pantsColor");
  return c;
}

std::optional<LevelDocument> documentFromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  LevelDocument d;
  if (auto v = smallWhole(j, "scene")) d.scene = *v;
  if (auto v = text(j, "backColor")) d.backColor = *v;
  if (auto v = whole(j, "localID")) d.localID = *v;
  if (auto v = whole(j, "timeCreated")) d.timeCreated = *v;
  if (auto v = text(j, "serverID")) d.serverID = *v;
  if (auto v = text(j, "name")) d.name = *v;
  if (auto v = text(j, "author")) d.author = *v;
  if (const json* c = member(j, "colorConfig")) d.colorConfig = colorConfigFromJson(*c);
  if (const json* p = member(j, "player"); p && p->is_object()) {
    if (auto v = number(*p, "x")) d.player.x = *v;
    if (auto v = number(*p, "y")) d.player.y = *v;
  }
  if (const json* polys = member(j, "polygons"); polys && polys->is_array()) {
    for (const json& r : *polys) {
      if (!r.is_object()) continue;
      PolygonRow row;
      if (auto v = number(r, "x")) row.x = *v;
      if (auto v = number(r, "y")) row.y = *v;
      row.conveyorBeltForce = smallWhole(r, "conveyorBeltForce");
      if (const json* vs = member(r, "vertices"); vs && vs->is_array())
        for (const json& n : *vs)
          if (n.is_number()) row.vertices.push_back(n.get<double>());
      d.polygons.push_back(std::move(row));
    }
  }
  if (const json* events = member(j, "events"); events && events->is_array()) {
    for (const json& r : *events) {
      if (!r.is_object()) continue;
      EventRow row;
      if (auto v = smallWhole(r, "id")) row.id = *v;
      if (auto v = number(r, "x")) row.x = *v;
      if (auto v = number(r, "y")) row.y = *v;
      if (auto v = text(r, "type")) row.type = *v;
      if (auto v = smallWhole(r, "coins")) row.coins = *v;
      d.events.push_back(std::move(row));
    }
  }
  if (auto v = number(j, "goal")) d.goal = *v;
  return d;
}

}  // namespace game::editor
