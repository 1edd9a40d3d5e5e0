// The drone shop: prices, purchases, the star unlock, the carousel and where it leads.
#include <engine/time.h>

#include "game/cutScene.h"
#include "game/scoreView2.h"
#include "screens_fixture.h"

using nlohmann::json;
using screenstest::ScreensTest;
namespace cs = game::cutScene;

TEST(ShopRules, StatBarsOfEveryDrone) {
  struct Row {
    const char* name;
    int price;
    std::optional<int> orbs;
    float health, speed, bounce;
  };
  // Row i describes drones[i], while the shop's droneIndex counts from 1: HOVIX is 1, PROTO 6.
  // PROTO alone asks for stars.
  const Row rows[] = {
      {"HOVIX", 0, {}, 0.25f, 0.64f, 0.51f},     {"ONE EYE", 250, {}, 0.25f, 0.27f, 0.36f},
      {"POKEY", 1000, {}, 0.5f, 0.09f, 0.18f},   {"Z-EBRA", 5000, {}, 0.25f, 1, 0.55f},
      {"HARDY", 10000, {}, 0.75f, 0.45f, 0.42f}, {"PROTO", 20000, 120, 0.75f, 0.82f, 0.27f},
  };
  const auto drones = game::makeDrones();
  ASSERT_EQ(drones.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(cs::upper(drones[i].name), r.name);
    EXPECT_EQ(drones[i].sparks, r.price) << r.name;
    EXPECT_EQ(drones[i].orbs, r.orbs) << r.name;
    // statsOf returns health, speed and bounce in that order, as fractions of a full bar. The rows
    // are rounded to two decimals, hence the tolerance of half a hundredth.
    const auto f = cs::statsOf(drones[i]);
    EXPECT_NEAR(f[0], r.health, 0.005) << r.name;
    EXPECT_NEAR(f[1], r.speed, 0.005) << r.name;
    EXPECT_NEAR(f[2], r.bounce, 0.005) << r.name;
  }
}

TEST(ShopRules, BuyingAtThePriceAndOneBelow) {
  // buy changes the lock in the record it is given but returns the new balance, which the caller
  // has to store. One spark short changes neither; at the exact price 250 - 250 leaves 0.
  game::DroneRecord r = game::makeDrones()[1];  // ONE EYE, 250
  ASSERT_TRUE(r.locked);
  auto p = cs::buy(249, r);
  EXPECT_FALSE(p.bought);
  EXPECT_EQ(p.sparks, 249);
  EXPECT_EQ(p.message, "NOT ENOUGH!");
  EXPECT_TRUE(r.locked);
  p = cs::buy(250, r);
  EXPECT_TRUE(p.bought);
  EXPECT_EQ(p.sparks, 0);
  EXPECT_EQ(p.message, "ONE EYE!");
  EXPECT_FALSE(r.locked);
}

TEST(ShopRules, PanelOfOwnedPricedAndStarDrones) {
  auto drones = game::makeDrones();
  auto v = cs::panelFor(drones[0]);
  EXPECT_TRUE(v.stats && v.play);
  EXPECT_FALSE(v.buy || v.starRequirement);
  v = cs::panelFor(drones[2]);  // POKEY, 1000
  EXPECT_FALSE(v.stats || v.play);
  EXPECT_TRUE(v.buy && v.sparksIcon);
  EXPECT_EQ(v.buyLabel, "1000");
  EXPECT_FLOAT_EQ(v.sparksIconX, -29);

  struct Case {
    int stars;
    bool open;
  };
  for (const Case& c : {Case{0, false}, Case{119, false}, Case{120, true}}) {
    // applyStarUnlock writes into the record, so every case takes a new one; otherwise an unlock
    // could carry over to the next.
    game::DroneRecord proto = game::makeDrones()[5];
    cs::applyStarUnlock(proto, c.stars);
    v = cs::panelFor(proto);
    EXPECT_EQ(v.play, c.open) << c.stars;
    EXPECT_EQ(v.stats, c.open) << c.stars;
    EXPECT_FALSE(v.buy) << c.stars;  // never for sale
    EXPECT_EQ(v.starRequirement, !c.open) << c.stars;
    if (!c.open) {
      EXPECT_EQ(v.starText, "   120");
    }
  }
}

