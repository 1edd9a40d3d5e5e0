/*
 * Turns polygon objects into static bodies with a drawn shape, edge decorations and, for belts,
 * moving arrows. polygonsFor picks the objects to use, and build takes them one by one through
 * body, layers, decoration and event list. The pieces build returns carry contact counts that a
 * collision listener raises during the run and dump reads out.
 */
#include "game/playerLevelTerrain.h"

#include <engine/log.h>

#include "game/bodyFields.h"
#include "game/bodyseparator.h"
#include "game/collision.h"
#include "game/polyDecorator.h"

namespace game::playerLevelTerrain {

using nlohmann::json;
namespace po = editor::polygonObject;

BeltArrows::BeltArrows(po::PlayPolygonRef arrows) : arrows_(std::move(arrows)) { active = true; }

void BeltArrows::update(const DroneRef&) {
  if (arrows_) arrows_->update();
}

// Live polygon objects win. Failing those, only an entry flagged isEditor is rebuilt from its
// document; an unreadable document or one without polygons gives an empty list.
po::PolygonList polygonsFor(const engine::SceneParams& params) {
  if (const po::PolygonList* live = po::editorPolysOf(params)) return *live;
  const json& p = params.data;
  if (!p.is_object() || !p.value("isEditor", false)) return {};
  // The document may sit under "data" or be the parameters themselves, so the nested object is
  // tried first.
  const json& doc = p.contains("data") && p["data"].is_object() ? p["data"] : p;
  const std::optional<editor::LevelDocument> d = editor::documentFromJson(doc);
  if (!d || d->polygons.empty()) return {};
  engine::log(engine::LogLevel::Info, "play",
              "the level's polygons did not travel with it; made again from its document");
  json look = d->colorConfig ? editor::toJson(*d->colorConfig) : json::object();
  return po::polygonsFromRows(d->polygons, look);
}

json PlayerTerrain::dump() const {
  json out = json::array();
  for (const auto& p : pieces) {
    const auto& s = p->terrain->shape;
    json row = {{"x", s->x},
                {"y", s->y},
                {"width", p->terrain->width},
                {"height", p->terrain->height},
                {"hasBody", p->body != nullptr},
                {"droneContacts", p->droneContacts}};
    // Written only for belts, so a row without this key is ordinary ground.
    if (p->conveyorBeltForce) row["conveyorBeltForce"] = *p->conveyorBeltForce;
    out.push_back(std::move(row));
  }
  return out;
}

// A null or illegal polygon leaves no piece, so indices into pieces can differ from those into
// polys. colorConfig is shared by the whole loop, and defaults that decorate fills in for one
// piece are there for the next.
std::shared_ptr<PlayerTerrain> build(const po::PolygonList& polys, const Layers& layers,
                                     json& colorConfig, std::vector<TerrainPolygonRef>& terrain,
                                     std::vector<events::EventRef>& events, const engine::Life& run,
                                     engine::physics::World& world) {
  auto out = std::make_shared<PlayerTerrain>();
  for (const po::PolygonObjectRef& poly : polys) {
    if (!poly || poly->illegal) continue;
    po::PlayPolygonRef ground = poly->getDisplayPoly();
    auto piece = std::make_shared<Piece>();
    piece->terrain = ground;
    NonConvexOptions opt;
    opt.shape = json(ground->points);
    opt.bodyType = "static";
    opt.bounce = 0;
    opt.friction = 1;
    opt.density = 1;
    const NonConvexResult made = addNonConvexBody(ground->shape, opt, world);
    // Without a body the piece is still drawn, decorated and listed, but it has nothing to collide
    // with and its contact count stays 0.
    if (made.body) {
      made.body->type = collision::type::kStatic;
      fields(*made.body).color = ground->color;
      const std::optional<int> force = poly->conveyorBeltForce;
      // A force of 0 means the same as no force: neither the body nor the piece gets one, and no
      // arrows are made further down.
      if (force && *force != 0) {
        fields(*made.body).conveyorBeltForce = static_cast<float>(*force);
        piece->conveyorBeltForce = force;
      }
      piece->body = made.body;
    }
    layers.terrain.insert(ground->shape);
    polyDecorator::decorate(ground->shape->x, ground->shape->y, ground->points, layers.level,
                            *ground, colorConfig);
    terrain.push_back(ground);
    if (poly->conveyorBeltForce && *poly->conveyorBeltForce != 0) {
      // A second display polygon from the same object, made with the force; the event list updates
      // it while the ground stays still.
      po::PlayPolygonRef arrows = poly->getDisplayPoly(poly->conveyorBeltForce);
      layers.world.insert(arrows->shape);
      events.push_back(std::make_shared<BeltArrows>(arrows));
    }
    out->pieces.push_back(piece);
  }
  // The drone's touches of each piece, for the run's dump.
  std::weak_ptr<PlayerTerrain> weak = out;
  // Holds the terrain weakly, so the listener does not keep it alive: the caller has to keep the
  // returned pointer for contacts to be counted.
  world.addCollisionListener(run, [weak](const engine::physics::Collision& c) {
    auto self = weak.lock();
    if (!self || c.phase != engine::physics::Phase::Began || !c.body1 || !c.body2) return;
    for (const auto& p : self->pieces) {
      if (!p->body) continue;
      // The drone's part can be either body of the pair, so both orders are tested. Only the Began
      // phase adds to the count, so resting on a piece does not raise it further.
      const bool first = c.body1 == p->body, second = c.body2 == p->body;
      if ((first && c.body2->type == collision::type::kBodyPart) ||
          (second && c.body1->type == collision::type::kBodyPart))
        ++p->droneContacts;
    }
  });
  return out;
}

}  // namespace game::playerLevelTerrain
