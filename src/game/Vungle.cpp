/*
 * Passes the stored consent to the ad network at start and keeps done in step with the events it
 * sends back. The show calls go straight to the network, and done turns false when an adStart
 * event arrives without an error.
 */
#include "game/Vungle.h"

#include <engine/log.h>
#include <engine/services.h>
#include <engine/system.h>

#include <cstdio>

#include "config.h"
#include "game/game.h"
#include "main/globals.h"

namespace game {

namespace {
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewardedVideo";
}  // namespace

void Vungle::init() {
  // Only a stored "no" withholds consent; no answer yet counts as consent.
  const bool consent = global::GAME->getConsent() != false;
  lastConsent_ = consent;
  ++starts_;
  engine::logf(engine::LogLevel::Info, "ads", "VUNGLE INIT, user consent: %s",
               consent ? "true" : "false");
  const std::string key =
      engine::platformName() == "android" ? config::kAdAppKeyAndroid : config::kAdAppKeyOther;
  engine::adNetwork().init(key, consent, {kInterstitial, kRewarded}, owner_,
                           [this](const engine::AdNetwork::Event& e) { listener(e.type, e.isError); });
}

void Vungle::listener(const std::string& type, bool isError) {
  if (type == "init") {
    engine::logf(engine::LogLevel::Info, "ads", "VUNGLE started, error: %s",
                 isError ? "true" : "false");
  } else if (type == "adStart") {
    // A start that failed puts nothing on screen, so done becomes true with the error and false
    // without it.
    done = isError;
  } else if (type == "adViewed" || type == "adEnd") {
    done = true;
  }
}

bool Vungle::isRewardedLoaded() const { return engine::adNetwork().isLoaded(kRewarded); }
bool Vungle::canShowRewarded() const { return engine::adNetwork().canShow(kRewarded); }

void Vungle::showIncentivisedAd() {
  // Set before the request, so done stays true until an adStart event arrives, even if none ever
  // does.
  done = true;
  engine::adNetwork().show(kRewarded);
}

bool Vungle::showVideo() {
  // Here false tells the caller that nothing was loaded and no request was made.
  if (!engine::adNetwork().isLoaded(kInterstitial)) return false;
  engine::adNetwork().show(kInterstitial);
  return true;
}

void Vungle::showInterstitial() { engine::adNetwork().show(kInterstitial); }

std::unique_ptr<Vungle> initVungle() { return std::make_unique<Vungle>(); }

}  // namespace game
