#pragma once
// What the two wind pipes share: a static pipe, a column of air above (or below) it whose
// touch changes the gravity scale of whatever enters it and gives it back when it leaves,
// and a wind emitter that runs only near the drone.
#include "game/events/eventObject.h"

#include <engine/particles.h>

namespace game::events {

struct WindPipeSpec {
  int type;
  float turn;           // degrees: the pipe and its wind
  float columnOffsetY;  // the column's centre, from the placement point
  float gravityScale;   // inside the column
  float windOffsetY;    // the wind's source, from the placement point
};

class WindPipeEvent : public EventObject {
 public:
  static constexpr float kPipeWidth = 69, kPipeHeight = 109;
  static constexpr float kColumnWidth = 60, kColumnHeight = 300;
  static constexpr float kWindRange = 1.5f * 480.0f;  // the wind runs closer than this
  static constexpr const char* kWindFile = "assets/emitters/wind.rg";

  explicit WindPipeEvent(const WindPipeSpec& spec) : spec_(spec) { id = spec.type; }

  void init(const EventInitParams& params) override;
  void update(const DroneRef& drone) override;
  void destroy() override;
  void collision(const engine::physics::Collision& report) override;

  const WindPipeSpec& spec() const { return spec_; }

  engine::Ref pipe;        // the sprite
  engine::Ref sensorRect;  // the column, invisible
  engine::EmitterRef wind; // only with a group

 private:
  void makeWind(engine::Group& g);
  const WindPipeSpec& spec_;
};

}  // namespace game::events
