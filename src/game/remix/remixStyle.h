#pragma once
// What the remix screens and panels share: their portrait layout on this landscape screen, the
// remix button look, the silhouette picture behind them, the spendable balance with its spark
// sign, and the way they print numbers.
#include <engine/display.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>
#include <string>

namespace game {
class Game;
}

namespace game::remix {

// The remix screens are laid out on a portrait screen 320 wide and 480 tall (centre 160, 240).
// Here they stand in a column at the content centre, scaled so those 480 units fill the 320 of
// the landscape height; the visible edges are given in the column's units.
inline constexpr float kColumnScale = 320.0f / 480.0f;
inline constexpr float kCentreX = 160, kCentreY = 240;

struct Column {
  engine::GroupRef group;  // place the screen's objects here, in portrait units
  float left = 0, top = 0, right = 320, bottom = 480;  // the visible area, in those units
};
// A column group inserted into `parent`, over the visible area of the screen.
Column newColumn(engine::Group& parent);

// Numbers in their shortest decimal form, at most 14 significant digits: 27.5, 5, 0.26.
std::string number(double v);

// The silhouette picture of a level (level mod 10), or the plain sky; the screens take the sky
// at level 40 and after a won run.
std::string silhouetteImage(int level, bool sky);
// The picture centred on the screen, large enough to cover the visible area.
std::shared_ptr<engine::Shape> newSilhouette(engine::Group& parent, const std::string& image);

// A rounded button with a white label, black fill at alpha 0.1 and a white outline 2 wide;
// solid black fill and outline while pressed. `act` runs when a touch ends on it.
struct RemixButtonSpec {
  std::string label;
  float fontSize = 22;
  float width = 160, height = 40, cornerRadius = 20;
  float x = 0, y = 0;
};
std::shared_ptr<engine::Button> newRemixButton(engine::Group* parent, const RemixButtonSpec& spec,
                                               std::function<void(const engine::TouchEvent&)> act);

// The spark sign: the glow "assets/sparkglow.png" (28 by 28, additive, alpha 0.25, scale 1.2)
// over a white dot of radius 5.
engine::GroupRef newSparkSign(engine::Group* parent, float x, float y);

// The spendable balance: banked sparks plus the run's, less what its continues cost.
long long spendableBalance(const Game& game);
// The balance at the top right of the column (32 points, right-aligned 20 from the right edge,
// 16 below the top) with its spark sign to the right.
std::shared_ptr<engine::Text> newBalance(const Column& column, long long balance);

// A white text in the game's font, centred on (x, y).
std::shared_ptr<engine::Text> newRemixText(engine::Group* parent, const std::string& text,
                                           float size, float x, float y);

// The stage's spark counter counts the game's own sparks: the remix screens show their balance
// in its place and hide it meanwhile.
void showStageCounter(bool visible);

// "- LEVEL n -".
std::string levelLine(int level);

}  // namespace game::remix
