#pragma once
// Stand-ins for the outside services this machine cannot reach: an advertising network, a
// social network's analytics and the platform's game services (achievements, leaderboards).
// Each records every call (tests read them) and logs it. No advertisement is ever loaded, and
// the game services report "not logged in" unless a test logs them in.
//
// Listeners are tied to an Owner and are answered at once, inside the call.
#include <engine/lifetime.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ServiceCall {
  std::string name;      // the operation, e.g. "init", "logEvent", "submitScore"
  nlohmann::json args;   // its arguments as a record
  bool accepted = true;  // false when the service turned it down (not logged in, no ad)
};

// ---- advertising network ------------------------------------------------------------------

class AdNetwork {
 public:
  struct Event {
    std::string type;  // "init", "adStart"
    bool isError = false;
    std::string adKind;  // "interstitial", "rewardedVideo"
    std::string message;
  };
  using Listener = std::function<void(const Event&)>;

  // Starts the network with the app key, the player's consent and the kinds of ads wanted;
  // the listener hears the start at once and later ad events.
  void init(const std::string& appKey, bool userConsent, const std::vector<std::string>& adKinds,
            const Owner& owner, Listener listener);
  bool started() const { return started_; }
  bool userConsent() const { return consent_; }
  bool isLoaded(const std::string& adKind) const;  // never: there are no ads here
  bool canShow(const std::string& adKind) const;
  // Asks for an ad; the listener hears an "adStart" error, and false is returned.
  bool show(const std::string& adKind);

  const std::vector<ServiceCall>& calls() const { return calls_; }
  void reset();

 private:
  void record(std::string name, nlohmann::json args, bool accepted);
  bool started_ = false;
  bool consent_ = false;
  Life life_;
  Listener listener_;
  std::vector<ServiceCall> calls_;
};

// ---- analytics ----------------------------------------------------------------------------

class Analytics {
 public:
  void start();
  bool started() const { return starts_ > 0; }
  int starts() const { return starts_; }
  void logEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object());

  const std::vector<ServiceCall>& calls() const { return calls_; }
  void reset();

 private:
  int starts_ = 0;
  std::vector<ServiceCall> calls_;
};

// ---- game services ------------------------------------------------------------------------

class GameServices {
 public:
  struct Event {
    std::string name;   // "init", "login"
    std::string phase;  // login: "logged in" or "login failed"
    bool isError = false;
    std::string errorMessage;
    nlohmann::json data;  // init: the player record when logged in, else null
  };
  using Listener = std::function<void(const Event&)>;

  void init(const Owner& owner, Listener listener);
  void login(bool userInitiated, const Owner& owner, Listener listener);
  bool isLoggedIn() const { return loggedIn_; }

  // Each is recorded; it is accepted only while logged in.
  void unlockAchievement(const std::string& id, bool showBanner);
  void submitScore(const std::string& leaderboard, double value);
  void showLeaderboards(const std::string& timeScope = "");

  const std::vector<ServiceCall>& calls() const { return calls_; }
  // For tests: who is logged in, as the platform would report after a login.
  void setLoggedIn(bool loggedIn, std::string playerId = "player-1");
  void reset();

 private:
  void record(std::string name, nlohmann::json args, bool accepted);
  bool loggedIn_ = false;
  std::string playerId_;
  std::vector<ServiceCall> calls_;
};

AdNetwork& adNetwork();
Analytics& analytics();
GameServices& gameServices();
void resetServices();  // all three back to a fresh process's state

}  // namespace engine
