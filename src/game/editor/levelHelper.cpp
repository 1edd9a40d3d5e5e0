#include "game/editor/levelHelper.h"

#include <engine/dialogs.h>
#include <engine/log.h>
#include <engine/time.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <random>

namespace game::editor {

using nlohmann::json;

namespace {

std::optional<std::int64_t> parseLocalId(const std::string& key) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
  if (ec != std::errc() || end != key.data() + key.size() || v < 1) return std::nullopt;
  return v;
}

std::string randomDeviceId() {
  std::random_device rd;
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(rd());
  b[6] = (b[6] & 0x0f) | 0x40;  // version 4
  b[8] = (b[8] & 0x3f) | 0x80;  // variant 1
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += hex[b[i] >> 4];
    s += hex[b[i] & 15];
  }
  return s;
}

}  // namespace

struct LevelHelper::PublishJob {
  LevelDocument doc;
  bool firstPublish = true;
  engine::Life caller;
  PublishSuccess onSuccess;
  PublishFailure onFailure;
};

LevelHelper::LevelHelper(LevelHelperServices services) : services_(std::move(services)) {
  if (!services_.newDeviceId) services_.newDeviceId = randomDeviceId;
  settings_ = defaultBackendSettings();
}

void LevelHelper::initParse(BackendSettings settings) { settings_ = std::move(settings); }

// ---- device store ---------------------------------------------------------------------------

json LevelHelper::storedLevels() const {
  json levels = services_.save->retrieve(storeKey::kUserLevels);
  if (!levels.is_object()) {
    if (!levels.is_null())
      engine::logf(engine::LogLevel::Info, "levelHelper",
                   "levelHelper: stored levels unreadable, starting afresh");
    return json::object();
  }
  return levels;
}

std::int64_t LevelHelper::createLevel() {
  json count = services_.save->retrieve(storeKey::kCustomLevelCount);
  // Held below the end of the range: the next id is one more.
  constexpr std::int64_t kLastId = std::numeric_limits<std::int64_t>::max() - 1;
  std::int64_t last = engine::wholeWithin(count, 0, kLastId);
  // A counter that went back (a damaged box) must not hand out an id a stored level holds.
  const json levels = storedLevels();
  for (const auto& [key, _] : levels.items())
    if (auto id = parseLocalId(key)) last = std::max(last, std::min(*id, kLastId));
  std::int64_t next = last + 1;
  services_.save->store(storeKey::kCustomLevelCount, next);
  services_.save->save();
  return next;
}

void LevelHelper::saveLevel(const LevelDocument& doc) {
  if (!services_.save->has(storeKey::kUserLevels)) {
    services_.save->store(storeKey::kUserLevels, json::object());
    services_.save->save();
  }
  json levels = storedLevels();
  // A published level stays published: a copy without a server id (the editor's, made before
  // a publish that finished behind a closed panel) never writes -1 over the stored id.
  LevelDocument kept = doc;
  if (!kept.serverID)
    if (auto stored = loadLevel(doc.localID); stored && stored->serverID)
      kept.serverID = stored->serverID;
  levels[std::to_string(doc.localID)] = toJson(kept);
  services_.save->store(storeKey::kUserLevels, std::move(levels));
  services_.save->save();
}

void LevelHelper::deleteLevel(std::int64_t localID) {
  if (services_.save->has(storeKey::kUserLevels)) {
    json levels = storedLevels();
    levels.erase(std::to_string(localID));
    services_.save->store(storeKey::kUserLevels, std::move(levels));
  }
  services_.save->save();
}

std::optional<LevelHelper::Levels> LevelHelper::getLevels() const {
  if (!services_.save->has(storeKey::kUserLevels)) return std::nullopt;
  Levels out;
  const json levels = storedLevels();
  for (const auto& [key, value] : levels.items()) {
    auto id = parseLocalId(key);
    auto doc = documentFromJson(value);
    if (!id || !doc) continue;
    doc->localID = *id;  // the key is the level's id
    out.emplace(*id, std::move(*doc));
  }
  return out;
}

std::optional<LevelDocument> LevelHelper::loadLevel(std::int64_t localID) const {
  json levels = storedLevels();
  auto it = levels.find(std::to_string(localID));
  if (it == levels.end()) return std::nullopt;
  auto doc = documentFromJson(*it);
  if (doc) doc->localID = localID;
  return doc;
}

// ---- plumbing -------------------------------------------------------------------------------

void LevelHelper::showAlert(const char* title, const char* message, const char* button) const {
  Alert a{title, message, {button}};
  if (services_.alert) {
    services_.alert(a);
    return;
  }
  engine::showAlert(a.title, a.message, a.buttons);
}

void LevelHelper::later(std::function<void()> fn) {
  if (services_.defer)
    services_.defer(std::move(fn));
  else
    engine::startTimer(life_.life(), 0, std::move(fn));
}

