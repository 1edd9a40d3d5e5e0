// The editor's panels at the window shapes a desktop player meets (3:2, 16:9 twice, 1:1): every
// control a player must press lies inside the visible screen, the panel's buttons keep clear of
// each other and of the get-sparks button, and a tap on them does what it says.
#include <engine/window.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "game/editor/editorRules.h"

using editortest::EditorTest;
namespace ed = game::editor::editor;
namespace rules = game::editor::editorRules;

namespace {

// The width and height handed to openWindow; the test runs once per shape.
struct Shape {
  int width, height;
};

// Builds the text for a failed check, so the message shows the box that was out of place.
std::string describe(const char* what, const engine::DisplayObject::Bounds& b) {
  std::ostringstream s;
  s << what << " [" << b.xMin << ".." << b.xMax << " x " << b.yMin << ".." << b.yMax << "]";
  return s.str();
}

// Compares the object's bounds with the visible screen and allows half a unit past each edge, so
// rounding in the scaling does not fail a button that sits right on the border.
void expectOnScreen(const char* what, const engine::DisplayObject& o) {
  const auto b = o.contentBounds();
  const auto& s = global::screen;
  EXPECT_TRUE(b.xMin >= s.left - 0.5f && b.xMax <= s.right + 0.5f && b.yMin >= s.top - 0.5f &&
              b.yMax <= s.bottom + 0.5f)
      << describe(what, b) << " reaches outside the screen " << s.left << ".." << s.right << " x "
      << s.top << ".." << s.bottom;
}

// Two boxes overlap when their ranges cross on both axes. The comparisons are strict, so boxes
// that merely share an edge, such as 0..10 and 10..20, count as apart.
void expectApart(const char* a, const engine::DisplayObject& p, const char* b,
                 const engine::DisplayObject& q) {
  const auto x = p.contentBounds(), y = q.contentBounds();
  EXPECT_FALSE(x.xMin < y.xMax && y.xMin < x.xMax && x.yMin < y.yMax && y.yMin < x.yMax)
      << describe(a, x) << " overlaps " << describe(b, y);
}

// The part of the get-sparks button that takes the touch.
const engine::DisplayObject& coinOf(const engine::Group& button) {
  // The child is found by name, so renaming the coin breaks this lookup. ADD_FAILURE marks the
  // test failed but does not leave the function, which is why the whole button is returned: the
  // caller still gets a valid reference.
  for (const engine::Ref& c : button.children())
    if (c->name == "coin") return *c;
  ADD_FAILURE() << "the get-sparks button has no coin";
  return button;
}

class EditorLayout : public EditorTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    // The fixture is set up before the window takes the tested shape. If the window cannot open,
    // the fatal assertion keeps the test body from running.
    EditorTest::SetUp();
    ASSERT_TRUE(engine::openWindow({true, GetParam().width, GetParam().height, "editor"}));
  }
  void TearDown() override {
    // The order mirrors SetUp: the fixture is torn down while the window still exists.
    EditorTest::TearDown();
    engine::closeWindow();
  }
};

}  // namespace

TEST(EditorRules, APanelIsRaisedOnlyWhereItWouldPassTheBottom) {
  // The arguments are the panel's centre, half its height and the screen's bottom. 160 + 180 = 340
  // just fits a bottom of 340 and stays, with no margin added; at 320 the panel would pass the
  // bottom, so it is raised until the margin is free below it. The last line does the same for 160
  // + 175 = 335 against 330.
  EXPECT_FLOAT_EQ(rules::panelCentreY(160, 180, 340), 160) << "a 4:3 window holds it as it is";
  EXPECT_FLOAT_EQ(rules::panelCentreY(160, 180, 400), 160);
  EXPECT_FLOAT_EQ(rules::panelCentreY(160, 180, 320), 320 - rules::kPanelMargin - 180);
  EXPECT_FLOAT_EQ(rules::panelCentreY(160, 175, 330), 330 - rules::kPanelMargin - 175);
}

TEST_P(EditorLayout, EveryPanelButtonIsOnScreenAndAnswersATap) {
  // The flags are set before start(), so the game already finds them when it begins.
  preset({{"finishedIntro", true}, {"consent", true}});
  start();
  ed::Editor& e = open();  // a new level opens with its settings panel
  // The panel gets some time to appear before its bounds are read.
  runFor(300);
  auto& settings = e.settingsPanel();
  ASSERT_TRUE(settings.isVisible);
  expectOnScreen("settings OK", *settings.okButton);
  expectOnScreen("name field", *settings.textName);
  expectOnScreen("author field", *settings.textAuthor);
  for (const auto& s : settings.scenes) expectOnScreen("scene picture", *s);
  for (const auto& c : settings.circles) expectOnScreen("colour", *c);
  tap(*settings.okButton);
  EXPECT_FALSE(settings.isVisible) << "settings OK closes the panel";
  EXPECT_FALSE(e.overlay().isVisible);

  e.openAddPanel();
  runFor(100);
  auto& add = e.addPanel();
  // The checks below read and tap this panel, so the test stops here if it did not open.
  ASSERT_TRUE(add.isVisible);
  expectOnScreen("add OK", *add.okButton);
  expectOnScreen("add CANCEL", *add.cancelButton);
  const engine::DisplayObject& coin = coinOf(e.sparksButton());
  expectOnScreen("get sparks", coin);
  expectApart("add OK", *add.okButton, "add CANCEL", *add.cancelButton);
  expectApart("add CANCEL", *add.cancelButton, "get sparks", coin);
  // A new level can already hold a polygon, so the count is compared with this one and not with
  // zero.
  const auto polygons = e.polygons().size();
  tap(*add.okButton);  // BOX, selected from the start, costs nothing
  EXPECT_EQ(e.polygons().size(), polygons + 1) << "add OK placed the box";
  EXPECT_FALSE(add.isVisible);

  // The second visit shows that CANCEL adds nothing: the count stays at the single box placed
  // before.
  e.openAddPanel();
  tap(*add.cancelButton);
  EXPECT_FALSE(add.isVisible) << "CANCEL closes the panel";
  EXPECT_EQ(e.polygons().size(), polygons + 1);
}

INSTANTIATE_TEST_SUITE_P(FourShapes, EditorLayout,
                         ::testing::Values(Shape{960, 640}, Shape{1136, 640}, Shape{1280, 720},
                                           Shape{800, 800}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           // Names each run after its window, such as 960x640. The separator is a
                           // letter because googletest accepts only letters, digits and
                           // underscores in these names.
                           return std::to_string(i.param.width) + "x" +
                                  std::to_string(i.param.height);
                         });
