#pragma once
// The editor's level as data: what the device store keeps and what a published level's
// `data` text holds. Written as compact JSON; read back field by field, so a stored
// document with a missing or mistyped field comes back with that field's default.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game::editor {

// Newest level format this game plays; published with every level and compared on download.
inline constexpr int kLevelVersion = 1;

// serverID of a level never published.
inline constexpr int kUnpublished = -1;

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// A level's look. Optional members are absent in the JSON when unset (the level builder
// and the water fill in their own defaults).
struct ColorConfig {
  int scene = 1;
  std::string c1;                                // terrain fill, #rrggbb
  std::string c2;                                // terrain edge, #rrggbb
  std::optional<std::string> back;               // backdrop colour, #rrggbb
  std::optional<std::string> tile, top, corner;  // file names under assets/tiles/
  std::optional<double> edgeHeight, cornerHeight;
  std::optional<double> waterLevel;  // absent: no water
  std::optional<bool> toxicWater;
  std::optional<std::string> song;  // music name without ".mp3"
  std::optional<std::string> skinColor, shirtColor, pantsColor;
  bool operator==(const ColorConfig&) const = default;
};

struct PolygonRow {
  double x = 0;
  double y = 0;
  std::optional<int> conveyorBeltForce;  // 1 or -1 for a conveyor belt; absent for plain ground
  std::vector<double> vertices;          // x1, y1, x2, y2, ... relative to (x, y)
  bool operator==(const PolygonRow&) const = default;
};

struct EventRow {
  int id = 0;  // event type index, 1 to 39
  double x = 0;
  double y = 0;
  std::string type = "event";
  int coins = 10;
  bool operator==(const EventRow&) const = default;
};

struct LevelDocument {
  int scene = 1;
  std::string backColor;
  std::int64_t localID = 0;
  std::int64_t timeCreated = 0;
  std::optional<std::string> serverID;  // absent: not published yet (written as -1)
  std::string name;
  std::string author;
  std::optional<ColorConfig> colorConfig;
  Point player;
  std::vector<PolygonRow> polygons;
  std::vector<EventRow> events;
  double goal = 0;

  bool published() const { return serverID.has_value(); }
  bool operator==(const LevelDocument&) const = default;
};

nlohmann::json toJson(const ColorConfig& c);
nlohmann::json toJson(const LevelDocument& d);

// Compact JSON text. Text fields that are not valid UTF-8 (a name cut inside a character)
// are written with the replacement character instead of failing.
std::string toJsonText(const LevelDocument& d);

// Field-by-field readers for the device's own store: missing or mistyped members keep their
// defaults; never throws. A value that is not an object gives nothing. Documents from
// outside go through levelValidator instead.
std::optional<ColorConfig> colorConfigFromJson(const nlohmann::json& j);
std::optional<LevelDocument> documentFromJson(const nlohmann::json& j);

}  // namespace game::editor
