// The backend requests as text: paths, queries, headers and bodies, and how replies are read.
#include "game/editor/parseRequests.h"

#include <gtest/gtest.h>

#include "game/editor/backendDefaults.h"
#include "levelFixtures.h"
#include "support/temp_dir.h"

using namespace game::editor;
using nlohmann::json;

namespace {

// The base URL ends in a slash, so the exact URLs expected below also show that joining adds no
// second one.
const BackendSettings kSettings{"https://levels.example.test/1/",
                                "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6Q7r8S9t0",
                                "z9Y8x7W6v5U4t3S2r1Q0p9O8n7M6l5K4j3I2h1G0", ""};
// The two members travel by different routes: the user id becomes a key in the ACL of a new
// record, the token goes into a request header.
const ParseSession kSession{"UsEr12345a", "r:0123456789abcdef"};

TEST(ParseRequests, PathsJoinTheBaseWithExactlyOneSlash) {
  for (const char* base : {"http://h/1", "http://h/1/", "http://h/1//"})
    for (const char* path : {"classes/X", "/classes/X", "//classes/X"})
      EXPECT_EQ(joinUrl(base, path), "http://h/1/classes/X") << base << " + " << path;
}

TEST(ParseRequests, FeaturedListAsksForFiveFieldsNewestFirst) {
  ParseRequest r = featuredListRequest(kSettings);
  EXPECT_EQ(r.method, engine::HttpMethod::Get);
  EXPECT_FALSE(r.body) << "no body on GET";
  // The whole string is compared, so the order of the query parameters is fixed as well as their
  // values. The commas between the keys are encoded as %2C, and the minus before createdAt asks
  // for descending order.
  EXPECT_EQ(
      r.url,
      "https://levels.example.test/1/classes/HovixFeaturedLevel"
      "?keys=name%2Cauthor%2CbackColor%2Cscene%2CcreatedAt&limit=900&skip=0&order=-createdAt");
  EXPECT_EQ(engine::findHeader(r.headers, "Content-Length"), nullptr);
}

TEST(ParseRequests, OneLevelIsAskedForByAnEncodedWhere) {
  // The result is optional because the id is checked before the URL is built; a refused id gives
  // no request at all.
  auto r = levelByIdRequest(kSettings, "Ab3dE5gH7j", false);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->method, engine::HttpMethod::Get);
  EXPECT_FALSE(r->body);
  // Decoded, the query reads where={"objectId":"Ab3dE5gH7j"}. The braces, quotes and colon must
  // all be percent-encoded, as the JSON travels inside a query value.
  EXPECT_EQ(r->url,
            "https://levels.example.test/1/classes/HovixLevel"
            "?where=%7B%22objectId%22%3A%22Ab3dE5gH7j%22%7D");
  // The last argument picks the class that is searched: true for featured levels, false for
  // ordinary ones.
  r = levelByIdRequest(kSettings, "Ab3dE5gH7j", true);
  ASSERT_TRUE(r);
  EXPECT_NE(r->url.find("/classes/HovixFeaturedLevel?where="), std::string::npos);
  // An id that is not an object id never becomes part of a URL.
  for (const std::string bad :
       {"", "../users", "a\"}", "x&limit=1", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})
    EXPECT_FALSE(levelByIdRequest(kSettings, bad, false)) << bad;
}

TEST(ParseRequests, EveryRequestCarriesTheKeysAndJsonHeaders) {
  LevelDocument doc = *documentFromJson(fixtures::editorDocument());
  std::vector<ParseRequest> all = {featuredListRequest(kSettings),
                                   *levelByIdRequest(kSettings, "Ab3dE5gH7j", false),
                                   createLevelRequest(kSettings, doc, kSession)};
  // An update needs a record id, so this has to come before the updateLevelRequest call below.
  // Without it the optional would be empty and dereferencing it undefined.
  doc.serverID = "Zx81Qw0PpL";
  all.push_back(*updateLevelRequest(kSettings, doc, kSession));
  for (const auto& r : all) {
    SCOPED_TRACE(r.url);
    // findHeader returns a pointer that is null when the name is absent, so this is asserted
    // before the first dereference.
    ASSERT_NE(engine::findHeader(r.headers, "X-Parse-Application-Id"), nullptr);
    EXPECT_EQ(*engine::findHeader(r.headers, "X-Parse-Application-Id"), kSettings.applicationId);
    EXPECT_EQ(*engine::findHeader(r.headers, "X-Parse-REST-API-Key"), kSettings.restApiKey);
    EXPECT_EQ(*engine::findHeader(r.headers, "Content-Type"), "application/json");
    EXPECT_EQ(*engine::findHeader(r.headers, "Accept"), "application/json");
    EXPECT_EQ(engine::findHeader(r.headers, "X-Parse-Master-Key"), nullptr);
    // The length is that of the body's encoded bytes and is checked only where a body exists; of
    // the four requests these are the create and the update.
    if (r.body) {
      EXPECT_EQ(*engine::findHeader(r.headers, "Content-Length"), std::to_string(r.body->size()));
    }
  }
}

