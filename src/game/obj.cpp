/*
 * Holds the collision outlines of the props as a table from prop name to a list of fixtures. Small
 * helpers turn sizes into polygons, rows fills the table with them and with hand-set outlines, and
 * physicsData scales a fresh copy for the caller. Coordinates are relative to the image's centre
 * and written at scale 1. The two lookups work on that finished copy, so a change made through get
 * stays in that table.
 */
#include "game/obj.h"

#include <cmath>

namespace game {
namespace {

// Leaves radius empty, which marks the fixture as a polygon; the filter and id keep the defaults
// of PropFixture.
PropFixture poly(float density, float friction, float bounce, std::vector<float> shape) {
  PropFixture f;
  f.density = density;
  f.friction = friction;
  f.bounce = bounce;
  f.shape = std::move(shape);
  return f;
}

// Sets radius and leaves shape empty, the reverse of poly.
PropFixture circle(float density, float friction, float bounce, float radius) {
  PropFixture f;
  f.density = density;
  f.friction = friction;
  f.bounce = bounce;
  f.radius = radius;
  return f;
}

// A box of the given size, inset a little so the body sits inside the image's outline.
std::vector<float> box(float w, float h, float inset = 1) {
  // A 60 x 60 box with inset 1 has its corners at 29 units from the centre on each axis. The inset
  // must stay below half of the smaller side, or the corners change sides.
  const float x = w / 2 - inset, y = h / 2 - inset;
  return {-x, -y, x, -y, x, y, -x, y};
}

// An octagon inside a w x h ellipse: rounded bodies (heads, blobs, fish).
std::vector<float> oval(float w, float h, float inset = 1) {
  std::vector<float> s;
  const float rx = w / 2 - inset, ry = h / 2 - inset;
  for (int i = 0; i < 8; ++i) {
    // The half step puts the points at 22.5, 67.5 degrees and so on, giving flat edges at the top,
    // bottom and sides. Coordinates round to half units: for 54 x 45 the radii are 26 and 21.5,
    // and the first point is 24, 8.
    const float a = (i + 0.5f) * 3.14159265f / 4;
    s.push_back(std::round(rx * std::cos(a) * 2) / 2);
    s.push_back(std::round(ry * std::sin(a) * 2) / 2);
  }
  return s;
}

// An uneven hexagon inside a w x h box: the small rocks.
std::vector<float> rock(float w, float h) {
  // Six x, y pairs as fractions of the width and height, none beyond half a side. For a 22 x 14
  // rock the first pair gives -11 and 0.7, which rounds to 0.5.
  const float k[12] = {-0.5f, 0.05f, -0.3f, -0.45f, 0.2f, -0.5f, 0.5f, -0.1f, 0.4f, 0.45f, -0.3f, 0.5f};
  std::vector<float> s;
  for (int i = 0; i < 12; i += 2) {
    s.push_back(std::round(k[i] * w * 2) / 2);
    s.push_back(std::round(k[i + 1] * h * 2) / 2);
  }
  return s;
}

std::map<std::string, std::vector<PropFixture>> rows() {
  std::map<std::string, std::vector<PropFixture>> t;
  // ---- the rows the level format fixes
  t["meteorit"] = {poly(25, 0.6f, 0, {-44, -9, -22, -24, 21, -23, 50, 0, 42, 13, 16, 24, -31, 23, -48, 12})};
  // The narrow upper piece stands on the base's top edge at y -8, from x -2.5 to 2.5. The order in
  // the list is the index that getFixtureId takes, so swapping the pieces renumbers them.
  t["turretBase"] = {poly(25, 0.5f, 0, {-15.5f, 5, -6.5f, -7, -2.5f, -8, 2.5f, -8, 6.5f, -7, 15.5f, 6, 15.5f, 22, -15.5f, 22}),
                     poly(25, 0.5f, 0, {2.5f, -23, 2.5f, -8, -2.5f, -8, -2.5f, -23})};
  // The outline has hollows that a single convex polygon cannot follow, so five pieces meet edge
  // to edge. Moving a shared corner means changing it in each piece that uses it.
  t["ufo"] = {poly(10, 0.2f, 0.5f, {-15, 14.5f, 13, -18.5f, 24, -6.5f, 18, 13.5f, 1, 22.5f}),
              poly(10, 0.2f, 0.5f, {52, 7.5f, 18, 13.5f, 24, -6.5f, 55, -2.5f}),
              poly(10, 0.2f, 0.5f, {-54, 5.5f, -23, -6.5f, 13, -18.5f, -15, 14.5f}),
              poly(10, 0.2f, 0.5f, {0, -22.5f, 13, -18.5f, -23, -6.5f, -14, -18.5f}),
              poly(10, 0.2f, 0.5f, {-23, -6.5f, -54, 5.5f, -55, -2.5f})};
  t["meteoritSmall1"] = {poly(10, 0.6f, 0.3f, {11, 5.5f, -9, 5.5f, -13, 0.5f, 0, -6.5f, 11, -3.5f})};

  // ---- small rocks (the event scales their images; the shapes fit the base sizes)
  const float smallRocks[7][2] = {{22, 14}, {24, 19}, {18, 13}, {18, 9}, {11, 7}, {10, 5}, {5, 4}};
  // Numbering starts at 2 because meteoritSmall1 has its own outline above; the seven sizes fill
  // meteoritSmall2 to meteoritSmall8.
  for (int i = 0; i < 7; ++i)
    t["meteoritSmall" + std::to_string(i + 2)] = {poly(10, 0.6f, 0.3f, rock(smallRocks[i][0], smallRocks[i][1]))};

  // ---- wind pipes and propellers
  t["propellerBig"] = {poly(1, 0.3f, 0.2f, box(40, 198, 2))};
  t["propeller"] = {poly(1, 0.3f, 0.2f, box(20, 100, 1))};
  t["pipe"] = {poly(1, 0.5f, 0, box(69, 109, 2))};

  // ---- creatures
  t["blob"] = {poly(1, 0.5f, 0.2f, oval(54, 45))};
  t["monster"] = {poly(1, 0.5f, 0.1f, oval(104, 101, 4))};
  t["monsterFish"] = {poly(1, 0.5f, 0.1f, oval(48, 212, 3))};
  t["snail"] = {circle(1, 0.8f, 0.1f, 30)};

  // ---- cannon and saucer
  t["cannon_base"] = {poly(1, 0.5f, 0, {-24, 22, -24, 0, -12, -21, 12, -21, 24, 0, 24, 22})};
  t["cannonball"] = {circle(1, 0.3f, 0.3f, 8.5f)};

  // ---- props and vehicles
  t["car"] = {poly(1, 0.4f, 0.1f, {-65, 4, 65, 4, 65, 28, 58, 32, -58, 32, -65, 28}),
              poly(1, 0.4f, 0.1f, {38, 4, 24, -31, -26, -31, -42, 4})};
  t["police"] = {poly(1, 0.4f, 0.1f, {-76, 6, 76, 6, 76, 30, 68, 34, -68, 34, -76, 30}),
                 poly(1, 0.4f, 0.1f, {44, 6, 28, -33, -30, -33, -48, 6})};
  t["crateBig"] = {poly(0.5f, 0.6f, 0.1f, box(60, 60))};
  t["crateSmall"] = {poly(0.5f, 0.6f, 0.1f, box(30, 30))};
  t["head"] = {poly(0.5f, 0.5f, 0.2f, oval(30, 41))};
  t["onion"] = {circle(0.3f, 0.5f, 0.3f, 58)};
  t["pelare"] = {poly(0.5f, 0.6f, 0, box(42, 75))};
  t["planka"] = {poly(0.5f, 0.6f, 0.1f, box(10, 45, 0.5f))};
  t["plankaLiggande"] = {poly(0.5f, 0.6f, 0.1f, box(45, 10, 0.5f))};
  const float trash[10][2] = {{18, 17}, {26, 17}, {28, 18}, {15, 29}, {11, 23},
                              {75, 6},  {15, 14}, {10, 14}, {34, 17}, {18, 18}};
  for (int i = 0; i < 10; ++i)
    t["trash" + std::to_string(i + 1)] = {poly(0.5f, 0.5f, 0.2f, box(trash[i][0], trash[i][1], 0.5f))};

  // ---- springs, flippers and bumper (static)
  t["flipper"] = {poly(1, 0.3f, 0, {-37, -8, -30, -17, 37, -4, 37, 4, -30, 17, -37, 8})};
  // The mirror image of flipper, with x negated. Mirroring alone would reverse the direction in
  // which the points go round, so they are listed in the opposite order to keep it the same.
  t["flipper_right"] = {poly(1, 0.3f, 0, {37, -8, 37, 8, 30, 17, -37, 4, -37, -4, 30, -17})};
  t["flipperBumper"] = {circle(1, 0.3f, 0, 28)};
  t["spring_base"] = {poly(1, 0.5f, 0, box(35, 35))};

  // ---- spikes and saws
  t["spike"] = {poly(1, 0.5f, 0, {-11.5f, -17.5f, 11.5f, -17.5f, 0, 17.5f})};
  t["spikeBall"] = {circle(1, 0.3f, 0, 36)};
  t["spikesmall"] = {circle(1, 0.3f, 0, 15.5f)};

  // ---- lasers
  t["lasercat"] = {poly(0.5f, 0.5f, 0, {-22, 21, -22, -8, -14, -21, 14, -21, 22, -8, 22, 21})};
  t["roundLaser"] = {poly(1, 0.5f, 0, box(36, 50))};
  return t;
}

}  // namespace

// Looks up with find so that an unknown name adds no empty row. The pointer leads into this table
// and is good only while the table and that row exist.
std::vector<PropFixture>* PropShapeTable::get(const std::string& name) {
  auto it = data.find(name);
  return it == data.end() ? nullptr : &it->second;
}

// A prop with two fixtures answers for 1 and 2; 0 and 3 are caught before the subtraction below.
std::string PropShapeTable::getFixtureId(const std::string& name, int index) const {
  auto it = data.find(name);
  if (it == data.end() || index < 1 || index > static_cast<int>(it->second.size())) return "";
  return it->second[static_cast<size_t>(index - 1)].pe_fixture_id;
}

// Scaling comes after the helpers' insets and rounding, so those grow too: at scale 2 a crateSmall
// corner goes from 14 to 28. Density, friction and bounce are not scaled.
PropShapeTable physicsData(float scale) {
  PropShapeTable table;
  table.data = rows();
  for (auto& [name, fixtures] : table.data)
    for (PropFixture& f : fixtures) {
      for (float& v : f.shape) v *= scale;
      if (f.radius) *f.radius *= scale;
    }
  return table;
}

}  // namespace game
