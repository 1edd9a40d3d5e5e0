/*
 * Builds a group holding one opaque 580 by 400 rectangle at (240, 160), filled with the given
 * colour.
 */
#include "game/simpleBackground.h"

namespace game::simpleBackground {

SimpleBackgroundRef newSimpleBackground(float r, float g, float b) {
  auto back = std::make_shared<SimpleBackground>();
  back->rect = engine::newRect(back.get(), 240, 160, 580, 400);
  back->rect->fill = engine::Paint::solid({r, g, b, 1});
  return back;
}

}  // namespace game::simpleBackground