TEST(ParseRequests, FirstPublishPostsTheSevenFieldsWithAnOwnerAcl) {
  LevelDocument doc = *documentFromJson(fixtures::editorDocument());
  ParseRequest r = createLevelRequest(kSettings, doc, kSession);
  EXPECT_EQ(r.method, engine::HttpMethod::Post);
  EXPECT_EQ(r.url, "https://levels.example.test/1/classes/HovixLevel");
  EXPECT_EQ(*engine::findHeader(r.headers, "X-Parse-Session-Token"), kSession.sessionToken);
  json body = json::parse(*r.body);
  EXPECT_EQ(body["name"], "Cave run");
  EXPECT_EQ(body["author"], "Mia");
  EXPECT_EQ(body["featured"], false);
  EXPECT_EQ(body["backColor"], "#28a189");
  EXPECT_EQ(body["scene"], 2);
  EXPECT_EQ(body["version"], 1);
  // The document is stored as a string inside the body, not as a nested object, so reading it back
  // takes a second parse.
  EXPECT_EQ(body["data"], toJsonText(doc)) << "data: the whole document, compact";
  // A document that has not been published yet writes its missing server id as the number -1;
  // after publishing the same key holds a string.
  EXPECT_EQ(json::parse(body["data"].get<std::string>())["serverID"], -1);
  // Everyone may read the record, but only the user of the session may write it. The user id is
  // itself the key of the second entry.
  json acl = {{"*", {{"read", true}}}, {kSession.userId, {{"read", true}, {"write", true}}}};
  EXPECT_EQ(body["ACL"], acl);
  // Seven level fields plus the ACL make eight, so an extra field slipping into the body fails
  // here.
  EXPECT_EQ(body.size(), 8u);
}

TEST(ParseRequests, RepublishPutsTheSameFieldsToItsRecord) {
  LevelDocument doc = *documentFromJson(fixtures::editorDocument());
  doc.serverID = "Zx81Qw0PpL";
  auto r = updateLevelRequest(kSettings, doc, kSession);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->method, engine::HttpMethod::Put);
  EXPECT_EQ(r->url, "https://levels.example.test/1/classes/HovixLevel/Zx81Qw0PpL");
  json body = json::parse(*r->body);
  // levelRecordBody takes the document alone and no session, so the owner entry that a first
  // publish adds has no part in this body.
  EXPECT_EQ(body, levelRecordBody(doc));
  EXPECT_EQ(json::parse(body["data"].get<std::string>())["serverID"], "Zx81Qw0PpL");
  // The id becomes the last segment of the path, so a value that could lead to another class is
  // refused, just as a missing id is below.
  doc.serverID = "../_User";
  EXPECT_FALSE(updateLevelRequest(kSettings, doc, kSession));
  doc.serverID.reset();
  EXPECT_FALSE(updateLevelRequest(kSettings, doc, kSession));
}

