// Parallax backgrounds (the layered one and the two older ones) and the water strip.
#include <engine/physics.h>
#include <engine/time.h>
#include <support/runtime_fixture.h>

#include <algorithm>
#include <cmath>

#include "game/background.h"
#include "game/simpleBackground.h"
#include "game/superBackground.h"
#include "game/waterSurface.h"
#include "main/helpers.h"

using game::superBackground::BackgroundSet;
using game::superBackground::newSuperBackground;
using game::superBackground::wrapTile;

namespace {

// The visible area of a wide screen: its left edge at -40.
class WideScreen : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    saved_ = global::screen;
    global::screen.left = -40;
    global::screen.right = 520;
  }
  void TearDown() override {
    global::screen = saved_;
    RuntimeTest::TearDown();
  }
  global::ScreenRect saved_;
};

BackgroundSet skyLike() {
  BackgroundSet set;
  set.tintColor = "#ffe333";
  set.tintAlpha = 0.2f;
  set.layers = {{"assets/back/sky.png", 0, {}, {}, 320, 0},
                {"assets/back/b3.png", 0.1f, "add", 0.2f, 320, 0},
                {"assets/back/01middle.png", 0.1f, {}, {}, 195.5f, 90},
                {"assets/back/01over.png", 0.3f, {}, {}, 95, 120}};
  return set;
}

// The two tiles of a strip sit one tile width apart and cover the visible area.
void expectCovers(const game::superBackground::Layer& layer, float left, float right) {
  const float a = std::min(layer.l1->x, layer.l2->x), b = std::max(layer.l1->x, layer.l2->x);
  EXPECT_NEAR(b - a, 660, 0.01f);
  EXPECT_LE(a - 330, left);
  EXPECT_GE(b + 330, right);
}

}  // namespace

TEST_F(WideScreen, TilesWrapByWholeTurns) {
  struct Case {
    float x, wrapped;
  } cases[] = {
      {-370, 950}, {950, -370}, {-369, -369}, {949, 949},
      {-380, 940},                 // a frame's step past the left end
      {960, -360},                 // and past the right end
      {-1070, 250},                // one step of more than half a tile keeps the pair's spacing
      {-370 - 3 * 1320 - 5, 945},  // a single step of many tiles
      {950 + 5 * 1320 + 7, -363},
  };
  for (const Case& c : cases) EXPECT_NEAR(wrapTile(c.x, -40), c.wrapped, 1e-3) << c.x;
}

TEST_F(WideScreen, LayersBuildInOrderWithTheirLook) {
  auto back = newSuperBackground(skyLike());
  // static picture, three strips of two tiles, the tint on top
  ASSERT_EQ(back->numChildren(), 1 + 3 * 2 + 1);
  const auto& kids = back->children();
  EXPECT_FLOAT_EQ(kids[0]->width, 693);
  EXPECT_FLOAT_EQ(kids[0]->x, 240);
  EXPECT_EQ(kids[1]->blendMode, engine::BlendMode::Add);
  EXPECT_FLOAT_EQ(kids[1]->alpha, 0.2f);
  EXPECT_FLOAT_EQ(kids[3]->height, 195.5f);
  EXPECT_FLOAT_EQ(kids[3]->y, 250);
  ASSERT_EQ(back->layers.size(), 3u);
  EXPECT_FLOAT_EQ(back->layers[0].l1->x, 290);
  EXPECT_FLOAT_EQ(back->layers[0].l2->x, -370);
  EXPECT_EQ(kids.back(), back->tint);
  EXPECT_FLOAT_EQ(back->tint->alpha, 0.2f);
  EXPECT_FLOAT_EQ(back->tint->fill.color.g, 0xe3 / 255.0f);

  BackgroundSet untinted = skyLike();
  untinted.tintAlpha = 0;
  EXPECT_EQ(newSuperBackground(untinted)->tint, nullptr);
}

TEST_F(WideScreen, UpdatesMoveStripsBySpeedAndKeepThemCovering) {
  auto back = newSuperBackground(skyLike());
  const float staticX = back->children()[0]->x;
  back->update(100);  // the first update moves by minus the position
  EXPECT_FLOAT_EQ(back->diff, -100);
  const float after = back->layers[2].l1->x;
  back->update(100);  // no movement
  EXPECT_FLOAT_EQ(back->layers[2].l1->x, after);
  back->update(std::nullopt);
  EXPECT_FLOAT_EQ(back->last, 100);
  // small steps, then single large ones in both directions
  for (float position : {103.f, 106.f, 2000.f, 9000.f, -25000.f, -24997.f}) {
    back->update(position);
    for (const auto& layer : back->layers) expectCovers(layer, -40, 520);
  }
  EXPECT_FLOAT_EQ(back->children()[0]->x, staticX);
  back->destroy();
  EXPECT_TRUE(back->layers.empty());
  EXPECT_EQ(back->numChildren(), 2);  // the static picture and the tint go with the group
}

