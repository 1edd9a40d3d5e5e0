// The player-level store against the real local backend (Parse Server on PostgreSQL), which
// the test run starts (backend/scripts/start) before these cases and stops after them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/editor/backendDefaults.h"
#include "game/editor/levelHelper.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

using namespace game::editor;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Root under which the backend scripts and config/local.json are looked up.
const fs::path kSource = HOVIX_SOURCE_DIR;

// A file that cannot be opened gives an empty string and no error; SetUp relies on that to report
// a backend that is not running. Binary mode leaves the bytes as they are.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An unset variable becomes an empty path, because a path cannot be built from a null pointer.
// SetUp checks for the empty path before anything else uses the folder.
fs::path runDir() {
  const char* r = std::getenv("HOVIX_BACKEND_RUN");
  return r ? fs::path(r) : fs::path();
}

// Runs a backend script with the test run's backend; returns its standard output.
std::string script(const std::string& name, const std::string& args, int* status) {
  // The quotes keep paths with spaces whole, while args stays unquoted so that several words
  // become several arguments. Standard error is merged in, so a failing assertion can print what
  // the script complained about.
  std::string cmd = "HOVIX_BACKEND_RUN='" + runDir().string() + "' '" +
                    (kSource / "backend/scripts" / name).string() + "' " + args + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  // pclose waits for the script to end and returns a wait status, not the bare exit code: on Linux
  // an exit code of 1 arrives as 256. Compare it with 0 only.
  int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

// One phone: its own save box and store, sharing the process's HTTP client.
struct Device {
  // Wipes the folder first, so each device starts with an empty save, even when a name is used
  // twice in one test. The callbacks below capture this, so a device must stay at one address; the
  // fixture hands it out in a unique_ptr.
  Device(const fs::path& dir, const BackendSettings& settings) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    box = std::make_unique<engine::SaveBox>("zephyrgala", dir);
    LevelHelperServices s;
    s.save = box.get();
    s.http = &client;
    // Alerts are collected instead of shown, so a test can check how many came and what they said.
    s.alert = [this](const Alert& a) { alerts.push_back(a); };
    s.known = KnownContent::fromColorConfigs({});
    // Deferred work only queues up here; it runs when pump() reaches it, so a request whose
    // outcome depends on it needs pump() to finish.
    s.defer = [this](std::function<void()> fn) { deferred.push_back(std::move(fn)); };
    helper = init(std::move(s));
    helper->initParse(settings);
  }

  // Polls the client, as the frame loop does, until `done` or nothing more can come. Each
  // request ends by its own timeout, however slow the server is on a loaded machine.
  template <class Pred>
  bool pump(Pred done) {
    // Both conditions are needed: a reply may leave only deferred work behind, and deferred work
    // may start the next request.
    while (!done() && (client.pending() > 0 || !deferred.empty())) {
      client.awaitReplies();
      client.poll();
      // The queue is moved out before it runs, because a function may defer another one, and
      // growing the vector during the loop would invalidate its iterators. Newly deferred work
      // waits for the next pass.
      auto later = std::move(deferred);
      deferred.clear();
      for (auto& fn : later) fn();
    }
    // Asked once more, since the loop also ends when nothing is left to wait for. False then means
    // that neither callback came, which the callers report as a test failure.
    return done();
  }

  // For tests that expect the listing to work: a failure is recorded as a test failure and an
  // empty list returned. The optional tells an empty list from the server apart from no answer.
  std::vector<LevelSummary> list() {
    std::optional<std::vector<LevelSummary>> got;
    bool failed = false;
    helper->getLevelsFromServer(
        screen, [&](const auto& l) { got = l; }, [&] { failed = true; });
    EXPECT_TRUE(pump([&] { return got || failed; }));
    EXPECT_FALSE(failed);
    return got.value_or(std::vector<LevelSummary>{});
  }

  // Unlike list(), a failed fetch is not a test failure here. It returns nothing, so that tests
  // can also expect a refusal; only a missing callback is reported.
  std::optional<PublishedLevel> fetch(const std::string& id, bool featured) {
    std::optional<PublishedLevel> got;
    bool failed = false;
    helper->getLevelFromServerById(
        id, screen, [&](const auto& r) { got = r.at(0); }, [&] { failed = true; }, featured);
    EXPECT_TRUE(pump([&] { return got || failed; }));
    return got;
  }

  // Publishes; the published document on success, nothing on failure.
  std::optional<LevelDocument> publish(const LevelDocument& doc) {
    // The document kept is the one given to the success callback, since that one carries the
    // serverID; the caller's own document is passed as const.
    std::optional<LevelDocument> published;
    bool failed = false;
    helper->publishLevel(
        doc, screen, [&](const json&, const LevelDocument& d) { published = d; },
        [&](const std::string&) { failed = true; });
    EXPECT_TRUE(pump([&] { return published || failed; }));
    return published;
  }

  // Belongs to this device alone, so pending() in pump() counts no other device's requests. The
  // helper holds raw pointers to the client and the box, so both are declared before it: members
  // are destroyed in reverse order, and the helper goes first.
  engine::HttpClient client{engine::makeCurlTransport()};
  std::unique_ptr<engine::SaveBox> box;
  std::unique_ptr<LevelHelper> helper;
  std::vector<Alert> alerts;
  std::vector<std::function<void()>> deferred;
  engine::Owner screen;
};

