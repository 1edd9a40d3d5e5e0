// The outside services as stand-ins that record and log.
#include <SDL.h>
#include <engine/log.h>
#include <engine/services.h>

namespace engine {
namespace {

using nlohmann::json;

// App keys identify an account: only their start reaches the log.
std::string masked(const std::string& key) {
  // A key of four characters or fewer becomes stars only, since its start would be the whole key;
  // "abcdef" becomes "abcd...".
  return key.size() <= 4 ? std::string(key.size(), '*') : key.substr(0, 4) + "...";
}

void logCall(const char* service, const ServiceCall& c) {
  logf(LogLevel::Debug, "services", "%s: %s %s%s", service, c.name.c_str(), c.args.dump().c_str(),
       c.accepted ? "" : " (turned down)");
}

}  // namespace

// ---- advertising ----------------------------------------------------------------------------

void AdNetwork::record(std::string name, json args, bool accepted) {
  // The stored call keeps the full key. Only the copy made for the log is masked.
  calls_.push_back({std::move(name), std::move(args), accepted});
  ServiceCall shown = calls_.back();
  if (shown.args.contains("appKey")) shown.args["appKey"] = masked(shown.args["appKey"]);
  logCall("ads", shown);
}

void AdNetwork::init(const std::string& appKey, bool userConsent,
                     const std::vector<std::string>& adKinds, const Owner& owner,
                     Listener listener) {
  // Recorded before the listener runs, so calls the listener makes in turn come later in the list.
  record("init", {{"appKey", appKey}, {"userConsent", userConsent}, {"adKinds", adKinds}}, true);
  started_ = true;
  consent_ = userConsent;
  // The life is kept beside the listener and checked before each call, so a listener whose owner
  // has gone is not called by a later show().
  life_ = owner.life();
  listener_ = std::move(listener);
  if (listener_ && life_.alive()) listener_({"init", false, "", ""});
}

// No ad is ever loaded here, which is why show() below always fails.
bool AdNetwork::isLoaded(const std::string&) const { return false; }
bool AdNetwork::canShow(const std::string&) const { return false; }

// Takes the failure path each time: the call is recorded as turned down, the listener from init()
// hears of it before this returns, and the result is false.
bool AdNetwork::show(const std::string& adKind) {
  record("show", {{"adKind", adKind}}, false);
  if (listener_ && life_.alive()) listener_({"adStart", true, adKind, "no ad loaded"});
  return false;
}

// Assigning a new object also drops the listener and the consent, so init() must be called again.
void AdNetwork::reset() { *this = AdNetwork{}; }

// ---- analytics ------------------------------------------------------------------------------

void Analytics::start() {
  ++starts_;
  calls_.push_back({"start", json::object(), true});
  logCall("analytics", calls_.back());
}

// An event is recorded even when started() is false; it is then marked as not accepted.
void Analytics::logEvent(const std::string& name, const json& params) {
  calls_.push_back({"logEvent", {{"name", name}, {"params", params}}, started()});
  logCall("analytics", calls_.back());
}

void Analytics::reset() { *this = Analytics{}; }

// ---- game services --------------------------------------------------------------------------

void GameServices::record(std::string name, json args, bool accepted) {
  calls_.push_back({std::move(name), std::move(args), accepted});
  logCall("game services", calls_.back());
}

// The listener is called before init() returns and is not kept. The player id is included only
// when someone is logged in.
void GameServices::init(const Owner& owner, Listener listener) {
  record("init", json::object(), true);
  if (!listener || !owner.life().alive()) return;
  Event e;
  e.name = "init";
  if (loggedIn_) e.data = {{"playerId", playerId_}};
  listener(e);
}

// Does not log anyone in: it reports the state last set by setLoggedIn(). The listener is told of
// success or failure before this returns.
void GameServices::login(bool userInitiated, const Owner& owner, Listener listener) {
  record("login", {{"userInitiated", userInitiated}}, loggedIn_);
  if (!listener || !owner.life().alive()) return;
  Event e;
  e.name = "login";
  if (loggedIn_) {
    e.phase = "logged in";
    e.data = {{"playerId", playerId_}};
  } else {
    e.phase = "login failed";
    e.isError = true;
    e.errorMessage = "not logged in";
  }
  listener(e);
}

// Like the two calls below, it is recorded in any case, and login state decides only whether it
// counts as accepted.
void GameServices::unlockAchievement(const std::string& id, bool showBanner) {
  record("unlockAchievement", {{"id", id}, {"showBanner", showBanner}}, loggedIn_);
}

void GameServices::submitScore(const std::string& leaderboard, double value) {
  record("submitScore", {{"leaderboard", leaderboard}, {"value", value}}, loggedIn_);
}

void GameServices::showLeaderboards(const std::string& timeScope) {
  record("showLeaderboards", {{"timeScope", timeScope}}, loggedIn_);
}

void GameServices::setLoggedIn(bool loggedIn, std::string playerId) {
  loggedIn_ = loggedIn;
  // Logging out drops the id, whatever was passed in.
  playerId_ = loggedIn ? std::move(playerId) : std::string();
}

void GameServices::reset() { *this = GameServices{}; }

// ---- the process's services ------------------------------------------------------------------

AdNetwork& adNetwork() {
  static AdNetwork s;
  return s;
}

Analytics& analytics() {
  static Analytics s;
  return s;
}

GameServices& gameServices() {
  static GameServices s;
  return s;
}

// The objects are reset in place, so references from adNetwork() and the others stay valid.
void resetServices() {
  adNetwork().reset();
  analytics().reset();
  gameServices().reset();
}

}  // namespace engine