TEST_F(WideScreen, StaticSetNeverMoves) {
  BackgroundSet set;
  set.layers = {{"assets/back/sky.png", 0, {}, {}, 320, 0},
                {"assets/back/cave_back.png", 0, "add", 0.5f, 320, 0}};
  auto back = newSuperBackground(set);
  for (float p : {10.f, 5000.f, -300.f}) back->update(p);
  for (const auto& child : back->children()) EXPECT_FLOAT_EQ(child->x, 240);
}

// ---- water -------------------------------------------------------------------------------------

namespace {

class Water : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    water = game::waterSurface::newWaterSurface(false);
    water->x = -50;
    water->y = 250;
    engine::stage().insert(water);
  }
  game::waterSurface::WaterSurfaceRef water;
};

}  // namespace

TEST_F(Water, StillWaterStaysLevel) {
  for (int i = 0; i < 300; ++i) water->update(-0.75f);
  for (const auto& p : water->points) EXPECT_FLOAT_EQ(p.y, 205);
  // Without the ripples of the background waves the surface is the rest line plus the offsets.
  water->sineAmplitudes.fill(0);
  float offsets = 0;
  for (float o : water->sineOffsets) offsets += o;
  EXPECT_NEAR(water->overlapSines(123), offsets, 1e-5);
  water->update(0);
  for (size_t i = 0; i < 60; ++i) EXPECT_NEAR(water->shape->points[i].y, 205 + offsets, 1e-4);
  EXPECT_EQ(water->numChildren(), 1);  // the drawing is replaced, not piled up
}

TEST_F(Water, DropDentsTheNearestPointAndSpreads) {
  water->drop(5, 8);  // a tie between x 0 and x 10 goes to the later point
  EXPECT_FLOAT_EQ(water->points[1].y, 213);
  EXPECT_FLOAT_EQ(water->points[0].y, 205);
  water->update(0);
  EXPECT_GT(water->points[2].y, 205);
  EXPECT_GT(water->points[0].y, 205);
  EXPECT_FLOAT_EQ(water->points[30].y, 205);
  for (int i = 0; i < 2000; ++i) water->update(0);
  for (const auto& p : water->points) EXPECT_NEAR(p.y, 205, 0.05);  // damped back to rest
}

TEST_F(Water, SplashesOnceInFourHundredMsAndOnlyAfterBeingOut) {
  engine::physics::World world;
  auto sprite = engine::newCircle(&engine::stage(), 100, 260, 10);  // below the line
  world.addBody(sprite, engine::physics::BodyType::Dynamic, engine::physics::FixtureDef::circle());
  game::waterSurface::WaterMark mark;
  auto dent = [&] {
    float d = 0;
    for (const auto& p : water->points) d = std::max(d, p.y - 205);
    return d;
  };

  // Starting in the water: floats, but no splash.
  water->checkObject(*sprite, mark, 0, true);
  EXPECT_EQ(mark.underWater, true);
  EXPECT_FALSE(mark.dropTime);
  EXPECT_FLOAT_EQ(sprite->body->gravityScale(), -1);
  EXPECT_FLOAT_EQ(dent(), 0);

  auto out = [&] { sprite->y = 200; water->checkObject(*sprite, mark, 0, true); };
  auto in = [&] { sprite->y = 240; water->checkObject(*sprite, mark, 0, true); };  // y - 20 < 240
  out();
  EXPECT_EQ(mark.underWater, false);
  EXPECT_FLOAT_EQ(sprite->body->gravityScale(), 1);
  in();
  ASSERT_TRUE(mark.dropTime);
  const float first = dent();
  EXPECT_GE(first, 4);
  EXPECT_LE(first, 14);
  EXPECT_FLOAT_EQ(static_cast<float>(water->points[15].y - 205), first);  // x 100 + 50 -> 150

  const double splashed = *mark.dropTime;
  RuntimeTest::runFor(300);
  out();
  in();
  EXPECT_EQ(*mark.dropTime, splashed);  // within 400 ms: no second splash
  RuntimeTest::runFor(150);
  out();
  in();
  EXPECT_GT(*mark.dropTime, splashed);
}