void LevelHelper::send(ParseRequest request, std::function<void(const ParseReply&)> then) {
  engine::HttpClient& client = services_.http ? *services_.http : engine::http();
  std::string what = std::string(engine::httpMethodName(request.method)) + " " +
                     request.url.substr(0, request.url.find('?'));
  request.maxReplyBytes = LevelLimits::kMaxReplyBytes;
  client.request(
      std::move(request), life_, [what, then = std::move(then)](const engine::HttpResponse& r) {
        ParseReply reply = readReply(static_cast<int>(r.status), r.body, r.error);
        if (!reply.ok)
          engine::logf(engine::LogLevel::Info, "levelHelper", "levelHelper: %s failed: %s",
                       what.c_str(), reply.failure.c_str());
        then(reply);
      });
}

// ---- backend: reading -----------------------------------------------------------------------

void LevelHelper::getLevelsFromServer(const engine::Owner& caller, ListSuccess onSuccess,
                                      Failure onFailure) {
  engine::Life life = caller.life();
  send(featuredListRequest(settings_), [this, life, onSuccess = std::move(onSuccess),
                                        onFailure = std::move(onFailure)](const ParseReply& reply) {
    const json* results = nullptr;
    if (reply.ok) {
      auto it = reply.value.find("results");
      if (it != reply.value.end() && it->is_array()) results = &*it;
    }
    if (!results) {
      showAlert(alertText::kErrorTitle, alertText::kConnect, alertText::kErrorButton);
      if (life && onFailure) onFailure();
      return;
    }
    std::vector<LevelSummary> list;
    list.reserve(std::min<std::size_t>(results->size(), kFeaturedListLimit));
    for (const json& record : *results) {
      if (list.size() == kFeaturedListLimit) break;
      auto checked = checkLevelSummary(record);
      if (checked)
        list.push_back(std::move(*checked.value));
      else
        engine::logf(engine::LogLevel::Info, "levelHelper",
                     "levelHelper: featured record left out: %s", checked.reason.c_str());
    }
    if (life && onSuccess) onSuccess(list);
  });
}

void LevelHelper::getLevelFromServerById(const std::string& objectId, const engine::Owner& caller,
                                         LevelSuccess onSuccess, Failure onFailure,
                                         std::optional<bool> featured) {
  engine::Life life = caller.life();
  auto fail = [this, life, onFailure](Refusal why) {
    if (why == Refusal::UpdateRequired)
      showAlert(alertText::kUpdateTitle, alertText::kUpdate, alertText::kUpdateButton);
    else
      showAlert(alertText::kErrorTitle, alertText::kConnect, alertText::kErrorButton);
    if (life && onFailure) onFailure();
  };
  auto request = levelByIdRequest(settings_, objectId, featured.value_or(false) == true);
  if (!request) {
    engine::logf(engine::LogLevel::Info, "levelHelper",
                 "levelHelper: refused a level id that is not an object id");
    later([fail] { fail(Refusal::Invalid); });
    return;
  }
  send(std::move(*request),
       [this, life, objectId, fail, onSuccess = std::move(onSuccess)](const ParseReply& reply) {
         const json* results = nullptr;
         if (reply.ok) {
           auto it = reply.value.find("results");
           if (it != reply.value.end() && it->is_array() && !it->empty()) results = &*it;
         }
         if (!results) {
           if (reply.ok)
             engine::logf(engine::LogLevel::Info, "levelHelper",
                          "levelHelper: no level with the id asked for");
           fail(Refusal::Invalid);
           return;
         }
         std::vector<PublishedLevel> levels;
         for (const json& record : *results) {
           auto checked = checkPublishedRecord(record, services_.known);
           if (checked && checked.value->objectId != objectId) {
             checked.refusal = Refusal::Invalid;
             checked.reason = "a record with another id";
             checked.value.reset();
           }
           if (!checked) {
             engine::logf(engine::LogLevel::Info, "levelHelper", "levelHelper: level refused: %s",
                          checked.reason.c_str());
             fail(checked.refusal);
             return;
           }
           levels.push_back(std::move(*checked.value));
         }
         if (life && onSuccess) onSuccess(levels);
       });
}

// ---- backend: publishing --------------------------------------------------------------------

std::optional<ParseSession> LevelHelper::storedSession() const {
  json user = services_.save->retrieve(storeKey::kBackendUser);
  if (!user.is_object()) return std::nullopt;
  auto id = user.find("userId");
  auto token = user.find("sessionToken");
  if (id == user.end() || token == user.end() || !id->is_string() || !token->is_string() ||
      !isObjectId(id->get_ref<const std::string&>()) ||
      token->get_ref<const std::string&>().empty())
    return std::nullopt;
  return ParseSession{id->get<std::string>(), token->get<std::string>()};
}

