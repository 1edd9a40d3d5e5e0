#pragma once
// Type 23: the wind pipe turned upside down, blowing bodies down its column.
#include "game/events/windPipeBase.h"

namespace game::events {

class WindPipeDown : public WindPipeEvent {
 public:
  static constexpr int kType = 23;
  static const WindPipeSpec kSpec;
  WindPipeDown() : WindPipeEvent(kSpec) {}
};

}  // namespace game::events
