/*
 * Builds a toggle box from rectangles and a label held in one group, and turns taps into state
 * changes. The touch handler that create() puts on mainBack calls toggle(), which flips `on`, has
 * update() repaint the small square and then reports through onSelect. Selection is a separate
 * state: select() and unselect() change only the flag and the outline, so they neither flip `on`
 * nor call back.
 */
#include "game/settingsButton.h"

#include <engine/input.h>

#include "main/helpers.h"

namespace game::settingsButton {

using engine::Color;
using engine::Paint;

namespace {
Color toColor(const Channels& c) { return {c[0], c[1], c[2], c[3]}; }
}  // namespace

void ToggleBox::select() {
  selected = true;
  outline->isVisible = true;
}

void ToggleBox::unselect() {
  selected = false;
  outline->isVisible = false;
}

void ToggleBox::toggle() {
  on = !on;
  update();
  // Runs last, so the callback already sees the new `on` and the repainted square.
  if (onSelect && !locked) onSelect(SelectEvent{this});
}

void ToggleBox::update() {
  const float v = on ? 1.0f : 0.2f;
  box->stroke = Paint::solid({v, v, v, 1});
}

ToggleBoxRef create(SelectFn onSelect, const std::string& text, float width, float height,
                    std::optional<Channels> mainColor, std::optional<Channels> textColor) {
  auto t = std::make_shared<ToggleBox>();
  t->onSelect = std::move(onSelect);
  if (textColor) {
    t->textColor = toColor(*textColor);
  } else {
    t->textColor = global::rgb(global::color.button);
    // Only the fallback colour is dimmed; a colour passed in keeps its own alpha.
    t->textColor.a = 0.2f;
  }
  t->main = mainColor ? toColor(*mainColor) : global::rgb(global::color.button);

  t->mainBack = engine::newRect(t.get(), 0, 0, width, height);
  t->mainBack->fill = Paint::solid({0, 0, 0, 0.01f});
  t->outline = engine::newRect(t.get(), 0, 0, width - 2, height - 2);
  t->outline->stroke = Paint::solid({1, 1, 1, 1});
  t->outline->strokeWidth = 2;
  t->outline->fill = Paint::solid({1, 1, 1, 0.2f});
  t->outline->blendMode = engine::BlendMode::Add;
  t->outline->isVisible = false;

  engine::TextOptions o;
  o.text = text;
  o.font = global::font.main;
  o.fontSize = 14;
  o.width = 120;
  o.align = engine::TextAlign::Left;
  t->label = engine::newText(t.get(), o);
  t->label->fill = Paint::solid(t->textColor);
  t->label->alpha = 0.8f;

  t->box = engine::newRect(t.get(), 40, 0, 8, 8);
  t->box->fill = Paint::none();
  t->box->strokeWidth = 3;
  // Gives the square its first stroke: `on` is still false, so it starts at grey 0.2.
  t->update();

  // The handler is stored in a shape the box itself owns, so capturing a shared_ptr here would
  // form a cycle and the box would never be freed.
  std::weak_ptr<ToggleBox> weak = t;
  t->mainBack->onTouch = [weak](const engine::TouchEvent& e) {
    const auto self = weak.lock();
    if (self && e.phase == engine::TouchPhase::Ended) self->toggle();
    return self != nullptr;
  };
  return t;
}

}  // namespace game::settingsButton
