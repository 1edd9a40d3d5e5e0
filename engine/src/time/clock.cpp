#include <engine/time.h>

#include "time/internal.h"

namespace engine {
namespace {
long g_frame = 0;
}

long frameNumber() { return g_frame; }
// From the frame count, not summed, so the clock never drifts.
double now() { return static_cast<double>(g_frame) * 1000.0 / kTicksPerSecond; }

namespace detail {
void advanceClock() { ++g_frame; }
void resetClock() { g_frame = 0; }
}  // namespace detail

}  // namespace engine
