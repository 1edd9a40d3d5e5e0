/*
 * Keeps an editable terrain polygon whose outline lives in the positions of its vertex handles;
 * the drawn shape, the saved row and the play copy are all derived from them through outline() or
 * the handles themselves. A touch on a handle goes through dragVertex or dragEdge into
 * dragHandles, which moves handles, calls render() and rolls back when render() sets `illegal`.
 * render() discards the old shape and builds a new one, so whatever belongs to the shape (paint,
 * stroke, touch handler) has to be set there again. Play polygons are separate objects that scroll
 * their own paint in update().
 */
#include "game/editor/polygonObject.h"

#include <engine/runtime.h>
#include <engine/scene.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/bodyseparator.h"
#include "main/helpers.h"

namespace game::editor::polygonObject {

using engine::Vec2;
using nlohmann::json;

namespace {

constexpr float kPi = 3.14159265358979f;

// The limits start inverted so that the first point replaces all four. With no points they stay
// inverted and w() and h() are negative. Coordinates are expected to lie within -99999 to 99999.
struct Box {
  float minX = 99999, minY = 99999, maxX = -99999, maxY = -99999;
  float w() const { return maxX - minX; }
  float h() const { return maxY - minY; }
};

Box boundsOf(const std::vector<Vec2>& pts) {
  Box b;
  for (const Vec2& p : pts) {
    b.minX = std::min(b.minX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxX = std::max(b.maxX, p.x);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

// Falls back to opaque white when the configuration is no object, the key is missing or not a
// string, or global::rgb throws std::invalid_argument. contains() has to come before cc[key],
// because reading an absent key of a const json is undefined.
engine::Color colourOf(const json& cc, const char* key) {
  if (cc.is_object() && cc.contains(key) && cc[key].is_string()) {
    try {
      return global::rgb(cc[key].get<std::string>());
    } catch (const std::invalid_argument&) {
    }
  }
  return {1, 1, 1, 1};
}

std::string tileOf(const json& cc) {
  if (cc.is_object() && cc.contains("tile") && cc["tile"].is_string())
    return cc["tile"].get<std::string>();
  return kDefaultTile;
}

// One repeat every 32 units; a side of no length keeps the paint's own scale.
void scaleToTiles(engine::Paint& p, float w, float h) {
  // The scale is the share of the side that one tile covers: a side of 100 gives 0.32, so the tile
  // repeats 3.125 times.
  p.scaleX = w > 0 ? kTileSize / w : 1;
  p.scaleY = h > 0 ? kTileSize / h : 1;
}

// Only the scale is taken from `like`. Colour and offset are not carried over, so callers set the
// colour after this call.
engine::Paint arrowPaint(int force, const engine::Paint& like) {
  engine::Paint p = engine::Paint::imageFill(kArrowTile);
  p.wrapX = p.wrapY = engine::WrapMode::Repeat;
  p.scaleX = force < 0 ? -like.scaleX : like.scaleX;  // mirrored across for a belt to the left
  p.scaleY = like.scaleY;
  return p;
}

// Only a numeric edgeHeight equal to 0 counts; a missing or non-numeric one gives false.
bool edgeless(const json& cc) {
  return cc.is_object() && cc.contains("edgeHeight") && cc["edgeHeight"].is_number() &&
         cc["edgeHeight"].get<double>() == 0;
}

// A touch point in the polygon's own space, its y first held between 0 and the screen's bottom.
Vec2 touchIn(const engine::Group& g, const engine::TouchEvent& e) {
  // The clamp comes before contentToLocal because its limits are screen coordinates, not the
  // polygon's own.
  const float y = std::clamp(e.y, 0.0f, global::screen.bottom);
  return g.contentToLocal({e.x, y});
}

Vec2 plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

// The order matters: an empty outline is caught before its inverted bounds mean anything, and the
// crossing test runs only on outlines that have height and width. A height of exactly 20 passes.
ShapeFault shapeFault(const std::vector<Vec2>& outline) {
  const Box b = boundsOf(outline);
  if (outline.empty() || b.h() < kMinHeight) return ShapeFault::TooFlat;
  if (b.w() <= 0) return ShapeFault::NoWidth;
  if (!isSimplePolygon(outline)) return ShapeFault::NotSimple;
  return ShapeFault::None;
}

std::vector<Vec2> startingShape(const std::string& shape) {
  if (shape == "triangle") return {{0, 100}, {50, 0}, {100, 100}};
  // "6poly" gives n = 6, vertices 60 degrees apart on a circle of radius 60, starting at (60, 0).
  // "4poly" and "9poly" fall through to the box. These outlines surround the group's origin,
  // whereas the box and the triangle start from it.
  if (shape.size() == 5 && shape.substr(1) == "poly" && shape[0] >= '5' && shape[0] <= '8') {
    const int n = shape[0] - '0';
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      pts.push_back({60 * std::cos(a), 60 * std::sin(a)});
    }
    return pts;
  }
  return {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
}

float nextBeltOffset(float offset) {
  // From 0: a = -0.02, floor(0.02) = 0, result -0.02. From -0.99: a = -1.01, floor(1.01) = 1,
  // result -0.01. A positive 0.5 also lands in range: a = 0.48, floor(-0.48) = -1, result -0.52.
  const double a = static_cast<double>(offset) - kBeltStep;
  double r = a + std::floor(-a);  // a mod -1, the result taking the divisor's sign
  // Fifty steps of 0.02 make one whole tile; what rounding leaves of it is no offset at all.
  if (r <= -1 + 1e-5) r = 0;
  return static_cast<float>(r);
}

void PlayPolygon::update() {
  if (shape && conveyorBeltForce && *conveyorBeltForce != 0)
    shape->fill.x = nextBeltOffset(shape->fill.x);
}

// ---- making ---------------------------------------------------------------------------------

PolygonObjectRef newPolygonObject(engine::Group*, const std::string& shape, int,
                                  const std::vector<double>* vertices, json& colorConfig,
                                  std::optional<int> force) {
  // The object must be owned by a shared_ptr before addHandles and render run, since both call
  // shared_from_this(); that rules out doing this work in a constructor.
  auto p = std::make_shared<PolygonObject>();
  p->name = "polygon";
  if (!colorConfig.is_object()) colorConfig = json::object();
  if (!colorConfig.contains("tile") || !colorConfig["tile"].is_string())
    colorConfig["tile"] = kDefaultTile;
  // The polygon keeps its own copy, taken after the default tile was filled in. Later changes to
  // the caller's configuration do not reach it.
  p->colorConfig = colorConfig;
  p->conveyorBeltForce = force.value_or(0);
  if (vertices) {
    std::vector<Vec2> pts;
    // Stops at the last full pair: five numbers give two points and the fifth is dropped.
    for (std::size_t i = 0; i + 1 < vertices->size(); i += 2)
      pts.push_back({static_cast<float>((*vertices)[i]), static_cast<float>((*vertices)[i + 1])});
    p->addHandles(pts, 0.02f);
  } else {
    p->addHandles(startingShape(shape), 0.01f);
  }
  // An illegal outline still yields an object, with `illegal` set and polyObj null.
  p->render();
  return p;
}

// Creates one edge handle per vertex, as the outline is closed, then the vertex handles. Edge
// handles have no position or end points until a legal render() sets them.
void PolygonObject::addHandles(const std::vector<Vec2>& outline, float areaAlpha) {
  // The touch handlers are held by children of this group, so a strong pointer here would form a
  // cycle and keep the polygon alive for good.
  std::weak_ptr<PolygonObject> self = std::static_pointer_cast<PolygonObject>(shared_from_this());
  for (std::size_t k = 0; k < outline.size(); ++k) {
    auto e = std::make_shared<EdgeHandle>();
    e->name = "edgeHandle";
    e->area = engine::newCircle(e.get(), 0, 0, 12);
    e->area->alpha = 0.01f;
    e->dot = engine::newCircle(e.get(), 0, 0, 5);
    e->dot->fill = engine::Paint::solid({0, 0, 0, 0.1f});
    e->dot->stroke = engine::Paint::solid({1, 1, 1, 0.7f});
    e->dot->strokeWidth = 2;
    e->isVisible = false;
    // A raw pointer is enough because the handle owns the closure; a shared_ptr to itself would
    // never let it go.
    EdgeHandle* raw = e.get();
    e->onTouch = [self, raw](const engine::TouchEvent& t) {
      auto p = self.lock();
      return p && p->dragEdge(*raw, t);
    };
    insert(e);
    edgePoints.push_back(e);
  }
  for (const Vec2& v : outline) {
    auto h = std::make_shared<VertexHandle>();
    h->name = "vertexHandle";
    h->x = v.x;
    h->y = v.y;
    h->area = engine::newCircle(h.get(), 0, 0, 20);
    h->area->alpha = areaAlpha;
    h->diamond = engine::newRect(h.get(), 0, 0, 9, 9);
    h->diamond->rotation = 45;
    h->diamond->fill = engine::Paint::solid({0, 0, 0, 1});
    h->isVisible = false;
    VertexHandle* raw = h.get();
    h->onTouch = [self, raw](const engine::TouchEvent& t) {
      auto p = self.lock();
      return p && p->dragVertex(*raw, t);
    };
    insert(h);
    points.push_back(h);
  }
}

// ---- drawing --------------------------------------------------------------------------------

std::vector<Vec2> PolygonObject::outline() const {
  std::vector<Vec2> pts;
  pts.reserve(points.size());
  for (const auto& h : points) pts.push_back({h->x, h->y});
  return pts;
}

engine::Paint PolygonObject::tilePaint() const {
  engine::Paint p = engine::Paint::imageFill("assets/tiles/" + tileOf(colorConfig));
  p.wrapX = p.wrapY = engine::WrapMode::Repeat;
  return p;
}

// Either redraws everything from the handles or, on a faulty outline, sets `illegal` and leaves
// the old shape and the edge handles where they were. dragHandles relies on that flag to decide
// whether to roll back.
void PolygonObject::render() {
  const std::vector<Vec2> pts = outline();
  if (shapeFault(pts) != ShapeFault::None) {
    // The last legal shape stays, tinted red until the edit is undone.
    if (polyObj) polyObj->fill.color = {1, 0, 0, 0.8f};
    illegal = true;
    return;
  }
  illegal = false;
  const Box b = boundsOf(pts);
  if (polyObj) polyObj->removeSelf();
  // The shape is placed by the centre of its bounds: a box from (0, 0) to (100, 60) goes to (50,
  // 30), which keeps its corners under the handles.
  polyObj = engine::newPolygon(nullptr, b.minX + b.w() / 2, b.minY + b.h() / 2, pts);
  polyObj->name = "polyObj";
  // Index 0 puts the shape behind the handles. The toFront() calls below then raise the edges
  // first and the vertices last, so a vertex wins where they overlap.
  insert(0, polyObj);
  engine::Paint fill = tilePaint();
  scaleToTiles(fill, b.w(), b.h());
  // This replaces the whole paint, so it must follow scaleToTiles, whose scale it reads, and
  // precede the colour, which it would otherwise lose.
  if (conveyorBeltForce && *conveyorBeltForce != 0) fill = arrowPaint(*conveyorBeltForce, fill);
  fill.color = colourOf(colorConfig, "c1");
  polyObj->fill = fill;
  polyObj->strokeWidth = 3;
  polyObj->stroke =
      engine::Paint::solid(selected_ ? engine::Color{1, 1, 1, 1} : colourOf(colorConfig, "c2"));
  std::weak_ptr<PolygonObject> self = std::static_pointer_cast<PolygonObject>(shared_from_this());
  polyObj->onTouch = [self](const engine::TouchEvent& e) {
    auto p = self.lock();
    return p && p->onShapeTouch && p->onShapeTouch(e);
  };
  const std::size_t n = points.size();
  // Edge k joins vertices k and k + 1, and the modulo closes the outline: with four points, edge 3
  // joins vertices 3 and 0. The test on n keeps the modulo from dividing by zero.
  for (std::size_t k = 0; k < edgePoints.size() && n > 0; ++k) {
    EdgeHandle& e = *edgePoints[k];
    e.toFront();
    e.p1 = points[k % n];
    e.p2 = points[(k + 1) % n];
    e.x = (points[k % n]->x + points[(k + 1) % n]->x) / 2;
    e.y = (points[k % n]->y + points[(k + 1) % n]->y) / 2;
  }
  for (const auto& h : points) h->toFront();
}

void PolygonObject::select() {
  selected_ = true;
  for (const auto& h : points) h->isVisible = true;
  for (const auto& e : edgePoints) e->isVisible = true;
  if (polyObj) {
    polyObj->stroke = engine::Paint::solid({1, 1, 1, 1});
    polyObj->strokeWidth = 3;
  }
}

// Setting the fill back to c1 also removes the red tint an illegal outline left behind.
void PolygonObject::unSelect() {
  selected_ = false;
  if (!polyObj) return;  // an outline never drawn keeps its handles as they are
  polyObj->fill.color = colourOf(colorConfig, "c1");
  polyObj->stroke = engine::Paint::solid(colourOf(colorConfig, "c2"));
  polyObj->strokeWidth = 3;
  for (const auto& h : points) h->isVisible = false;
  for (const auto& e : edgePoints) e->isVisible = false;
}

// Vertices are stored relative to the group and the group's position separately, so moving the
// whole polygon changes only row.x and row.y. polygonsFromRows reads the same layout back.
PolygonRow PolygonObject::getData() const {
  PolygonRow row;
  row.x = x;
  row.y = y;
  row.conveyorBeltForce = conveyorBeltForce;
  for (const auto& h : points) {
    row.vertices.push_back(h->x);
    row.vertices.push_back(h->y);
  }
  return row;
}

PlayPolygonRef PolygonObject::getDisplayPoly(std::optional<int> force) const {
  const std::vector<Vec2> pts = outline();
  const Box b = boundsOf(pts);
  auto d = std::make_shared<PlayPolygon>();
  // Where the drawn shape covers, in the coordinates of the group's parent.
  d->shape = engine::newPolygon(nullptr, x + b.minX + b.w() / 2, y + b.minY + b.h() / 2, pts);
  d->shape->name = force && *force != 0 ? "beltArrows" : "playerTerrain";
  // The bounds stay relative to the group, unlike the shape's position. Width and height must be
  // set before setFillOnPolygon, which derives the tile scale from them.
  d->minX = b.minX;
  d->minY = b.minY;
  d->maxX = b.maxX;
  d->maxY = b.maxY;
  d->width = b.w();
  d->height = b.h();
  for (const Vec2& p : pts) {
    d->points.push_back(p.x);
    d->points.push_back(p.y);
  }
  setFillOnPolygon(*d, colorConfig);
  if (force && *force != 0) {
    // Runs after setFillOnPolygon because it takes the tile scale from that fill. The force stored
    // below is what makes update() scroll the paint; plain terrain leaves it empty.
    d->shape->fill = arrowPaint(*force, d->shape->fill);
    d->shape->fill.color = colourOf(colorConfig, "c1");
    d->shape->alpha = 1;
    d->conveyorBeltForce = force;
    d->active = true;
  }
  return d;
}

void setFillOnPolygon(PlayPolygon& poly, const json& cc) {
  if (!poly.shape) return;
  engine::Paint fill = engine::Paint::imageFill("assets/tiles/" + tileOf(cc));
  fill.wrapX = fill.wrapY = engine::WrapMode::Repeat;
  scaleToTiles(fill, poly.width, poly.height);
  fill.color = colourOf(cc, "c1");
  poly.shape->fill = fill;
  const engine::Color edge = colourOf(cc, "c2");
  poly.shape->stroke = engine::Paint::solid(edge);
  poly.shape->strokeWidth = edgeless(cc) ? 3 : 0;
  // Channels go from 0..1 to 0..255 with rounding: 0.5 becomes 127.5 and then 128.
  poly.color = {static_cast<int>(std::lround(edge.r * 255)),
                static_cast<int>(std::lround(edge.g * 255)),
                static_cast<int>(std::lround(edge.b * 255))};
}

// ---- handles --------------------------------------------------------------------------------

bool PolygonObject::dragVertex(VertexHandle& handle, const engine::TouchEvent& e) {
  return dragHandles(handle, {&handle}, e);
}

bool PolygonObject::dragEdge(EdgeHandle& handle, const engine::TouchEvent& e) {
  auto a = handle.p1.lock(), b = handle.p2.lock();
  // Without both ends, as before the first legal render, the touch is consumed and nothing moves.
  if (!a || !b) return true;
  return dragHandles(handle, {&handle, a.get(), b.get()}, e);  // the edge goes parallel to itself
}

// The touched handle and what it carries follow the finger, each keeping its offset; a move
// that leaves an illegal outline is undone before this event ends.
bool PolygonObject::dragHandles(engine::Group& touched, const std::vector<engine::Group*>& carried,
                                const engine::TouchEvent& e) {
  const Vec2 touch = touchIn(*this, e);
  // Taken anew for each event, so an undo returns to where the previous event left the handles,
  // not to where the drag began.
  std::vector<Vec2> before;
  for (const engine::Group* g : carried) before.push_back({g->x, g->y});
  switch (e.phase) {
    case engine::TouchPhase::Began:
      engine::setFocus(touched.shared_from_this(), e.id);
      drag_.offsets.clear();
      // Offsets are fixed once per drag so a handle does not jump to the finger. A handle at (100,
      // 0) touched at (104, 3) has offset (-4, -3); with the finger at (120, 10) it goes to (116,
      // 7).
      for (const Vec2& at : before) drag_.offsets.push_back(minus(at, touch));
      break;
    case engine::TouchPhase::Moved:
      // Moves count only while this touch is focused on this handle. The size check guards the
      // index below, since drag_ is shared by all handles of the polygon.
      if (engine::focusOf(e.id) == &touched && drag_.offsets.size() == carried.size()) {
        for (std::size_t i = 0; i < carried.size(); ++i) {
          const Vec2 to = plus(touch, drag_.offsets[i]);
          carried[i]->x = to.x;
          carried[i]->y = to.y;
        }
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      engine::setFocus(nullptr, e.id);
      break;
  }
  render();
  // The second render() clears the flag and the tint once the old positions are back. The offsets
  // survive the undo, so the handle catches up with the finger as soon as its place is legal
  // again.
  if (illegal) {
    for (std::size_t i = 0; i < carried.size(); ++i) {
      carried[i]->x = before[i].x;
      carried[i]->y = before[i].y;
    }
    render();
  }
  return true;
}

// ---- travelling with the levelParams --------------------------------------------------------

void setEditorPolys(engine::SceneParams& params, PolygonList polys) {
  params.live = PlayerLevelLive{std::move(polys)};
}

// The pointer form of any_cast gives null instead of throwing when `live` is empty or holds
// another type. The result points into `params` and is valid only until its live part is replaced.
const PolygonList* editorPolysOf(const engine::SceneParams& params) {
  const auto* live = std::any_cast<PlayerLevelLive>(&params.live);
  return live ? &live->editorPolys : nullptr;
}

PolygonList polygonsFromRows(const std::vector<PolygonRow>& rows, json& colorConfig) {
  PolygonList out;
  for (const PolygonRow& row : rows) {
    auto p = newPolygonObject(nullptr, "", 0, &row.vertices, colorConfig, row.conveyorBeltForce);
    p->isVisible = false;
    // newPolygonObject stores 0 for an absent force; assigning the row's value again keeps
    // "absent" distinct, so getData writes back what was read.
    p->conveyorBeltForce = row.conveyorBeltForce;
    p->x = static_cast<float>(row.x);
    p->y = static_cast<float>(row.y);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace game::editor::polygonObject
