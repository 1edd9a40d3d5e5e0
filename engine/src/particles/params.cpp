// The emitter parameter table: one list of names and members serves load, set, get and tweens.
#include <engine/particles.h>

#include <unordered_map>

namespace engine {
namespace {

// Pairs a parameter's text name with a pointer to its member, which works on whichever
// EmitterParams it is applied to.
struct Entry {
  const char* name;
  float EmitterParams::*member;
};

// Makes both halves from one word: HOVIX_PARAM(angle) becomes Entry{"angle",
// &EmitterParams::angle}. Renaming a member therefore also renames the key that JSON data must
// use.
#define HOVIX_PARAM(n) Entry{#n, &EmitterParams::n}
// A parameter must be listed here to be found by name, and it must be a float, which is why types
// and blend factors are stored as floats too.
const Entry kEntries[] = {
    HOVIX_PARAM(emitterType),
    HOVIX_PARAM(maxParticles),
    HOVIX_PARAM(duration),
    HOVIX_PARAM(particleLifespan),
    HOVIX_PARAM(particleLifespanVariance),
    HOVIX_PARAM(angle),
    HOVIX_PARAM(angleVariance),
    HOVIX_PARAM(speed),
    HOVIX_PARAM(speedVariance),
    HOVIX_PARAM(sourcePositionx),
    HOVIX_PARAM(sourcePositiony),
    HOVIX_PARAM(sourcePositionVariancex),
    HOVIX_PARAM(sourcePositionVariancey),
    HOVIX_PARAM(gravityx),
    HOVIX_PARAM(gravityy),
    HOVIX_PARAM(radialAcceleration),
    HOVIX_PARAM(radialAccelVariance),
    HOVIX_PARAM(tangentialAcceleration),
    HOVIX_PARAM(tangentialAccelVariance),
    HOVIX_PARAM(maxRadius),
    HOVIX_PARAM(maxRadiusVariance),
    HOVIX_PARAM(minRadius),
    HOVIX_PARAM(minRadiusVariance),
    HOVIX_PARAM(rotatePerSecond),
    HOVIX_PARAM(rotatePerSecondVariance),
    HOVIX_PARAM(startParticleSize),
    HOVIX_PARAM(startParticleSizeVariance),
    HOVIX_PARAM(finishParticleSize),
    HOVIX_PARAM(finishParticleSizeVariance),
    HOVIX_PARAM(rotationStart),
    HOVIX_PARAM(rotationStartVariance),
    HOVIX_PARAM(rotationEnd),
    HOVIX_PARAM(rotationEndVariance),
    HOVIX_PARAM(startColorRed),
    HOVIX_PARAM(startColorGreen),
    HOVIX_PARAM(startColorBlue),
    HOVIX_PARAM(startColorAlpha),
    HOVIX_PARAM(startColorVarianceRed),
    HOVIX_PARAM(startColorVarianceGreen),
    HOVIX_PARAM(startColorVarianceBlue),
    HOVIX_PARAM(startColorVarianceAlpha),
    HOVIX_PARAM(finishColorRed),
    HOVIX_PARAM(finishColorGreen),
    HOVIX_PARAM(finishColorBlue),
    HOVIX_PARAM(finishColorAlpha),
    HOVIX_PARAM(finishColorVarianceRed),
    HOVIX_PARAM(finishColorVarianceGreen),
    HOVIX_PARAM(finishColorVarianceBlue),
    HOVIX_PARAM(finishColorVarianceAlpha),
    HOVIX_PARAM(blendFuncSource),
    HOVIX_PARAM(blendFuncDestination),
    HOVIX_PARAM(yCoordFlipped),
};
#undef HOVIX_PARAM

// Built from kEntries on the first call and kept, so later lookups cost one hash search.
const std::unordered_map<std::string, float EmitterParams::*>& table() {
  static const std::unordered_map<std::string, float EmitterParams::*> t = [] {
    std::unordered_map<std::string, float EmitterParams::*> m;
    for (const Entry& e : kEntries) m[e.name] = e.member;
    return m;
  }();
  return t;
}

}  // namespace

// Names must match exactly, including case. The pointer leads into this object, so it must not
// outlive it; an unknown name gives null.
float* EmitterParams::find(const std::string& name) {
  const auto& t = table();
  const auto it = t.find(name);
  return it == t.end() ? nullptr : &(this->*(it->second));
}

const float* EmitterParams::find(const std::string& name) const {
  // Reuses the other overload, which only looks up an address and writes nothing.
  return const_cast<EmitterParams*>(this)->find(name);
}

// Keeps the order of kEntries, which the hash map would not.
const std::vector<std::string>& EmitterParams::names() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (const Entry& e : kEntries) v.emplace_back(e.name);
    return v;
  }();
  return all;
}

BlendMode blendModeFor(int source, int destination) {
  constexpr int kZero = 0, kOne = 1, kSrcColor = 768, kOneMinusSrcColor = 769,
                kOneMinusSrcAlpha = 771, kDstColor = 774;
  // Tested first, so a destination of one means Add whatever the source is, even kDstColor.
  if (destination == kOne) return BlendMode::Add;
  if (source == kDstColor && (destination == kZero || destination == kOneMinusSrcAlpha))
    return BlendMode::Multiply;
  // The mirror image of the case above: zero with kSrcColor also multiplies the two colours.
  if (source == kZero && destination == kSrcColor) return BlendMode::Multiply;
  if (source == kOne && destination == kOneMinusSrcColor) return BlendMode::Screen;
  // Pairs not matched above end here, such as kOne with kOneMinusSrcAlpha.
  return BlendMode::Normal;
}

}  // namespace engine
