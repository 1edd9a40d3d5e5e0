/*
 * Settles which server address, keys and web page address the game uses. It starts from the
 * built-in defaults, lays a settings file over them and then the environment, so the later source
 * wins for each field. Both sources pass through the same checks in apply(), and a refused value
 * leaves whatever an earlier source had set. Nothing here stops the start-up: an unreadable file
 * or a bad value leads to a log line, and the rest is still applied.
 */
#include "game/editor/backendSettings.h"

#include <engine/log.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/editor/backendDefaults.h"

namespace game::editor {

namespace {

// 127.x.y.z, localhost or [::1]; a name that merely starts like one is not this machine.
bool isLoopbackHost(std::string_view host) {
  // The brackets are part of the name here, because the caller cuts an IPv6 host out together with
  // them.
  if (host == "localhost" || host == "[::1]") return true;
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0, digits = 0;
  for (char ch : host) {
    if (ch == '.') {
      if (digits == 0) return false;
      ++dots;
      digits = 0;
    } else if (ch >= '0' && ch <= '9' && digits < 3) {
      ++digits;
    } else {
      return false;
    }
  }
  return dots == 3 && digits > 0;
}

bool isAlnum(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// Checks before it assigns, so a refused value leaves s untouched. An unknown field name falls
// through and returns true, so callers must pass one of the four names.
bool apply(BackendSettings& s, const std::string& field, const std::string& value) {
  if (field == "serverUrl") {
    if (!isAcceptableServerUrl(value)) return false;
    s.serverUrl = value;
  } else if (field == "applicationId") {
    if (!isAcceptableKey(value)) return false;
    s.applicationId = value;
  } else if (field == "restApiKey") {
    if (!isAcceptableKey(value)) return false;
    s.restApiKey = value;
  } else if (field == "levelPagesUrl") {
    if (!isAcceptablePagesUrl(value)) return false;
    s.levelPagesUrl = value;
  }
  return true;
}

}  // namespace

BackendSettings defaultBackendSettings() {
  return {std::string(backendDefaults::kServerUrl), std::string(backendDefaults::kApplicationId),
          std::string(backendDefaults::kRestApiKey), std::string(backendDefaults::kLevelPagesUrl)};
}

bool isAcceptableServerUrl(std::string_view url) {
  std::string_view rest;
  bool secure = false;
  if (url.substr(0, 8) == "https://") {
    rest = url.substr(8);
    secure = true;
  } else if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (url.size() > 512) return false;
  // Spaces, control characters and bytes outside ASCII are refused anywhere in the address. So are
  // "?", "#", "@" and the backslash, which leaves the host as what stands between the scheme and
  // the first "/", less its port.
  for (char ch : url)
    if (static_cast<unsigned char>(ch) <= 0x20 || static_cast<unsigned char>(ch) >= 0x7f ||
        ch == '?' || ch == '#' || ch == '@' || ch == '\\')
      return false;
  std::string_view authority = rest.substr(0, rest.find('/'));
  if (authority.empty()) return false;
  std::string_view host = authority;
  // An IPv6 host contains colons itself, so it is cut at the bracket, not at the first colon:
  // "[::1]:80" gives "[::1]", while "localhost:47310" gives "localhost".
  if (host.front() == '[') {
    auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return false;
  return secure || isLoopbackHost(host);
}

bool isAcceptablePagesUrl(std::string_view url) {
  // The test for empty comes first because back() on an empty view is undefined.
  return !url.empty() && url.back() != '/' && isAcceptableServerUrl(url);
}

bool isAcceptableKey(std::string_view key) {
  if (key.empty() || key.size() > 128) return false;
  for (char ch : key)
    if (!isAlnum(ch)) return false;
  return true;
}

std::vector<std::string> applySettingsText(BackendSettings& s, std::string_view jsonText) {
  std::vector<std::string> refused;
  // The last argument turns exceptions off, so broken JSON comes back as a discarded value and is
  // reported as "(file)" with s unchanged.
  auto j = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    refused.push_back("(file)");
    return refused;
  }
  for (const char* field : {"serverUrl", "applicationId", "restApiKey", "levelPagesUrl"}) {
    auto it = j.find(field);
    // A field that is absent keeps its earlier value and is not reported. A refused field does not
    // stop the ones after it.
    if (it == j.end()) continue;
    if (!it->is_string() || !apply(s, field, it->get<std::string>())) refused.push_back(field);
  }
  return refused;
}

BackendSettings loadBackendSettings(
    const std::function<std::optional<std::string>(const char*)>& getenvFn) {
  auto env = [&](const char* name) -> std::optional<std::string> {
    if (getenvFn) return getenvFn(name);
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
  };
  BackendSettings s = defaultBackendSettings();
  if (auto path = env("HOVIX_BACKEND_SETTINGS"); path && !path->empty()) {
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
      engine::logf(engine::LogLevel::Info, "backend",
                   "backend settings: cannot read %s, keeping the defaults", path->c_str());
    } else {
      std::stringstream text;
      text << in.rdbuf();
      for (const auto& f : applySettingsText(s, text.str()))
        engine::logf(engine::LogLevel::Info, "backend",
                     "backend settings: %s in %s ignored (not well formed)", f.c_str(),
                     path->c_str());
    }
  }
  // The environment is applied after the file so that it overrides it. A variable that is set but
  // empty counts as a value: it fails the check, is logged, and the earlier setting stays.
  const std::pair<const char*, const char*> vars[] = {
      {"HOVIX_PARSE_SERVER_URL", "serverUrl"},
      {"HOVIX_PARSE_APPLICATION_ID", "applicationId"},
      {"HOVIX_PARSE_REST_API_KEY", "restApiKey"},
      {"HOVIX_LEVEL_PAGES_URL", "levelPagesUrl"}};
  for (const auto& [var, field] : vars) {
    auto v = env(var);
    if (!v) continue;
    if (!apply(s, field, *v))
      engine::logf(engine::LogLevel::Info, "backend",
                   "backend settings: %s ignored (not well formed)", var);
  }
  return s;
}

}  // namespace game::editor
