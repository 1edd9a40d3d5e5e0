#pragma once
// What a replay of a built-in level is: the level's row, the save box it starts from, the hovix
// command line that plays it, and the header of `# key: value` lines the prover writes at the
// top of the input script. Header-only: the prover and the replay test (tests/replays_test)
// share it, so both start a replay the same way.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace prover {

inline constexpr const char* kPlayScene = "game.playButtons";
// Replays run in a small window: the content area is the same 480 x 320 at any window size of
// this shape, and drawing few pixels keeps a replay quick.
inline constexpr int kReplayWindowWidth = 120, kReplayWindowHeight = 80;

// A built-in level: its folder, its row of the level tables and how the app reaches it.
struct LevelRow {
  std::string folder;  // "intro/1", "1/3"
  std::string id;
  nlohmann::json params;  // the row (levelParams)
  bool intro = false;     // the intro level: start-up opens it by itself on a first launch
};

// Every row of the intro, of the stages and the test bed, read from
// <assetRoot>/assets/data/levels.json.
inline std::vector<LevelRow> builtInLevels(const std::string& assetRoot) {
  const std::filesystem::path file =
      std::filesystem::path(assetRoot) / "assets" / "data" / "levels.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const nlohmann::json tables = nlohmann::json::parse(in);
  std::vector<LevelRow> rows;
  auto add = [&](const nlohmann::json& row, bool intro) {
    LevelRow r;
    r.folder = row.at("level").get<std::string>();
    r.id = row.value("id", "");
    r.params = row;
    r.intro = intro;
    rows.push_back(std::move(r));
  };
  if (tables.contains("introLevel")) add(tables["introLevel"], true);
  for (const nlohmann::json& stage : tables.value("stages", nlohmann::json::array()))
    for (const nlohmann::json& row : stage) add(row, false);
  if (tables.contains("testbed")) add(tables["testbed"], false);
  return rows;
}

// Makes `saveDir` empty, then, for a stage level, writes the save box the replay starts from:
// the intro finished, so start-up shows the title and the --scene request opens the level.
inline void prepareSaveDir(const LevelRow& row, const std::string& saveDir) {
  std::error_code ec;
  std::filesystem::remove_all(saveDir, ec);
  std::filesystem::create_directories(saveDir);
  if (!row.intro)
    std::ofstream(std::filesystem::path(saveDir) / "zephyrgala.json")
        << R"({"finishedIntro": true})" << '\n';
}

// The hovix command line (after the binary) that replays `inputFile` for `frames` frames.
inline std::vector<std::string> replayArguments(const LevelRow& row, const std::string& saveDir,
                                                std::uint64_t seed, const std::string& inputFile,
                                                long frames) {
  std::vector<std::string> a{
      "--headless",
      "--window",
      std::to_string(kReplayWindowWidth) + "x" + std::to_string(kReplayWindowHeight),
      "--seed",
      std::to_string(seed),
      "--locale",
      "US",
      "--save-dir",
      saveDir,
      "--input",
      inputFile,
      "--frames",
      std::to_string(frames)};
  if (!row.intro) a.insert(a.end(), {"--scene", kPlayScene, "--params", row.params.dump()});
  return a;
}

// The header of a replay file.
struct ReplayHeader {
  std::string level;
  std::uint64_t seed = 1;
  long goalFrame = 0, endFrame = 0;
  int stars = 0, sparks = 0;
  bool valid = false;
};

inline ReplayHeader readReplayHeader(const std::string& replayFile) {
  ReplayHeader h;
  std::ifstream in(replayFile);
  std::string line;
  int fields = 0;
  while (std::getline(in, line)) {
    if (line.rfind("# ", 0) != 0) continue;
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(2, colon - 2), value = line.substr(colon + 2);
    try {
      if (key == "level")
        h.level = value, ++fields;
      else if (key == "seed")
        h.seed = std::stoull(value), ++fields;
      else if (key == "goal-frame")
        h.goalFrame = std::stol(value), ++fields;
      else if (key == "end-frame")
        h.endFrame = std::stol(value), ++fields;
      else if (key == "stars")
        h.stars = std::stoi(value), ++fields;
      else if (key == "sparks")
        h.sparks = std::stoi(value), ++fields;
    } catch (const std::exception&) {
      return h;
    }
  }
  h.valid = fields == 6;
  return h;
}

inline void writeReplayHeader(std::ostream& out, const ReplayHeader& h) {
  out << "# A finished run, found by tools/prover; replay it with the hovix binary's --input.\n"
      << "# The header says what it proves (tests/replays_test checks it).\n"
      << "# level: " << h.level << "\n"
      << "# seed: " << h.seed << "\n"
      << "# goal-frame: " << h.goalFrame << "\n"
      << "# end-frame: " << h.endFrame << "\n"
      << "# stars: " << h.stars << "\n"
      << "# sparks: " << h.sparks << "\n";
}

}  // namespace prover