TEST(ParseRequests, RepliesSucceedOnlyAsA2xxJsonObjectWithoutAnError) {
  struct Case {
    int status;
    const char* body;
    const char* transport;
    bool ok;
    int code;
  };
  // Status and body must both agree. A 200 with an error object fails, and so does a 500 with a
  // normal result. An error without a code, or a body that isn't a JSON object, leaves the code at
  // 0. Status 0 stands for a request that got no HTTP answer and carries the transport's message
  // instead.
  const Case cases[] = {
      {200, R"({"results":[]})", "", true, 0},
      {201, R"({"objectId":"Ab3dE5gH7j","createdAt":"2024-05-01T10:00:00.000Z"})", "", true, 0},
      {200, R"({"code":101,"error":"Object not found."})", "", false, 101},
      {404, R"({"code":101,"error":"Object not found."})", "", false, 101},
      {400, R"({"code":209,"error":"Invalid session token"})", "", false, 209},
      {403, R"({"error":"unauthorized"})", "", false, 0},
      {500, R"({"results":[]})", "", false, 0},
      {502, "<html>Bad gateway</html>", "", false, 0},
      {200, "not json", "", false, 0},
      {200, "[1,2,3]", "", false, 0},
      {200, "", "", false, 0},
      {0, "", "Couldn't connect to server", false, 0},
  };
  for (const auto& c : cases) {
    ParseReply r = readReply(c.status, c.body, c.transport);
    EXPECT_EQ(r.ok, c.ok) << c.status << " " << c.body;
    EXPECT_EQ(r.parseCode, c.code) << c.body;
    // The failure text is filled exactly when the reply is not ok, so a caller can show it without
    // a further check.
    EXPECT_EQ(r.failure.empty(), c.ok) << c.body;
  }
}

TEST(BackendSettings, DefaultsPointAtTheLocalServer) {
  BackendSettings s = defaultBackendSettings();
  EXPECT_EQ(s.serverUrl, backendDefaults::kServerUrl);
  EXPECT_TRUE(isAcceptableServerUrl(s.serverUrl));
  EXPECT_TRUE(isAcceptableKey(s.applicationId));
  EXPECT_EQ(s.applicationId.size(), 40u);
  EXPECT_EQ(s.restApiKey.size(), 40u);
}

TEST(BackendSettings, FileThenEnvironmentReplaceTheDefaults) {
  const testsupport::TempDir dir("hovix_settings");
  const std::string path = (dir / "backend_settings.json").string();
  {
    // The file names only two of the settings, which leaves the REST key to the later sources. It
    // is closed before loading so that the buffered text is on disk.
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"serverUrl":"https://a.example.test/1/","applicationId":"fileApp1"})", f);
    std::fclose(f);
  }
  // The lookup is passed in as a function, so the test never touches the real process environment.
  // An unset variable is nullopt.
  auto env = [&](const char* name) -> std::optional<std::string> {
    std::string n = name;
    if (n == "HOVIX_BACKEND_SETTINGS") return path;
    if (n == "HOVIX_PARSE_APPLICATION_ID") return std::string("envApp2");
    if (n == "HOVIX_PARSE_REST_API_KEY") return std::string("bad key!");
    return std::nullopt;
  };
  // Each setting is resolved by itself: the URL comes from the file, the application id from the
  // environment over the file's "fileApp1", and the REST key from the defaults, because "bad key!"
  // is malformed and must not displace a good value.
  BackendSettings s = loadBackendSettings(env);
  EXPECT_EQ(s.serverUrl, "https://a.example.test/1/");
  EXPECT_EQ(s.applicationId, "envApp2");
  EXPECT_EQ(s.restApiKey, defaultBackendSettings().restApiKey) << "a malformed key is ignored";
}

TEST(BackendSettings, PlainHttpOnlyToThisMachine) {
  EXPECT_TRUE(isAcceptableServerUrl("https://levels.example.test/1/"));
  EXPECT_TRUE(isAcceptableServerUrl("http://127.0.0.1:47310/1/"));
  EXPECT_TRUE(isAcceptableServerUrl("http://localhost:1337/1/"));
  EXPECT_TRUE(isAcceptableServerUrl("http://[::1]:1337/1/"));
  // The host has to match as a whole: "127.0.0.1.example.test" and "localhost.evil" merely begin
  // like this machine. A query, a user part, a space or an empty host is refused even with https.
  for (const char* bad : {"http://levels.example.test/1/", "http://127.0.0.1.example.test/1/",
                          "ftp://h/1/", "https://", "https://h/1/?x=1", "https://user@h/1/",
                          "https://h /1/", "file:///etc/passwd", "http://localhost.evil/1/"})
    EXPECT_FALSE(isAcceptableServerUrl(bad)) << bad;
}

}  // namespace
