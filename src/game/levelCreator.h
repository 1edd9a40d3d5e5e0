#pragma once
// The level builder: turns a level file (an SVG document) into display objects and
// physics bodies inside a caller's group, and builds event props from the prop shape
// table (addSpecial).
#include <engine/display.h>
#include <engine/physics.h>

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace game {

// One terrain path's display polygon (also what the editor's polygons give).
struct TerrainPolygon {
  std::shared_ptr<engine::PathShape> shape;  // its bounds' top-left corner at (minX, minY)
  float minX = 0, minY = 0, width = 0, height = 0;
  std::vector<float> points;  // x1, y1, x2, y2, ... level coordinates, in file order
  // Filled by decorate (game.polyDecorator).
  std::vector<engine::Ref> decorations;
  bool decorated = false;
  // Shows or hides the polygon with every decoration (terrain culling).
  void setActive(bool on);
};
using TerrainPolygonRef = std::shared_ptr<TerrainPolygon>;

struct EventPlacement {
  int id = 0;          // event type index
  float x = 0, y = 0;  // the rect's centre
  std::optional<double> eventData;
};

struct TextEntry {
  std::string align = "center";
  std::string text;
  float fontSize = 20;
  std::string color = "#000000";
  float x = 0, y = 0, width = 0, height = 0;  // the rect as in the file
  std::string font;
};

// A rect that became an object with a body (a circle, image or rectangle).
struct LevelObject {
  engine::Ref object;
  std::string type;  // "static" or "moving"
  float orgX = 0;
  // Movement data, present when the rect had targetX, targetY or rotSpeed.
  bool hasMovement = false;
  std::optional<float> targetX, targetY, rotSpeed;
  float startX = 0, startY = 0, xSpeed = 0, ySpeed = 0;
  int dir = 1, startDir = 1, dirY = 1, startDirY = 1;
};
using LevelObjectRef = std::shared_ptr<LevelObject>;

// An entry of `parts`: a level object, or a terrain body (an empty group carrying the
// static body of one path, type "static", with the dust colour of the terrain).
struct LevelPart {
  engine::Ref object;
  std::string type;
  std::optional<float> orgX;          // level objects only
  std::array<int, 3> color{0, 0, 0};  // terrain only: c2 as 0..255
  LevelObjectRef levelObject;         // null for terrain
};

// A spark ("spark") or a star orb ("bonus").
struct Pickup {
  engine::GroupRef group;
  std::string type;
  bool noLaser = true;
  double lifeTime = 0;
  engine::Ref glow, image, heart;  // glow and heart may be null
  bool taken() const;              // picked up (the body's "taken" field)
  // Sparks take the drone's x; orbs ignore it.
  void update(float droneX);
};
using PickupRef = std::shared_ptr<Pickup>;

struct BuiltLevel {
  std::optional<float> goal, width, startX, startY, monsterSpeed;
  bool microRopling = false;
  std::string skinColor, shirtColor, pantsColor;
  std::optional<std::string> ropeColor;
  std::vector<LevelPart> parts;
  std::vector<TerrainPolygonRef> displayPolys;
  std::vector<PickupRef> sparks;
  std::vector<LevelObjectRef> moving;
  std::vector<EventPlacement> events;
  std::vector<TextEntry> texts;
};

// SILHOUETTE_MODE of GAME (false before GAME exists).
bool silhouetteMode();

// The style text of a level object or text entry, read as SVG means it.
struct StyleColor {
  std::string color = "#000000";  // the fill, as #rrggbb
  float opacity = 1;              // opacity x fill-opacity
  bool hasOpacity = false;        // any entry named ...opacity
};
StyleColor readStyle(const std::string& style);

// SVG path data to points: M, L, H, V, Z in both cases, implicit lineto, any number
// form. Only the first subpath counts; curve commands contribute their end points.
struct PathRead {
  std::vector<engine::Vec2> points;
  bool hadCurves = false;      // C, S, Q, T or A were straightened
  bool extraSubpaths = false;  // a second moveto was ignored
  bool malformed = false;      // stopped at something that is not path data
};
PathRead readPathData(const std::string& d);

// Events one level may place: what a frame carries with room to spare (see docs/benchmarks.md).
inline constexpr std::size_t kMaxLevelEvents = 50;

// Bounds of a level file, far beyond any real one (the shipped levels hold at most 51 rects,
// 9 events and 17 paths of 36 points in 13 KB). A file past them is refused whole. A path
// holds at most kMaxTerrainPoints points, every coordinate and size within
// kMaxTerrainCoordinate (game/bodyseparator.h).
struct LevelFileLimits {
  static constexpr std::size_t kMaxBytes = 1u << 20;
  static constexpr std::size_t kMaxRects = 2000;
  static constexpr std::size_t kMaxEvents = kMaxLevelEvents;
  static constexpr std::size_t kMaxPaths = 500;
};

// Why this level document lies beyond LevelFileLimits; empty when it does not.
std::string levelFileRefusal(const pugi::xml_node& svg);

namespace levelCreator {

// Reads the text of a level file into `doc`: false, with the reason in `why`, when it is too
// large, not XML, has no level element or lies beyond LevelFileLimits.
bool readLevelFile(const std::string& text, pugi::xml_document& doc, std::string& why);

// Builds the level into `group`. Only speedrun == true leaves out sparks and orbs.
// colorConfig null: the first entry of editorColors of GAME. A rect placed or sized beyond
// kMaxTerrainCoordinate is skipped, and a path the physics solver would not take builds no
// body, each with a message.
BuiltLevel create(engine::Group& group, const pugi::xml_node& svg, bool speedrun,
                  const nlohmann::json* colorConfig);

// The prop image "assets/objects/<name>.png" with a body of the prop's fixtures.
// Returns null for a name the table does not hold.
std::shared_ptr<engine::Shape> addSpecial(
    const std::string& name, float width, float height,
    engine::physics::BodyType bodyType = engine::physics::BodyType::Dynamic,
    engine::Group* parent = nullptr, std::optional<float> density = std::nullopt);

void moveLevel(BuiltLevel& level, float x);

template <class T>
std::vector<T> reverseTable(const std::vector<T>& list) {
  return std::vector<T>(list.rbegin(), list.rend());
}

}  // namespace levelCreator
}  // namespace game
