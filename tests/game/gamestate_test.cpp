// GAME: first-start defaults, drones, progress records, next level, speed runs, consent.
#include <engine/dialogs.h>
#include <engine/services.h>

#include <filesystem>
#include <fstream>

#include "game/consent/gdprutil.h"
#include "game_fixture.h"

using gametest::GameTest;
using nlohmann::json;

TEST_F(GameTest, FirstStartWritesEveryDefaultToTheFile) {
  const json want = {
      {"totalSparks", 0},      {"bots", json::object()},  {"finishedIntro", false},
      {"version", "1.0"},      {"plays", 0},              {"die", 0},
      {"soundOn", true},       {"musicOn", true},         {"hapticsOn", true},
      {"buttonsOn", true},     {"bloodOn", true},         {"invertedControls", false},
      {"sideCharsOn", false},  {"extraBloodOn", false},   {"laserRopeOn", false},
      {"greenBloodOn", false}, {"goldRoplingOn", false},  {"customLevelCount", 0},
      {"remixPlays", 0},       {"remixSparks", 0},
  };
  // Objects compare by key and value whatever the key order, so a default that is added, left out
  // or given another value fails here.
  EXPECT_EQ(G().save().contents(), want);
  // The defaults reached the file, not just memory.
  engine::SaveBox reread(game::saveBoxName(), dir_);
  EXPECT_EQ(reread.contents(), want);
  EXPECT_TRUE(G().save().contents()["bots"].is_object());
  EXPECT_EQ(G().SPARKS, 0);
  EXPECT_FALSE(G().getIntroFinished());
  // Drones start locked except the one at index 0; the index is printed with a failure.
  for (size_t i = 0; i < G().drones.size(); ++i) EXPECT_EQ(G().drones[i].locked, i != 0) << i;
}

TEST_F(GameTest, StoredValuesSurviveAndAreNotOverwrittenByDefaults) {
  // Assigning SPARKS changes memory only; saveSparks has to follow for the value to outlive the
  // open() below.
  G().SPARKS = 1234;
  G().saveSparks();
  G().saveSetting("musicOn", false);
  G().saveSetting("invertedControls", true);
  G().saveSetting("bots", json{{"pokey", true}});
  // The state is built again from the saved box, so the checks below read stored values and not
  // leftovers in memory.
  open();
  EXPECT_EQ(G().SPARKS, 1234);
  EXPECT_EQ(G().getSetting("musicOn"), false);
  EXPECT_TRUE(G().invertedControls);
  EXPECT_FALSE(G().drones[2].locked);  // "pokey" is drone 3
  EXPECT_TRUE(G().drones[1].locked);
}

