#pragma once
// The one door through which a published player level enters play: a loading screen that
// fetches the level's record by its object id, refuses one made by a newer game, turns its
// document into the levelParams of a downloaded level and goes on to the drone shop. Every
// visit starts from a new scene; it sets nothing in GAME and no back action.
#include <engine/lifetime.h>
#include <engine/scene.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "game/editor/levelValidator.h"

namespace game::loadLevelFromServer {

inline constexpr const char* kSceneName = "game.loadLevelFromServer";
inline constexpr const char* kTemplateLevel = "editor/1";  // every player level builds on it
inline constexpr const char* kSong = "song_01.mp3";
inline constexpr float kLoaderStep = 10;  // degrees per frame

// The levelParams of a checked record: its document with the play fields set on it. `entry`
// holds the scene's own parameters (`featured` and `cleared` are handed on when present).
// The level's polygons travel beside the table, as polygon objects (polygonObject.h).
nlohmann::json levelParams(const editor::PublishedLevel& record, const nlohmann::json& entry);

class LoadLevelFromServer : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void destroy() override;

  engine::Shape& loader() const { return *loader_; }
  engine::Text& loadingText() const { return *text_; }
  bool requested() const { return requested_; }

 private:
  void fetched(const std::vector<editor::PublishedLevel>& records);
  void failed();
  nlohmann::json params_;
  std::shared_ptr<engine::Shape> loader_;
  std::shared_ptr<engine::Text> text_;
  engine::Owner replies_;  // the fetch's reply runs only while this scene lives
  engine::Owner turning_;  // the loader's per-frame turn
  bool requested_ = false;
};

void registerScene();

}  // namespace game::loadLevelFromServer
