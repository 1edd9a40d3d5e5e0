/*
 * Supplies the content settings per platform and the fixed names, keys and links that other code
 * reads. The strings are plain pointers, ready before any code runs, while the maps are built
 * during static initialisation, so another file's static initialiser must not rely on them.
 */
#include "config.h"

namespace config {

ContentSettings configiOS() {
  ContentSettings s;
  // Each value is the threshold for its suffix: a scale factor of 2.5 falls to @2x, and 3.0
  // reaches @3x.
  s.imageSuffix = {{"@2x", 1.0f}, {"@3x", 3.0f}};
  return s;
}

ContentSettings configOther() {
  ContentSettings s;
  s.imageSuffix = {{"@2x", 1.0f}};
  return s;
}

ContentSettings contentSettingsFor(const std::string& platform) {
  // The match is exact and case-sensitive: "ios" gets both suffixes, while "iOS", "android" or an
  // empty name gets only @2x.
  return platform == "ios" ? configiOS() : configOther();
}

const char* const kAdAppKeyAndroid = "5afd86b43f0706a69ab61430f5af9c30dd56aa96a5d1b88f";
const char* const kAdAppKeyOther = "9e2bcd2a290fe263822b3dbc37cef129d02adaf9dfc4632f";

const std::map<std::string, std::string> kAndroidLeaderboards = {
    {"speed1", "CgkIhovixEAIQAQ"},
    {"speed2", "CgkIhovixEAIQAg"},
    {"speed3", "CgkIhovixEAIQAw"},
};
const char* const kAndroidStage1Achievement = "CgkIhovixEAIQBA";
const std::map<std::string, std::string> kAndroidRemixLeaderboards = {
    {"progress", "CgkIhovixEAIQBQ"},
    {"totaltime", "CgkIhovixEAIQBg"},
    {"score", "CgkIhovixEAIQBw"},
};

}  // namespace config

namespace config {

const char* const kGameName = "Hovix";
const char* const kMakerName = HOVIX_MAKER;
const char* const kAdNetworkDisplayName = "Vungle";
const char* const kPrivacyUrlAndroid = "https://pellmark.example/privacy/android";
const char* const kPrivacyUrlOther = "https://pellmark.example/privacy";

}  // namespace config

namespace config {

const StoreLinks kCreditsGames[3] = {
    {"market://details?id=example.pellmark.quorpix", "https://apps.example/pellmark/quorpix"},
    {"market://details?id=example.pellmark.ropling", "https://apps.example/pellmark/ropling"},
    {"market://details?id=example.pellmark.hovix", "https://apps.example/pellmark/hovix"},
};
const char* const kCreditsSocialApp = "social://page/pellmark";
const char* const kCreditsSocialWeb = "https://social.example/pellmark";

}  // namespace config
