#pragma once
// Where the backend is and how to sign requests to it. Read once at start-up:
// built-in defaults, then a settings file, then the environment, each replacing the one
// before field by field.
//   settings file: HOVIX_BACKEND_SETTINGS=path, a JSON object with any of
//                  "serverUrl", "applicationId", "restApiKey", "levelPagesUrl"
//   environment:   HOVIX_PARSE_SERVER_URL, HOVIX_PARSE_APPLICATION_ID, HOVIX_PARSE_REST_API_KEY,
//                  HOVIX_LEVEL_PAGES_URL
// A value that is not well formed is ignored with a log line naming the field (never its value).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::editor {

struct BackendSettings {
  std::string serverUrl;      // API root, ends in "/1/"
  std::string applicationId;  // X-Parse-Application-Id
  std::string restApiKey;     // X-Parse-REST-API-Key
  std::string levelPagesUrl;  // scheme and host of the level web pages, no trailing "/"
};

BackendSettings defaultBackendSettings();

// Plain http is accepted only for this machine (the development server): keys and session
// tokens never cross a network unencrypted.
bool isAcceptableServerUrl(std::string_view url);
bool isAcceptableKey(std::string_view key);
// An address like the server's, without a trailing "/" (the link appends "/level/...").
bool isAcceptablePagesUrl(std::string_view url);  // letters and digits, 1 to 128

// Applies the fields of a settings file's JSON text; returns the names of fields refused.
std::vector<std::string> applySettingsText(BackendSettings& s, std::string_view jsonText);

// Reads the settings file (when the variable names one) and the environment.
// `getenv` is replaceable for tests.
BackendSettings loadBackendSettings(
    const std::function<std::optional<std::string>(const char*)>& getenv = nullptr);

}  // namespace game::editor
