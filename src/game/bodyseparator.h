#pragma once
// Concave terrain outlines split into convex pieces that become the fixtures of one body.
#include <engine/display.h>
#include <engine/physics.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

using Point = engine::Vec2;

// Failure codes of the split. 1 to 3 come from the split itself (no edge hit by the
// ray from a reflex vertex; an empty first or second half); 4 and 5 are refusals made
// before or during it: an outline that is not a simple polygon of three or more points,
// and a split that runs past its step bound instead of finishing. 6 and 7 are refusals of
// the physics solver's: a piece it would not take (too thin once in its float metres), and a
// point farther out than kMaxTerrainCoordinate or an outline of more than kMaxTerrainPoints.
enum SplitFailure : int {
  kSplitOk = 0,
  kSplitNoHit = 1,
  kSplitFirstEmpty = 2,
  kSplitSecondEmpty = 3,
  kSplitNotSimple = 4,
  kSplitUnbounded = 5,
  kSplitSolverRefuses = 6,
  kSplitOutOfRange = 7,
};

// A level spans a few thousand units; the solver loses its footing far beyond that.
inline constexpr float kMaxTerrainCoordinate = 100000;
// The simple-polygon test looks at every pair of edges.
inline constexpr std::size_t kMaxTerrainPoints = 1000;

// What a failure code means, for messages.
const char* splitFailureText(int failure);

inline constexpr const char* kSplitErrorMessage =
    "An error has occured in the creation of the non-convex body shape";

struct SplitResult {
  std::vector<std::vector<Point>> pieces;  // convex, in the order found
  int failure = kSplitOk;
  bool ok() const { return failure == kSplitOk; }
};

// The orientation rule: the list as given, or reversed, so that it runs clockwise on
// screen (y down).
std::vector<Point> reverseIfClockwise(const std::vector<Point>& pts);

// Splits an oriented simple polygon into convex pieces. Consecutive points closer than
// 0.1 (a closing point that repeats the first, say) are merged first.
SplitResult separate(const std::vector<Point>& oriented);

// Orients, checks and splits a polygon (any orientation).
SplitResult convexSplit(const std::vector<Point>& pts);

// convexSplit, then every piece checked as the physics solver will take it once its points
// are moved by `offset` (body-local): by default as the level builder places a terrain body,
// with the top-left corner of the points' bounds at the body's origin. `weighed`: the body has
// a mass.
SplitResult solverSplit(const std::vector<Point>& pts, std::optional<Point> offset = std::nullopt,
                        bool weighed = false);

// True when no two edges of the closed outline cross or touch (other than neighbours
// at their shared vertex) and no point repeats.
bool isSimplePolygon(const std::vector<Point>& pts);

struct NonConvexOptions {
  // Flat list x1, y1, x2, y2, ... (numbers or numeric text; text entries are turned
  // into numbers in this list itself). Absent: nothing happens.
  std::optional<nlohmann::json> shape;
  std::string bodyType = "dynamic";
  float bounce = 0, friction = 0.3f, density = 1;
  std::optional<engine::physics::Filter> filter;
};

struct NonConvexResult {
  engine::physics::BodyRef body;  // null when nothing was built
  int failure = kSplitOk;
  std::string message;  // kSplitErrorMessage on failure
};

// Gives `object` one body of the polygon's convex pieces, placed so that the top-left
// corner of the points' bounds meets the top-left corner of the object's bounds. A
// failed split builds no body, logs the code and the message, and returns them.
NonConvexResult addNonConvexBody(const engine::Ref& object, NonConvexOptions& options,
                                 engine::physics::World& world = engine::physics::world());

// Shoelace area of a closed outline (any orientation).
double polygonArea(const std::vector<Point>& pts);

}  // namespace game
