/*
 * Builds small display trees and checks directly, with no frame loop, how they behave when
 * changed. Parents, sibling order and lifetimes are read back right after each change, and sprite
 * time is moved on by hand in milliseconds.
 */
#include <engine/display.h>
#include <gtest/gtest.h>

using namespace engine;

TEST(DisplayTree, InsertingIntoAnotherGroupMovesTheObject) {
  auto a = newGroup();
  auto b = newGroup();
  auto r = newRect(a.get(), 0, 0, 10, 10);
  b->insert(r);
  EXPECT_EQ(a->numChildren(), 0);
  ASSERT_EQ(b->numChildren(), 1);
  EXPECT_EQ(r->parent(), b.get());
}

TEST(DisplayTree, RemovingAGroupEndsTheLifeOfEveryChild) {
  auto g = newGroup();
  auto inner = newGroup(g.get());
  auto r = newRect(inner.get(), 0, 0, 10, 10);
  Life life = r->life();
  ASSERT_TRUE(life.alive());
  g->removeSelf();
  EXPECT_FALSE(life.alive());
  EXPECT_TRUE(r->removed());
}

TEST(DisplayTree, FrontAndBackReorderSiblings) {
  auto g = newGroup();
  auto a = newRect(g.get(), 0, 0, 1, 1);
  auto b = newRect(g.get(), 0, 0, 1, 1);
  auto c = newRect(g.get(), 0, 0, 1, 1);
  a->toFront();
  EXPECT_EQ(g->indexOf(a.get()), 2);
  c->toBack();
  EXPECT_EQ(g->indexOf(c.get()), 0);
  // Inserting an object into its own group moves it and adds no second entry: c, b, a becomes c,
  // a, b.
  g->insert(1, a);
  EXPECT_EQ(g->indexOf(a.get()), 1);
  EXPECT_EQ(g->indexOf(b.get()), 2);
}

TEST(DisplayTree, ContentPointsGoThroughEveryParent) {
  auto g = newGroup();
  g->x = 100;
  g->rotation = 90;
  g->xScale = g->yScale = 2;
  auto r = newRect(g.get(), 10, 0, 1, 1);
  // The origin of r is (10, 0) in the group: doubled to (20, 0), turned to (0, 20), then moved by
  // 100 to (100, 20).
  const Vec2 p = r->localToContent({0, 0});
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  const Vec2 back = r->contentToLocal(p);
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(DisplayTree, SpriteSequencePlaysLoopsAndEnds) {
  auto s = newSprite(nullptr, {"sheet.png", 10, 10, 8},
                     {{"spin", 1, 4, {}, 400, 2}, {"pick", 1, 1, {5, 7}, 200, 0}});
  std::vector<std::string> phases;
  s->onSprite = [&](const std::string& p) { phases.push_back(p); };
  s->setSequence("spin");
  s->play();
  // Four frames in 400 ms are 100 ms each, so 350 falls in the fourth. The next 500 reach 850,
  // past the two loops' 800.
  s->advance(350);
  EXPECT_EQ(s->sheetFrame(), 4);
  s->advance(500);  // through the second loop to the end
  EXPECT_FALSE(s->isPlaying);
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "loop", "ended"}));
  s->setSequence("pick");
  s->setFrame(2);
  EXPECT_EQ(s->sheetFrame(), 7);
}
