#pragma once
// The play scene's build step for a player level's terrain: every polygon object the level
// brings (the editor's live ones in a test play, the download's hidden ones) becomes a static
// terrain body with its decorations, and a conveyor belt also scrolls its arrows over it.
#include <engine/display.h>
#include <engine/lifetime.h>
#include <engine/physics.h>
#include <engine/scene.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/editor/polygonObject.h"
#include "game/events/eventObject.h"
#include "game/levelCreator.h"

namespace game::playerLevelTerrain {

// A belt's arrows in the play scene's event list: no sprite, updated every frame.
class BeltArrows : public events::EventObject {
 public:
  explicit BeltArrows(editor::polygonObject::PlayPolygonRef arrows);
  void init(const events::EventInitParams&) override {}
  void update(const DroneRef&) override;
  void destroy() override {}
  const editor::polygonObject::PlayPolygonRef& arrows() const { return arrows_; }

 private:
  editor::polygonObject::PlayPolygonRef arrows_;
};

// One polygon turned into terrain, and how often the drone has touched it.
struct Piece {
  editor::polygonObject::PlayPolygonRef terrain;
  engine::physics::BodyRef body;  // null when the outline could not be split
  std::optional<int> conveyorBeltForce;
  int droneContacts = 0;
};

class PlayerTerrain {
 public:
  std::vector<std::shared_ptr<Piece>> pieces;
  // For the run's dump: where each piece stands and its contacts with the drone.
  nlohmann::json dump() const;
};

struct Layers {
  engine::Group& terrain;  // the polygons
  engine::Group& level;    // their decorations
  engine::Group& world;    // belt arrows
};

// The polygon objects a player level was entered with. When none travelled with the table (a
// screen that did not hand them on), they are made again from the level document it holds (a test
// play's `data`, or a downloaded level's own fields). Nothing for other levels.
editor::polygonObject::PolygonList polygonsFor(const engine::SceneParams& params);

// Builds the terrain of `polys` (illegal ones are left out: they cannot be terrain) into the
// layers, appends it to `terrain` and the belts' arrows to `events`, and counts the drone's
// contacts with it while `run` lives.
std::shared_ptr<PlayerTerrain> build(const editor::polygonObject::PolygonList& polys,
                                     const Layers& layers, nlohmann::json& colorConfig,
                                     std::vector<TerrainPolygonRef>& terrain,
                                     std::vector<events::EventRef>& events, const engine::Life& run,
                                     engine::physics::World& world = engine::physics::world());

}  // namespace game::playerLevelTerrain
