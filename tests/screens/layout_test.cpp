// Every menu screen at the four window shapes a desktop player meets (3:2, 16:9, 4:3 and a wide
// 7:3): no two controls' touch areas overlap, and every control lies inside the window. The
// captures are kept under the build folder (screens/layout/<shape>/) to be looked at.
#include <engine/render.h>
#include <engine/window.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screens_fixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Shape {
  const char* name;
  int width, height;
};
const Shape kShapes[] = {{"960x640", 960, 640},
                         {"1136x640", 1136, 640},
                         {"1024x768", 1024, 768},
                         {"1680x720", 1680, 720}};

struct Control {
  std::string path;  // names from the stage down
  engine::DisplayObject::Bounds b;
};

// Every object that would take a touch and has a handler, with its path of names. Large ones
// (a panel or a cover that only swallows touches) are no controls.
void collect(const engine::DisplayObject& o, const std::string& path, std::vector<Control>& out) {
  if (!((o.isVisible && o.alpha > 0) || o.isHitTestable)) return;
  const std::string here = path + "/" + (o.name.empty() ? "?" : o.name);
  if (o.onTouch) {
    const auto b = o.contentBounds();
    const float area = (b.xMax - b.xMin) * (b.yMax - b.yMin);
    if (area < 0.25f * 480 * 320) out.push_back({here, b});
  }
  if (o.kind == engine::Kind::Group)
    for (const engine::Ref& c : static_cast<const engine::Group&>(o).children())
      collect(*c, here, out);
}

// The first object of that name below `o`, or nullptr.
const engine::DisplayObject* find(const engine::DisplayObject& o, const std::string& name) {
  if (o.name == name) return &o;
  if (o.kind != engine::Kind::Group) return nullptr;
  for (const engine::Ref& c : static_cast<const engine::Group&>(o).children())
    if (const auto* f = find(*c, name)) return f;
  return nullptr;
}

std::string describe(const Control& c) {
  std::ostringstream s;
  s << c.path << " [" << c.b.xMin << ".." << c.b.xMax << " x " << c.b.yMin << ".." << c.b.yMax
    << "]";
  return s.str();
}

json builtInResult(int stars, int sparks, int index) {
  return {{"bonus", stars},
          {"sparks", sparks},
          {"level", {{"index", index}, {"id", "1_" + std::to_string(index)}}}};
}

class LayoutTest : public screenstest::ScreensTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    const Shape s = GetParam();
    ASSERT_TRUE(engine::openWindow({true, s.width, s.height, "layout"}));
    out_ = fs::path(HOVIX_BUILD_DIR) / "screens" / "layout" / s.name;
    fs::create_directories(out_);
  }
  void TearDown() override {
    ScreensTest::TearDown();
    engine::closeWindow();
  }
  // Draws and keeps the screen, then checks its controls, and that the named texts lie inside
  // the window clear of every control.
  void check(const std::string& screen, const std::vector<std::string>& texts = {},
             std::size_t fewestControls = 3) {
    SCOPED_TRACE(screen);
    engine::renderFrame(engine::stage());  // texts measure themselves when drawn
    EXPECT_TRUE(engine::captureScreen((out_ / (screen + ".png")).string()));
    std::vector<Control> controls;
    collect(engine::stage(), "", controls);
    EXPECT_GE(controls.size(), fewestControls);
    const auto& s = global::screen;
    for (size_t i = 0; i < controls.size(); ++i) {
      const auto& a = controls[i].b;
      EXPECT_TRUE(a.xMin >= s.left - 0.5f && a.xMax <= s.right + 0.5f && a.yMin >= s.top - 0.5f &&
                  a.yMax <= s.bottom + 0.5f)
          << describe(controls[i]) << " reaches outside the window";
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const auto& b = controls[j].b;
        const bool overlap =
            a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
        EXPECT_FALSE(overlap) << describe(controls[i]) << " overlaps " << describe(controls[j]);
      }
    }
    for (const std::string& name : texts) {
      const engine::DisplayObject* t = find(engine::stage(), name);
      ASSERT_NE(t, nullptr) << name;
      const Control text{name, t->contentBounds()};
      const auto& a = text.b;
      EXPECT_TRUE(a.xMin >= s.left && a.xMax <= s.right && a.yMin >= s.top && a.yMax <= s.bottom)
          << describe(text) << " reaches outside the window";
      for (const Control& c : controls) {
        const auto& b = c.b;
        EXPECT_FALSE(a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax)
            << describe(text) << " covers " << describe(c);
      }
    }
  }
  fs::path out_;
};

}  // namespace

TEST_P(LayoutTest, NoControlOverlapsAnotherOrLeavesTheWindow) {
  // A player well into the game: 25 levels played, so most tiles are open, and a consent
  // answer, so the settings show PRIVACY.
  json box = {{"finishedIntro", true}, {"consent", true}};
  for (int level = 1; level <= 25; ++level)
    box["1_" + std::to_string(level)] = {{"bonus", level % 4}, {"parts", 2}};
  preset(box);
  start();
  ticks(2);

  enter("game.levelSelect");
  runFor(500);
  check("levelSelect", {"starTotal"});

  enter("game.settingsScreen");
  runFor(500);
  check("settings");

  G().currentLevel = 3;
  enter("game.scoreView2", builtInResult(2, 37, 3));
  runFor(3500);  // the buttons and the back arrow have slid in
  check("result");

  // A featured player level: its two lines of pay stay inside the 320 wide result panel.
  engine::removeScene("game.scoreView2");
  ticks(2);
  enter("game.scoreView2", {{"bonus", 1},
                            {"sparks", 0},
                            {"playerLevel", true},
                            {"level", {{"featured", true}, {"cleared", false}, {"id", "s_abc"}}}});
  runFor(3500);
  check("playerResult", {"completed", "bonusText"}, 2);  // back and RESTART
  for (const char* line : {"completed", "bonusText"}) {
    const engine::DisplayObject* t = find(engine::stage(), line);
    ASSERT_NE(t, nullptr) << line;
    const auto b = t->contentBounds();
    EXPECT_LE(b.xMax - b.xMin, 320 - 2 * 8) << line << " reaches the panel's edges";
  }

  enter("game.cutScene", G().stages[0][2]);
  runFor(1500);
  check("shop");
}

INSTANTIATE_TEST_SUITE_P(FourShapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           return std::string("w") + std::to_string(i.param.width) + "x" +
                                  std::to_string(i.param.height);
                         });
