#pragma once
// How far a remix run has come: a 150-unit line from a diamond to a tick, a small bot riding
// on it and "<percent>% COMPLETED" under its middle.
#include <engine/display.h>

#include <memory>

namespace game::remix::progressMeter {

inline constexpr float kLineLength = 150;
// Callers make the meter with this and then set the real percent.
inline constexpr double kStartPercent = 0.26;

// Where the bot stands along the line: 12 at 0 %, 148 at 100 %.
float botX(double percent);

struct ProgressMeter : engine::Group {
  std::shared_ptr<engine::Shape> bot;
  std::shared_ptr<engine::Text> text;
  double percent = 0;
  void set(double percent);
};
using ProgressMeterRef = std::shared_ptr<ProgressMeter>;

// The meter, set to `percent`; its origin is the start of the line (place it 75 left of where
// the line's middle should be).
ProgressMeterRef newMeter(double percent);

}  // namespace game::remix::progressMeter
