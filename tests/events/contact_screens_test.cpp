// Every contact event drawn in a small scene with the built art, headless, and a few of them
// caught in action (coil out, flipper kicked, bumper swollen, wind blowing). The captures are
// kept under the build folder (screens/events/) for looking at; the test checks that each
// event's art shows where its sprite stands.
#include "events/contact_fixture.h"
#include "game/events/FlipperBumper.h"
#include "game/events/Spike.h"
#include "game/events/flipperBase.h"
#include "game/events/springBase.h"
#include "game/events/windPipeBase.h"

#include <engine/render.h>
#include <engine/window.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Mean difference per channel between two captures over a square (window pixels).
double difference(const std::string& a, const std::string& b, int cx, int cy, int half) {
  SDL_Surface* ra = IMG_Load(a.c_str());
  SDL_Surface* rb = IMG_Load(b.c_str());
  if (ra == nullptr || rb == nullptr) return -1;
  SDL_Surface* sa = SDL_ConvertSurfaceFormat(ra, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_Surface* sb = SDL_ConvertSurfaceFormat(rb, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(ra);
  SDL_FreeSurface(rb);
  double sum = 0;
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || y < 0 || x >= sa->w || y >= sa->h) continue;
      const uint8_t* pa = static_cast<const uint8_t*>(sa->pixels) + y * sa->pitch + x * 4;
      const uint8_t* pb = static_cast<const uint8_t*>(sb->pixels) + y * sb->pitch + x * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(pa[c] - pb[c]);
      n += 3;
    }
  SDL_FreeSurface(sa);
  SDL_FreeSurface(sb);
  return n > 0 ? sum / n : -1;
}

class ContactScreens : public contacttest::ContactBench {
 protected:
  void SetUp() override {
    ContactBench::SetUp();
    ASSERT_TRUE(engine::openWindow({true, 480, 320, "contact screens"}));
    dir_ = fs::path(HOVIX_BUILD_DIR) / "screens" / "events";
    fs::create_directories(dir_);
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
  std::string shoot(const std::string& name) {
    engine::renderFrame(engine::stage());
    const std::string png = (dir_ / (name + ".png")).string();
    EXPECT_TRUE(engine::captureScreen(png)) << png;
    return png;
  }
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
