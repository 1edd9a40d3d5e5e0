// The player-level store on a real save box, and the backend calls on a fake transport:
// the requests sent, the alerts and callbacks of every outcome, and what is stored.
#include "game/editor/levelHelper.h"

#include <engine/dialogs.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "levelFixtures.h"
#include "support/fake_http.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

using namespace game::editor;
using nlohmann::json;
using support::answer;
using support::reply;
using support::transportFailure;

namespace {

// The address ends in a slash because the tests append paths such as "users" directly. The
// transport is a fake, so nothing is sent to it.
const BackendSettings kSettings{"https://levels.example.test/1/",
                                "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6Q7r8S9t0",
                                "z9Y8x7W6v5U4t3S2r1Q0p9O8n7M6l5K4j3I2h1G0", ""};
const std::string kBase = "https://levels.example.test/1/";
// The reply to a sign-in. Its objectId must come back as the key of a new record's ACL, and its
// sessionToken as a header of the requests that follow.
const char* kLogin = R"({"objectId":"DevUser001","sessionToken":"r:token-one","username":"u"})";

// Runs the helper on a save box in a temporary folder and on a transport that answers only when a
// test calls respond(). Requests are numbered in the order they are sent, counting from 0 through
// the whole test, and alerts are collected in alerts_ instead of being shown.
class LevelHelperTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    dir_ = testsupport::makeTempDir("hovix_levelHelper");
    auto transport = std::make_unique<support::FakeHttpTransport>();
    // The state is shared with the transport and must be fetched here, before the transport is
    // moved into the client.
    net_ = transport->state();
    client_ = std::make_unique<engine::HttpClient>(std::move(transport));
    open();
  }
  void TearDown() override {
    // The helper holds plain pointers to the box and the client, so it goes before anything it
    // uses.
    helper_.reset();
    std::filesystem::remove_all(dir_);
    RuntimeTest::TearDown();
  }

  // (Re)opens the box and makes a new helper on it, as a new start of the game would.
  void open() {
    // Dropped before box_ is replaced, as it would otherwise point to a box that no longer exists.
    // The new box reads the same folder, so only what was really written survives a second open().
    helper_.reset();
    box_ = std::make_unique<engine::SaveBox>("zephyrgala", dir_);
    LevelHelperServices s;
    s.save = box_.get();
    s.http = client_.get();
    s.alert = [this](const Alert& a) { alerts_.push_back(a); };
    s.known = fixtures::knownContent();
    // A fixed id, so that the sign-in requests can be compared exactly.
    s.newDeviceId = [] { return std::string("device-id-1"); };
    helper_ = init(std::move(s));
    helper_->initParse(kSettings);
  }

  // Answers request `index` and lets the reply arrive.
  void respond(std::size_t index, engine::HttpResponse r) {
    // The answer is only recorded for that request; poll() then delivers it. Callbacks run inside
    // poll(), and so do follow-up requests, which is why a publish shows its next request as soon
    // as this returns.
    answer(*net_, index, std::move(r));
    client_->poll();
  }
  const engine::HttpRequest& sent(std::size_t index) { return net_->calls.at(index).request; }
  std::size_t sentCount() const { return net_->calls.size(); }

  LevelDocument editorLevel() { return *documentFromJson(fixtures::editorDocument()); }

  void expectOneAlert(const char* title, const char* message, const char* button) {
    // A failed ASSERT leaves only this function. It also keeps the lines below from reading an
    // empty list.
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].title, title);
    EXPECT_EQ(alerts_[0].message, message);
    EXPECT_EQ(alerts_[0].buttons, std::vector<std::string>{button});
  }

  std::filesystem::path dir_;
  std::shared_ptr<support::FakeHttpTransport::State> net_;
  std::unique_ptr<engine::HttpClient> client_;
  std::unique_ptr<engine::SaveBox> box_;
  std::unique_ptr<LevelHelper> helper_;
  std::vector<Alert> alerts_;
  // Stands for the screen that makes the calls. It lives as long as the test, so its callbacks may
  // run; a test about a closed screen makes an Owner of its own.
  engine::Owner screen_;
};

// ---- device store ----------------------------------------------------------------------------

TEST_F(LevelHelperTest, LocalIdsCountUpNeverRepeatAndSurviveARestart) {
  // Asking for an id stores no level, and the counter moves on all the same.
  EXPECT_EQ(helper_->createLevel(), 1);
  EXPECT_EQ(helper_->createLevel(), 2);
  LevelDocument a = editorLevel(), b = editorLevel();
  a.localID = 1;
  b.localID = 2;
  helper_->saveLevel(a);
  helper_->saveLevel(b);
  helper_->deleteLevel(2);
  EXPECT_EQ(helper_->createLevel(), 3) << "deleting does not lower the counter";

  open();  // the game starts again from the file
  // Level 3 was handed out but never saved, so 4 shows that the counter itself was written to the
  // file and is not worked out from the stored levels.
  EXPECT_EQ(helper_->createLevel(), 4);
  auto levels = helper_->getLevels();
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 1u);
  EXPECT_EQ(levels->begin()->first, 1);
  EXPECT_EQ(levels->at(1), a) << "found again under the same whole-number id";
  EXPECT_EQ(helper_->loadLevel(1), a);
  EXPECT_FALSE(helper_->loadLevel(2));
}

// The next id must be above both the counter and the highest stored id. With a counter of 2 and a
// stored level 7 the answer is 8; counting from 2 alone would in time reach 7 and overwrite that
// level.
TEST_F(LevelHelperTest, ACounterThatWentBackDoesNotReuseAStoredId) {
  LevelDocument a = editorLevel();
  a.localID = 7;
  helper_->saveLevel(a);
  box_->store(storeKey::kCustomLevelCount, 2);
  EXPECT_EQ(helper_->createLevel(), 8);
}

// Levels are keyed by localID, so a second save with the same id replaces the first instead of
// adding a row.
TEST_F(LevelHelperTest, SavingReplacesAndDeletingAnUnknownIdChangesNothing) {
  EXPECT_FALSE(helper_->getLevels()) << "nothing before the first save";
  LevelDocument d = editorLevel();
  helper_->saveLevel(d);
  d.name = "Renamed";
  helper_->saveLevel(d);
  auto levels = helper_->getLevels();
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 1u);
  EXPECT_EQ(levels->at(d.localID).name, "Renamed");
  helper_->deleteLevel(99);
  EXPECT_EQ(helper_->getLevels()->size(), 1u);
  helper_->deleteLevel(d.localID);
  levels = helper_->getLevels();
  ASSERT_TRUE(levels) << "an emptied store is a table, not nothing";
  EXPECT_TRUE(levels->empty());
}

// ---- backend: the requests ---------------------------------------------------------------------

TEST_F(LevelHelperTest, ReadingAsksTheRightClassAndSendsNoBody) {
  // The requests are never answered here: only what was sent matters, so the callbacks can stay
  // empty.
  helper_->getLevelsFromServer(screen_, [](auto&) {});
  helper_->getLevelFromServerById(
      "Ab3dE5gH7j", screen_, [](auto&) {}, [] {}, true);
  helper_->getLevelFromServerById(
      "Ab3dE5gH7j", screen_, [](auto&) {}, [] {}, false);
  // An unset flag must choose the same class as false.
  helper_->getLevelFromServerById(
      "Ab3dE5gH7j", screen_, [](auto&) {}, [] {}, std::nullopt);
  ASSERT_EQ(sentCount(), 4u);
  // rfind with position 0 finds the text only at the very start, so this checks that the address
  // begins with it.
  EXPECT_EQ(sent(0).url.rfind(kBase + "classes/HovixFeaturedLevel?", 0), 0u);
  EXPECT_NE(sent(0).url.find("limit=900"), std::string::npos);
  EXPECT_EQ(sent(1).url.rfind(kBase + "classes/HovixFeaturedLevel?where=", 0), 0u);
  EXPECT_EQ(sent(2).url.rfind(kBase + "classes/HovixLevel?where=", 0), 0u);
  EXPECT_EQ(sent(3).url.rfind(kBase + "classes/HovixLevel?where=", 0), 0u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sent(i).method, engine::HttpMethod::Get);
    EXPECT_FALSE(sent(i).body);
    // The key is expected on reads too, which send no body and need no sign-in.
    EXPECT_EQ(*engine::findHeader(sent(i).headers, "X-Parse-REST-API-Key"), kSettings.restApiKey);
  }
}

