/*
 * Builds a speech bubble that fits its text: the text is laid out first, the box is sized from the
 * measurement, and the pointer is placed from the box.
 */
#include "game/speechBubble.h"

#include <engine/render.h>
#include <engine/time.h>

#include "main/helpers.h"

namespace game::speechBubble {

SpeechBubbleRef newSpeechBubble(const std::string& content) {
  auto b = std::make_shared<SpeechBubble>();
  b->name = "speechBubble";
  b->timeStamp = engine::now();

  engine::TextOptions o;
  o.text = content;
  o.font = global::font.main;
  o.fontSize = 14;
  // size() counts bytes, not characters, so accented text reaches the wider setting sooner.
  o.width = content.size() < 20 ? 70 : 90;
  o.align = engine::TextAlign::Left;
  b->text = engine::newText(nullptr, o);
  b->text->fill = engine::Paint::solid({0, 0, 0, 1});
  engine::layoutText(*b->text);
  const float tw = b->text->measuredWidth, th = b->text->measuredHeight;

  // A text measured at 60 by 17 gives a box of 82 by 37 and puts the pointer at (11, 24.5).
  const float rw = tw + 22, rh = th + 20;
  b->box = engine::newRoundedRect(b.get(), -4, -3, rw, rh, 10);
  b->box->fill = engine::Paint::solid({1, 1, 1, 1});
  b->insert(b->text);

  b->pointer = engine::newPolygon(b.get(), rw / 2 - 30, rh / 2 + 6, {{0, 0}, {11, 0}, {-4, 18}});
  b->pointer->fill = engine::Paint::solid({1, 1, 1, 1});
  b->pointer->stroke = engine::Paint::solid({1, 1, 1, 1});
  b->pointer->strokeWidth = 1;
  return b;
}

}  // namespace game::speechBubble