TEST(ShopRules, CarouselWrapsAndTheGuard) {
  // Indices run from 1 to the count: 6 + 1 wraps to 1, 1 - 1 wraps to 6, and a step of 0 stays.
  EXPECT_EQ(cs::wrapIndex(6, 1, 6), 1);
  EXPECT_EQ(cs::wrapIndex(1, -1, 6), 6);
  EXPECT_EQ(cs::wrapIndex(3, 1, 6), 4);
  EXPECT_EQ(cs::wrapIndex(3, 0, 6), 3);
  // The arguments are the step, the time now and the time of the last switch. A step is dropped
  // 349 ms after it and accepted at 350; a step of 0 passes after 1 ms.
  EXPECT_FALSE(cs::switchAccepted(1, 1349, 1000));
  EXPECT_TRUE(cs::switchAccepted(-1, 1350, 1000));
  EXPECT_TRUE(cs::switchAccepted(0, 1001, 1000));  // a refresh after a purchase
  EXPECT_EQ(cs::backTarget(true, true), "game.speedRunScreen");
  EXPECT_EQ(cs::backTarget(false, true), "game.playerLevelSelect2");
  EXPECT_EQ(cs::backTarget(false, false), "game.levelSelect");
  EXPECT_EQ(cs::playTarget(json{{"ninja", true}}), "game.needHelpScreen");
  EXPECT_EQ(cs::playTarget(json::object()), "game.playButtons");
}

TEST(ShopRules, HoverLiftsBelowAndCoastsAbove) {
  auto s = cs::hoverStep(false, 240, 150, 0);  // coasting, low enough: starts lifting
  EXPECT_TRUE(s.lifting);
  EXPECT_EQ(s.steering, std::vector<float>{0});
  EXPECT_NEAR(s.pull, 10.0f / 900, 1e-6);
  // y grows downwards, so 130 is above the line at 135 and ends the lift. Steering pushes back
  // towards the centre at 240: 0.6 from x 200, -0.6 from x 260.
  s = cs::hoverStep(true, 200, 130, -20);  // lifting, above 135: coasts; left of centre
  EXPECT_FALSE(s.lifting);
  EXPECT_EQ(s.steering, (std::vector<float>{-99, 0.6f}));
  // At y 170 the height alone would keep the lift going; the upward speed of 160 ends it, and
  // coasting has no pull.
  s = cs::hoverStep(true, 260, 170, -160);  // too fast upwards
  EXPECT_FALSE(s.lifting);
  EXPECT_EQ(s.steering, (std::vector<float>{-99, -0.6f}));
  EXPECT_EQ(s.pull, 0);
}

namespace {
// Returns a copy, so a test can add fields to it without changing the game's own level table.
json firstLevel(game::Game& g) { return g.stages[0][0]; }
}  // namespace

TEST_F(ScreensTest, ShopBuysOnlyWithEnoughSparks) {
  start();
  // Set before entering, because the shop opens on this drone; 2 means drones[1], ONE EYE at 250.
  G().droneIndex = 2;
  G().SPARKS = 249;
  enter("game.cutScene", firstLevel(G()));
  auto& shop = scene<cs::CutScene>("game.cutScene");
  ASSERT_TRUE(shop.shownDrone());
  EXPECT_EQ(shop.nameText().text, "ONE EYE");
  EXPECT_TRUE(shop.buyButton().isVisible);
  EXPECT_FALSE(shop.playButton().isVisible);
  EXPECT_TRUE(shop.shownDrone()->eyesClosed);

  tap(shop.buyButton());
  EXPECT_EQ(global::layers.bigMessageText->text, "NOT ENOUGH!");
  EXPECT_EQ(G().SPARKS, 249);
  EXPECT_TRUE(G().drones[1].locked);
  EXPECT_TRUE(shop.buyButton().isVisible);

  // The balance is read at the tap, so the shop that is already open accepts the purchase now, and
  // its panel changes without entering again.
  G().SPARKS = 250;
  tap(shop.buyButton());
  EXPECT_EQ(G().SPARKS, 0);
  EXPECT_FALSE(G().drones[1].locked);
  EXPECT_EQ(global::layers.bigMessageText->text, "ONE EYE!");
  EXPECT_FALSE(shop.buyButton().isVisible);
  EXPECT_TRUE(shop.playButton().isVisible);
  EXPECT_FALSE(shop.shownDrone()->eyesClosed);
  EXPECT_GT(global::cannon->inFlight(), 0);
  EXPECT_EQ(G().save().retrieve("totalSparks"), 0);
  // The save box files the drone under oneye, not under its displayed name; the default false
  // makes a missing entry fail.
  EXPECT_EQ(G().save().retrieve("bots").value("oneye", false), true);
}

