#pragma once
// A plain coloured background, the size of the widest view.
#include <engine/display.h>

#include <memory>

namespace game::simpleBackground {

class SimpleBackground : public engine::Group {
 public:
  std::shared_ptr<engine::Shape> rect;
  void update() {}
  void destroy() {}
};

using SimpleBackgroundRef = std::shared_ptr<SimpleBackground>;

// Channels in 0..1.
SimpleBackgroundRef newSimpleBackground(float r, float g, float b);

}  // namespace game::simpleBackground