// Follows a level from its first publish to a second one. The first takes two requests, the
// sign-in and then the create, and the second only a single update.
TEST_F(LevelHelperTest, FirstPublishSignsInCreatesAndStoresTheNewId) {
  LevelDocument doc = editorLevel();
  helper_->saveLevel(doc);
  std::optional<std::string> seenId;
  helper_->publishLevel(
      doc, screen_,
      [&](const json& r, const LevelDocument& published) {
        EXPECT_EQ(r["objectId"], "NewLevel01");
        seenId = published.serverID;
      },
      [](const std::string&) { FAIL(); });
  ASSERT_EQ(sentCount(), 1u);
  EXPECT_EQ(sent(0).method, engine::HttpMethod::Post);
  EXPECT_EQ(sent(0).url, kBase + "users");
  // The sign-in is anonymous and carries the id made by newDeviceId, which ties the backend's user
  // to this device.
  EXPECT_EQ(json::parse(*sent(0).body)["authData"]["anonymous"]["id"], "device-id-1");
  respond(0, reply(201, kLogin));

  // The create is sent only after the sign-in has been answered, because it needs both the session
  // token and the user's id.
  ASSERT_EQ(sentCount(), 2u);
  EXPECT_EQ(sent(1).method, engine::HttpMethod::Post);
  EXPECT_EQ(sent(1).url, kBase + "classes/HovixLevel");
  EXPECT_EQ(*engine::findHeader(sent(1).headers, "X-Parse-Session-Token"), "r:token-one");
  json body = json::parse(*sent(1).body);
  EXPECT_EQ(body["featured"], false);
  EXPECT_EQ(body["version"], 1);
  // Write access is given under the objectId from the sign-in reply, so the record belongs to that
  // user.
  EXPECT_EQ(body["ACL"]["DevUser001"]["write"], true);
  // The sign-in alone must not mark the level as published; the id comes with the reply to the
  // create.
  EXPECT_EQ(helper_->loadLevel(doc.localID)->serverID, std::nullopt) << "nothing stored yet";
  respond(1, reply(201, R"({"objectId":"NewLevel01","createdAt":"2024-05-01T10:00:00.000Z"})"));

  // The id has to be put into the document before the callback runs, so that a screen can use it
  // at once.
  EXPECT_EQ(seenId, "NewLevel01") << "the document has its id when the callback runs";
  EXPECT_EQ(helper_->loadLevel(doc.localID)->serverID, "NewLevel01");
  EXPECT_TRUE(alerts_.empty());

  // Republishing the stored level updates its record with the kept session.
  helper_->publishLevel(
      *helper_->loadLevel(doc.localID), screen_, [](auto&, auto&) {},
      [](const std::string&) { FAIL(); });
  // Request 2 is the update itself. Another sign-in would have taken this place if the session had
  // not been kept.
  ASSERT_EQ(sentCount(), 3u);
  EXPECT_EQ(sent(2).method, engine::HttpMethod::Put);
  EXPECT_EQ(sent(2).url, kBase + "classes/HovixLevel/NewLevel01");
  EXPECT_EQ(*engine::findHeader(sent(2).headers, "X-Parse-Session-Token"), "r:token-one");
  json again = json::parse(*sent(2).body);
  EXPECT_EQ(again.size(), 7u) << "the seven fields; the ACL stays as created";
  // The level travels as JSON text inside the JSON body, so it is parsed a second time. The text
  // already holds the id given by the first publish.
  EXPECT_EQ(json::parse(again["data"].get<std::string>())["serverID"], "NewLevel01");
}

// The publish works on the document it was given at the start. When its reply arrives it may add
// only the server id to the stored level; writing back its own copy would lose the new name.
TEST_F(LevelHelperTest, EditsSavedWhileAPublishIsOutAreKept) {
  LevelDocument doc = editorLevel();
  helper_->saveLevel(doc);
  helper_->publishLevel(
      doc, screen_, [](auto&, auto&) {}, [](const std::string&) {});
  respond(0, reply(201, kLogin));
  // This save falls between the sign-in and the reply to the create, while the publish is still
  // under way.
  LevelDocument edited = doc;
  edited.name = "Edited";
  helper_->saveLevel(edited);
  respond(1, reply(201, R"({"objectId":"NewLevel01"})"));
  auto stored = helper_->loadLevel(doc.localID);
  EXPECT_EQ(stored->name, "Edited");
  EXPECT_EQ(stored->serverID, "NewLevel01");
}

