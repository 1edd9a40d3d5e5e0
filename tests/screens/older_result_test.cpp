// The older result screen and the reward message: the comment and its size, the star reveals,
// where NEXT LEVEL leads at the end of a stage, and the reward choice.
#include "game/ScoreView.h"
#include "game/rewardView.h"
#include "screens_fixture.h"

using nlohmann::json;
namespace sv = game::ScoreView;

namespace {
class OlderResult : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    screenstest::ScreensTest::SetUp();
    // With the intro marked as done, start() does not lead into the intro level.
    preset({{"finishedIntro", true}});
    start();
    ticks(2);
  }
  // Looked up on each call, so no reference is held from before the scene was entered.
  sv::ScoreView& view() { return scene<sv::ScoreView>(sv::kSceneName); }
  // Builds the parameters the result screen is entered with. A built-in row is looked up by
  // G().currentLevel and dereferenced, so set currentLevel to an existing level before calling
  // this. With player true the row is made up here and currentLevel is not used.
  json result(int bonus, bool player = false) {
    json level = player ? json{{"id", "s_abc"}, {"level", "editor/1"}, {"isEditor", true}}
                        : *G().stageLevel(1, G().currentLevel);
    return {{"bonus", bonus},
            {"sparks", 7},
            {"playerLevel", player},
            {"level", level},
            {"noAds", false}};
  }
};
}  // namespace

TEST(OlderResultRules, CommentSizeByLength) {
  struct Case {
    // Long comments get the smaller size to fit: FATALITY with eight letters still has 60, NO
    // PROBLEM with ten characters has 32.
    const char* comment;
    float size;
  } cases[] = {{"OK?", 60},          {"WOW!", 60},     {"FATALITY", 60}, {"NO PROBLEM", 32},
               {"GENIUS", 60},       {"TERRIBLE", 60}, {"CRAZY!", 60},   {"THAT'S....MEDIOCRE", 32},
               {"I\u00b4M SURE", 60}};  // nine characters, ten bytes
  for (const Case& c : cases) EXPECT_EQ(sv::commentSize(c.comment), c.size) << c.comment;
}

TEST(OlderResultRules, CommentPickedByStars) {
  // The stars choose the group of comments and r, from 0 to 1, the place in it. Passing r in keeps
  // the pick repeatable. Both ends count: r of 1 must still give a comment and not run past the
  // group.
  struct Case {
    int stars;
    double r;
    const char* comment;
  } cases[] = {{0, 0, "OK?"},
               {0, 0.1, "OK?"},
               {0, 0.31, "I\u00b4M SURE YOU CAN DO BETTER"},
               {0, 1, "NO COMMENT"},
               {1, 0.99, "GETTING THE SWING OF IT?"},
               {2, 0.7, "WOW!"},
               {3, 0.5, "MOST IMPRESSIVE"}};
  for (const Case& c : cases)
    EXPECT_EQ(sv::pickComment(c.stars, c.r), c.comment) << c.stars << " " << c.r;
}