// Fixture for tests that share one running server. Local state is fresh for each test, but nothing
// here clears the server's records, so a test must allow for levels left by earlier ones.
class LevelBackend : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body but still call TearDown, so scratch_
    // may still be empty there.
    ASSERT_FALSE(runDir().empty())
        << "run through ctest: the backend fixture sets HOVIX_BACKEND_RUN";
    std::string text = readFile(runDir() / "settings.json");
    ASSERT_FALSE(text.empty()) << "the backend is not running";
    // The defaults come first and the run's settings.json is laid over them. A non-empty result
    // from applySettingsText counts as an error.
    settings_ = defaultBackendSettings();
    ASSERT_TRUE(applySettingsText(settings_, text).empty());
    scratch_ = testsupport::makeTempDir("hovix_backend");
  }
  void TearDown() override {
    fs::remove_all(scratch_);
    RuntimeTest::TearDown();
  }
  // The device receives settings_ as it stands at this call, so a test that changes a setting must
  // do so before creating the device.
  std::unique_ptr<Device> device(const std::string& name) {
    return std::make_unique<Device>(scratch_ / name, settings_);
  }
  // A level as the editor makes one, with a name unique to this run.
  static LevelDocument level(const std::string& name) {
    LevelDocument d;
    d.scene = 2;
    d.backColor = "#28a189";
    d.localID = 1;
    d.timeCreated = 1714557600;
    d.name = name;
    d.author = "Tester";
    ColorConfig c;
    c.scene = 2;
    c.c1 = c.c2 = "#4ba47f";
    c.back = "#28a189";
    c.tile = "tile.png";
    c.edgeHeight = 10;
    d.colorConfig = c;
    d.player = {225, 180};
    // Vertices are x, y pairs relative to the polygon's position: this box covers x 200 to 300 and
    // y 5 to 65. One polygon leaves its optional third field unset and the other sets it, so
    // comparing them after a fetch covers both forms. The record-refusal test edits polygons[0]
    // and events[0], so keep at least one of each.
    d.polygons.push_back({200, 5, std::nullopt, {0, 0, 100, 0, 100, 60, 0, 60}});
    d.polygons.push_back({400, 250, 1, {0, 0, 120, 0, 120, 30, 0, 30}});
    d.events.push_back({3, 300, 100, "event", 10});
    d.goal = 700;
    return d;
  }

  BackendSettings settings_;
  fs::path scratch_;
};

TEST_F(LevelBackend, TheGamesDefaultsAreTheLocalServersSettings) {
  json config = json::parse(readFile(kSource / "backend/config/local.json"));
  EXPECT_EQ(config["applicationId"], backendDefaults::kApplicationId);
  EXPECT_EQ(config["restApiKey"], backendDefaults::kRestApiKey);
  // The expected URL is rebuilt from the port in local.json, so changing the port in only one of
  // the two places fails here.
  EXPECT_EQ(std::string(backendDefaults::kServerUrl),
            "http://127.0.0.1:" + std::to_string(config["parsePort"].get<int>()) + "/1/");
  EXPECT_EQ(settings_.applicationId, backendDefaults::kApplicationId);
}

