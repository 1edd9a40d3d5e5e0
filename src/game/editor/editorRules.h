#pragma once
// The editor's rules apart from drawing: what the controls show for a selection, what a copy
// costs, what a typed name becomes, and where a dragged object may go.
#include <optional>
#include <string>

namespace game::editor::editorRules {

// What is selected on the canvas; Special: an object whose `type` is "special".
enum class SelectionKind { None, Polygon, Event, Start, Goal, Special };

struct Controls {
  bool menu = false;       // the object menu (REMOVE, DUPLICATE)
  bool duplicate = false;  // DUPLICATE within it
  bool frame = false;      // the selection frame (polygons show their handles instead)
};
Controls controlsFor(SelectionKind kind);

// "DUPLICATE (n)", n being the selection's price (0 without one).
std::string duplicateLabel(std::optional<int> coins);

enum class Charge { Free, Paid, TooDear };
// A copy is refused only when its price exceeds the balance; a price equal to it is paid.
Charge duplicateCharge(std::optional<int> coins, long long balance);

// The name (or author) a level keeps: the typed text, or `fallback` for an empty text or one
// blank; anything else, two blanks included, stays as typed.
std::string levelNameOf(const std::string& typed, const std::string& fallback);
inline constexpr const char* kUntitled = "Untitled";
inline constexpr const char* kNoName = "No name";

// A dragged object's finger is held between the screen's top and bottom.
float clampToScreen(float y, float top, float bottom);

// The centre y of a panel whose lowest control reaches `below` under its centre: `y` where the
// panel fits above the visible bottom, else raised whole until that control keeps kPanelMargin
// above it (a 3:2 or 16:9 window is 320 units high, and the panels reach lower).
inline constexpr float kPanelMargin = 8;
float panelCentreY(float y, float below, float bottom);

// Where an added polygon lands on the canvas, with the canvas scrolled by `scroll`.
struct Place {
  float x = 0, y = 0;
};
Place polygonPlace(const std::string& shape, float scroll);

// What share of additions, copies and removals make a side character speak.
inline constexpr double kAddCheer = 0.4, kCopyCheer = 0.3, kRemoveWorry = 0.6;

}  // namespace game::editor::editorRules
