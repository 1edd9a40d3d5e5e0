#pragma once
// The prop shape table: the fixtures of every prop the events build with addSpecial.
#include <engine/physics.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/collision.h"

namespace game {

struct PropFixture {
  std::string pe_fixture_id;
  float density = 1, friction = 0.5f, bounce = 0;
  engine::physics::Filter filter = collision::kPartFilter;
  std::vector<float> shape;     // x1, y1, x2, y2, ... around the image's centre
  std::optional<float> radius;  // a circle instead of a polygon
};

struct PropShapeTable {
  std::map<std::string, std::vector<PropFixture>> data;
  // The fixtures of a prop, in order; null for a name the table does not hold.
  std::vector<PropFixture>* get(const std::string& name);
  // The pe_fixture_id of fixture `index` (1-based) of a prop; "" when there is none.
  std::string getFixtureId(const std::string& name, int index) const;
};

// A new table with every shape coordinate and radius multiplied by scale.
PropShapeTable physicsData(float scale = 1);

}  // namespace game