TEST_F(Water, OnlyTheLeftOfTheScreenCounts) {
  auto sprite = engine::newCircle(&engine::stage(), 380, 300, 10);
  game::waterSurface::WaterMark mark;
  water->checkObject(*sprite, mark, 0, false);
  EXPECT_EQ(mark.underWater, true);
  water->checkObject(*sprite, mark, 25, false);  // screen x 405
  EXPECT_EQ(mark.underWater, false);
  water->checkObject(*sprite, mark, 0, false);
  EXPECT_TRUE(mark.dropTime);  // events note the time, only the drone dents the surface
  for (const auto& p : water->points) EXPECT_FLOAT_EQ(p.y, 205);
}

TEST_F(Water, ToxicWaterIsGreen) {
  auto toxic = game::waterSurface::newWaterSurface(true);
  toxic->update(0);
  water->update(0);
  EXPECT_GT(toxic->shape->fill.color.g, toxic->shape->fill.color.b);
  EXPECT_FLOAT_EQ(toxic->shape->stroke.color.g, 1);
  EXPECT_FLOAT_EQ(toxic->line->alpha, 0.87f);
  EXPECT_GT(water->shape->fill.color.b, water->shape->fill.color.g);
  EXPECT_FLOAT_EQ(water->line->alpha, 0.7f);
}

// ---- the older backgrounds ---------------------------------------------------------------------

TEST_F(WideScreen, OlderBackgroundPicksItsStripsAndCreature) {
  struct Case {
    std::optional<bool> ninja;
    int stage;
    const char *middle, *over;
    bool squid, sun;
  } cases[] = {
      {false, 1, "01middle.png", "01over.png", false, true},
      {false, 2, "02middle.png", "02over.png", true, false},
      {false, 3, "03middle.png", "03over.png", false, false},
      {true, 2, "middleNinja.png", "01over.png", false, false},
      {std::nullopt, 2, "02middle.png", "02over.png", false, false},  // only an explicit false
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.middle);
    auto back = game::background::newBackground(c.ninja, c.stage);
    EXPECT_EQ(back->middle1->fill.image, std::string("assets/back/") + c.middle);
    EXPECT_EQ(back->over2->fill.image, std::string("assets/back/") + c.over);
    EXPECT_EQ(back->squid != nullptr, c.squid);
    EXPECT_EQ(back->sun != nullptr, c.sun);
    EXPECT_FALSE(back->b2->isVisible);
    // Made with one update at 0 after a start at 500: over strips moved 250, middle ones 100.
    EXPECT_FLOAT_EQ(back->over1->x, 290 - 40 + 250);
    EXPECT_FLOAT_EQ(back->middle2->x, -290 - 40 + 100);
  }
}

TEST_F(WideScreen, OlderBackgroundStripsWrapAndKeepCovering) {
  auto back = game::background::newBackground(false, 2);
  for (float position : {10.f, 20.f, 900.f, 5000.f, -8000.f}) {
    back->update(position);
    for (auto pair : {std::pair{back->middle1, back->middle2}, std::pair{back->over1, back->over2}}) {
      const float a = std::min(pair.first->x, pair.second->x);
      const float b = std::max(pair.first->x, pair.second->x);
      EXPECT_NEAR(b - a, 580, 0.01f);
      EXPECT_LE(a - 290, -40);
      EXPECT_GE(b + 290, 520);
    }
    EXPECT_GE(back->squid->x, -350);
  }
  back->update(std::nullopt);
  EXPECT_FLOAT_EQ(back->last, -8000);
  back->destroy();
  EXPECT_TRUE(back->over1->removed());
  EXPECT_FALSE(back->squid->removed());  // goes with the group
}

TEST_F(WideScreen, SimpleBackgroundIsOnePlainRectangle) {
  auto back = game::simpleBackground::newSimpleBackground(0.2f, 0.4f, 0.6f);
  ASSERT_EQ(back->numChildren(), 1);
  EXPECT_FLOAT_EQ(back->rect->width, 580);
  EXPECT_FLOAT_EQ(back->rect->height, 400);
  EXPECT_FLOAT_EQ(back->rect->fill.color.b, 0.6f);
}