TEST_F(LevelBackend, FeaturedLevelsAreListedNewestFirstAndFetchedWhole) {
  int rc = 0;
  std::string out = script("seed", "", &rc);
  ASSERT_EQ(rc, 0) << out;
  auto phone = device("phone");
  auto list = phone->list();
  ASSERT_GE(list.size(), 3u);
  // Compares neighbours only, which is enough to prove the whole order; equal times are allowed.
  for (std::size_t i = 1; i < list.size(); ++i)
    EXPECT_GE(list[i - 1].createdAt, list[i].createdAt) << "newest first";
  auto newest =
      std::find_if(list.begin(), list.end(), [](auto& s) { return s.name == "Saw Alley"; });
  // Fatal, because the iterator is dereferenced from here on.
  ASSERT_NE(newest, list.end());
  EXPECT_EQ(newest->scene, 3);
  EXPECT_EQ(newest->backColor, "#b0b0b0");

  auto fetched = phone->fetch(newest->objectId, true);
  ASSERT_TRUE(fetched) << "the seeded level passes the validator";
  EXPECT_EQ(fetched->objectId, newest->objectId);
  EXPECT_EQ(fetched->version, 1);
  EXPECT_EQ(fetched->document.events.size(), 2u);
  // Must come before the fetch that is meant to fail, which adds the single alert counted below.
  EXPECT_TRUE(phone->alerts.empty());

  // A featured record is not in the players' class.
  EXPECT_FALSE(phone->fetch(newest->objectId, false));
  ASSERT_EQ(phone->alerts.size(), 1u);
  EXPECT_EQ(phone->alerts[0].title, "Error");
}

TEST_F(LevelBackend, FirstPublishCreatesThenRepublishUpdatesTheSameRecord) {
  auto phone = device("phone");
  // The suffix is the last five digits of the clock, without leading zeros: 1714557600 gives
  // "Pub57600". It repeats only after 100000 seconds, a little over a day.
  LevelDocument doc = level("Pub" + std::to_string(std::time(nullptr) % 100000));
  // With the level already in the store, the loadLevel check after publishing shows that the new
  // id reached the stored copy too, not just the document handed back.
  phone->helper->saveLevel(doc);
  auto first = phone->publish(doc);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->serverID);
  EXPECT_EQ(phone->helper->loadLevel(doc.localID)->serverID, first->serverID);

  auto fetched = phone->fetch(*first->serverID, false);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->name, doc.name);
  EXPECT_EQ(fetched->document.polygons, doc.polygons);
  EXPECT_FALSE(fetched->document.serverID) << "data was written before the id existed";

  // Starts from the stored copy because it carries the serverID, which turns the next publish into
  // an update of the same record.
  LevelDocument again = *phone->helper->loadLevel(doc.localID);
  again.name = "Renamed";
  auto second = phone->publish(again);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->serverID, first->serverID);
  fetched = phone->fetch(*first->serverID, false);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->name, "Renamed");
  EXPECT_EQ(fetched->document.serverID, first->serverID);
  EXPECT_TRUE(phone->alerts.empty());
}

