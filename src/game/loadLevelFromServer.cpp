#include "game/loadLevelFromServer.h"

#include <engine/log.h>
#include <engine/runtime.h>

#include <cstdio>

#include "game/editor/levelHelper.h"
#include "game/editor/polygonObject.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::loadLevelFromServer {

using global::GAME;
using nlohmann::json;

json levelParams(const editor::PublishedLevel& record, const json& entry) {
  const editor::LevelDocument& doc = record.document;
  json p = editor::toJson(doc);
  p["level"] = kTemplateLevel;
  if (doc.colorConfig && doc.colorConfig->back) p["back"] = *doc.colorConfig->back;
  p["id"] = "s_" + record.objectId;
  p["song"] = kSong;
  p["editorEvents"] = p.value("events", json::array());
  p["cutscene"] = doc.name + "\n by: " + doc.author;
  p["textColor"] = "#ffffff";
  p["isEditor"] = true;
  for (const char* flag : {"featured", "cleared"})
    if (entry.contains(flag) && entry[flag].is_boolean()) p[flag] = entry[flag];
  return p;
}

void LoadLevelFromServer::create(const engine::SceneParams& params) {
  params_ = params.data.is_object() ? params.data : json::object();
  global::setBackColor(global::color.mainBack);
  engine::Group& v = view();
  text_ = hovixUI::newLabel(&v, "LOADING", 40, 240, 100);
  text_->name = "loadingText";
  loader_ = engine::newImage(&v, "assets/loader.png", 75, 75);
  loader_->name = "loader";
  loader_->x = 240;
  loader_->y = 160 + 30;
}

void LoadLevelFromServer::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase != engine::ScenePhase::Did || requested_) return;
  requested_ = true;
  engine::addFrameListener(turning_.life(), [this] { loader_->rotation += kLoaderStep; });
  const std::string id =
      params_.contains("objectId") && params_["objectId"].is_string() ? params_["objectId"].get<std::string>()
                                                                      : std::string();
  std::optional<bool> featured;
  if (params_.contains("featured") && params_["featured"].is_boolean())
    featured = params_["featured"].get<bool>();
  GAME->levelHelper->getLevelFromServerById(
      id, replies_, [this](const std::vector<editor::PublishedLevel>& r) { fetched(r); },
      [this] { failed(); }, featured);
}

void LoadLevelFromServer::fetched(const std::vector<editor::PublishedLevel>& records) {
  turning_.release();
  // No record under that id (a mistyped link, a flag naming the other class): nothing to
  // play, so back to the browser as after a failed fetch.
  if (records.empty()) {
    engine::logf(engine::LogLevel::Info, "loadLevelFromServer",
                 "loadLevelFromServer: no level under that id");
    failed();
    return;
  }
  // The helper has checked the version, the id and the document: what arrives is playable.
  engine::SceneChange change;
  change.params.data = levelParams(records.front(), params_);
  // The level's polygons as hidden polygon objects, for the play scene to turn into terrain;
  // nothing draws them, and they live as long as the parameters that carry them.
  editor::LevelDocument doc = records.front().document;
  json look = doc.colorConfig ? editor::toJson(*doc.colorConfig) : json::object();
  editor::polygonObject::setEditorPolys(change.params, editor::polygonObject::polygonsFromRows(doc.polygons, look));
  change.effect = engine::SceneEffect::Fade;
  change.time = 200;
  engine::removeScene(kSceneName);
  engine::removeScene("game.cutScene");  // the shop is built afresh for this level
  engine::gotoScene("game.cutScene", std::move(change));
}

void LoadLevelFromServer::failed() {
  turning_.release();
  engine::removeScene(kSceneName);
  engine::gotoScene("game.playerLevelSelect2");
}

void LoadLevelFromServer::destroy() {
  replies_.release();
  turning_.release();
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<LoadLevelFromServer>(); });
}

}  // namespace game::loadLevelFromServer
