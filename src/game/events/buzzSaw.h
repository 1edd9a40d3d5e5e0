#pragma once
// What the two buzz saws share: a static saw that is its own trigger body, turns a few
// degrees every frame and hurts the drone at every touch (the drone's own guard lets one
// hit count per 900 ms).
#include "game/events/eventObject.h"

namespace game::events {

struct BuzzSawSpec {
  int type;
  const char* key;      // the prop: its image and shape
  float size;           // width and height
  float turnPerFrame;   // degrees, added to the rotation every frame
  float eyeScale;       // 0: no eye
};

class BuzzSaw : public EventObject {
 public:
  static constexpr float kDamage = 3;

  explicit BuzzSaw(const BuzzSawSpec& spec) : spec_(spec) { id = spec.type; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;
  void collision(const engine::physics::Collision& report) override;

  const BuzzSawSpec& spec() const { return spec_; }
  engine::Ref saw;  // the sprite

 private:
  const BuzzSawSpec& spec_;
};

}  // namespace game::events