TEST_F(LevelHelperTest, AnExpiredSessionSignsInAgainOnce) {
  // A stored session lets the publish skip the sign-in, so request 0 is already the update with
  // the old token.
  box_->store(storeKey::kBackendUser,
              {{"authId", "device-id-1"}, {"userId", "DevUser001"}, {"sessionToken", "r:old"}});
  LevelDocument doc = editorLevel();
  doc.serverID = "NewLevel01";
  bool ok = false;
  helper_->publishLevel(
      doc, screen_, [&](auto&, auto&) { ok = true; }, [](const std::string&) { FAIL(); });
  ASSERT_EQ(sentCount(), 1u);
  EXPECT_EQ(*engine::findHeader(sent(0).headers, "X-Parse-Session-Token"), "r:old");
  // Code 209 in the body is the backend's sign for an invalid session token; the status is a plain
  // 400.
  respond(0, reply(400, R"({"code":209,"error":"Invalid session token"})"));
  ASSERT_EQ(sentCount(), 2u);
  EXPECT_EQ(sent(1).url, kBase + "users");
  // The stored authId is sent again, so the backend can find the same user, who may write the
  // existing record.
  EXPECT_EQ(json::parse(*sent(1).body)["authData"]["anonymous"]["id"], "device-id-1");
  respond(1, reply(200, R"({"objectId":"DevUser001","sessionToken":"r:new"})"));
  // The update is repeated with the new token without the caller noticing: neither callback has
  // run so far.
  ASSERT_EQ(sentCount(), 3u);
  EXPECT_EQ(sent(2).method, engine::HttpMethod::Put);
  EXPECT_EQ(*engine::findHeader(sent(2).headers, "X-Parse-Session-Token"), "r:new");
  respond(2, reply(200, R"({"updatedAt":"2024-05-01T10:00:00.000Z"})"));
  EXPECT_TRUE(ok);
  // The new token is stored as well, or the next publish would begin with the expired one again.
  EXPECT_EQ(box_->retrieve(storeKey::kBackendUser)["sessionToken"], "r:new");
}

// ---- backend: failures -------------------------------------------------------------------------

TEST_F(LevelHelperTest, EveryKindOfFailedListShowsTheErrorAndCallsBack) {
  // Status 200 does not make a reply good by itself: the last four cases have it and still fail,
  // since the body must be a JSON object with a list under "results".
  const std::vector<std::pair<const char*, engine::HttpResponse>> failures = {
      {"no connection", transportFailure("Couldn't connect to server")},
      {"server error", reply(500, R"({"results":[]})")},
      {"wrong key", reply(403, R"({"error":"unauthorized"})")},
      {"error object with 200", reply(200, R"({"code":1,"error":"Internal server error."})")},
      {"not JSON", reply(200, "<html></html>")},
      {"no results", reply(200, R"({"count":3})")},
      {"results not a list", reply(200, R"({"results":"all"})")},
  };
  for (std::size_t i = 0; i < failures.size(); ++i) {
    SCOPED_TRACE(failures[i].first);
    alerts_.clear();
    int failed = 0;
    helper_->getLevelsFromServer(
        screen_, [](auto&) { FAIL(); }, [&] { ++failed; });
    // Every case sends exactly one request, so the case number is also the number of its request.
    respond(i, failures[i].second);
    expectOneAlert("Error", alertText::kConnect, "ok");
    EXPECT_EQ(failed, 1);
  }
  alerts_.clear();
  // The failure callback may be left out. The alert must still appear, and nothing empty may be
  // called.
  helper_->getLevelsFromServer(screen_, [](auto&) { FAIL(); });  // no failure callback
  respond(failures.size(), transportFailure("timeout"));
  expectOneAlert("Error", alertText::kConnect, "ok");
}

