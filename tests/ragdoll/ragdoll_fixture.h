#pragma once
// The event bench (which also hands contact reports to "eventCollision" bodies as the drone
// does) with a GAME (its save box in a fresh folder, holding the blood settings and the warp
// hook), the built asset tree and both ragdoll modules' shared values cleared.
#include <engine/assets.h>
#include <engine/physics.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/game_fixture.h"
#include "game/ragdoll.h"
#include "game/ragdollOther.h"
#include "main/globals.h"
#include "support/event_harness.h"
#include "support/temp_dir.h"

namespace ragdolltest {

using game::ragdollOther::Part;
using game::ragdollOther::RagDoll;

class RagdollBench : public testsupport::EventHarness {
 protected:
  void SetUp() override {
    EventHarness::SetUp();
    engine::setAssetRoot(HOVIX_ASSET_ROOT);
    game::ragdollOther::resetSharedState();
    game::ragdoll::resetSharedState();
    dir_ = testsupport::makeTempDir("hovix_ragdoll");
    game_ = game::init(std::make_unique<engine::SaveBox>(game::saveBoxName(), dir_),
                       gametest::shippedData());
    global::GAME.set(game_.get());
  }
  void TearDown() override {
    EventHarness::TearDown();
    global::GAME.set(nullptr);
    game_.reset();
    std::filesystem::remove_all(dir_);
  }

  void setting(const std::string& key, bool on) { game_->saveSetting(key, on); }

  // A doll in the level group, as the ninja event makes one (the ninja's arguments unless
  // given otherwise).
  template <class Make>
  auto inLevel(Make make) {
    auto doll = make();
    level->insert(doll);
    return doll;
  }
  std::shared_ptr<RagDoll> ninjaDoll(float x, float y) {
    return inLevel([&] {
      return game::ragdollOther::newRagDoll(x * 4.2f, y * 4.2f, "#ffeeaa", "#fb6d6b", "#000000",
                                            4.2f, 0, "#ffffff", true, 150, 1);
    });
  }

  // Frames with the doll's own update (as its owner calls it), until `done` or `limit`.
  template <class Done>
  int framesUntil(RagDoll& doll, Done done, int limit, float steer = 0, float reel = 0) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      doll.update(steer, reel);
      frames(1);
    }
    return done() ? limit : -1;
  }
  void hang(RagDoll& doll, int n, float steer = 0, float reel = 0) {
    for (int i = 0; i < n; ++i) {
      doll.update(steer, reel);
      frames(1);
    }
  }

  static engine::Vec2 at(const RagDoll& doll, Part p) { return doll.piece(p).body()->position(); }

  std::filesystem::path dir_;
  std::unique_ptr<game::Game> game_;
};

}  // namespace ragdolltest
