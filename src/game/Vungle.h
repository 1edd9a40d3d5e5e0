#pragma once
// The advertising wrapper. The network is started with the player's consent answer, but
// this game never asks it to show an advertisement: rewards are paid without one.
#include <engine/lifetime.h>

#include <memory>
#include <string>

namespace game {

class Vungle {
 public:
  // True while no advertisement is on screen.
  bool done = true;

  // Starts the advertising network with this platform's app key and the consent flag.
  void init();
  // The network's events: start, ad start (with or without an error), viewed, end.
  void listener(const std::string& type, bool isError);

  bool isAdAvailable() const { return true; }
  bool isRewardedLoaded() const;
  bool canShowRewarded() const;
  void showIncentivisedAd();
  bool showVideo();
  void showInterstitial();
  void showStaticInterstitial() {}  // never shown

  // The consent flag of the last start (false only when the player said no).
  bool lastConsent() const { return lastConsent_; }
  int starts() const { return starts_; }

 private:
  engine::Owner owner_;
  bool lastConsent_ = true;
  int starts_ = 0;
};

std::unique_ptr<Vungle> initVungle();

}  // namespace game