// A box edited by hand: every number read back is held to what the game can carry, and the
// next start or level record neither overflows nor wraps to a negative count.
TEST_F(GameTest, NumbersReadFromAnEditedBoxAreHeldToTheGamesRange) {
  // The box text goes to disk as it stands; sparks, plays and stars are what the game must report
  // after loading it.
  struct Case {
    const char* box;
    long long sparks, plays;
    int stars;
  };
  // Numbers are held to 10^15 either way and stars to 10^6. The unsigned 18446744073709551615
  // would turn into -1 if it were cast to a signed 64-bit count, so it has to land on the upper
  // limit. Text counts as 0, 12.9 is cut to 12, and the last row is in range and comes back
  // unchanged.
  const Case cases[] = {
      {R"({"totalSparks": 1e300, "plays": 9223372036854775807})", 1'000'000'000'000'000,
       1'000'000'000'000'000, 0},
      {R"({"totalSparks": -1e300, "plays": 18446744073709551615})", -1'000'000'000'000'000,
       1'000'000'000'000'000, 0},
      {R"({"totalSparks": "many", "plays": 12.9, "1_1": {"bonus": 1e300, "parts": -1e300}})", 0, 12,
       1'000'000},
      {R"({"totalSparks": 250, "plays": 3, "1_1": {"bonus": 2, "parts": 1}})", 250, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // open() reads the file.
    std::ofstream(dir_ / (std::string(game::saveBoxName()) + ".json")) << c.box;
    open();
    EXPECT_EQ(G().SPARKS, c.sparks);
    EXPECT_EQ(G().getPlays(), c.plays);
    // The argument is a stage with the single level 1_1, so the sum is that record's bonus. A
    // level without a record adds 0 here, although getLevelStars gives -1 for it.
    EXPECT_EQ(G().getStageStars({json{{"id", "1_1"}}}), c.stars);
    // A count already at the limit may stay where it is, hence the check for not less rather than
    // for one more.
    G().increasePlays();
    EXPECT_GE(G().getPlays(), c.plays) << "a start never makes the count go back";
    // Each case must start from its own box alone. The directory is made again because the next
    // output stream creates the file but not its folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
}

TEST_F(GameTest, SaveDronesKeepsEveryUnlockedIdForGood) {
  G().drones[3].locked = false;  // bought
  G().saveDrones();
  // The drone that is unlocked from the start is written too, although the default for "bots" is
  // an empty object. Saving therefore records every unlocked drone, not just the one changed.
  EXPECT_EQ(stored("bots"), (json{{"HOVIX", true}, {"z-ebra", true}}));
  G().drones[3].locked = true;  // memory forgets; the box does not
  G().saveDrones();
  EXPECT_TRUE(stored("bots").contains("z-ebra"));
  // Loading unlocks what the box lists, which overrules the locked flag set in memory above.
  open();
  EXPECT_FALSE(G().drones[3].locked);
}

TEST_F(GameTest, DroneDefaultsForMissingImageSizeAndThrusters) {
  const auto& d1 = G().drones[0];
  EXPECT_FLOAT_EQ(d1.bodyImageSize(), 24);
  EXPECT_EQ(d1.thrusterImagePath(), "assets/thrusters.png");
  EXPECT_FLOAT_EQ(d1.thruster().w, 24);
  EXPECT_FLOAT_EQ(d1.thruster().spacing, 13);
  EXPECT_FLOAT_EQ(G().drones[3].bodyImageSize(), 24);
  // Index 2 has 32, so the 24 seen on the others is not one fixed size for every drone.
  EXPECT_FLOAT_EQ(G().drones[2].bodyImageSize(), 32);
  EXPECT_EQ(G().drones[5].orbs, 120);
  EXPECT_FLOAT_EQ(G().backgrounds.at(1).layers[1].speed, 0.1f);
  EXPECT_FLOAT_EQ(G().backgrounds.at(2).layers[1].speed, 0.05f);
}

TEST_F(GameTest, SaveLevelReplacesARecordOnlyWithMoreStars) {
  // Stage and level numbers count from 1, so stage 1, level 2 is stages[0][1].
  G().setStage(1);
  G().setLevel(2);
  // This is a copy, so the later calls keep asking about the same level.
  const json level = *G().getCurrentLevel();
  // -1 means no record at all, which differs from the 0 of a level that was played but not
  // finished.
  EXPECT_EQ(G().getLevelStars(level), -1);
  G().saveLevel({3, 0, 0});  // a death before any finish files a record with no stars
  EXPECT_EQ(G().getLevelStars(level), 0);
  EXPECT_TRUE(G().isLevelPlayed(level));
  // The first number is stored as "parts" and the third as "bonus", which is the star count. The
  // middle one is optional and leaves nothing in the record.
  G().saveLevel({2, std::nullopt, 2});
  EXPECT_EQ(stored(level["id"]), (json{{"parts", 2}, {"bonus", 2}}));
  G().saveLevel({0, std::nullopt, 2});  // equal: unchanged
  // The save with equal stars came with 0 parts; parts staying at 2 shows that stars alone decide
  // whether a record is replaced.
  EXPECT_EQ(stored(level["id"])["parts"], 2);
  G().saveLevel({1, std::nullopt, 1});  // fewer: unchanged
  EXPECT_EQ(G().getLevelStars(level), 2);
  G().saveLevel({5, std::nullopt, 3});
  EXPECT_EQ(stored(level["id"]), (json{{"parts", 5}, {"bonus", 3}}));
  // Holds the stars from before the save that raised the record from 2 to 3.
  EXPECT_EQ(G().starsBeforeLastSave, 2);
}

TEST_F(GameTest, SaveLevelKeepsElevenNewestPaths) {
  G().setLevel(1);
  // The third number is 0 in every save, so from the second one on the stars never improve, and
  // yet each path is still filed.
  for (int i = 1; i <= 13; ++i) G().saveLevel({0, std::nullopt, 0}, json(i));
  json paths = stored(G().getCurrentLevel()->at("id"))["paths"];
  ASSERT_EQ(paths.size(), 11u);
  // Paths are kept newest first: 13 saves leave 13 down to 3, and paths 1 and 2 have dropped off
  // the end.
  EXPECT_EQ(paths.front(), 13);
  EXPECT_EQ(paths.back(), 3);
}

TEST_F(GameTest, SaveLevelWithoutACurrentLevelWritesNothing) {
  // Levels count from 1, so 0 selects none.
  G().setLevel(0);
  // auto makes a copy here. A reference would be compared with itself below and could never
  // differ.
  auto before = G().save().contents();
  G().saveLevel({0, std::nullopt, 3});
  EXPECT_EQ(G().save().contents(), before);
}

TEST_F(GameTest, StarTotalsCountStageOneOnly) {
  G().save().store(G().stages[0][0]["id"], json{{"parts", 0}, {"bonus", 3}});
  G().save().store(G().stages[0][4]["id"], json{{"parts", 0}, {"bonus", 1}});
  G().save().store(G().stages[1][0]["id"], json{{"parts", 0}, {"bonus", 3}});
  // 3 + 1 from stage 1; the 3 stars of the second stage are left out, though getStageStars counts
  // them when handed that stage.
  EXPECT_EQ(G().getAllStars(), 4);
  EXPECT_EQ(G().getStageStars(G().stages[1]), 3);
}

TEST_F(GameTest, SaveLevelByIdCountsOnlyNewStars) {
  G().saveLevelById("s_abc", {0, 0, 3});
  EXPECT_EQ(G().newPlayerScoreAdded, 3);
  // Without this reset the 3 left from the first save could hide that the repeat brings no new
  // stars.
  G().newPlayerScoreAdded = 0;  // a result screen consumed it
  G().saveLevelById("s_abc", {0, 0, 3});
  EXPECT_EQ(G().newPlayerScoreAdded, 0);
  G().saveLevelById("s_def", {0, 0, 1});
  G().saveLevelById("s_def", {0, 0, 3});
  // The field holds the gain of the latest improvement, not a running sum: the first save gives 1,
  // the second 3 - 1 = 2, where a sum would show 3.
  EXPECT_EQ(G().newPlayerScoreAdded, 2);
}

TEST_F(GameTest, GetNextLevelAdvancesAndRunsOffTheEnd) {
  G().setStage(1);
  G().setLevel(1);
  auto next = G().getNextLevel();
  ASSERT_TRUE(next);
  EXPECT_EQ((*next)["id"], G().stages[0][1]["id"]);
  EXPECT_EQ(G().currentLevel, 2);
  // The last level is current, so the next number has no row. The call returns nothing but has
  // already moved currentLevel on.
  G().setLevel(static_cast<int>(G().stages[0].size()));
  EXPECT_FALSE(G().getNextLevel());
  EXPECT_EQ(G().currentLevel, static_cast<int>(G().stages[0].size()) + 1);  // stays raised
  G().setStage(3);  // no such stage
  G().setLevel(1);
  // setStage takes a number that has no stage; the lookup is what comes back empty, so callers
  // must test its result.
  EXPECT_FALSE(G().getCurrentLevel());
}

TEST_F(GameTest, EndSpeedRunStoresOnlyABetterTimeButAlwaysSubmits) {
  EXPECT_EQ(G().getSpeedRunScore("speed1"), 0);
  // A stored 0 means no time yet and not an unbeatable one, so the first run counts as better.
  // Lower is better from then on, and the result tells whether the time was stored.
  EXPECT_TRUE(G().endSpeedRun("speed1", 65000));
  EXPECT_EQ(G().getSpeedRunScore("speed1"), 65000);
  EXPECT_FALSE(G().endSpeedRun("speed1", 70000));
  EXPECT_EQ(G().getSpeedRunScore("speed1"), 65000);
  EXPECT_TRUE(G().endSpeedRun("speed1", 64000));
  EXPECT_EQ(stored("speed1"), 64000);
}

TEST_F(GameTest, SpeedRunHandsOutRowsWithTimeReset) {
  // The function edits the game data before the state is built. A time of 999 is planted so that
  // the 0 below proves a reset.
  open([](game::GameData& d) { d.speedruns[0][0]["time"] = 999; });
  auto first = G().startSpeedRun(1);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["time"], 0);
  const int n = static_cast<int>(G().speedruns[0].size());
  // startSpeedRun has already handed out row 1, so the loop asks for rows 2 to n.
  for (int i = 2; i <= n; ++i) {
    auto row = G().getNextSpeedRunLevel();
    ASSERT_TRUE(row) << i;
    EXPECT_EQ((*row)["time"], 0);
  }
  EXPECT_FALSE(G().getNextSpeedRunLevel());
  // Running off the end leaves the index on the last row, unlike getNextLevel, which leaves its
  // number one past the end.
  EXPECT_EQ(G().speedrun->levelIndex, n);
  G().speedrun.reset();
  EXPECT_FALSE(G().getNextSpeedRunLevel());
}

TEST_F(GameTest, RandomColoursComeFromTheirLists) {
  // With a single entry in the list, every draw has a known result.
  open([](game::GameData& d) { d.colors = {"#123456"}; });
  for (int i = 0; i < 20; ++i) EXPECT_EQ(G().getRandomColor(), "#123456");
  for (int i = 0; i < 50; ++i) {
    auto c = G().getRandomSkinColor();
    EXPECT_NE(std::find(G().skinColors.begin(), G().skinColors.end(), c), G().skinColors.end());
  }
}

TEST_F(GameTest, ConsentIsAskedOnlyInTheUnionUntilAnswered) {
  engine::setLocaleCountry("DE");
  EXPECT_TRUE(G().needsToAskForConsent());
  G().saveConsent(false);
  // A refusal is an answer too, so the question is not put again.
  EXPECT_FALSE(G().needsToAskForConsent());
  EXPECT_EQ(G().getConsent(), false);
  engine::setLocaleCountry("CH");
  // Clears the stored answer, so that only the country can decide the next check.
  G().save().store("consent", nullptr);
  EXPECT_FALSE(G().needsToAskForConsent());
}

TEST(Gdpr, EUCountryCodesMatchExactly) {
  using game::consent::isEUCountryCode;
  EXPECT_TRUE(isEUCountryCode("DE"));
  EXPECT_TRUE(isEUCountryCode("GB"));
  EXPECT_FALSE(isEUCountryCode("de"));
  EXPECT_FALSE(isEUCountryCode("CH"));
  EXPECT_FALSE(isEUCountryCode(""));
  EXPECT_FALSE(isEUCountryCode(std::nullopt));
  EXPECT_EQ(game::consent::gdprutil().EUCountryCodeList.size(), 28u);
  engine::setLocaleCountry("");
  engine::setLocaleCountry("FR");
  EXPECT_TRUE(game::consent::isEUCountry());
  engine::setLocaleCountry("US");
  EXPECT_FALSE(game::consent::isEUCountry());
  // A code passed in takes the place of the locale, which is still US here.
  EXPECT_TRUE(game::consent::isEUCountry(std::string("SE")));
  engine::setLocaleCountry("");
}

TEST_F(GameTest, BackActionIsCalledOnlyWhileItsOwnerLives) {
  // Declared outside the block because it must still be readable after the owner is destroyed.
  int calls = 0;
  {
    engine::Owner screen;
    G().setOnBack(screen.life(), [&](const engine::TouchEvent& e) {
      EXPECT_EQ(e.phase, engine::TouchPhase::Ended);
      ++calls;
    });
    EXPECT_TRUE(G().hasOnBack());
    // The result tells whether an action ran. The action gets a touch event in the Ended phase, so
    // a handler written for touches can serve as the back action.
    EXPECT_TRUE(G().callOnBack());
    EXPECT_EQ(calls, 1);
  }  // the screen is gone
  EXPECT_FALSE(G().hasOnBack());
  EXPECT_FALSE(G().callOnBack());
  EXPECT_EQ(calls, 1);
}

TEST_F(GameTest, GameServicesAreAskedOnlyWhileLoggedIn) {
  // The recorded service calls are shared by the whole process; calls left by another test would
  // break the counts below.
  engine::resetServices();
  global::loggedIntoGC = false;
  G().unlockAchievement("ach.first");
  G().submitScore("speed1", 123);
  EXPECT_TRUE(engine::gameServices().calls().empty());
  // A request made while logged out is not marked as done, so the same achievement can still be
  // requested after login.
  EXPECT_FALSE(G().save().has("ach.first"));
  G().showLeaderBoards();
  auto alerts = engine::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title->text, "Game Center Offline");
  EXPECT_EQ(alerts[0]->message->text, "Check your connection.");
  // Closed here so that the later check for no open alerts speaks only for the logged-in call.
  alerts[0]->dismiss();

  engine::gameServices().setLoggedIn(true);
  G().setGameCenterStatus(true);
  G().unlockAchievement("ach.first");
  G().unlockAchievement("ach.first");  // requested once
  // The box entry marks the achievement as requested. That is why the second unlock sends nothing
  // and the log holds two calls, not three.
  EXPECT_EQ(G().save().retrieve("ach.first"), "1");
  G().submitScore("speed2", 456);
  const auto& calls = engine::gameServices().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "unlockAchievement");
  EXPECT_EQ(calls[1].name, "submitScore");
  EXPECT_EQ(calls[1].args["leaderboard"], "speed2");  // named by its key off Android
  G().showLeaderBoards();
  EXPECT_TRUE(engine::openAlerts().empty());
  // The login flag is a global and would otherwise carry over into later tests.
  global::loggedIntoGC = false;
  engine::resetServices();
}
