/*
 * Turns a progress fraction into an eased one, and easing names into enum values and back. Only
 * the "in" curve of each family is written out; ease() builds the other three shapes by mirroring
 * and halving it. Both directions rest on one order shared by the Easing enum and the name table:
 * linear, then groups of four (in, out, inOut, outIn) per family, then the loop.
 */
#include <engine/tween.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// The "in" curve of each family; out, inOut and outIn are made from it.
double inCurve(int family, double t) {
  switch (family) {
    case 0: return t * t;                                  // quad
    case 1: return t * t * t;                              // cubic
    case 2: return t * t * t * t;                          // quart
    case 3: return t * t * t * t * t;                      // quint
    case 4: return 1 - std::cos(t * kPi / 2);              // sine
    case 5: return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));  // expo
    case 6: return 1 - std::sqrt(std::max(0.0, 1 - t * t));   // circ
    // Dips below zero before it rises: t = 0.5 gives about -0.088, so callers must accept values
    // outside 0..1.
    case 7: return t * t * ((kBack + 1) * t - kBack);      // back
    case 8: {                                              // elastic: period 0.3, amplitude 1
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      const double p = 0.3, s = p / 4;
      return -std::pow(2.0, 10 * (t - 1)) * std::sin(((t - 1) - s) * 2 * kPi / p);
    }
    default: {                                             // bounce, as the mirror of out
      double u = 1 - t, out;
      if (u < 1 / 2.75) out = 7.5625 * u * u;
      else if (u < 2 / 2.75) { u -= 1.5 / 2.75; out = 7.5625 * u * u + 0.75; }
      else if (u < 2.5 / 2.75) { u -= 2.25 / 2.75; out = 7.5625 * u * u + 0.9375; }
      else { u -= 2.625 / 2.75; out = 7.5625 * u * u + 0.984375; }
      return 1 - out;
    }
  }
}

// The "in" curve turned half a circle about its middle: quad at 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
double outCurve(int f, double t) { return 1 - inCurve(f, 1 - t); }

const char* const kNames[] = {
    "linear",
    "inQuad", "outQuad", "inOutQuad", "outInQuad",
    "inCubic", "outCubic", "inOutCubic", "outInCubic",
    "inQuart", "outQuart", "inOutQuart", "outInQuart",
    "inQuint", "outQuint", "inOutQuint", "outInQuint",
    "inSine", "outSine", "inOutSine", "outInSine",
    "inExpo", "outExpo", "inOutExpo", "outInExpo",
    "inCirc", "outCirc", "inOutCirc", "outInCirc",
    "inBack", "outBack", "inOutBack", "outInBack",
    "inElastic", "outElastic", "inOutElastic", "outInElastic",
    "inBounce", "outBounce", "inOutBounce", "outInBounce",
    "continuousLoop",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
// Catches a name added without its enum value or the reverse, but not two names in the wrong
// order.
static_assert(kCount == static_cast<int>(Easing::ContinuousLoop) + 1);

}  // namespace

float ease(Easing e, float tf) {
  const double t = std::clamp(static_cast<double>(tf), 0.0, 1.0);
  if (e == Easing::Linear) return static_cast<float>(t);
  // Runs up and back, so 0.25 and 0.75 both give 0.5 and the end is 0, not 1.
  if (e == Easing::ContinuousLoop) return static_cast<float>(t < 0.5 ? 2 * t : 2 - 2 * t);
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Example: value 7 gives index 6, so family 1 and shape 2, which is inOutCubic.
  const int index = static_cast<int>(e) - 1;
  const int family = index / 4, shape = index % 4;
  double v = 0;
  switch (shape) {
    case 0: v = inCurve(family, t); break;
    case 1: v = outCurve(family, t); break;
    // Each half is a whole curve at half size: quad gives 0.125 at t = 0.25 and 0.875 at 0.75.
    case 2: v = t < 0.5 ? inCurve(family, 2 * t) / 2 : 0.5 + outCurve(family, 2 * t - 1) / 2; break;
    default: v = t < 0.5 ? outCurve(family, 2 * t) / 2 : 0.5 + inCurve(family, 2 * t - 1) / 2; break;
  }
  return static_cast<float>(v);
}

std::optional<Easing> easingByName(const std::string& name) {
  for (int i = 0; i < kCount; ++i)
    if (name == kNames[i]) return static_cast<Easing>(i);
  return std::nullopt;
}

const char* easingName(Easing e) {
  const int i = static_cast<int>(e);
  return i >= 0 && i < kCount ? kNames[i] : "linear";
}

}  // namespace engine