// The device's user: the stored session, or a sign-in with the device's id (made once and
// kept, so a lost session signs in as the same user again).
void LevelHelper::withSession(std::function<void(std::optional<ParseSession>, std::string)> then) {
  if (auto s = storedSession()) {
    then(std::move(s), "");
    return;
  }
  json user = services_.save->retrieve(storeKey::kBackendUser);
  if (!user.is_object()) user = json::object();
  auto authId = user.find("authId");
  if (authId == user.end() || !authId->is_string() ||
      authId->get_ref<const std::string&>().empty()) {
    user["authId"] = services_.newDeviceId();
    services_.save->store(storeKey::kBackendUser, user);
    services_.save->save();
  }
  std::string id = user["authId"].get<std::string>();
  send(anonymousLoginRequest(settings_, id), [this, then = std::move(then)](const ParseReply& r) {
    if (!r.ok) {
      then(std::nullopt, r.failure);
      return;
    }
    auto userId = r.value.find("objectId");
    auto token = r.value.find("sessionToken");
    if (userId == r.value.end() || token == r.value.end() || !userId->is_string() ||
        !token->is_string() || !isObjectId(userId->get_ref<const std::string&>()) ||
        token->get_ref<const std::string&>().empty()) {
      then(std::nullopt, "sign-in reply without a session");
      return;
    }
    json stored = services_.save->retrieve(storeKey::kBackendUser);
    if (!stored.is_object()) stored = json::object();
    stored["userId"] = userId->get<std::string>();
    stored["sessionToken"] = token->get<std::string>();
    services_.save->store(storeKey::kBackendUser, stored);
    services_.save->save();
    then(ParseSession{userId->get<std::string>(), token->get<std::string>()}, "");
  });
}

void LevelHelper::publishFailed(const std::shared_ptr<PublishJob>& job,
                                const std::string& reported) {
  showAlert(alertText::kErrorTitle,
            job->firstPublish ? alertText::kConnect : alertText::kConnectRepublish,
            alertText::kErrorButton);
  if (job->caller && job->onFailure) job->onFailure(reported);
}

void LevelHelper::publishLevel(LevelDocument doc, const engine::Owner& caller,
                               PublishSuccess onSuccess, PublishFailure onFailure) {
  auto job = std::make_shared<PublishJob>();
  job->firstPublish = !doc.published();
  job->doc = std::move(doc);
  job->caller = caller.life();
  job->onSuccess = std::move(onSuccess);
  job->onFailure = std::move(onFailure);
  if (!job->firstPublish && !isObjectId(*job->doc.serverID)) {
    engine::logf(engine::LogLevel::Info, "levelHelper",
                 "levelHelper: refused to publish to a server id that is not an object id");
    later([this, job] { publishFailed(job, "the level's server id is not an object id"); });
    return;
  }
  withSession([this, job](std::optional<ParseSession> session, std::string failure) {
    if (!session) {
      publishFailed(job, failure);
      return;
    }
    sendPublish(job, std::move(*session), false);
  });
}

void LevelHelper::sendPublish(std::shared_ptr<PublishJob> job, ParseSession session, bool retried) {
  ParseRequest request = job->firstPublish ? createLevelRequest(settings_, job->doc, session)
                                           : *updateLevelRequest(settings_, job->doc, session);
  send(std::move(request), [this, job, retried](const ParseReply& reply) {
    if (!reply.ok) {
      // An expired or revoked session: sign in again once and repeat the request.
      if (reply.parseCode == kParseInvalidSessionToken && !retried) {
        json user = services_.save->retrieve(storeKey::kBackendUser);
        if (user.is_object()) {
          user.erase("sessionToken");
          services_.save->store(storeKey::kBackendUser, user);
          services_.save->save();
        }
        withSession([this, job](std::optional<ParseSession> s, std::string failure) {
          if (!s) {
            publishFailed(job, failure);
            return;
          }
          sendPublish(job, std::move(*s), true);
        });
        return;
      }
      publishFailed(job, reply.failure);
      return;
    }
    if (job->firstPublish) {
      auto id = reply.value.find("objectId");
      if (id == reply.value.end() || !id->is_string() ||
          !isObjectId(id->get_ref<const std::string&>())) {
        publishFailed(job, "create reply without an objectId");
        return;
      }
      job->doc.serverID = id->get<std::string>();
    }
    if (job->caller && job->onSuccess) job->onSuccess(reply.value, job->doc);
    if (job->firstPublish) rememberServerId(job->doc);
  });
}

// After a first publish the stored level takes the new server id. The stored copy is kept
// as it is otherwise: edits saved while the request was out must not be lost.
void LevelHelper::rememberServerId(const LevelDocument& published) {
  LevelDocument doc = loadLevel(published.localID).value_or(published);
  doc.serverID = published.serverID;
  saveLevel(doc);
}

std::unique_ptr<LevelHelper> init(LevelHelperServices services) {
  return std::make_unique<LevelHelper>(std::move(services));
}

}  // namespace game::editor
