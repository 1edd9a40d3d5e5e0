// Each prop, vehicle, creature, the cannon and the saucer drawn in a small scene with the
// built art, headless. The captures are kept under the build folder (screens/events_props/)
// for looking at; the test checks that each event's art shows where its sprite stands.
#include <engine/render.h>
#include <engine/window.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/events/Cannon.h"
#include "game/events/Ufo.h"
#include "props_fixture.h"
#include "support/screenshots.h"

namespace fs = std::filesystem;

namespace {

using Rgb = testsupport::Pixel;  // channels 0..255; -1 outside the capture

// A capture and the share of a box's pixels that are not a colour.
class Capture : public testsupport::Capture {
 public:
  using testsupport::Capture::Capture;
  // The share of the pixels inside the box that are not the colour c.
  double coverOver(const engine::DisplayObject::Bounds& b, Rgb c) const {
    int n = 0, other = 0;
    for (int y = static_cast<int>(b.yMin) + 1; y < static_cast<int>(b.yMax); ++y)
      for (int x = static_cast<int>(b.xMin) + 1; x < static_cast<int>(b.xMax); ++x) {
        const Rgb p = at(x, y);
        if (p.r < 0) continue;
        ++n;
        other += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 30;
      }
    return n == 0 ? 0 : static_cast<double>(other) / n;
  }
};

constexpr Rgb kSky{51, 64, 89};  // the backdrop below, in 0..255

class PropScreens : public propstest::Props {
 protected:
  void SetUp() override {
    Props::SetUp();
    ASSERT_TRUE(engine::openWindow({true, 480, 320, "prop screens"}));
    dir_ = testsupport::shotFolder("events_props");
  }
  void TearDown() override {
    engine::closeWindow();
    Props::TearDown();
  }
  // A dusky sky and a floor whose top is at y 280.
  void stageSet() {
    auto sky = engine::newRect(level.get(), 240, 160, 480, 320);
    sky->fill = engine::Paint::solid({kSky.r / 255.f, kSky.g / 255.f, kSky.b / 255.f, 1});
    auto floor = floorAt(240, 280, 2000);
    floor->fill = engine::Paint::solid({0.35f, 0.3f, 0.25f, 1});
  }
  std::string shoot(const std::string& name) { return testsupport::shoot(dir_, name); }
  fs::path dir_;
};

struct Scene {
  const char* name;
  float droneX, droneY;  // out of frame above, unless the scene wants it seen
  // Places the events; returns the ones whose art must show.
  std::function<std::vector<game::events::EventRef>(PropScreens&)> build;
  int frames;
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

}  // namespace

class PropScreensTable : public PropScreens, public ::testing::WithParamInterface<Scene> {};

TEST_P(PropScreensTable, ArtShowsWhereTheSpriteStands) {
  const Scene& s = GetParam();
  stageSet();
  makeDrone(s.droneX, s.droneY);
  const std::vector<game::events::EventRef> shown = s.build(*this);
  ASSERT_FALSE(shown.empty());
  frames(s.frames);
  const Capture cap(shoot(s.name));
  ASSERT_TRUE(cap.ok());
  for (const auto& e : shown) {
    ASSERT_TRUE(e && e->sprite);
    const auto b = e->sprite->contentBounds();
    // The bounds sit above the floor: what is not sky there is the event's art.
    EXPECT_GT(cap.coverOver(b, kSky), 0.3)
        << s.name << " type " << e->id.value_or(0) << " at " << b.xMin << ", " << b.yMin;
  }
}

namespace {

using Events = std::vector<game::events::EventRef>;

Events one(PropScreens& t, int type, float x, float y) { return {t.place(type, x, y)}; }

const Scene kScenes[] = {
    {"monster_floating", 0, -400, [](PropScreens& t) { return one(t, 7, 300, 150); }, 20},
    {"monster_leaping", 320, -400, [](PropScreens& t) { return one(t, 7, 240, 200); }, 14},
    {"monsterFish", 0, -400, [](PropScreens& t) { return one(t, 18, 240, 150); }, 20},
    {"blob", 0, -400, [](PropScreens& t) { return one(t, 24, 240, 250); }, 30},
    {"blob_hopping", 240, -400, [](PropScreens& t) { return one(t, 24, 260, 250); }, 12},
    {"snail", 380, -400, [](PropScreens& t) { return one(t, 33, 200, 240); }, 60},
    {"cannon", 200, -400,
     [](PropScreens& t) {
       // Placed so its first ball comes at once; three balls in the air.
       return Events{t.place(28, 240, 255)};
     },
     60 * 3},
    {"ufo_asleep", -200, -400, [](PropScreens& t) { return one(t, 4, 240, 120); }, 10},
    {"ufo_awake", 200, -300, [](PropScreens& t) { return one(t, 4, 240, 120); }, 3},
    {"asteroids", 240, -400,
     [](PropScreens& t) {
       Events e{t.place(2, 120, 240)};
       for (int i = 0; i < 6; ++i) e.push_back(t.place(5, 240 + i * 35.f, 250));
       return e;
     },
     60},
    {"trash", 240, -400,
     [](PropScreens& t) {
       Events e;
       for (int i = 0; i < 10; ++i) e.push_back(t.place(6, 50 + i * 42.f, 250));
       return e;
     },
     40},
    {"crates_and_ball", 240, -400,
     [](PropScreens& t) {
       return Events{t.place(10, 70, 250), t.place(11, 150, 240), t.place(16, 330, 210)};
     },
     60},
    {"planks_pillar_head", 240, -400,
     [](PropScreens& t) {
       return Events{t.place(17, 80, 250), t.place(20, 150, 260), t.place(29, 250, 240),
                     t.place(32, 360, 250)};
     },
     60},
    {"car", 240, -400, [](PropScreens& t) { return one(t, 8, 300, 240); }, 30},
    {"policeCar", 240, -400, [](PropScreens& t) { return one(t, 9, 300, 240); }, 30},
    {"superPoliceCar", 240, -400, [](PropScreens& t) { return one(t, 26, 300, 240); }, 20},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scenes, PropScreensTable, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// The cannon's scene: its balls and the muzzle fire are drawn, not only its base.
TEST_F(PropScreens, CannonBallsShowInFlight) {
  stageSet();
  makeDrone(200, -400);
  auto c = placeAs<game::events::Cannon>(28, 400, 255);
  for (int i = 0; i < 400 && c->shots < 2; ++i) frames(1);
  frames(8);
  ASSERT_EQ(c->balls.size(), 2u);
  const Capture cap(shoot("cannon_balls"));
  const auto& ball = *c->balls.front();
  EXPECT_GT(cap.coverOver(ball.contentBounds(), kSky), 0.3)
      << "the newest ball at " << ball.x << ", " << ball.y;
}
