#pragma once
// The rope ragdoll: the jointed figure of game.ragdollOther with what a figure steered
// through a level needs on top: a glowing-rope look, extra blood, damage from hard hits
// against terrain with dust, conveyor pushes, bonus-orb pickup, a rope-hit effect and the
// forwarding of event collisions. Its body parts are of type "bodypart". Nothing in the
// game builds one; it keeps its own module-wide last-hurt time and last steering value.
#include "game/ragdollOther.h"

namespace game::ragdoll {

using ragdollOther::kHead;
using ragdollOther::kLowerArmLeft;
using ragdollOther::kTorso1;
using ragdollOther::Part;
using ragdollOther::RagDollArgs;
using ragdollOther::SharedState;

class RagDoll : public ragdollOther::RagDoll {
 public:
  // Settings, read once at construction.
  bool greenBloodOn = false, extraBloodOn = false, bloodOnSetting = true, laserRopeOn = false;
  std::shared_ptr<engine::Shape> glowingRope;  // with laserRopeOn, in place of the line

  // The force above which a hit on terrain costs a part.
  float forceThreshold() const;
  bool bleedFlag() const { return bleed_; }
  int dropPoolSize() const { return extraBloodOn ? 24 : 12; }

  void collision(const engine::physics::Collision& c);
  void postCollision(const engine::physics::Collision& c);

 protected:
  Variant variant() const override;
  SharedState& shared() const override;
  void buildFirst() override;
  void buildLast() override;
  void updateRope() override;
  void beforeSteer() override;
  void onPostCollision(const engine::physics::Collision& c) override { postCollision(c); }
  void onAttached() override;
  void showSplash() override;
  double bloodDropStep() override;
  bool bloodOn() const override { return bloodOnSetting; }
  void onPartLost() override { bleed_ = false; }
  void onDestroy() override;

 private:
  // A one-shot emitter from assets/emitters/<file> at (x, y), kept in `particles`.
  engine::EmitterRef burst(const std::string& file, float x, float y);

  engine::physics::ListenerId collisionListener_ = 0;
  bool bleed_ = false;
  double lastHitSound_ = -1e18;
};

using RagDollRef = std::shared_ptr<RagDoll>;

// As ragdollOther::newRagDoll, with the same arguments and defaults.
RagDollRef newRagDoll(float x, float y, const std::string& skinColor,
                      const std::string& shirtColor, const std::string& trousersColor,
                      float sizeDivisor = 3, float firstShotImpulse = 1.2f,
                      const std::string& ropeColor = "#ffffff", bool soundOn = true,
                      float ropeShorteningDivisor = 150, int skinNumber = 0,
                      float linearDamping = 0.25f);

inline engine::GroupRef createWalls() { return ragdollOther::createWalls(); }

// This module's shared values (tests start from a clean slate with reset).
SharedState& sharedState();
void resetSharedState();

}  // namespace game::ragdoll
