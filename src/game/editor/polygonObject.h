#pragma once
// The terrain pieces of player-made levels. In the editor a polygon is a tiled, tinted shape
// whose corners and edges the player drags by small handles; every edit that would leave an
// outline that cannot be terrain (flatter than 20 units, without width, or crossing itself)
// is undone within the same touch event. The level document reads it with getData; the play
// scene turns it into terrain with getDisplayPoly, for test plays and for downloaded levels.
#include <engine/display.h>
#include <engine/input.h>

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/levelDocument.h"
#include "game/levelCreator.h"

namespace engine {
struct SceneParams;
}

namespace game::editor::polygonObject {

inline constexpr float kMinHeight = 20;    // the flattest legal outline
inline constexpr float kTileSize = 32;     // the fill repeats every 32 by 32 units
inline constexpr float kBeltStep = 0.02f;  // arrow paint offset per frame: a tile in 50 frames
inline constexpr const char* kArrowTile = "assets/tiles/tile_cave_arrows.png";
inline constexpr const char* kDefaultTile = "tile.png";

// Why an outline cannot be terrain.
enum class ShapeFault {
  None,
  TooFlat,    // less than 20 units tall
  NoWidth,    // every vertex on one vertical line
  NotSimple,  // edges cross or touch, or a vertex repeats
};
ShapeFault shapeFault(const std::vector<engine::Vec2>& outline);

// The starting outline of a shape name: "box" (also for an unknown name), "triangle",
// "5poly" to "8poly" (the number in the name is the number of sides).
std::vector<engine::Vec2> startingShape(const std::string& shape);

// The belt's paint offset after one more frame: moved by -0.02 and wrapped into (-1, 0],
// whatever the sign (C++'s fmod would keep the dividend's sign).
float nextBeltOffset(float offset);

// A corner the player drags: a small black diamond over a round touch area.
class VertexHandle : public engine::Group {
 public:
  std::shared_ptr<engine::Shape> diamond, area;
};

// The middle of an edge, dragged to carry the edge parallel to itself.
class EdgeHandle : public engine::Group {
 public:
  std::shared_ptr<engine::Shape> area, dot;
  std::weak_ptr<VertexHandle> p1, p2;  // the ends of its edge; set at every render
};

// A polygon as play terrain, or a belt's scrolling arrows over it (an entry of the play scene's
// terrain list, or its event list for the arrows).
struct PlayPolygon : TerrainPolygon {
  float maxX = 0, maxY = 0;              // vertex bounds relative to the polygon's group
  std::array<int, 3> color{0, 0, 0};     // c2 as 0..255
  std::optional<int> conveyorBeltForce;  // arrows only
  bool active = true;
  // Arrows: one frame of scrolling (nothing for plain terrain).
  void update();
  void destroy() {}
};
using PlayPolygonRef = std::shared_ptr<PlayPolygon>;

class PolygonObject : public engine::Group {
 public:
  std::vector<std::shared_ptr<VertexHandle>> points;    // outline order
  std::vector<std::shared_ptr<EdgeHandle>> edgePoints;  // k: from vertex k to vertex k+1
  std::shared_ptr<engine::PathShape> polyObj;           // null while no legal shape was drawn
  const bool isPoly = true;
  bool illegal = false;
  std::optional<int> conveyorBeltForce;  // 1 right, -1 left; 0 or absent: plain ground
  nlohmann::json colorConfig;            // this polygon's own look (tile, c1, c2, edgeHeight)
  std::optional<int> coins;              // what a copy costs in the editor
  // The editor's handler for touches on the drawn shape (it moves the whole polygon).
  std::function<bool(const engine::TouchEvent&)> onShapeTouch;

  // Redraws the shape from the handles; refuses (and keeps the last drawn shape) an outline
  // with a ShapeFault.
  void render();
  void select();
  void unSelect();
  bool selected() const { return selected_; }
  PolygonRow getData() const;
  // A new, detached display polygon for play, in the coordinates of the group's parent;
  // with a force that is not 0: the belt's arrows.
  PlayPolygonRef getDisplayPoly(std::optional<int> force = std::nullopt) const;
  void destroy() {}

  // The vertices relative to the group, in outline order.
  std::vector<engine::Vec2> outline() const;
  // The tile paint of this polygon's own colour configuration.
  engine::Paint tilePaint() const;

  // The handles' touch handlers (public for tests).
  bool dragVertex(VertexHandle& handle, const engine::TouchEvent& e);
  bool dragEdge(EdgeHandle& handle, const engine::TouchEvent& e);

 private:
  friend std::shared_ptr<PolygonObject> newPolygonObject(engine::Group*, const std::string&, int,
                                                         const std::vector<double>*,
                                                         nlohmann::json&, std::optional<int>);
  void addHandles(const std::vector<engine::Vec2>& outline, float areaAlpha);
  bool dragHandles(engine::Group& touched, const std::vector<engine::Group*>& carried,
                   const engine::TouchEvent& e);
  bool selected_ = false;
  struct Drag {
    std::vector<engine::Vec2> offsets;  // each carried handle minus the touch, at its start
  } drag_;
};
using PolygonObjectRef = std::shared_ptr<PolygonObject>;
using PolygonList = std::vector<PolygonObjectRef>;

// Makes a polygon, rendered once and with no handle shown. `parent` is not used (the caller
// inserts it). `vertices` (flat x1, y1, ...) decides the outline when given; else the shape
// name does, and `sides` is used for nothing. A colour configuration without `tile` gets
// "tile.png" written into it. The force goes into conveyorBeltForce (0 when absent).
PolygonObjectRef newPolygonObject(engine::Group* parent, const std::string& shape, int sides,
                                  const std::vector<double>* vertices, nlohmann::json& colorConfig,
                                  std::optional<int> force = std::nullopt);

// Gives a display polygon the look getDisplayPoly gives its result, from `colorConfig`.
void setFillOnPolygon(PlayPolygon& poly, const nlohmann::json& colorConfig);

// The polygon objects of a player level travel beside the levelParams table, in the scene
// parameters' live part (a JSON table cannot hold them). Every screen that hands a player
// level on hands these on too.
struct PlayerLevelLive {
  PolygonList editorPolys;
};
void setEditorPolys(engine::SceneParams& params, PolygonList polys);
// The polygons a scene was entered with, or null when none travelled.
const PolygonList* editorPolysOf(const engine::SceneParams& params);

// Hidden polygon objects made from a document's polygon rows (the download, or a player
// level whose objects did not travel).
PolygonList polygonsFromRows(const std::vector<PolygonRow>& rows, nlohmann::json& colorConfig);

}  // namespace game::editor::polygonObject