TEST_F(LevelBackend, AnotherDeviceCannotUpdateALevelItDidNotPublish) {
  auto mine = device("mine");
  auto theirs = device("theirs");
  LevelDocument doc = level("Mine" + std::to_string(std::time(nullptr) % 100000));
  auto published = mine->publish(doc);
  ASSERT_TRUE(published);

  // The copy keeps the first device's serverID, so this publish tries to update that record
  // instead of creating a new one.
  LevelDocument forged = *published;
  forged.name = "Taken";
  EXPECT_FALSE(theirs->publish(forged));
  ASSERT_EQ(theirs->alerts.size(), 1u);
  EXPECT_EQ(theirs->alerts[0].message, alertText::kConnectRepublish);
  auto fetched = theirs->fetch(*published->serverID, false);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->name, doc.name) << "the record is unchanged";

  // Nor can a client write featured levels, even signed in.
  ParseSession session{theirs->box->retrieve(storeKey::kBackendUser)["userId"],
                       theirs->box->retrieve(storeKey::kBackendUser)["sessionToken"]};
  // An ordinary create request with only its URL changed, so the target class is what differs from
  // a normal publish. The session comes from the save box, where the refused publish above left
  // it, so this part has to follow that one.
  ParseRequest r = createLevelRequest(settings_, doc, session);
  r.url = joinUrl(settings_.serverUrl, "classes/HovixFeaturedLevel");
  std::optional<ParseReply> got;
  theirs->client.request(r, theirs->screen, [&](const engine::HttpResponse& resp) {
    got = readReply(static_cast<int>(resp.status), resp.body, resp.error);
  });
  ASSERT_TRUE(theirs->pump([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  // 119 is Parse's "operation forbidden" code. Checking it tells a refusal by the server from a
  // failed connection, which would also leave ok false.
  EXPECT_EQ(got->parseCode, 119);
}

TEST_F(LevelBackend, AWrongKeyIsRefused) {
  // Has to precede device(), which passes the settings on in its constructor. The change ends with
  // this test, as gtest builds a new fixture for each one.
  settings_.restApiKey = "WrongKey0000000000000000000000000000000000";
  auto phone = device("phone");
  bool failed = false;
  // Called directly because list() would record the expected failure as a test failure.
  phone->helper->getLevelsFromServer(
      phone->screen, [](auto&) { FAIL(); }, [&] { failed = true; });
  ASSERT_TRUE(phone->pump([&] { return failed; }));
  ASSERT_EQ(phone->alerts.size(), 1u);
  EXPECT_EQ(phone->alerts[0].message, alertText::kConnect);
  EXPECT_FALSE(phone->publish(level("Nope")));
}

TEST_F(LevelBackend, AStoppedServerIsAFailureAndARestartedOneWorksAgain) {
  auto phone = device("phone");
  phone->list();
  int rc = 0;
  std::string out = script("stop", "--parse-only", &rc);
  ASSERT_EQ(rc, 0) << out;

  bool failed = false;
  phone->helper->getLevelsFromServer(
      phone->screen, [](auto&) { FAIL(); }, [&] { failed = true; });
  EXPECT_TRUE(phone->pump([&] { return failed; }));
  EXPECT_FALSE(phone->publish(level("Offline")));
  // One alert from the listing and one from the publish.
  EXPECT_EQ(phone->alerts.size(), 2u);
  EXPECT_FALSE(phone->helper->getLevels()) << "nothing stored by a failed publish";

  // Later tests use the same server, so it has to be running again when this one ends.
  out = script("start", "", &rc);
  ASSERT_EQ(rc, 0) << out;
  phone->alerts.clear();
  phone->list();
  EXPECT_TRUE(phone->alerts.empty());
}

// ---- the server's own locks, as an ordinary client meets them -----------------------------

// One raw request to the server; the reply as it came.
engine::HttpResponse call(const BackendSettings& s, engine::HttpMethod method,
                          const std::string& path,
                          const std::optional<std::string>& body = std::nullopt,
                          const std::string& session = "", engine::HttpHeaders extra = {}) {
  // Goes around the level helper, so a test can send bodies and headers that the game itself would
  // not produce. The path has no leading slash, because serverUrl already ends with one.
  engine::HttpRequest r;
  r.method = method;
  r.url = s.serverUrl + path;
  r.headers = {{"X-Parse-Application-Id", s.applicationId},
               {"X-Parse-REST-API-Key", s.restApiKey},
               {"Content-Type", "application/json"}};
  if (!session.empty()) r.headers.emplace_back("X-Parse-Session-Token", session);
  for (auto& h : extra) r.headers.push_back(std::move(h));
  r.body = body;
  engine::HttpClient client{engine::makeCurlTransport()};
  engine::Owner owner;
  std::optional<engine::HttpResponse> got;
  client.request(std::move(r), owner, [&](const engine::HttpResponse& reply) { got = reply; });
  client.awaitReplies();
  client.poll();
  // Without a reply this is a default response, so callers should check the status or
  // transportOk() before relying on the body.
  return got.value_or(engine::HttpResponse{});
}

// A new anonymous user's session token.
std::string signUp(const BackendSettings& s, int* status = nullptr) {
  static int n = 0;
  // Process id, counter and time together make the id new on each call. Parse Server logs an
  // already known anonymous id in instead of creating a user, so a repeated id would not count as
  // a sign-up.
  const std::string id = "lock" + std::to_string(::getpid()) + "x" + std::to_string(++n) +
                         std::to_string(std::time(nullptr));
  const auto r = call(s, engine::HttpMethod::Post, "users",
                      json{{"authData", {{"anonymous", {{"id", id}}}}}}.dump());
  if (status) *status = static_cast<int>(r.status);
  // Parsing without exceptions turns an empty or non-JSON body into a discarded value, which is no
  // object, so the function returns an empty token.
  const json j = json::parse(r.body, nullptr, false);
  return j.is_object() ? j.value("sessionToken", "") : "";
}

// The ports file holds two numbers separated by white space, and the database port is the second.
// A missing file gives an empty string.
std::string pgPort() {
  std::ifstream in(runDir() / "ports");
  std::string parse, pg;
  in >> parse >> pg;
  return pg;
}

TEST_F(LevelBackend, TheDatabaseRefusesAConnectionWithoutThePassword) {
  const std::string password = readFile(runDir() / "pg.password");
  // Also needed by the last check in the loop: searching for an empty string succeeds at position
  // 0, so that check would fail for the wrong reason.
  ASSERT_FALSE(password.empty());
  // -w stops psql from prompting for a password, which would hang the run, and -tA prints the bare
  // value without table decoration.
  const std::string psql =
      "psql -w -h 127.0.0.1 -p " + pgPort() + " -U parse -d hovix -tAc 'select 7' 2>&1";
  struct Case {
    const char* what;
    std::string env;
    bool connects;
  };
  // The refused cases point PGPASSFILE at a path that does not exist, so a password file of the
  // user running the tests cannot let them in.
  const Case cases[] = {
      {"no password", "PGPASSWORD= PGPASSFILE=/nonexistent ", false},
      {"a wrong one", "PGPASSWORD=guess PGPASSFILE=/nonexistent ", false},
      {"the run folder's", "PGPASSWORD='" + password + "' ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    FILE* p = popen((c.env + psql).c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int rc = pclose(p);
    EXPECT_EQ(rc == 0, c.connects) << out;
    // A refusal has to mention the password; otherwise a database that is simply down would pass
    // as one.
    if (c.connects)
      EXPECT_NE(out.find('7'), std::string::npos) << out;
    else
      EXPECT_NE(out.find("password"), std::string::npos) << out;
    EXPECT_EQ(out.find(password), std::string::npos) << "the password is never printed";
  }
}

TEST_F(LevelBackend, TheServerRefusesLevelRecordsTheGameWouldRefuse) {
  const std::string session = signUp(settings_);
  ASSERT_FALSE(session.empty());
  const json good = json::parse(toJsonText(level("Server check")));
  // The level travels as text inside the record, JSON within JSON, so doc is dumped here and the
  // finished record is dumped again.
  auto record = [](const json& doc) {
    return json{
        {"name", "Server check"}, {"author", "Tester"}, {"data", doc.dump()}, {"featured", false},
        {"backColor", "#28a189"}, {"scene", 2},         {"version", 1}};
  };
  // Each call changes a fresh copy of the good level, so a case differs from the accepted one by
  // its own edit alone.
  auto with = [&](auto change) {
    json d = good;
    change(d);
    return record(d).dump();
  };
  struct Case {
    const char* what;
    std::string body;
    const char* error;  // empty: stored
  };
  // 1,200,000 bytes exceed 1 MB whether that is counted as 1,000,000 or 1,048,576.
  const std::string huge(1200000, 'x');
  const Case cases[] = {
      {"a sound level", record(good).dump(), ""},
      {"data that is no JSON",
       [&] {
         json r = record(good);
         r["data"] = "{not json";
         return r.dump();
       }(),
       "level refused: data is not JSON"},
      {"too many events", with([](json& d) {
         d["events"] = json::array();
         for (int i = 0; i < 51; ++i) d["events"].push_back({{"id", 3}, {"x", i}, {"y", 100}});
       }),
       "level refused: data: too many events"},
      {"a vertex far out", with([](json& d) { d["polygons"][0]["vertices"][2] = 1.0e6; }),
       "level refused: data: vertex out of range"},
      {"an event id past 39", with([](json& d) { d["events"][0]["id"] = 40; }),
       "level refused: data: id out of range"},
      {"no version",
       [&] {
         json r = record(good);
         r.erase("version");
         return r.dump();
       }(),
       "level refused: version missing"},
      {"data over 1 MB",
       [&] {
         json r = record(good);
         r["data"] = huge;
         return r.dump();
       }(),
       "level refused: data too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = call(settings_, engine::HttpMethod::Post, "classes/HovixLevel", c.body, session);
    ASSERT_TRUE(r.transportOk()) << r.error;
    if (std::string(c.error).empty()) {
      EXPECT_EQ(r.status, 201) << r.body;
    } else {
      EXPECT_GE(r.status, 400) << r.body;
      // The reason must match as well, so a record turned away for something else does not pass.
      EXPECT_NE(r.body.find(c.error), std::string::npos) << r.body;
    }
  }
  // A request far past any level is refused before it is read whole.
  const auto big = call(settings_, engine::HttpMethod::Post, "classes/HovixLevel",
                        json{{"data", std::string(5u << 20, 'x')}}.dump(), session);
  // The body carries 5 << 20, or 5,242,880, characters. The answer must be a 4xx: a server error
  // or no reply at all fails one of these two checks.
  EXPECT_GE(big.status, 400);
  EXPECT_LT(big.status, 500);
}

TEST_F(LevelBackend, ClientsCannotMakeRolesOrInstallations) {
  const std::string session = signUp(settings_);
  ASSERT_FALSE(session.empty());
  struct Case {
    const char* path;
    json body;
  };
  const Case cases[] = {
      {"roles", {{"name", "admins"}, {"ACL", {{"*", {{"read", true}}}}}}},
      {"installations",
       {{"deviceType", "android"}, {"installationId", "4c6a5d1e-7f00-4e2b-9b1a-1d2c3e4f5a6b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // An empty token sends no session header, so each path is tried both signed out and signed in.
    // With one create and one list per token, that makes eight refused requests.
    for (const std::string& token : {std::string(), session}) {
      const auto made = call(settings_, engine::HttpMethod::Post, c.path, c.body.dump(), token);
      EXPECT_GE(made.status, 400) << made.body;
      const auto listed = call(settings_, engine::HttpMethod::Get, c.path, std::nullopt, token);
      EXPECT_GE(listed.status, 400) << listed.body;
    }
  }
}

TEST_F(LevelBackend, ListsBringOnlyTheListedFieldsAndNoOtherOriginIsAllowed) {
  auto phone = device("phone");
  const auto published = phone->publish(level("Listed"));
  ASSERT_TRUE(published && published->serverID);
  // Asks for 100000 records to show that the server caps the answer at 1000 whatever the client
  // requests.
  const auto all = call(settings_, engine::HttpMethod::Get, "classes/HovixLevel?limit=100000",
                        std::nullopt, "", {{"Origin", "http://pages.example.test"}});
  const json j = json::parse(all.body, nullptr, false);
  ASSERT_TRUE(j.is_object() && j["results"].is_array()) << all.body;
  EXPECT_LE(j["results"].size(), 1000u);
  for (const json& r : j["results"]) {
    EXPECT_FALSE(r.contains("data")) << r.dump();
    EXPECT_TRUE(r.contains("name"));
  }
  // A browser lets a foreign page read a reply only if this header is "*" or names that page's
  // origin, so both values are ruled out.
  const std::string* origin = all.header("Access-Control-Allow-Origin");
  ASSERT_NE(origin, nullptr);
  EXPECT_NE(*origin, "*");
  EXPECT_NE(*origin, "http://pages.example.test");
  // A fetch by id still brings the whole level.
  EXPECT_TRUE(phone->fetch(*published->serverID, false));
}

TEST_F(LevelBackend, SignUpsFromOneAddressAreLimited) {
  int rc = 0;
  std::string out = script("stop", "--parse-only", &rc);
  ASSERT_EQ(rc, 0) << out;
  // The started script inherits this process's environment, so the limit is set after the stop and
  // before the start.
  setenv("HOVIX_PARSE_SIGNUP_LIMIT", "3", 1);
  out = script("start", "", &rc);
  // Cleared before the result is checked, so that the variable does not outlive a failed start or
  // reach the restart below.
  unsetenv("HOVIX_PARSE_SIGNUP_LIMIT");
  ASSERT_EQ(rc, 0) << out;
  std::vector<int> statuses;
  for (int i = 0; i < 4; ++i) {
    int status = 0;
    signUp(settings_, &status);
    statuses.push_back(status);
  }
  out = script("stop", "--parse-only", &rc);
  EXPECT_EQ(rc, 0) << out;
  out = script("start", "", &rc);
  ASSERT_EQ(rc, 0) << out;
  // Compared only after the server is back without the test's limit, so a mismatch here does not
  // leave later tests with three sign-ups. The first three sign-ups get 201 and the fourth 429,
  // too many requests.
  EXPECT_EQ(statuses, (std::vector<int>{201, 201, 201, 429}));
}

}  // namespace
