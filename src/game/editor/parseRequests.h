#pragma once
// The Parse REST requests of the player-level backend, as data: method, URL, headers and
// body. Building them is separate from sending them, so every request is testable as text.
#include <engine/http.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/editor/backendSettings.h"
#include "game/editor/levelDocument.h"

namespace game::editor {

inline constexpr std::string_view kLevelClass = "HovixLevel";
inline constexpr std::string_view kFeaturedLevelClass = "HovixFeaturedLevel";
inline constexpr int kFeaturedListLimit = 900;

// A request as the engine's HTTP client takes it; a GET carries no body.
using ParseRequest = engine::HttpRequest;

// The device's anonymous backend user: its session token signs creates and updates, and
// the records it creates are writable by it alone.
struct ParseSession {
  std::string userId;
  std::string sessionToken;
};

// base + path with exactly one "/" between them.
std::string joinUrl(std::string_view base, std::string_view path);
// "?" + name=value pairs joined with "&", every value percent-encoded.
std::string buildQuery(const std::vector<std::pair<std::string, std::string>>& pairs);

// The seven members of a level record; `data` is the document as compact JSON text.
nlohmann::json levelRecordBody(const LevelDocument& d);

ParseRequest featuredListRequest(const BackendSettings& s);
// Nothing when the id is not an object id: it never goes into a URL.
std::optional<ParseRequest> levelByIdRequest(const BackendSettings& s, std::string_view objectId,
                                             bool featured);
ParseRequest anonymousLoginRequest(const BackendSettings& s, std::string_view authId);
ParseRequest createLevelRequest(const BackendSettings& s, const LevelDocument& d,
                                const ParseSession& session);
std::optional<ParseRequest> updateLevelRequest(const BackendSettings& s, const LevelDocument& d,
                                               const ParseSession& session);

// What a reply means. Success needs a 2xx status and a JSON object that is not a Parse
// error object ({"code", "error"} or {"error"}).
struct ParseReply {
  bool ok = false;
  nlohmann::json value;  // the decoded object when ok
  int parseCode = 0;     // Parse's own error code, when the reply carried one
  std::string failure;   // what went wrong, for the log and the failure callback
};
ParseReply readReply(int httpStatus, std::string_view body, std::string_view transportError);

inline constexpr int kParseInvalidSessionToken = 209;

}  // namespace game::editor
