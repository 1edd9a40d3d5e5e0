#pragma once
// The bench of the prop, vehicle, creature, cannon and saucer tests: the shared event harness
// plus a floor, typed placing and waiting.
#include <engine/assets.h>
#include <engine/physics.h>
#include <engine/time.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/event_harness.h"

namespace propstest {

class Props : public testsupport::EventHarness {
 protected:
  void SetUp() override {
    EventHarness::SetUp();
    engine::setAssetRoot(HOVIX_ASSET_ROOT);  // the particle definitions and the art
  }

 public:
  // A terrain floor whose top is at y, centred on x.
  std::shared_ptr<engine::Shape> floorAt(float x, float y, float width = 400) {
    return staticBox(x, y + 10, width, 20);
  }

  template <class T>
  std::shared_ptr<T> placeAs(int type, float x, float y) {
    return std::dynamic_pointer_cast<T>(place(type, x, y));
  }
  template <class T>
  std::shared_ptr<T> editorAs(int type, float x, float y) {
    return std::dynamic_pointer_cast<T>(placeInEditor(type, x, y));
  }

  // Frames until `done` holds; false when it did not within `limit` frames.
  bool until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  // Bodies in the world that belong to `object` (0 or 1).
  static int bodiesOf(const engine::DisplayObject& object) {
    int n = 0;
    for (const auto& b : engine::physics::world().bodies())
      if (b->valid() && b->object() == &object) ++n;
    return n;
  }
};

}  // namespace propstest
