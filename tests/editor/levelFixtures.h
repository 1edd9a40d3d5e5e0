#pragma once
// Level documents and records as the game writes them, for the editor tests to start from.
#include <nlohmann/json.hpp>
#include <string>

#include "game/editor/levelDocument.h"
#include "game/editor/levelValidator.h"

namespace fixtures {

using nlohmann::json;

// The art and music names of a small colour catalogue.
inline game::editor::KnownContent knownContent() {
  game::editor::ColorConfig a, b;
  a.tile = "tile_cave.png";
  a.top = "top_cave.png";
  a.corner = "corner_cave.png";
  a.song = "song_02";
  b.tile = "tile_grass.png";
  b.song = "song_03";
  return game::editor::KnownContent::fromColorConfigs({a, b});
}

// A level as the editor stores it: one plain polygon, one conveyor, two events.
inline json editorDocument() {
  return json::parse(R"({
    "scene": 2, "backColor": "#28a189", "localID": 3, "timeCreated": 1714557600,
    "serverID": -1, "name": "Cave run", "author": "Mia",
    "colorConfig": {"scene": 2, "c1": "#4ba47f", "c2": "#4ba47f", "back": "#28a189",
                    "tile": "tile_cave.png", "top": "top_cave.png", "corner": "corner_cave.png",
                    "edgeHeight": 10, "cornerHeight": 12, "waterLevel": 290, "toxicWater": true,
                    "song": "song_02", "skinColor": "#f0c8a0", "shirtColor": "#3366ff",
                    "pantsColor": "#222222"},
    "player": {"x": 225, "y": 180},
    "polygons": [
      {"x": 200, "y": 5, "vertices": [0, 0, 100, 0, 100, 60, 0, 60]},
      {"x": 400, "y": 250, "conveyorBeltForce": -1,
       "vertices": [0, 0, 120.5, 0, 120.5, 30, 0, 30]}
    ],
    "events": [
      {"id": 1, "x": 300, "y": 100, "type": "event", "coins": 10},
      {"id": 39, "x": 650.25, "y": 40, "type": "event", "coins": 10}
    ],
    "goal": 700
  })");
}

// The smallest document a level can be: no look of its own, nothing placed.
inline json minimalDocument() {
  return json::parse(R"({
    "scene": 1, "backColor": "#ffffff", "localID": 1, "serverID": -1, "name": "", "author": "",
    "player": {"x": 0, "y": 0}, "polygons": [], "events": [], "goal": 500
  })");
}

// A HovixLevel record as the backend returns it for a fetch by id.
inline json publishedRecord(const json& document, const std::string& objectId = "Ab3dE5gH7j") {
  return {{"objectId", objectId},
          {"createdAt", "2024-05-01T10:00:00.000Z"},
          {"updatedAt", "2024-05-01T10:00:00.000Z"},
          {"name", document.value("name", "")},
          {"author", document.value("author", "")},
          {"data", document.dump()},
          {"featured", false},
          {"backColor", document.value("backColor", "#ffffff")},
          {"scene", document.value("scene", 1)},
          {"version", game::editor::kLevelVersion}};
}

}  // namespace fixtures
