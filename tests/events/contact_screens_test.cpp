// Every contact event drawn in a small scene with the built art, headless, and a few of them
// caught in action (coil out, flipper kicked, bumper swollen, wind blowing). The captures are
// kept under the build folder (screens/events/) for looking at; the test checks that each
// event's art shows where its sprite stands.
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "events/contact_fixture.h"
#include "game/events/FlipperBumper.h"
#include "game/events/Spike.h"
#include "game/events/flipperBase.h"
#include "game/events/springBase.h"
#include "game/events/windPipeBase.h"
#include "support/screenshots.h"

namespace fs = std::filesystem;

namespace {

// Mean difference per channel between two captures over a square (window pixels).
double difference(const std::string& a, const std::string& b, int cx, int cy, int half) {
  const testsupport::Capture ca(a), cb(b);
  if (!ca.ok() || !cb.ok()) return -1;
  double sum = 0;
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || y < 0 || x >= ca.width() || y >= ca.height()) continue;
      const testsupport::Pixel p = ca.at(x, y), q = cb.at(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      n += 3;
    }
  return n > 0 ? sum / n : -1;
}

class ContactScreens : public contacttest::ContactBench {
 protected:
  void SetUp() override {
    ContactBench::SetUp();
    ASSERT_TRUE(engine::openWindow({true, 480, 320, "contact screens"}));
    dir_ = testsupport::shotFolder("events");
  }
  void TearDown() override {
    engine::closeWindow();
    ContactBench::TearDown();
  }
  // A dusky sky and a floor whose top is at y 290.
  void scenery() {
    auto sky = engine::newRect(level.get(), 240, 160, 480, 320);
    sky->fill = engine::Paint::solid({0.16f, 0.2f, 0.3f, 1});
    auto floor = staticBox(240, 305, 480, 30);
    floor->fill = engine::Paint::solid({0.35f, 0.3f, 0.25f, 1});
  }
  std::string shoot(const std::string& name) { return testsupport::shoot(dir_, name); }
  fs::path dir_;
};

struct Shot {
  const char* name;
  int type;
  float x, y;
  std::function<void(ContactScreens&, game::events::EventObject&)> action;  // may be empty
};

}  // namespace

TEST_F(ContactScreens, EachEventShowsItsArt) {
  const Shot shots[] = {
      {"spike", 15, 240, 120, {}},
      {"spikeBall", 13, 240, 200, {}},
      {"spikeBallSmall", 25, 240, 200, {}},
      {"spring", 35, 230, 272, {}},
      {"springRight", 36, 250, 272, {}},
      {"springUp", 37, 240, 272, {}},
      {"springDown", 38, 240, 100, {}},
      {"flipper", 27, 240, 270, {}},
      {"flipperRight", 31, 240, 270, {}},
      {"flipperBumper", 12, 240, 200, {}},
      {"propeller", 1, 240, 170, {}},
      {"reversePropeller", 34, 240, 170, {}},
      {"bigPropeller", 14, 240, 160, {}},
      {"windPipe", 21, 240, 235, {}},
      {"windPipeDown", 23, 240, 60, {}},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    resetRun();
    scenery();
    makeDrone(60, -200);  // near, out of frame
    const std::string empty = shoot(std::string(s.name) + "_empty");
    auto e = place(s.type, s.x, s.y);
    ASSERT_TRUE(e);
    frames(90);  // long enough for the wind to fill its column
    const std::string png = shoot(s.name);
    const auto& sp = *e->sprite;
    const double d = difference(empty, png, static_cast<int>(sp.x), static_cast<int>(sp.y), 3);
    EXPECT_GT(d, 20) << "the art shows at the sprite";
    fs::remove(empty);
  }
}

TEST_F(ContactScreens, EventsInAction) {
  scenery();
  makeDrone(60, -200);
  // A spring with its coil out.
  auto spring = std::dynamic_pointer_cast<game::events::SpringEvent>(place(35, 120, 272));
  // A kicked flipper and a swollen bumper.
  auto flipper = std::dynamic_pointer_cast<game::events::FlipperEvent>(place(27, 250, 270));
  auto bumper = std::dynamic_pointer_cast<game::events::FlipperBumper>(place(12, 380, 150));
  // A wind pipe blowing a crate up.
  auto pipe = std::dynamic_pointer_cast<game::events::WindPipeEvent>(place(21, 420, 235));
  auto box = crate(420, 160);
  runFor(350);
  auto prop = crate(0, 0);
  prop->body->setGravityScale(0);
  touch(spring->trigger, prop);
  touch(flipper->flipper, prop);
  touch(bumper->bumper, prop);
  prop->removeSelf();
  runFor(110);
  ASSERT_TRUE(flipper->kicked());
  EXPECT_GT(spring->coil->x, 120 + 11) << "still out";
  EXPECT_FLOAT_EQ(bumper->bumper->xScale, 1);
  bumper->bumper->xScale = bumper->bumper->yScale = 1.2f;  // caught swollen
  EXPECT_LT(box->y, 160) << "the crate rides the wind";
  shoot("contactEventsInAction");
}
