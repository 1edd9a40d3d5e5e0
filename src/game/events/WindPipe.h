#pragma once
// Type 21: a wind pipe that blows bodies up its column of air.
#include "game/events/windPipeBase.h"

namespace game::events {

class WindPipe : public WindPipeEvent {
 public:
  static constexpr int kType = 21;
  static const WindPipeSpec kSpec;
  WindPipe() : WindPipeEvent(kSpec) {}
};

}  // namespace game::events
