// The older paged browser: pages, ages, the star sum and the arrows' guards.
#include <engine/time.h>

#include "game/playerLevelSelect.h"
#include "playerlevels_fixture.h"

using nlohmann::json;
using playerlevelstest::PlayerLevelsTest;
namespace pls = game::playerLevelSelect;

// Pages count from 0 while the line shown counts from 1, and `end` is exclusive. A full multiple
// of fifty still gets one more, empty page: 100 records on page 2 give the range 100 to 100 and
// "PAGE 3 / 3", and an empty list still reads "PAGE 1 / 1".
TEST(OlderBrowserRules, PagesOfFifty) {
  struct Case {
    int n, page, first, end;
    const char* line;
  } cases[] = {
      {120, 0, 0, 50, "PAGE 1 / 3"},   {120, 1, 50, 100, "PAGE 2 / 3"}, {120, 2, 100, 120, "PAGE 3 / 3"},
      {100, 2, 100, 100, "PAGE 3 / 3"}, {0, 0, 0, 0, "PAGE 1 / 1"},     {7, 0, 0, 7, "PAGE 1 / 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " records, page " + std::to_string(c.page));
    const auto r = pls::pageRange(c.page, c.n);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(pls::pageLine(c.page, c.n), c.line);
  }
}

TEST(OlderBrowserRules, AgesUnderThirtyDays) {
  // `now` is 15 hours past `midnight`, so each row's age is a number of whole days plus 15 hours.
  // The 29-day row is the last with a text; from 30 days on the result is empty.
  const long long day = 86400, now = 1714557600 + 15 * 3600;
  const long long midnight = 1714557600;
  struct Case {
    long long created;
    std::optional<std::string> text;
  } cases[] = {
      {midnight, "Today!"},
      {midnight - day, "Yesterday!"},
      {midnight - 29 * day, "29 days ago"},
      {midnight - 30 * day, std::nullopt},
      {midnight - 400 * day, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pls::ageText(now, c.created), c.text) << c.created;
}

TEST_F(PlayerLevelsTest, OlderBrowserPagesStarsAndArrows) {
  start();
  json results = json::array();
  for (int i = 0; i < 120; ++i) {
    // Ten characters and the terminator fit the 16 bytes. Index 110 becomes "Lvl0000110", the id
    // that the saved stars and the request check below rely on.
    char id[16];
    std::snprintf(id, sizeof id, "Lvl%07d", i);
    results.push_back(summary(id, "level " + std::to_string(i), i % 4 + 1));
  }
  // Saved stars are found under "s_" plus the record's id. The sum is 3 + 2 + 0 = 5 out of 120 * 3
  // = 360, and the entry with 0 stars still counts as played.
  G().save().store("s_Lvl0000000", {{"bonus", 3}});
  G().save().store("s_Lvl0000110", {{"bonus", 2}});
  G().save().store("s_Lvl0000111", {{"bonus", 0}});
  enter("game.playerLevelSelect");
  auto& b = scene<pls::PlayerLevelSelect>("game.playerLevelSelect");
  EXPECT_TRUE(b.loadingText().isVisible);
  EXPECT_FALSE(b.playButton().isVisible);
  ASSERT_EQ(sentCount(), 1u);
  respondJson(0, {{"results", results}});
  EXPECT_FALSE(b.loadingText().isVisible);
  EXPECT_TRUE(b.playButton().isVisible);
  EXPECT_EQ(b.header().text, "120 FEATURED LEVELS");
  EXPECT_EQ(b.pageText().text, "PAGE 1 / 3");
  EXPECT_EQ(b.starText().text, "5 / 360");
  EXPECT_EQ(G().getPlayerLevelStars(), 5);
  EXPECT_EQ(G().totalPlayerLevelStars, 360);
  ASSERT_EQ(b.cells().size(), 50u);
  // Numbers run down the list: index 0 of 120 shows 120, and index 110 shows 120 - 110 = 10.
  EXPECT_EQ(b.cells()[0].number->text, "120");
  EXPECT_EQ(b.cells()[0].name->text, "LEVEL 0");
  EXPECT_FALSE(b.cells()[0].badge) << "played before";
  EXPECT_TRUE(b.cells()[1].badge);
  EXPECT_EQ(b.selected(), 0);
  EXPECT_EQ(b.playButton().getLabel(), "PLAY 120");
  EXPECT_FALSE(b.leftArrow().isVisible);
  EXPECT_TRUE(b.rightArrow().isVisible);

  // Within 100 ms of a build the right arrow does nothing; later it turns the page.
  b.pageRight();
  EXPECT_EQ(b.page(), 0);
  runFor(120);
  b.pageRight();
  EXPECT_EQ(b.page(), 1);
  // 150 ms is past the right arrow's 100 ms guard but short of the left arrow's 200 ms, so this
  // wait tells the two guards apart.
  runFor(150);
  b.pageLeft();
  EXPECT_EQ(b.page(), 1) << "the left arrow waits 200 ms";
  runFor(100);
  b.pageRight();
  EXPECT_EQ(b.page(), 2);
  EXPECT_EQ(b.cells().size(), 20u);
  EXPECT_EQ(b.pageText().text, "PAGE 3 / 3");
  EXPECT_FALSE(b.rightArrow().isVisible);
  EXPECT_TRUE(b.leftArrow().isVisible);
  EXPECT_EQ(b.selected(), 100) << "the page's first cell";
  EXPECT_EQ(b.starText().text, "5 / 360") << "summed over the whole list";
  // Cell 11 of the third page is record 100 + 11 = 111, the one saved with 0 stars.
  EXPECT_EQ(b.cells()[11].stars->alpha, 0.8f) << "a record with 0 stars";
  EXPECT_FALSE(b.cells()[11].badge);

  // PLAY passes no `cleared`.
  b.select(110);
  // `select` takes the index in the whole list, not the cell on the page, so the request must
  // carry the id of record 110.
  b.play();
  ticks(3);
  EXPECT_EQ(engine::getSceneName(), "game.loadLevelFromServer");
  ASSERT_EQ(sentCount(), 2u);
  EXPECT_NE(sent(1).url.find("Lvl0000110"), std::string::npos);

  // With parameters it rebuilds from the kept list, the selection kept.
  engine::removeScene("game.loadLevelFromServer");
  enter("game.playerLevelSelect", {{"featured", true}});
  // The count stays at 2 because the list is not fetched again on this entry.
  EXPECT_EQ(sentCount(), 2u);
  EXPECT_EQ(b.selected(), 110);
  EXPECT_EQ(b.playButton().getLabel(), "PLAY 10");
  enter("game.titleScreen");
}

TEST_F(PlayerLevelsTest, OlderBrowserFailedFetchGoesToTheTitle) {
  start();
  enter("game.playerLevelSelect");
  respond(0, support::transportFailure("Couldn't connect"));
  ticks(30);
  // The alert opened by the failure stays open across the change to the title scene.
  EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
  EXPECT_EQ(engine::getSceneName(), "game.titleScreen");
}