TEST(OlderResultRules, TheEndOfAStage) {
  // A stage can end before its last row: level 54 of 80 ends stage 1 and level 27 of 30 ends stage
  // 2, while level 53 and level 26 do not. An empty stage has no final level.
  struct Case {
    int stage, level, length;
    bool final;
  } cases[] = {{1, 39, 40, false}, {1, 40, 40, true},  {1, 54, 80, true}, {1, 53, 80, false},
               {2, 27, 30, true},  {2, 26, 30, false}, {2, 30, 30, true}, {1, 5, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(sv::finalLevel(c.stage, c.level, c.length), c.final) << c.stage << "/" << c.level;
}

TEST(OlderResultRules, RewardChosenByOldBelowCoinsUpToNew) {
  game::GameData content;
  content.rewards = {{5, {}, "assets/newspaper.png", "FIVE", ""}, {10, {}, {}, "TEN", ""}};
  game::Game g(nullptr, std::move(content));
  g.currentStage = 1;
  g.currentLevel = 3;
  // A reward is due when before < coins <= now. Going from 4 to 5 earns FIVE, but 5 to 6 does not
  // earn it again. A jump from 0 to 12 passes both and gives the first in the list.
  struct Case {
    int before, now;
    const char* message;  // "" for none
  } cases[] = {{4, 5, "FIVE"}, {5, 6, ""}, {0, 12, "FIVE"},
               {5, 10, "TEN"}, {9, 9, ""}, {10, 11, ""}};
  for (const Case& c : cases) {
    auto r = g.getRewardMessage(c.before, c.now);
    EXPECT_EQ(r ? r->message : std::string(), c.message) << c.before << " -> " << c.now;
  }
}

TEST_F(OlderResult, StarsLightOneByOneAndTheCommentDrops) {
  // Set before result(), which looks up the row for the current level.
  G().currentLevel = 4;
  enter(sv::kSceneName, result(2));
  EXPECT_FALSE(view().hasReward());
  runFor(1600);
  EXPECT_FLOAT_EQ(view().star(0).alpha, 1);
  EXPECT_FLOAT_EQ(view().star(1).alpha, 1);
  // Two stars were earned, so the third keeps its dimmed alpha after the other two have lit.
  EXPECT_FLOAT_EQ(view().star(2).alpha, 0.3f);
  runFor(1000);
  EXPECT_NEAR(view().commentText().y, 70, 1);
  EXPECT_NEAR(view().nextButton().x, 240, 1);
  EXPECT_EQ(view().nextButton().getLabel(), "NEXT LEVEL");
  // The total is counted from the records, and none was made here; the bonus in the parameters
  // does not add to it.
  EXPECT_EQ(view().totalText().text, "0 / 120");
  tap(view().nextButton());
  ticks(3);
  EXPECT_EQ(G().currentLevel, 5);
}

TEST_F(OlderResult, NextAfterTheLastLevelGoesToTheTitle) {
  // The number of rows is also the last level's number, as levels count from 1.
  G().currentLevel = static_cast<int>(G().stageLevels(1).size());
  enter(sv::kSceneName, result(0));
  runFor(2600);
  EXPECT_EQ(view().nextButton().getLabel(), "OK!");
  tap(view().nextButton());
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
  EXPECT_EQ(G().currentLevel, 0) << "the title set it; no missing row was looked up";
}

TEST_F(OlderResult, APlayerLevelShowsBackAndItsSilverTotal) {
  G().save().store("playerLevelStars", 4);
  // The screen adds the pending stars to the stored ones, 4 + 2 = 6, and then clears the pending
  // count so that a later showing cannot add them twice.
  G().newPlayerScoreAdded = 2;
  enter(sv::kSceneName, result(3, true));
  EXPECT_EQ(view().nextButton().getLabel(), "BACK");
  EXPECT_EQ(view().totalText().text, "6");
  EXPECT_EQ(G().getPlayerLevelStars(), 6);
  EXPECT_EQ(G().newPlayerScoreAdded, 0);
}

TEST_F(OlderResult, ARewardMessageComesFirst) {
  // Guards front(), which must not be called on an empty list.
  ASSERT_FALSE(G().rewards.empty());
  const int coins = G().rewards.front().coins;
  // Gives three stars each to enough levels to pass the reward. The division rounds down, so one
  // level is added: for 5 coins that is 5 / 3 + 1 = 2 levels and 6 stars.
  for (int k = 1; k <= coins / 3 + 1; ++k) record(k, 3);
  // One below the reward's coins, so the threshold lies between the old and the new total.
  G().starsBeforeLastSave = coins - 1;
  G().currentLevel = 2;
  enter(sv::kSceneName, result(3));
  ASSERT_TRUE(view().hasReward());
  EXPECT_FALSE(view().totalText().isVisible);
  runFor(3000);
  EXPECT_NEAR(view().nextButton().x, -360, 1) << "the entries wait for OK";
  tap(*view().reward()->okBar);
  EXPECT_TRUE(view().totalText().isVisible);
  runFor(2300);
  EXPECT_NEAR(view().nextButton().x, 240, 1);
}

TEST_F(OlderResult, RewardViewHandsTheResultOn) {
  json params = result(2);
  params["message"] = {
      {"photo", "assets/newspaper.png"}, {"message", "WELL DONE"}, {"small", "keep going"}};
  enter(game::rewardView::kSceneName, params);
  auto& rv = scene<game::rewardView::RewardView>(game::rewardView::kSceneName);
  EXPECT_EQ(rv.message().message->text, "WELL DONE");
  // Checked with ASSERT because the lines below dereference the photo.
  ASSERT_TRUE(rv.message().photo);
  runFor(700);
  EXPECT_FLOAT_EQ(rv.message().photo->rotation, -15);
  EXPECT_FLOAT_EQ(rv.message().okBar->alpha, 1);
  tap(*rv.message().okBar);
  ticks(3);
  ASSERT_EQ(engine::getSceneName(), "game.scoreView2");
  // The result must arrive without the message, which belongs to the reward screen, and with its
  // other values unchanged.
  const json handed = engine::getScene("game.scoreView2")->params().data;
  EXPECT_FALSE(handed.contains("message"));
  EXPECT_EQ(handed["bonus"], 2);
  EXPECT_EQ(handed["sparks"], 7);
  // Shown again without a photo: only the texts.
  params["message"] = {{"message", "AGAIN"}, {"small", ""}};
  enter(game::rewardView::kSceneName, params);
  // rv is the same scene object as before, so the photo from the first showing has to be taken
  // away.
  EXPECT_FALSE(rv.message().photo);
  EXPECT_EQ(rv.message().message->text, "AGAIN");
}