// The order of the two steps shows in the count: 905 records less 2 bad ones leave 903, which are
// cut to 900. Cutting first and then dropping the bad ones would give 898.
TEST_F(LevelHelperTest, TheListIsCutAt900AndHostileRecordsAreLeftOut) {
  json results = json::array();
  for (int i = 0; i < 905; ++i)
    results.push_back({{"objectId", "Lvl" + std::to_string(100000 + i)},
                       {"createdAt", "2024-05-01T10:00:00.000Z"},
                       {"name", "L" + std::to_string(i)}});
  // Ids become part of request addresses, so one with slashes and dots has to be left out.
  results[1]["objectId"] = "../../users";
  results[2]["backColor"] = "javascript:";
  std::vector<LevelSummary> got;
  helper_->getLevelsFromServer(
      screen_, [&](const auto& list) { got = list; }, [] { FAIL(); });
  respond(0, reply(200, json{{"results", results}}.dump()));
  ASSERT_EQ(got.size(), 900u);
  EXPECT_EQ(got[0].name, "L0");
  // Records 1 and 2 are gone, so L3 moves up to second place.
  EXPECT_EQ(got[1].name, "L3") << "the order of the reply is kept";
  EXPECT_TRUE(alerts_.empty());
}

// A fetched record passes only with the known version, the id that was asked for and a valid
// document. A wrong version asks the player to update, and the other failures show the connection
// error.
TEST_F(LevelHelperTest, AFetchedLevelIsCheckedBeforeTheCallerSeesIt) {
  const json good = fixtures::publishedRecord(fixtures::editorDocument());
  json hostileTile = fixtures::editorDocument();
  hostileTile["colorConfig"]["tile"] = "../x";
  // Whatever is not the number 1 counts as a version this game cannot play: a higher number, the
  // text "2" or no version at all.
  json newer = good;
  newer["version"] = 2;
  json textVersion = good;
  textVersion["version"] = "2";
  json noVersion = good;
  noVersion.erase("version");
  // A sound record under another id. The request asks for Ab3dE5gH7j, so a reply with SomeOther1
  // must be refused, however good its level is.
  json otherId = fixtures::publishedRecord(fixtures::editorDocument(), "SomeOther1");
  struct Case {
    const char* what;
    engine::HttpResponse response;
    bool played;
    const char* title;
    const char* message;
    const char* button;
  };
  const std::vector<Case> cases = {
      {"version 1", reply(200, json{{"results", {good}}}.dump()), true, "", "", ""},
      {"version 2", reply(200, json{{"results", {newer}}}.dump()), false, "Update required",
       alertText::kUpdate, "OK"},
      {"version \"2\"", reply(200, json{{"results", {textVersion}}}.dump()), false,
       "Update required", alertText::kUpdate, "OK"},
      {"version missing", reply(200, json{{"results", {noVersion}}}.dump()), false,
       "Update required", alertText::kUpdate, "OK"},
      {"results empty", reply(200, R"({"results":[]})"), false, "Error", alertText::kConnect, "ok"},
      {"hostile tile",
       reply(200, json{{"results", {fixtures::publishedRecord(hostileTile)}}}.dump()), false,
       "Error", alertText::kConnect, "ok"},
      {"another record", reply(200, json{{"results", {otherId}}}.dump()), false, "Error",
       alertText::kConnect, "ok"},
      {"not JSON", reply(200, "{\"results\": ["), false, "Error", alertText::kConnect, "ok"},
      {"no connection", transportFailure("Couldn't resolve host name"), false, "Error",
       alertText::kConnect, "ok"},
      {"object not found", reply(404, R"({"code":101,"error":"Object not found."})"), false,
       "Error", alertText::kConnect, "ok"},
  };
  // The alert texts alone do not separate the cases, so each one also counts which callback ran;
  // exactly one of the two must.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    alerts_.clear();
    int played = 0, failed = 0;
    helper_->getLevelFromServerById(
        "Ab3dE5gH7j", screen_,
        [&](const std::vector<PublishedLevel>& r) {
          ++played;
          // This ASSERT leaves only the lambda, but it keeps the next line from reading an empty
          // list.
          ASSERT_EQ(r.size(), 1u);
          EXPECT_EQ(r[0].document.name, "Cave run");
        },
        [&] { ++failed; }, false);
    respond(i, c.response);
    EXPECT_EQ(played, c.played ? 1 : 0);
    EXPECT_EQ(failed, c.played ? 0 : 1);
    if (c.played)
      EXPECT_TRUE(alerts_.empty());
    else
      expectOneAlert(c.title, c.message, c.button);
  }
}

