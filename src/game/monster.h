#pragma once
// The chasing monster of some levels: a big image that advances every frame, bobs, and
// never falls more than 1200 units behind the drone.
#include <engine/display.h>

#include <memory>
#include <string>

namespace game::monster {

class Monster : public engine::Group {
 public:
  float speed = 0;  // units per frame
  std::shared_ptr<engine::Shape> image;

  // One frame, given the drone's x.
  void update(float droneX);
  void destroy() {}
};

using MonsterRef = std::shared_ptr<Monster>;

// `folder` is "assets/levels/<level>"; the image is "monster.png" in it.
MonsterRef newMonster(const std::string& folder, float speed);

}  // namespace game::monster
