// The editor drawn with the built art, headless, at 960 x 640 and 1136 x 640: a canvas with a few
// polygons and events, each panel, and the level list. The captures are kept under the build
// folder (screens/editor/); a few pixels are checked so that a blank or misplaced screen fails.
#include <SDL.h>
#include <SDL_image.h>
#include <engine/http.h>
#include <engine/render.h>
#include <engine/window.h>

#include <filesystem>

#include "editor_fixture.h"
#include "game/editor/editorLevelSelect.h"
#include "support/fake_http.h"

namespace fs = std::filesystem;
using editortest::EditorTest;
using nlohmann::json;
namespace ed = game::editor::editor;

namespace {

struct Rgb {
  int r = -1, g = -1, b = -1;
};

Rgb pixel(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (raw == nullptr) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  Rgb c{p[0], p[1], p[2]};
  SDL_FreeSurface(s);
  return c;
}

json level() {
  return json::parse(R"({
    "scene": 1, "backColor": "#00e4ff", "localID": 2, "timeCreated": 1714557600, "serverID": -1,
    "name": "Hill climb", "author": "Ann",
    "colorConfig": {"scene": 1, "c1": "#83a854", "c2": "#83a854", "back": "#00e4ff", "tile": "tile.png"},
    "player": {"x": 90, "y": 150},
    "polygons": [
      {"x": 40, "y": 220, "vertices": [0, 0, 160, -30, 260, 0, 260, 90, 0, 90]},
      {"x": 330, "y": 250, "conveyorBeltForce": 1, "vertices": [0, 0, 120, 0, 120, 30, 0, 30]},
      {"x": 250, "y": 20, "vertices": [0, 100, 50, 0, 100, 100]}
    ],
    "events": [
      {"id": 13, "x": 300, "y": 130, "type": "event", "coins": 10},
      {"id": 37, "x": 200, "y": 195, "type": "event", "coins": 10},
      {"id": 10, "x": 400, "y": 220, "type": "event", "coins": 10}
    ],
    "goal": 450
  })");
}

class EditorShots : public EditorTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    const auto [w, h] = GetParam();
    ASSERT_TRUE(engine::openWindow({true, w, h, "editor"}));
    engine::setHttpTransport(std::make_unique<support::FakeHttpTransport>());  // never answers
    out_ = fs::path(HOVIX_BUILD_DIR) / "screens" / "editor";
    fs::create_directories(out_);
  }
  void TearDown() override {
    engine::setHttpTransport(engine::makeCurlTransport());
    EditorTest::TearDown();
    engine::closeWindow();
  }
  std::string shoot(const std::string& name) {
    engine::renderFrame(engine::stage());
    const auto [w, h] = GetParam();
    const std::string png =
        (out_ / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
    EXPECT_TRUE(engine::captureScreen(png)) << png;
    return png;
  }
  // A window point of a content point.
  std::pair<int, int> at(float x, float y) const {
    const auto [w, h] = GetParam();
    const float scale = std::min(w / 480.0f, h / 320.0f);
    return {static_cast<int>((x - global::screen.left) * scale),
            static_cast<int>((y - global::screen.top) * scale)};
  }
  fs::path out_;
};

}  // namespace

TEST_P(EditorShots, TheCanvasEachPanelAndTheList) {
  preset({{"finishedIntro", true}, {"published", true}});
  start();
  runFor(1500);  // the opening iris
  G().levelHelper->saveLevel(*game::editor::documentFromJson(level()));
  ed::Editor& e = open(level());
  runFor(300);
  const std::string canvas = shoot("canvas");
  // The belt's arrows are drawn in the level colour over the right-hand ground.
  const auto [bx, by] = at(390, 265);
  const Rgb belt = pixel(canvas, bx, by);
  EXPECT_GT(belt.g, belt.b) << "the green belt";

  e.openAddPanel();
  runFor(100);
  const std::string addPanel = shoot("addPanel");
  const auto [px, py] = at(240, e.addPanel().y - 100);  // above the first line of cells
  const Rgb plate = pixel(addPanel, px, py);
  EXPECT_LT(std::abs(plate.r - plate.g), 30) << "the grey riveted panel";
  e.addPanel().cancel();

  e.openSettings();
  runFor(100);
  shoot("settingsPanel");
  e.settingsPanel().ok();

  e.publish();  // the note was accepted before: it sends at once and shows SENDING...
  runFor(200);
  shoot("publishPanel");
  e.publishPanel().ok();

  enter(game::editor::editorLevelSelect::kSceneName);
  runFor(300);
  const std::string list = shoot("levelList");
  EXPECT_EQ(scene<game::editor::editorLevelSelect::EditorLevelSelect>(
                game::editor::editorLevelSelect::kSceneName)
                .rows()
                .size(),
            1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorShots,
                         ::testing::Values(std::pair{960, 640}, std::pair{1136, 640}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });
