/*
 * Pure functions that decide the editor's controls, copy charges, names and positions from their
 * arguments alone, with no state kept between calls.
 */
#include "game/editor/editorRules.h"

#include <algorithm>

namespace game::editor::editorRules {

Controls controlsFor(SelectionKind kind) {
  switch (kind) {
    case SelectionKind::None:
      return {false, false, false};
    case SelectionKind::Polygon:
      return {true, true, false};
    case SelectionKind::Event:
      return {true, true, true};
    case SelectionKind::Start:
    case SelectionKind::Goal:
      return {false, false, true};
    case SelectionKind::Special:
      return {true, false, true};
  }
  return {};
}

std::string duplicateLabel(std::optional<int> coins) {
  return "DUPLICATE (" + std::to_string(coins.value_or(0)) + ")";
}

// A balance equal to the price is enough: 50 against 50 is Paid, against 49 TooDear. A price of 0
// is Paid, not Free, though duplicateLabel() shows 0 for both.
Charge duplicateCharge(std::optional<int> coins, long long balance) {
  if (!coins) return Charge::Free;
  return *coins > balance ? Charge::TooDear : Charge::Paid;
}

std::string levelNameOf(const std::string& typed, const std::string& fallback) {
  return typed.empty() || typed == " " ? fallback : typed;
}

float clampToScreen(float y, float top, float bottom) {
  // std::clamp needs its upper bound not below the lower one; if bottom is above top on screen,
  // top wins.
  return std::clamp(y, top, std::max(top, bottom));
}

float panelCentreY(float y, float below, float bottom) {
  return y + below <= bottom ? y : bottom - kPanelMargin - below;
}

Place polygonPlace(const std::string& shape, float scroll) {
  if (shape == "5poly" || shape == "7poly") return {scroll + 265, 120};
  return {scroll + 240, 80};
}

}  // namespace game::editor::editorRules
