#pragma once
// What the game keeps on a physics body besides its collision type: one typed record, so a
// misspelt field is a compile error instead of a silent default.
#include <engine/physics.h>

#include <array>
#include <optional>
#include <string>

namespace game {

struct BodyFields {
  bool taken = false;    // a spark or orb already picked up
  bool noLaser = false;  // laser beams pass through it
  std::string snd;       // the material a hit sounds of ("wood", "metal"); empty: terrain's sound
  std::optional<double> staticHitTime;            // clock of its last dust against terrain
  std::optional<std::array<int, 3>> color;        // terrain: the dust colour, 0 to 255
  std::optional<float> conveyorBeltForce;         // terrain: a belt and its direction
  std::optional<engine::physics::Filter> filter;  // a prop: the filter its table gives it
};

// The body's record, made on first use.
inline BodyFields& fields(engine::physics::Body& b) { return b.data<BodyFields>(); }

// The body's record, or an empty one when none was made.
inline const BodyFields& fieldsOf(const engine::physics::Body& b) {
  static const BodyFields none;
  const BodyFields* f = b.dataIf<BodyFields>();
  return f ? *f : none;
}

}  // namespace game
