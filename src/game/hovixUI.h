#pragma once
// The menus' shared pieces: the riveted panel behind every menu dialog, the shop's stat bar,
// the get-sparks button, the published-level tile, and the one rounded button look of the
// menus. Every builder returns a fresh group that the caller places and owns; nothing here
// keeps state between calls.
#include <engine/display.h>
#include <engine/time.h>
#include <engine/tween.h>
#include <engine/widgets.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game::hovixUI {

// ---- the menus' rounded button ----------------------------------------------------------------

// Fills of the menu buttons (alpha 0.5 is applied by newMenuButton).
inline constexpr engine::Color kCyan{0, 1, 1, 1};
inline constexpr engine::Color kPink{1, 0, 0.5f, 1};
inline constexpr engine::Color kViolet{0.5f, 0.2f, 1, 1};

struct MenuButtonSpec {
  std::string label;
  float fontSize = 30;
  engine::Color fill = kCyan;  // drawn at alpha 0.5
  float width = 150, height = 50;
  float x = 0, y = 0;
  float labelOffsetX = 0;
};

// Rounded (corner radius 25), white label and white outline 3 wide, the fill at alpha 0.5,
// black at alpha 0.5 while pressed. `onRelease` runs when a touch ends on it.
std::shared_ptr<engine::Button> newMenuButton(engine::Group* parent, const MenuButtonSpec& spec,
                                              std::function<void()> onRelease);

// A square-cornered button with a white label in the menus' font, filled with `fill`, `green1`
// while pressed (the makers' screens and the older result screen).
struct PlainButtonSpec {
  std::string label;
  float fontSize = 20;
  float x = 0, y = 0, width = 150, height = 40;
  engine::Color fill{1, 1, 1, 1};
};
std::shared_ptr<engine::Button> newPlainButton(engine::Group* parent, const PlainButtonSpec& spec,
                                               std::function<void()> onRelease);

// Relabels a menu button, shrinking the label's size when the text would not fit inside the
// outline (the button's own font size is the most it takes).
void setMenuLabel(engine::Button& button, const std::string& label);

// Gives a label `size` points, or fewer where its text at that size would be wider than `room`.
void fitLabel(engine::Text& label, float size, float room);

// The back arrow "assets/btn_back.png" 100 by 63; `onRelease` runs when a touch ends on it.
std::shared_ptr<engine::Button> newBackButton(engine::Group* parent, float x, float y,
                                              std::function<void()> onRelease);

// A text in the menus' font, centred on (x, y) (a wrap `width` above 0 gives it a box).
std::shared_ptr<engine::Text> newLabel(engine::Group* parent, const std::string& text,
                                       float size, float x, float y, float width = 0,
                                       engine::TextAlign align = engine::TextAlign::Center);

// A result screen's star still to be won: it fades out and back in over `period` ms, again and
// again for as long as it lives or until the returned timer is cancelled.
engine::Timer blinkStar(const std::shared_ptr<engine::Shape>& star, double period);

// Shows or hides the letterbox bars of GAME, where the screen has them.
void showLetterbox(bool visible);

// The glowing spark: "assets/sparkglow.png" size x size scaled 1.5, drawn additively at alpha
// 0.5, with a white dot of radius `dot`.
engine::GroupRef newSparksIcon(engine::Group* parent, float size, float dot);

// Dark text for the menus' bright yellow sky, as the speed-run title is drawn.
inline constexpr engine::Color kMenuInk{0, 0, 0, 0.75f};

// A dark see-through plate behind a spark counter (its text, anchored at its right end, and its
// icon right of it), so the white count reads on the sun's glare, clouds and snow as on the
// dark looks. Each frame it takes the counter's width, visibility and alpha. Insert it just
// below the text.
std::shared_ptr<engine::Shape> newCounterPlate(const std::shared_ptr<engine::Text>& text,
                                               const engine::Ref& icon);

// ---- panel ------------------------------------------------------------------------------------

inline constexpr float kPatternTile = 140;  // the pattern repeats every 140 units

struct Panel : engine::Group {
  std::shared_ptr<engine::Shape> plate;
  std::array<std::shared_ptr<engine::Shape>, 4> screws;  // top left, bottom right, bottom left,
                                                         // top right
};
using PanelRef = std::shared_ptr<Panel>;

// A rounded plate w x h (corner radius 4) of the tiled pattern, tinted with `tint` (channels
// r, g, b, a; none leaves the pattern untinted), with a screw 8 units in from each corner (5
// units and half size with `smallScrews`), each turned to its own angle. The panel's position is
// its centre; it starts at x 200.
PanelRef newPanel(float width, float height, std::optional<std::array<float, 4>> tint,
                  bool smallScrews = false);
// A grey tint of level g at alpha 1, as most callers ask.
inline std::array<float, 4> grey(float g) { return {g, g, g, 1}; }

// The same pattern in a circle (tiled at 140 units across).
std::shared_ptr<engine::Shape> newCirclePanel(float radius,
                                              std::optional<std::array<float, 4>> tint);

// ---- stat bar ---------------------------------------------------------------------------------

inline constexpr float kStatTrack = 80;   // units of a full bar
inline constexpr double kStatTweenMs = 450;

struct StatsRect : engine::Group {
  std::shared_ptr<engine::Text> text;
  std::shared_ptr<engine::Shape> backMiddle, overMiddle, overEnd;
  // Moves the fill to fraction f (0 empty, 1 full) in 450 ms.
  void set(float f);
};
using StatsRectRef = std::shared_ptr<StatsRect>;

StatsRectRef newStatsRect(const std::string& label);
// Where set(f) takes the fill: its horizontal stretch and its end cap's x.
inline float statFillScale(float f) { return 40 * f; }
inline float statCapX(float f) { return kStatTrack * f - 33; }

// ---- get-sparks button ------------------------------------------------------------------------

// "assets/getmoresparks.png" 150 by 150 with "+ 100" below its centre; every touch on it goes to
// getMoreSparks of GAME.
engine::GroupRef newGetSparksButton(const std::optional<std::string>& hexColor = std::nullopt);

// ---- player-level tile ------------------------------------------------------------------------

struct PlayerLevelButton : engine::Group {
  std::shared_ptr<engine::Shape> back, check, stroke;
  std::shared_ptr<engine::Text> number, nameText, reward, rewardAmount;  // nameText: the level name
  bool cleared = false;
};
using PlayerLevelButtonRef = std::shared_ptr<PlayerLevelButton>;

// The picture file of a tile: themes above 4 count as 4 (below 1 as 1).
std::string playerLevelTheme(int theme, bool cleared);
PlayerLevelButtonRef newPlayerLevelButton(int theme, bool cleared, const std::string& number,
                                          const std::string& name,
                                          std::optional<int> reward = std::nullopt);

// ---- buy button ---------------------------------------------------------------------

// A rounded 150 x 50 button with a green label and a grey outline; it has no handler.
std::shared_ptr<engine::Button> newBuyBtn(const std::string& label);

}  // namespace game::hovixUI