// The id would be placed inside the query, where its quote and brace could end the condition early
// and its ampersand could start a new parameter. It is therefore checked before any request is
// made.
TEST_F(LevelHelperTest, AnIdThatIsNotAnObjectIdIsRefusedWithoutARequest) {
  int failed = 0;
  helper_->getLevelFromServerById(
      "x\"}&where={", screen_, [](auto&) { FAIL(); }, [&] { ++failed; }, std::nullopt);
  EXPECT_EQ(sentCount(), 0u);
  // The refusal is known at once but reported later, in a tick. Callers can then rely on the same
  // order as with a real reply and never see a callback before the call has returned.
  EXPECT_EQ(failed, 0) << "callbacks never run inside the call";
  ticks(2);
  EXPECT_EQ(failed, 1);
  expectOneAlert("Error", alertText::kConnect, "ok");
}

TEST_F(LevelHelperTest, WithoutAnAlertServiceTheEnginesAlertShows) {
  LevelHelperServices s;
  s.save = box_.get();
  s.http = client_.get();
  // This helper gets no initParse: the id is refused before a request is built, so no backend
  // settings are needed.
  auto plain = init(std::move(s));
  plain->getLevelFromServerById(
      "not/an/id", screen_, [](auto&) {}, [] {}, false);
  ticks(2);
  auto open = engine::openAlerts();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->title->text, "Error");
  EXPECT_EQ(open[0]->message->text, alertText::kConnect);
  ASSERT_EQ(open[0]->buttons.size(), 1u);
  EXPECT_EQ(open[0]->buttons[0]->getLabel(), "ok");
  // Closed here because the engine keeps the list of open alerts, and one left over would show up
  // in later checks.
  open[0]->dismiss();
}

TEST_F(LevelHelperTest, AFailedFirstPublishKeepsTheLevelUnpublished) {
  LevelDocument doc = editorLevel();
  helper_->saveLevel(doc);
  std::string reported;
  helper_->publishLevel(
      doc, screen_, [](auto&, auto&) { FAIL(); }, [&](const std::string& r) { reported = r; });
  respond(0, reply(201, kLogin));
  respond(1, transportFailure("Connection timed out"));
  expectOneAlert("Error", alertText::kConnect, "ok");
  // The caller gets the transport's own reason, while the player sees the fixed text.
  EXPECT_EQ(reported, "Connection timed out");
  EXPECT_FALSE(helper_->loadLevel(doc.localID)->serverID);
  // So the next publish creates again.
  helper_->publishLevel(
      doc, screen_, [](auto&, auto&) {}, [](const std::string&) {});
  // Request 2 is a create at once. The session from the first attempt is kept although that
  // publish failed, and without a server id there is no record to update.
  EXPECT_EQ(sent(2).method, engine::HttpMethod::Post);
  EXPECT_EQ(sent(2).url, kBase + "classes/HovixLevel");
}

// An update that fails has its own alert text, while a failed create uses the general one. The
// stored session spares the sign-in, so each case sends one request and i is its number.
TEST_F(LevelHelperTest, FailedRepublishesUseTheirOwnText) {
  box_->store(storeKey::kBackendUser,
              {{"authId", "device-id-1"}, {"userId", "DevUser001"}, {"sessionToken", "r:tok"}});
  LevelDocument doc = editorLevel();
  doc.serverID = "NewLevel01";
  const std::vector<engine::HttpResponse> failures = {
      transportFailure("Connection refused"),
      reply(404, R"({"code":101,"error":"Object not found."})"),  // another device's record
      reply(200, R"({"code":142,"error":"refused"})"),
  };
  for (std::size_t i = 0; i < failures.size(); ++i) {
    alerts_.clear();
    int failed = 0;
    helper_->publishLevel(
        doc, screen_, [](auto&, auto&) { FAIL(); },
        [&](const std::string& r) {
          ++failed;
          EXPECT_FALSE(r.empty());
        });
    respond(i, failures[i]);
    expectOneAlert("Error", alertText::kConnectRepublish, "ok");
    EXPECT_EQ(failed, 1);
  }
  // A create reply without an id is no success either.
  alerts_.clear();
  // This level has no server id, so it is created, and its failure goes back to the general text.
  LevelDocument fresh = editorLevel();
  int failed = 0;
  helper_->publishLevel(
      fresh, screen_, [](auto&, auto&) { FAIL(); }, [&](const std::string&) { ++failed; });
  // The newest request is the create. Its reply says 201 but brings no objectId, and without one
  // the level could never be updated later.
  respond(sentCount() - 1, reply(201, R"({"createdAt":"2024-05-01T10:00:00.000Z"})"));
  expectOneAlert("Error", alertText::kConnect, "ok");
  EXPECT_EQ(failed, 1);
}

