#pragma once
// A labelled on/off toggle box: an invisible touch area, the label, a small state square and an
// outline shown while the box is selected. The box starts off; a caller showing a stored setting
// sets `on` and calls update().
#include <engine/display.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game::settingsButton {

class ToggleBox;

struct SelectEvent {
  ToggleBox* target = nullptr;
};
using SelectFn = std::function<void(const SelectEvent&)>;
using Channels = std::array<float, 4>;

class ToggleBox : public engine::Group {
 public:
  bool on = false;
  bool selected = false;
  bool locked = false;  // a locked box still flips, but does not call back
  SelectFn onSelect;
  engine::Color textColor;
  engine::Color main;  // kept for callers; not drawn

  std::shared_ptr<engine::Shape> mainBack, outline, box;
  std::shared_ptr<engine::Text> label;

  void select();
  void unselect();
  // Flips `on`, redraws, then calls onSelect unless locked.
  void toggle();
  void update();
};
using ToggleBoxRef = std::shared_ptr<ToggleBox>;

ToggleBoxRef create(SelectFn onSelect, const std::string& text, float width, float height,
                    std::optional<Channels> mainColor = std::nullopt,
                    std::optional<Channels> textColor = std::nullopt);

}  // namespace game::settingsButton
