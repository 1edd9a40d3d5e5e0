#pragma once
// Particle emitters driven by a table of emitter-designer parameters.
//
// Parameters keep the designer's convention: angles in degrees counter-clockwise with y up
// (angle 90 emits upwards on screen), gravityy > 0 pulls upwards, rotatePerSecond > 0 turns
// counter-clockwise; the emitter maps them into the display's y-down space. A file authored
// y-down says so with yCoordFlipped -1. The emitter's own x, y is the source of its particles
// (sourcePositionx/y are the designer's canvas position and place nothing).
#include <engine/display.h>
#include <engine/runtime.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class EmitterType { Gravity = 0, Radial = 1 };
enum class EmitterState { Playing, Paused, Stopped };

// Every numeric parameter, under its designer name. Colours are channels 0..1; sizes and
// distances are content units; times are seconds.
struct EmitterParams {
  float emitterType = 0;  // 0 gravity, 1 radial
  float maxParticles = 100;
  float duration = -1;  // seconds of emitting; negative emits for ever
  float particleLifespan = 1, particleLifespanVariance = 0;
  float angle = 0, angleVariance = 0;
  float speed = 0, speedVariance = 0;
  float sourcePositionx = 0, sourcePositiony = 0;
  float sourcePositionVariancex = 0, sourcePositionVariancey = 0;
  float gravityx = 0, gravityy = 0;
  float radialAcceleration = 0, radialAccelVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelVariance = 0;
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;
  float startParticleSize = 8, startParticleSizeVariance = 0;
  float finishParticleSize = 8, finishParticleSizeVariance = 0;
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;
  float startColorRed = 1, startColorGreen = 1, startColorBlue = 1, startColorAlpha = 1;
  float startColorVarianceRed = 0, startColorVarianceGreen = 0, startColorVarianceBlue = 0,
        startColorVarianceAlpha = 0;
  float finishColorRed = 1, finishColorGreen = 1, finishColorBlue = 1, finishColorAlpha = 0;
  float finishColorVarianceRed = 0, finishColorVarianceGreen = 0, finishColorVarianceBlue = 0,
        finishColorVarianceAlpha = 0;
  float blendFuncSource = 770, blendFuncDestination = 771;  // GL blend factors
  float yCoordFlipped = 1;  // -1: the file's y axis points down

  // The parameter of that name, or null.
  float* find(const std::string& name);
  const float* find(const std::string& name) const;
  // Every parameter name, in declaration order.
  static const std::vector<std::string>& names();
};

// The display blend mode that a pair of GL blend factors draws like.
BlendMode blendModeFor(int source, int destination);

class Emitter : public ParticleLayer {
 public:
  Emitter();
  ~Emitter() override;

  EmitterParams params;

  // Takes every known key of a JSON object: numbers, booleans, or texts that read as numbers
  // (plus textureFileName); anything else is ignored. Sets the blend mode from the blend factors.
  void load(const nlohmann::json& object);
  // One parameter by name; false when there is none of that name. textureFileName takes text.
  bool set(const std::string& name, double value);
  bool set(const std::string& name, const std::string& value);
  std::optional<double> get(const std::string& name) const;

  // start: emits (again from the beginning of `duration` after a stop); pause: freezes
  // everything in place; stop: emits no more, live particles finish their lives.
  void start();
  void pause();
  void stop();
  EmitterState state() const { return state_; }

  // Advances the emitter: emission, motion, retirement. While it plays or has particles left
  // the frame loop calls it every tick; paused or finished it is off the frame loop and costs
  // nothing. Tests may drive it directly.
  void update(double seconds);
  bool onFrameLoop() const { return frame_.active(); }

  int liveCount() const { return static_cast<int>(live_.size()); }
  // Particle slots held; never more than maxParticles once warm.
  std::size_t poolCapacity() const { return live_.capacity(); }
  // Display properties, then every emitter parameter by name (for tweens).
  float* property(const std::string& key) override;

 protected:
  void onRemoved() override;

 private:
  struct Live {
    float x, y;            // designer space (y up) of the particle space
    float vx, vy;          // gravity mode velocity
    float originX, originY;  // emitter position at emission: centre of radial/tangential pulls
    float radialAccel, tangentialAccel;
    float angle, degreesPerSecond, radius, radiusDelta, endRadius;  // radial mode
    float size, sizeDelta, rotation, rotationDelta;
    float r, g, b, a, dr, dg, db, da;
    float timeToLive;
  };
  void emitOne(float originX, float originY, float baseAngle);
  void syncPool();
  void convertSpace(bool toWorld);
  void writeOut();
  void hook();

  EmitterState state_ = EmitterState::Playing;
  double elapsed_ = 0, emitCounter_ = 0;
  bool spaceIsWorld_ = false;
  std::vector<Live> live_;
  Subscription frame_;
};

using EmitterRef = std::shared_ptr<Emitter>;

// A playing emitter made from a parameter object, inserted into `parent` when given.
EmitterRef newEmitter(Group* parent, const nlohmann::json& params);

}  // namespace engine
