/*
 * Makes the chasing monster and moves it frame by frame: forward by its speed plus a small share
 * of the drone's x, with a sine bob.
 */
#include "game/monster.h"

#include <cmath>

namespace game::monster {

MonsterRef newMonster(const std::string& folder, float speed) {
  auto m = std::make_shared<Monster>();
  m->name = "monster";
  m->speed = speed;
  m->image = engine::newImage(m.get(), folder + "/monster.png", 700, 333);
  m->x = -900;
  m->y = 75;
  return m;
}

void Monster::update(float droneX) {
  x += droneX / 10000 + speed;
  y = std::sin(x / 100) * 30 + 150;
  // A drone at 2000 pulls a monster at 500 up to 800.
  if (droneX - x > 1200) x = droneX - 1200;
}

}  // namespace game::monster
