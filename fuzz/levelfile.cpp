// A level file from anywhere: read, checked, built into a world, and a second of play stepped.
// Whatever the bytes, nothing may stop the program.
#include <engine/display.h>
#include <engine/physics.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/levelCreator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  pugi::xml_document doc;
  std::string why;
  if (!game::levelCreator::readLevelFile(text, doc, why)) return 0;
  auto& world = engine::physics::world();
  world.clear();
  world.setGravity(0, 7);
  world.start();
  engine::GroupRef group = engine::newGroup();
  const nlohmann::json cc = {
      {"tile", "tile.png"}, {"c1", "#808080"}, {"c2", "#ff8000"}, {"edgeHeight", 10}};
  game::BuiltLevel level = game::levelCreator::create(*group, doc.child("svg"), false, &cc);
  for (int i = 0; i < 60; ++i) world.step(1.0 / 60);
  world.clear();
  group->removeSelf();
  return 0;
}
