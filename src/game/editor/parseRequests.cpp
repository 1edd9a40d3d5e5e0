/*
 * Builds the requests for the Parse backend as plain data and interprets its replies; nothing is
 * sent here. Each builder joins the server URL with a class path and adds the common headers;
 * those with a body go through withBody. anonymousLoginRequest comes first when publishing,
 * because creating and updating a level need the session. readReply turns a status, body and
 * transport error into either a JSON object or a failure text.
 */
#include "game/editor/parseRequests.h"

#include "game/editor/levelValidator.h"

namespace game::editor {

using nlohmann::json;

namespace {

// A null body means a request without one, which then gets no Content-Length.
engine::HttpHeaders commonHeaders(const BackendSettings& s, const std::string* body) {
  engine::HttpHeaders h = {
      {"X-Parse-Application-Id", s.applicationId},
      {"X-Parse-REST-API-Key", s.restApiKey},
      {"Content-Type", "application/json"},
      {"Accept", "application/json"},
  };
  if (body) h.emplace_back("Content-Length", std::to_string(body->size()));
  return h;
}

std::string classPath(std::string_view className) { return "classes/" + std::string(className); }

std::string compact(const json& j) {
  // Writes the JSON on one line. Invalid UTF-8 in a string is replaced by U+FFFD; the default
  // handler would throw.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

ParseRequest withBody(const BackendSettings& s, engine::HttpMethod m, std::string url,
                      std::string body, const ParseSession* session) {
  ParseRequest r;
  r.method = m;
  r.url = std::move(url);
  // The length has to be taken before body is moved into r.body below.
  r.headers = commonHeaders(s, &body);
  if (session) r.headers.emplace_back("X-Parse-Session-Token", session->sessionToken);
  r.body = std::move(body);
  return r;
}

// Everyone may read the record; only the publishing device's user may change it.
json ownerAcl(const ParseSession& session) {
  // For a user "abc" this gives {"*":{"read":true},"abc":{"read":true,"write":true}}.
  return {{"*", {{"read", true}}}, {session.userId, {{"read", true}, {"write", true}}}};
}

}  // namespace

// Leaves exactly one slash at the joint: "base/" and "/users" give "base/users". The loops only
// shrink the local views, not the callers' strings.
std::string joinUrl(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string out(base);
  out += '/';
  out += path;
  return out;
}

// Only values are percent-encoded, so names must already fit a URL. The first pair finds q empty
// and gets the '?'; no pairs give an empty string.
std::string buildQuery(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string q;
  for (const auto& [name, value] : pairs) {
    q += q.empty() ? '?' : '&';
    q += name;
    q += '=';
    q += engine::percentEncode(value);
  }
  return q;
}

// Repeats name, author, colour and scene beside data, so a list can show them without decoding the
// level. Creating and updating both send the whole body, including featured as false.
json levelRecordBody(const LevelDocument& d) {
  return {{"name", d.name},           {"author", d.author},
          {"data", toJsonText(d)},    {"featured", false},
          {"backColor", d.backColor}, {"scene", d.colorConfig ? d.colorConfig->scene : d.scene},
          {"version", kLevelVersion}};
}

ParseRequest featuredListRequest(const BackendSettings& s) {
  ParseRequest r;
  // The keys leave out data, which keeps rows small, and match what checkLevelSummary reads. The
  // minus sign sorts newest first.
  r.url = joinUrl(s.serverUrl, classPath(kFeaturedLevelClass)) +
          buildQuery({{"keys", "name,author,backColor,scene,createdAt"},
                      {"limit", std::to_string(kFeaturedListLimit)},
                      {"skip", "0"},
                      {"order", "-createdAt"}});
  r.headers = commonHeaders(s, nullptr);
  return r;
}

std::optional<ParseRequest> levelByIdRequest(const BackendSettings& s, std::string_view objectId,
                                             bool featured) {
  if (!isObjectId(objectId)) return std::nullopt;
  ParseRequest r;
  json where = {{"objectId", std::string(objectId)}};
  r.url = joinUrl(s.serverUrl, classPath(featured ? kFeaturedLevelClass : kLevelClass)) +
          buildQuery({{"where", compact(where)}});
  r.headers = commonHeaders(s, nullptr);
  return r;
}

ParseRequest anonymousLoginRequest(const BackendSettings& s, std::string_view authId) {
  // Parse creates a user for an unknown id and logs in the existing one for a known id. No session
  // goes along, since this reply is what supplies it.
  json body = {{"authData", {{"anonymous", {{"id", std::string(authId)}}}}}};
  return withBody(s, engine::HttpMethod::Post, joinUrl(s.serverUrl, "users"), compact(body),
                  nullptr);
}

ParseRequest createLevelRequest(const BackendSettings& s, const LevelDocument& d,
                                const ParseSession& session) {
  json body = levelRecordBody(d);
  // Only creation sends the ACL; an update leaves it out, and Parse keeps fields that are not
  // sent.
  body["ACL"] = ownerAcl(session);
  return withBody(s, engine::HttpMethod::Post, joinUrl(s.serverUrl, classPath(kLevelClass)),
                  compact(body), &session);
}

std::optional<ParseRequest> updateLevelRequest(const BackendSettings& s, const LevelDocument& d,
                                               const ParseSession& session) {
  // A level without a well-formed serverID has no record to update, so there is no request.
  if (!d.serverID || !isObjectId(*d.serverID)) return std::nullopt;
  return withBody(s, engine::HttpMethod::Put,
                  joinUrl(s.serverUrl, classPath(kLevelClass) + "/" + *d.serverID),
                  compact(levelRecordBody(d)), &session);
}

ParseReply readReply(int httpStatus, std::string_view body, std::string_view transportError) {
  ParseReply r;
  if (!transportError.empty()) {
    r.failure = std::string(transportError);
    return r;
  }
  // The body is read before the status is judged, so the backend's own message wins over a bare
  // number. A 404 with {"code":101,"error":"Object not found."} gives "backend error: Object not
  // found. (code 101)". An error key fails the reply even with status 200.
  auto j = decodeJson(body, LevelLimits::kMaxReplyBytes);
  if (j && j->is_object()) {
    if (auto code = j->find("code"); code != j->end() && code->is_number_integer())
      r.parseCode = code->get<int>();
    if (auto err = j->find("error"); err != j->end()) {
      r.failure = "backend error";
      if (err->is_string()) r.failure += ": " + err->get<std::string>().substr(0, 200);
      if (r.parseCode) r.failure += " (code " + std::to_string(r.parseCode) + ")";
      return r;
    }
  }
  if (httpStatus < 200 || httpStatus > 299) {
    r.failure = "HTTP status " + std::to_string(httpStatus);
    return r;
  }
  // Tested after the status, so an HTML error page with status 500 is reported as the status. A
  // reply over the size limit also ends here.
  if (!j) {
    r.failure = "reply is not JSON";
    return r;
  }
  if (!j->is_object()) {
    r.failure = "reply is not a JSON object";
    return r;
  }
  r.ok = true;
  r.value = std::move(*j);
  return r;
}

}  // namespace game::editor
