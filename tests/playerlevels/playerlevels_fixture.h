#pragma once
// The player-level screens over the real start-up, with the backend behind a fake transport:
// each test answers the requests the screens make, one by one.
#include "editor/levelFixtures.h"
#include "screens/screens_fixture.h"
#include "support/fake_http.h"

#include <engine/dialogs.h>
#include <engine/http.h>

#include <nlohmann/json.hpp>
#include <string>

namespace playerlevelstest {

using nlohmann::json;

class PlayerLevelsTest : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    auto transport = std::make_unique<support::FakeHttpTransport>();
    net_ = transport->state();
    engine::setHttpTransport(std::move(transport));
  }
  void TearDown() override {
    for (auto& a : engine::openAlerts()) a->dismiss();
    engine::setHttpTransport(engine::makeCurlTransport());
    ScreensTest::TearDown();
  }

  std::size_t sentCount() const { return net_->calls.size(); }
  const engine::HttpRequest& sent(std::size_t i) const { return net_->calls.at(i).request; }
  // Answers request i; the reply arrives within the next ticks.
  void respond(std::size_t i, engine::HttpResponse r) {
    support::answer(*net_, i, std::move(r));
    ticks(3);
  }
  void respondJson(std::size_t i, const json& body, long status = 200) {
    respond(i, support::reply(status, body.dump()));
  }

  // A level document that uses only the game's own looks.
  static json document(const std::string& name = "Twin caves") {
    json d = json::parse(R"({
      "scene": 2, "backColor": "#28a189", "localID": 3, "timeCreated": 1714557600,
      "serverID": "Ab3dE5gH7j", "name": "", "author": "Mia",
      "colorConfig": {"scene": 2, "c1": "#4ba47f", "c2": "#4ba47f", "back": "#28a189"},
      "player": {"x": 225, "y": 180},
      "polygons": [
        {"x": 200, "y": 5, "vertices": [0, 0, 100, 0, 100, 60, 0, 60]},
        {"x": 400, "y": 250, "conveyorBeltForce": -1, "vertices": [0, 0, 120, 0, 120, 30, 0, 30]}
      ],
      "events": [{"id": 1, "x": 300, "y": 100, "type": "event", "coins": 10}],
      "goal": 700
    })");
    d["name"] = name;
    return d;
  }
  static json record(const json& doc, const std::string& id = "Ab3dE5gH7j", int version = 1) {
    json r = fixtures::publishedRecord(doc, id);
    r["version"] = version;
    return r;
  }
  static json summary(const std::string& id, const std::string& name, int scene = 1) {
    return {{"objectId", id}, {"createdAt", "2024-05-01T10:00:00.000Z"}, {"name", name},
            {"author", "Ann"}, {"backColor", "#112233"}, {"scene", scene}};
  }

  // The texts of the alerts now open.
  std::vector<std::string> alertTitles() const {
    std::vector<std::string> t;
    for (auto& a : engine::openAlerts()) t.push_back(a->title ? a->title->text : "");
    return t;
  }

  std::shared_ptr<support::FakeHttpTransport::State> net_;
};

}  // namespace playerlevelstest