TEST_F(ScreensTest, ShopCarouselWrapsGuardsAndSendsTheOldDroneAway) {
  start();
  G().droneIndex = 6;
  enter("game.cutScene", firstLevel(G()));
  auto& shop = scene<cs::CutScene>("game.cutScene");
  EXPECT_EQ(shop.nameText().text, "PROTO");
  ASSERT_NE(shop.starRequirement(), nullptr);
  EXPECT_EQ(shop.starRequirement()->text, "   120");
  EXPECT_FALSE(shop.buyButton().isVisible);
  EXPECT_FALSE(shop.playButton().isVisible);

  // Longer than the 350 ms guard, so the first arrow cannot be dropped for coming too soon after
  // the opening.
  runFor(400);
  auto old = shop.shownDrone();
  shop.arrow(1);
  EXPECT_EQ(shop.shownIndex(), 1);
  shop.arrow(1);  // within 350 ms: dropped
  EXPECT_EQ(shop.shownIndex(), 1);
  // The dropped arrow must not have sent a second drone off: the one shown before is the sole
  // entry.
  ASSERT_EQ(shop.leavingDrones().size(), 1u);
  EXPECT_EQ(shop.leavingDrones()[0], old);
  EXPECT_FLOAT_EQ(old->dir, 1);
  const float x0 = old->getX();
  runFor(400);
  EXPECT_LT(old->getX(), x0);  // sent away to the left after the right arrow
  shop.arrow(-1);
  EXPECT_EQ(shop.shownIndex(), 6);
  runFor(6000);
  EXPECT_TRUE(old->removed());  // gone once far enough off screen
}

TEST_F(ScreensTest, ShopStarUnlockAt120AndWhereItLeads) {
  start();
  // 40 levels with 3 stars make exactly the 120 that PROTO asks for.
  for (int n = 1; n <= 40; ++n) record(n, 3);
  G().droneIndex = 5;
  enter("game.cutScene", firstLevel(G()));
  auto& shop = scene<cs::CutScene>("game.cutScene");
  runFor(400);
  shop.switchDrone(1);
  EXPECT_EQ(shop.nameText().text, "PROTO");
  EXPECT_TRUE(shop.playButton().isVisible);
  EXPECT_FALSE(G().drones[5].locked);
  EXPECT_EQ(shop.starTotalText().text, "120 / 120");
  tap(shop.playButton());
  ticks(20);
  EXPECT_EQ(G().droneIndex, 6);
}

TEST_F(ScreensTest, ShopPlayOfANinjaLevelGoesToTheOffer) {
  start();
  json level = firstLevel(G());
  level["ninja"] = true;
  enter("game.cutScene", level);
  tap(scene<cs::CutScene>("game.cutScene").playButton());
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.needHelpScreen");
  EXPECT_EQ(engine::getScene("game.cutScene"), nullptr);  // removed when left
  EXPECT_TRUE(G().drones[0].locked == false);
}

TEST_F(ScreensTest, ShopOfAWronglyTypedTableRefusesTheFieldsAndStillLeadsOn) {
  // Numbers where flags and texts belong once stopped the game in the shop.
  start();
  json level = firstLevel(G());
  // A value of the wrong type counts as absent, so ninja does not lead to the offer, neither as
  // text here nor as the number 1 below.
  level["ninja"] = "yes";
  level["isEditor"] = 1;
  level["song"] = 4;
  enter("game.cutScene", level);
  tap(scene<cs::CutScene>("game.cutScene").playButton());
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.playButtons") << "no ninja flag read";
  EXPECT_EQ(cs::playTarget(json{{"ninja", 1}}), "game.playButtons");
}

