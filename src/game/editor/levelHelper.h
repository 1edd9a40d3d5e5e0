#pragma once
// The player-level store and the only door to the level backend.
//
// Device store: the player's editor levels live in the save box under "user_levels" (a record
// from the decimal local id to the level document) and "customLevelCount" (the last local id
// handed out). Backend: a Parse REST server, reached through the engine's HTTP client; every
// call returns at once and answers later on the game thread.
//
// Callbacks are tied to the caller's Owner: once the caller (a screen) is gone, none of its
// callbacks runs. The helper's own steps still happen: the failure alert, and storing the
// server id that a first publish was given (so the next publish updates that record instead
// of creating a second one).
//
// Rights on the backend: each device signs up once as an anonymous Parse user (kept in the
// save box under "backendUser"); a published record carries an ACL that lets everyone read it
// and only that user change it.
#include <engine/http.h>
#include <engine/lifetime.h>
#include <engine/savebox.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/backendSettings.h"
#include "game/editor/levelDocument.h"
#include "game/editor/levelValidator.h"
#include "game/editor/parseRequests.h"

namespace game::editor {

// The texts of the helper's alerts.
namespace alertText {
inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kConnect =
    "Could not connect to server. Check your connection and try again.";
inline constexpr const char* kConnectRepublish =
    "Could not connect. Check your connection and try again!";
inline constexpr const char* kErrorButton = "ok";
inline constexpr const char* kUpdateTitle = "Update required";
inline constexpr const char* kUpdate =
    "This level was created with a newer version! Update your game to play this level";
inline constexpr const char* kUpdateButton = "OK";
}  // namespace alertText

// Save box keys of the store.
namespace storeKey {
inline constexpr const char* kUserLevels = "user_levels";
inline constexpr const char* kCustomLevelCount = "customLevelCount";
inline constexpr const char* kBackendUser = "backendUser";
}  // namespace storeKey

struct Alert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
};

struct LevelHelperServices {
  engine::SaveBox* save = nullptr;     // the game's save box; required
  engine::HttpClient* http = nullptr;  // nothing: the process's client
  // Shows a native alert whose buttons do nothing further. Nothing: the engine's dialogs.
  std::function<void(const Alert&)> alert;
  // Runs a function later on the game thread, never inside the call. Nothing: a 0 ms timer.
  std::function<void(std::function<void()>)> defer;
  // The names a downloaded level may use for its art and music: GAME gives
  // KnownContent::fromColorConfigs of its editorColors and editorSceneSettings.
  KnownContent known = KnownContent::fromColorConfigs({});
  // A fresh random id for the device's anonymous backend user. Nothing: 128 random bits.
  std::function<std::string()> newDeviceId;
};

class LevelHelper {
 public:
  using Levels = std::map<std::int64_t, LevelDocument>;
  using ListSuccess = std::function<void(const std::vector<LevelSummary>& newestFirst)>;
  using LevelSuccess = std::function<void(const std::vector<PublishedLevel>& records)>;
  using PublishSuccess =
      std::function<void(const nlohmann::json& reply, const LevelDocument& published)>;
  using Failure = std::function<void()>;
  using PublishFailure = std::function<void(const std::string& reported)>;

  explicit LevelHelper(LevelHelperServices services);
  LevelHelper(const LevelHelper&) = delete;
  LevelHelper& operator=(const LevelHelper&) = delete;

  // Gives the Parse client its server address, application id and REST API key: from the
  // settings file and the environment over the built-in defaults (backendSettings.h).
  void initParse() { initParse(loadBackendSettings()); }
  void initParse(BackendSettings settings);
  const BackendSettings& parseSettings() const { return settings_; }

  // ---- device store ----
  std::int64_t createLevel();
  // Keeps the stored server id when `doc` has none (a level once published stays so).
  void saveLevel(const LevelDocument& doc);
  void deleteLevel(std::int64_t localID);
  std::optional<Levels> getLevels() const;  // nothing before the first save
  std::optional<LevelDocument> loadLevel(std::int64_t localID) const;

  // ---- backend ----
  // The featured levels (at most 900, newest first); records that fail their checks are left
  // out. Failure: the "Error" alert, then `onFailure` when given.
  void getLevelsFromServer(const engine::Owner& caller, ListSuccess onSuccess,
                           Failure onFailure = nullptr);
  // One published level from HovixFeaturedLevel when `featured` is exactly true, else from
  // HovixLevel; every record is checked before `onSuccess` sees it. A level of a newer (or
  // unknown) version gets the "Update required" alert, anything else that fails the "Error"
  // alert; then `onFailure`.
  void getLevelFromServerById(const std::string& objectId, const engine::Owner& caller,
                              LevelSuccess onSuccess, Failure onFailure,
                              std::optional<bool> featured);
  // Creates the record (serverID -1) or updates it. On a first publish the document gets the
  // new objectId before `onSuccess` sees it, and the stored copy of the level gets it after.
  void publishLevel(LevelDocument doc, const engine::Owner& caller, PublishSuccess onSuccess,
                    PublishFailure onFailure);

 private:
  struct PublishJob;

  void showAlert(const char* title, const char* message, const char* button) const;
  void later(std::function<void()> fn);
  void send(ParseRequest request, std::function<void(const ParseReply&)> then);
  std::optional<ParseSession> storedSession() const;
  void withSession(std::function<void(std::optional<ParseSession>, std::string)> then);
  void sendPublish(std::shared_ptr<PublishJob> job, ParseSession session, bool retried);
  void publishFailed(const std::shared_ptr<PublishJob>& job, const std::string& reported);
  void rememberServerId(const LevelDocument& published);
  nlohmann::json storedLevels() const;

  LevelHelperServices services_;
  BackendSettings settings_;
  engine::Owner life_;  // ends pending replies with the helper
};

// Makes the store (GAME keeps it for the whole process). `initParse` follows at once.
std::unique_ptr<LevelHelper> init(LevelHelperServices services);

}  // namespace game::editor
