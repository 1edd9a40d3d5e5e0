#pragma once
// levelParams, the table that describes a level to play and travels from screen to screen,
// read once into a typed record. The table comes from data files, the editor, a downloaded
// level or the command line: a field of the wrong type is refused with a message that names
// it and then counts as absent, so no table can stop the game.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The fields of a level's look (its `colorConfig`) that a run reads itself.
struct LevelLook {
  int scene = 1;  // the background set
  std::optional<float> waterLevel;
  bool toxicWater = false;
  std::optional<std::string> song;  // a player level's song, without ".mp3"
};

struct LevelParams {
  struct Point {
    std::optional<float> x, y;
  };
  struct Placement {  // one of a player level's events
    std::optional<int> id;
    std::optional<float> x, y;
  };

  std::string level;                          // the folder under assets/levels/; empty when absent
  std::string id;                             // the level's key in the save box; empty when absent
  int index = 0;                              // above 0 the run shows the level's title
  double time = 0;                            // ms flown over the attempts made with this table
  std::optional<nlohmann::json> colorConfig;  // a record
  LevelLook look;                             // read from colorConfig
  std::optional<std::string> song;
  bool introLevel = false, speedrun = false, isEditor = false, ninja = false, tutorial = false;
  bool overlay = false, overlayAdd = false, featured = false, cleared = false;
  std::optional<nlohmann::json> editorPolys;  // a list
  // Player-level events by position; a place that is not a record holds nothing.
  std::optional<std::vector<std::optional<Placement>>> editorEvents;
  std::optional<Point> player;
  std::optional<float> goal;
  std::optional<nlohmann::json> data;  // the level document being edited
  std::optional<int> scene;
  std::optional<std::string> back, cutscene, textColor;
  std::vector<Point> coins;  // silver orbs

  // The editor's test play.
  bool isEditorTestPlay() const { return id == "editor"; }
  // A player level's own song: its look's `song` + ".mp3", when it names one.
  std::optional<std::string> lookSong() const;
};

// Reads a table. Each refusal is logged as a warning ("<who>: levelParams `<field>` ...") and,
// when `refused` is given, listed there too.
LevelParams readLevelParams(const nlohmann::json& table, std::string_view who,
                            std::vector<std::string>* refused = nullptr);

// Reads a look the same way (fields named "colorConfig.<field>").
LevelLook readLevelLook(const nlohmann::json& colorConfig, std::string_view who,
                        std::vector<std::string>* refused = nullptr);

}  // namespace game