TEST_F(ScreensTest, ShopBackLeadsToTheLevelSelectAndKeepsTheEarlierBackAction) {
  start();
  // Entering the level select first installs its back action, which the shop then leaves in place.
  enter("game.levelSelect");
  enter("game.cutScene", firstLevel(G()));
  EXPECT_TRUE(G().hasOnBack());  // the level select's, inherited
  auto& shop = scene<cs::CutScene>("game.cutScene");
  shop.back();
  ticks(2);
  EXPECT_EQ(engine::getSceneName(), "game.levelSelect");
}

TEST_F(ScreensTest, ShopGetSparksPaysBehindTheCurtainAndTheSparksBuy) {
  start();
  G().droneIndex = 2;
  G().SPARKS = 200;
  enter("game.cutScene", firstLevel(G()));
  auto& shop = scene<cs::CutScene>("game.cutScene");
  const engine::DisplayObject* button = nullptr;
  for (const auto& c : shop.view().children())
    if (c->name == "getSparks") button = c.get();
  ASSERT_NE(button, nullptr);
  tap(*button);
  EXPECT_TRUE(global::layers.adsText->isVisible);
  // The 100 sparks arrive some time after the tap, so the test waits: 200 + 100 = 300, and the
  // purchase at 250 leaves 50.
  runFor(3400);
  EXPECT_EQ(G().SPARKS, 300);
  tap(shop.buyButton());
  EXPECT_EQ(G().SPARKS, 50);
  EXPECT_FALSE(G().drones[1].locked);
}

TEST_F(ScreensTest, ShopDroneHoversInView) {
  start();
  enter("game.cutScene", firstLevel(G()));
  auto& shop = scene<cs::CutScene>("game.cutScene");
  float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
  for (int f = 0; f < 600; ++f) {
    engine::tick();
    if (f < 120) continue;  // settling after the first drop
    minY = std::min(minY, shop.shownDrone()->getY());
    maxY = std::max(maxY, shop.shownDrone()->getY());
    minX = std::min(minX, shop.shownDrone()->getX());
    maxX = std::max(maxX, shop.shownDrone()->getX());
  }
  std::printf("hover x %.1f..%.1f y %.1f..%.1f\n", minX, maxX, minY, maxY);
  // Drawn at 1.7 x - 165, 1.7 y - 120: above the panel and between the arrows.
  EXPECT_GT(minY, 60);
  EXPECT_LT(maxY, 175);
  // By the drawing formula above, x 180 to 290 appears at 141 to 328, and the lower limit y 175 at
  // 177.5.
  EXPECT_GT(minX, 180);
  EXPECT_LT(maxX, 290);
}

TEST_F(ScreensTest, ShopBuyRightAfterASwitchRefreshesAtOnce) {
  start();
  G().droneIndex = 1;
  G().SPARKS = 250;
  enter("game.cutScene", firstLevel(G()));
  auto& shop = scene<cs::CutScene>("game.cutScene");
  runFor(400);
  shop.arrow(1);
  ASSERT_EQ(shop.nameText().text, "ONE EYE");
  // A purchase refreshes the panel with a step of 0, which the guard lets through; if it were
  // dropped, the buy button would stay on a drone already owned.
  shop.buyShown();  // well within 350 ms of the switch
  EXPECT_FALSE(shop.buyButton().isVisible);
  EXPECT_TRUE(shop.playButton().isVisible);
  EXPECT_EQ(G().SPARKS, 0);
}

TEST_F(ScreensTest, BackKeyInTheShopAfterNextLevelDoesTheResultsBackAction) {
  start();
  G().currentLevel = 1;
  enter("game.scoreView2", {{"bonus", 0}, {"sparks", 3}, {"level", G().stages[0][0]}});
  scene<game::scoreView2::ScoreView2>("game.scoreView2").nextLevel();
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), "game.cutScene");
  EXPECT_EQ(scene<cs::CutScene>("game.cutScene").levelParams().value("index", 0), 2);
  // The result scene is gone by now, yet the back action it set still serves the back key in the
  // shop.
  EXPECT_EQ(engine::getScene("game.scoreView2"), nullptr);
  engine::postKey(engine::KeyPhase::Down, "back", true);
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.levelSelect");
}
