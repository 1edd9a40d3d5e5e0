#include "config.h"

namespace config {

ContentSettings configiOS() {
  ContentSettings s;
  s.imageSuffix = {{"@2x", 1.0f}, {"@3x", 3.0f}};
  return s;
}

ContentSettings configOther() {
  ContentSettings s;
  s.imageSuffix = {{"@2x", 1.0f}};
  return s;
}

ContentSettings contentSettingsFor(const std::string& platform) {
  return platform == "ios" ? configiOS() : configOther();
}

const char* const kAdAppKeyAndroid = "5a1f3c9e07b24d6e8f1a2b3c4d5e6f708192a3b4c5d6e7f8";
const char* const kAdAppKeyOther = "9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d9c8b7a69";

const std::map<std::string, std::string> kAndroidLeaderboards = {
    {"speed1", "CgkIhovixEAIQAQ"},
    {"speed2", "CgkIhovixEAIQAg"},
    {"speed3", "CgkIhovixEAIQAw"},
};
const char* const kAndroidStage1Achievement = "CgkIhovixEAIQBA";

}  // namespace config
