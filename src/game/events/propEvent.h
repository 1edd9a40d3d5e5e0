#pragma once
// What the props, the vehicles and the creatures share: one body from the prop shape table
// at the placement point, which is the event's sprite, and the puff cloud that the cannon
// and the super police car show.
#include <optional>

#include "game/events/eventObject.h"

namespace game::events {

// The prop shape table key of a body and the size of its image.
struct PropSpec {
  PropSpec(const char* k, float w, float h, std::optional<float> d = std::nullopt)
      : key(k), width(w), height(h), density(d) {}
  const char* key;
  float width, height;
  std::optional<float> density;  // the density argument of addSpecial, when one is passed
};

// The body of a prop by addSpecial (dynamic) at (x, y), in `parent` when given. Null (and a
// log line) when the table has no such key.
std::shared_ptr<engine::Shape> newPropBody(const PropSpec& spec, engine::Group* parent, float x,
                                           float y);

// An event made of one dynamic body and nothing else; update does nothing.
class PropEvent : public EventObject {
 public:
  void init(const EventInitParams& params) override;
  void update(const DroneRef& /*drone*/) override {}
  // Removes the body (unless the type leaves it to its group).
  void destroy() override;

  // The body's physics, or null before init or once it is gone.
  engine::physics::Body* body() const;

 protected:
  // Which prop to build; a random pick happens here.
  virtual PropSpec spec() = 0;
  // The type's own settings on the body.
  virtual void setUp(engine::physics::Body& /*body*/) {}
  // Extras once the body stands (a push, a cloud).
  virtual void built(const EventInitParams& /*params*/) {}
  // CrateBig and Onion leave their body to the removal of the level's group.
  bool removeBodyOnDestroy_ = true;
};

// The puff: "assets/objects/cloud.png", made transparent; show() makes it opaque at a point
// at scale 0.9, grows it to `toScale` over 800 ms (out-sine) and, after 200 ms, fades it
// out over 600 ms. Showing it again restarts it.
namespace puff {
inline constexpr const char* kImage = "assets/objects/cloud.png";
std::shared_ptr<engine::Shape> newCloud(engine::Group* parent, float width, float height, float x,
                                        float y);
// The tweens end with `owner` (the event) as well as with the cloud.
void show(engine::Shape& cloud, float x, float y, float toScale, const engine::Life& owner);
}  // namespace puff

}  // namespace game::events
