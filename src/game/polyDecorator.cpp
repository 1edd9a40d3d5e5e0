/*
 * Lays a textured strip along each polygon edge and a cap at the edge's starting corner, with look
 * settings read from a json record. decorate first completes that record, then brings the points
 * into one winding order, shifts them into level coordinates and stores what it makes in the
 * polygon. setActive later shows or hides those pieces along with the shape.
 */
#include "game/polyDecorator.h"

#include <cmath>

#include "game/bodyseparator.h"
#include "game/game.h"
#include "main/helpers.h"

namespace game {

// The decorations are separate display objects, not children of the shape, so hiding the shape
// alone would leave its edges on screen.
void TerrainPolygon::setActive(bool on) {
  if (shape) shape->isVisible = on;
  for (const engine::Ref& d : decorations)
    if (d) d->isVisible = on;
}

namespace polyDecorator {
namespace {

// An explicit null counts as missing. The value is written into the caller's record, so later
// readers of it see the default too.
void fillDefault(nlohmann::json& cc, const char* key, const nlohmann::json& value) {
  if (!cc.contains(key) || cc[key].is_null()) cc[key] = value;
}

float number(const nlohmann::json& cc, const char* key) {
  return cc.contains(key) && cc[key].is_number() ? cc[key].get<float>() : 0;
}

// A c2 that is missing, not a string or not readable as a colour gives white, which leaves the
// textures untinted.
engine::Color tintOf(const nlohmann::json& cc) {
  if (cc.contains("c2") && cc["c2"].is_string()) {
    try {
      return global::rgb(cc["c2"].get<std::string>());
    } catch (const std::invalid_argument&) {
    }
  }
  return {1, 1, 1, 1};
}

}  // namespace

std::vector<engine::Vec2> reverseIfClockWise(const std::vector<engine::Vec2>& pts) {
  return reverseIfClockwise(pts);
}

void decorate(float cx, float cy, const std::vector<float>& flat, engine::Group& group,
              TerrainPolygon& poly, nlohmann::json& cc) {
  poly.decorated = true;
  if (!cc.is_object()) cc = nlohmann::json::object();
  fillDefault(cc, "tile", "tile.png");
  fillDefault(cc, "top", "top.png");
  fillDefault(cc, "corner", "corner.png");
  fillDefault(cc, "edgeHeight", 10);
  fillDefault(cc, "cornerHeight", 12);
  const float edgeHeight = number(cc, "edgeHeight");
  const float cornerHeight = number(cc, "cornerHeight");
  // fillDefault leaves a value of the wrong type alone, so the type is tested again before the
  // name is used.
  const std::string top = cc["top"].is_string() ? cc["top"].get<std::string>() : "top.png";
  const std::string corner = cc["corner"].is_string() ? cc["corner"].get<std::string>() : "corner.png";
  const bool black = silhouetteMode();
  const engine::Color tint = black ? engine::Color{0, 0, 0, 1} : tintOf(cc);

  std::vector<engine::Vec2> pts;
  // The flat list holds x, y pairs; an odd number left at the end is dropped.
  for (size_t i = 0; i + 1 < flat.size(); i += 2) pts.push_back({flat[i], flat[i + 1]});
  // A strip lies mostly to one side of its edge, so the winding order decides whether it falls
  // inside or outside the outline.
  pts = reverseIfClockWise(pts);
  const size_t n = pts.size();
  if (n < 2) return;

  // Moves the centre of the polygon's bounds onto (cx, cy). With minX 10, width 100 and cx 240 the
  // offset is 180, so the point at x 10 lands at 190.
  const float offX = cx - poly.minX - poly.width / 2;
  const float offY = cy - poly.minY - poly.height / 2;
  auto edge = [&](engine::Vec2 a, engine::Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    auto strip = engine::newRect(&group, offX + a.x, offY + a.y, len, edgeHeight + 2);
    // Anchored at its start and turned about that point, the strip runs from a to b at any angle.
    strip->anchorX = 0;
    strip->anchorY = 0.9f;
    strip->rotation = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    strip->fill = engine::Paint::imageFill("assets/tiles/" + top);
    strip->fill.wrapX = strip->fill.wrapY = engine::WrapMode::Repeat;
    // Shrinks as the edge grows, 0.5 at length 128, so the texture repeats rather than stretches.
    // Two equal points give length 0, which must not be divided by.
    strip->fill.scaleX = len > 0 ? 64 / len : 1;
    strip->fill.scaleY = 1;
    strip->fill.color = tint;
    strip->stroke = engine::Paint::none();
    auto cap = engine::newImage(&group, "assets/tiles/" + corner, cornerHeight, cornerHeight);
    cap->x = strip->x;
    cap->y = strip->y;
    cap->fill.color = tint;
    poly.decorations.push_back(strip);
    poly.decorations.push_back(cap);
  };
  for (size_t m = 0; m + 1 < n; ++m) edge(pts[m], pts[m + 1]);
  // The closing edge, unless it runs along below the level or above the sky.
  const engine::Vec2 last = pts[n - 1], first = pts[0];
  // Both ends have to be past the limit: with y at 400 and 390 the edge is left out, with 400 and
  // 380 it is drawn.
  const bool below = last.y > 380 && first.y > 380;
  const bool above = last.y < -50 && first.y < -50;
  if (!below && !above) edge(last, first);
}

}  // namespace polyDecorator
}  // namespace game
