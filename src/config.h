#pragma once
// Build-time configuration: the content settings the platform reads before start-up,
// and the identifiers of the outside services (settings of the build, not secrets).
#include <map>
#include <string>

namespace config {

struct ContentSettings {
  // Stated in portrait terms; the game runs in landscape, 480 x 320.
  int width = 320;
  int height = 480;
  std::string scale = "letterbox";
  int fps = 60;
  int audioPlayFrequency = 44100;
  // Image suffix -> the content scale factor from which it is used.
  std::map<std::string, float> imageSuffix;
};

// The iOS settings carry "@2x" and "@3x"; every other platform only "@2x".
ContentSettings configiOS();
ContentSettings configOther();
// The settings of the platform the game runs on ("ios", "android", "desktop", ...).
ContentSettings contentSettingsFor(const std::string& platform);

// Advertising network app keys: 48 lowercase hexadecimal characters per platform.
extern const char* const kAdAppKeyAndroid;
extern const char* const kAdAppKeyOther;

// Game-service identifiers on Android: the speed-run leaderboards and the stage-1
// achievement. Other platforms name leaderboards by their save key.
extern const std::map<std::string, std::string> kAndroidLeaderboards;  // "speed1".."speed3"
extern const char* const kAndroidStage1Achievement;
// The three leaderboards of remix runs on Android: progress, total time and score. Other
// platforms name them "progress", "totaltime" and "score".
extern const std::map<std::string, std::string> kAndroidRemixLeaderboards;

}  // namespace config

namespace config {

// The game's name in every text the player reads, and its maker (a build setting: the CMake
// cache entry HOVIX_MAKER).
extern const char* const kGameName;
extern const char* const kMakerName;

// The advertising network's name as the consent text shows it, and the maker's privacy-policy
// pages the consent screen links to (one for Android, one for every other platform).
extern const char* const kAdNetworkDisplayName;
extern const char* const kPrivacyUrlAndroid;
extern const char* const kPrivacyUrlOther;

}  // namespace config

namespace config {

// Pages the credits' link icons open: the store pages of the maker's other three games (per
// platform), and the maker's page on the social network, in its app first, else on its site.
struct StoreLinks {
  const char* android;
  const char* other;
};
extern const StoreLinks kCreditsGames[3];
extern const char* const kCreditsSocialApp;
extern const char* const kCreditsSocialWeb;

}  // namespace config
