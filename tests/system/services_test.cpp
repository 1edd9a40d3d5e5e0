/*
 * Checks the game service, ad and analytics objects that the engine hands out by reference. Each
 * test makes requests, then reads two traces: the events that reached its listener, and the list
 * from calls(), where a refused request is kept too with accepted set to false. The objects are
 * reached through global functions, so the fixture resets them before and after each test.
 * Listeners are tied to an Owner and hear nothing once it is released.
 */
#include <engine/services.h>

#include <gtest/gtest.h>

namespace {

using engine::GameServices;

class ServicesTest : public testing::Test {
 protected:
  void SetUp() override { engine::resetServices(); }
  void TearDown() override { engine::resetServices(); }
  engine::Owner owner;
};

TEST_F(ServicesTest, GameServicesReportNotLoggedInUnlessATestLogsThemIn) {
  auto& gs = engine::gameServices();
  std::vector<GameServices::Event> heard;
  auto listen = [&](const GameServices::Event& e) { heard.push_back(e); };

  // Both calls answer before they return, so heard can be counted right after them. The one
  // listener collects all four events: 0 and 1 while logged out, 2 and 3 after setLoggedIn.
  gs.init(owner, listen);
  gs.login(false, owner, listen);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].name, "init");
  EXPECT_TRUE(heard[0].data.is_null()) << "no player record without a login";
  EXPECT_EQ(heard[1].phase, "login failed");
  EXPECT_TRUE(heard[1].isError);
  EXPECT_FALSE(gs.isLoggedIn());

  gs.setLoggedIn(true, "p42");
  gs.init(owner, listen);
  gs.login(false, owner, listen);
  EXPECT_EQ(heard[2].data["playerId"], "p42");
  EXPECT_EQ(heard[3].phase, "logged in");
  EXPECT_FALSE(heard[3].isError);
  EXPECT_TRUE(gs.isLoggedIn());
}

TEST_F(ServicesTest, GameServiceRequestsAreRecordedAndAcceptedOnlyWhileLoggedIn) {
  auto& gs = engine::gameServices();
  gs.submitScore("speed1", 1234.5);
  gs.setLoggedIn(true);
  gs.unlockAchievement("stage1", true);
  gs.submitScore("speed2", 99);
  gs.showLeaderboards("AllTime");

  struct Expected { const char* name; bool accepted; };
  // Login is switched on between the first and second request, so just index 0 is refused; its
  // arguments are kept all the same.
  const Expected expected[] = {{"submitScore", false}, {"unlockAchievement", true},
                               {"submitScore", true}, {"showLeaderboards", true}};
  const auto& calls = gs.calls();
  ASSERT_EQ(calls.size(), std::size(expected));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].name, expected[i].name) << i;
    EXPECT_EQ(calls[i].accepted, expected[i].accepted) << i;
  }
  EXPECT_EQ(calls[0].args["value"], 1234.5);
  EXPECT_EQ(calls[1].args["id"], "stage1");
  EXPECT_EQ(calls[1].args["showBanner"], true);
  EXPECT_EQ(calls[2].args["leaderboard"], "speed2");
  EXPECT_EQ(calls[3].args["timeScope"], "AllTime");
}

TEST_F(ServicesTest, AdNetworkStartsWithConsentAndHasNoAds) {
  auto& ads = engine::adNetwork();
  std::vector<engine::AdNetwork::Event> heard;
  ads.init("0123456789abcdef0123456789abcdef0123456789abcdef", false,
           {"interstitial", "rewardedVideo"}, owner,
           [&](const engine::AdNetwork::Event& e) { heard.push_back(e); });
  EXPECT_TRUE(ads.started());
  EXPECT_FALSE(ads.userConsent());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].type, "init");
  EXPECT_FALSE(heard[0].isError);

  EXPECT_FALSE(ads.isLoaded("rewardedVideo"));
  EXPECT_FALSE(ads.canShow("rewardedVideo"));
  // show takes no listener: the refusal comes back as false and also as an error event to the
  // listener given to init.
  EXPECT_FALSE(ads.show("interstitial"));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].type, "adStart");
  EXPECT_TRUE(heard[1].isError);

  // init and show make the two entries; the isLoaded and canShow queries leave none.
  ASSERT_EQ(ads.calls().size(), 2u);
  EXPECT_EQ(ads.calls()[0].args["userConsent"], false);
  EXPECT_EQ(ads.calls()[0].args["adKinds"], nlohmann::json({"interstitial", "rewardedVideo"}));
  EXPECT_FALSE(ads.calls()[1].accepted);

  // A second start (on resume) with the answer of that moment.
  ads.init("0123456789abcdef0123456789abcdef0123456789abcdef", true, {}, owner, {});
  EXPECT_TRUE(ads.userConsent());
}

TEST_F(ServicesTest, ListenersOfAReleasedOwnerHearNothing) {
  int heard = 0;
  {
    engine::Owner gone;
    engine::adNetwork().init("key", true, {}, gone, [&](const engine::AdNetwork::Event&) { ++heard; });
    EXPECT_EQ(heard, 1);
  }
  // This raises an adStart error in the test above, but here the listener's owner ended with the
  // block, so the count stays at 1.
  engine::adNetwork().show("interstitial");
  engine::Owner released;
  released.release();
  engine::gameServices().login(true, released, [&](const GameServices::Event&) { ++heard; });
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(engine::gameServices().calls().size(), 1u) << "the call itself is still recorded";
}

TEST_F(ServicesTest, AnalyticsRecordsStartsAndNamedEvents) {
  auto& a = engine::analytics();
  a.logEvent("early");
  a.start();
  a.start();
  a.logEvent("startLevel:l1", {{"area", "l1"}});
  EXPECT_EQ(a.starts(), 2);
  const auto& calls = a.calls();
  // The order is early, start, start, startLevel:l1: a repeated start is recorded and counted
  // again.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_FALSE(calls[0].accepted) << "before the start";
  EXPECT_EQ(calls[3].args["name"], "startLevel:l1");
  EXPECT_EQ(calls[3].args["params"]["area"], "l1");
  EXPECT_TRUE(calls[3].accepted);
}

}  // namespace