TEST_F(LevelHelperTest, AFailedSignInFailsThePublish) {
  std::string reported;
  helper_->publishLevel(
      editorLevel(), screen_, [](auto&, auto&) { FAIL(); },
      [&](const std::string& r) { reported = r; });
  respond(0, reply(403, R"({"error":"unauthorized"})"));
  // The failed sign-in has to end the chain here.
  EXPECT_EQ(sentCount(), 1u) << "no create without a user";
  expectOneAlert("Error", alertText::kConnect, "ok");
  EXPECT_NE(reported.find("unauthorized"), std::string::npos);
}

// Destroying the owner stops its callbacks, but not the work already begun: the publish still goes
// from sign-in to create and stores its result.
TEST_F(LevelHelperTest, RepliesForAScreenThatIsGoneRunNoneOfItsCallbacks) {
  LevelDocument doc = editorLevel();
  helper_->saveLevel(doc);
  auto gone = std::make_unique<engine::Owner>();
  int calls = 0;
  helper_->getLevelsFromServer(
      *gone, [&](auto&) { ++calls; }, [&] { ++calls; });
  helper_->getLevelFromServerById(
      "Ab3dE5gH7j", *gone, [&](auto&) { ++calls; }, [&] { ++calls; }, false);
  helper_->publishLevel(
      doc, *gone, [&](auto&, auto&) { ++calls; }, [&](const std::string&) { ++calls; });
  // The owner goes while all three requests are still open, before any reply has been delivered.
  gone.reset();
  respond(0, reply(200, R"({"results":[]})"));
  respond(1, transportFailure("timeout"));
  respond(2, reply(201, kLogin));
  // Request 3 is the create sent after the sign-in reply, although the screen had gone by then.
  respond(3, reply(201, R"({"objectId":"NewLevel01"})"));
  EXPECT_EQ(calls, 0);
  // The helper's own step still happens: the level keeps the record it was given.
  EXPECT_EQ(helper_->loadLevel(doc.localID)->serverID, "NewLevel01");
}

}  // namespace

TEST_F(LevelHelperTest, ASaveWithoutAServerIdKeepsTheIdAPublishStored) {
  // The editor's copy still says -1 when a publish finished after its panel was closed.
  LevelDocument doc = editorLevel();
  helper_->saveLevel(doc);
  helper_->publishLevel(
      doc, screen_, [](auto&, auto&) {}, [](const std::string&) {});
  respond(0, reply(201, kLogin));
  respond(1, reply(201, R"({"objectId":"NewLevel01"})"));
  ASSERT_EQ(helper_->loadLevel(doc.localID)->serverID, "NewLevel01");
  // doc still has no server id of its own, so the one found after this save must have been taken
  // over from the stored level.
  doc.name = "Saved later";
  helper_->saveLevel(doc);
  auto stored = helper_->loadLevel(doc.localID);
  EXPECT_EQ(stored->name, "Saved later");
  EXPECT_EQ(stored->serverID, "NewLevel01");

  // Another level's id is never borrowed.
  LevelDocument other = editorLevel();
  // The ids are 3 and 4 here. A missing server id may be filled in only from the entry with the
  // same localID, or publishing the new level would overwrite the other one's record.
  other.localID = doc.localID + 1;
  helper_->saveLevel(other);
  EXPECT_EQ(helper_->loadLevel(other.localID)->serverID, std::nullopt);
}
