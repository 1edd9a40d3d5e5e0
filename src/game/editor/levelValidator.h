#pragma once
// The one gate for level data from outside (the backend, a deep link): every document,
// record and id is checked here before any of it reaches the game. Nothing taken from the
// network becomes a path: file names must be ones the game itself ships.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/bodyseparator.h"
#include "game/editor/levelDocument.h"
#include "game/levelCreator.h"

namespace game::editor {

// Bounds of what a published level may hold. The editor's own levels stay far inside them.
struct LevelLimits {
  static constexpr std::size_t kMaxReplyBytes = 4u << 20;  // a whole backend reply
  static constexpr std::size_t kMaxDataBytes = 1u << 20;   // one level's `data` text
  static constexpr int kMaxJsonDepth = 16;
  static constexpr std::size_t kMaxTextBytes = 64;  // name, author
  static constexpr std::size_t kMaxTypeBytes = 16;  // an event row's `type`
  // What one frame of play carries with room to spare (docs/benchmarks.md).
  static constexpr std::size_t kMaxPolygons = 200;
  static constexpr std::size_t kMaxPolygonPoints = 500;
  static constexpr std::size_t kMaxPoints = 10000;  // of all polygons together
  static constexpr std::size_t kMaxEvents = kMaxLevelEvents;
  static constexpr double kMaxCoordinate = kMaxTerrainCoordinate;  // level units, either sign
  static constexpr double kMaxEdgeSize = 1000;     // edgeHeight, cornerHeight
  static constexpr int kMinEventId = 1;
  static constexpr int kMaxEventId = 39;
  static constexpr int kMinScene = 1;
  static constexpr int kMaxScene = 4;
  static constexpr std::size_t kMaxObjectIdBytes = 32;
};

// The art and music names a level may use: those of the game's own colour catalogues.
struct KnownContent {
  std::set<std::string> tiles, tops, corners, songs;

  // Every name used by the given catalogue entries, plus the level builder's own defaults.
  static KnownContent fromColorConfigs(const std::vector<ColorConfig>& catalogue);
};

enum class Refusal {
  None,
  UpdateRequired,  // the record's version is newer than this game's, or missing or malformed
  Invalid,         // anything else that is not a level this game can play
};

template <class T>
struct Checked {
  std::optional<T> value;
  Refusal refusal = Refusal::None;
  std::string reason;  // for the log: what was wrong
  explicit operator bool() const { return value.has_value(); }
};

// A record of a published level, checked (Parse field names).
struct PublishedLevel {
  std::string objectId;
  std::string createdAt;
  std::string name;
  std::string author;
  std::string backColor;
  int scene = 1;
  int version = kLevelVersion;
  LevelDocument document;  // decoded from `data`
};

// One row of the featured list (only the fields the list asks for).
struct LevelSummary {
  std::string objectId;
  std::string createdAt;
  std::string name;
  std::string author;
  std::optional<std::string> backColor;
  int scene = 1;
};

bool isHexColour(std::string_view s);  // "#rrggbb"
bool isObjectId(std::string_view s);   // letters and digits, 1 to kMaxObjectIdBytes

// Decodes JSON text without throwing: nothing for text that is too long, nested deeper than
// kMaxJsonDepth, or not JSON at all. Numbers too large for a double come back infinite and
// are refused by the checks below.
std::optional<nlohmann::json> decodeJson(std::string_view text, std::size_t maxBytes);

Checked<LevelDocument> checkLevelDocument(const nlohmann::json& j, const KnownContent& known);
Checked<LevelDocument> checkLevelData(std::string_view text, const KnownContent& known);
// The version first (a newer format may not even read), then the id and the document.
Checked<PublishedLevel> checkPublishedRecord(const nlohmann::json& record,
                                             const KnownContent& known);
Checked<LevelSummary> checkLevelSummary(const nlohmann::json& record);

}  // namespace game::editor
