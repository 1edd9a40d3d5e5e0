#pragma once
// One way to test every level event: the game's physics world (gravity 7, stepped by the
// frame loop), a level group on the stage, a stand-in drone with a "bodypart" body that
// records its hurts, the virtual clock, the seeded random generator and a recorder of the
// sound events the events play. The play scene's per-frame pass (updateEvents) runs as a
// frame listener, before the physics step and the timers, as in a run.
#include "game/droneInterface.h"
#include "game/events/EventCreator.h"
#include "support/runtime_fixture.h"

#include <engine/display.h>
#include <engine/physics.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The drone as events see it: a circle with a dynamic body of type "bodypart" (category 2,
// mask 3, like the drone) that stays where it is put (no gravity) unless a test moves it.
class StandInDrone : public game::DroneInterface {
 public:
  StandInDrone(engine::Group& parent, float x, float y, float radius = 12);

  float getX() const override;
  float getY() const override;
  engine::Ref mainBody() const override { return object_; }
  void hurtRandomPart(const engine::Ref& part, float amount) override;

  struct Hurt {
    engine::Ref part;
    float amount = 0;
    double time = 0;
  };
  std::vector<Hurt> hurts;

  void moveTo(float x, float y);
  // Takes the body out of the world, as when the drone has broken apart.
  void removeBody();
  std::shared_ptr<engine::Shape> object() const { return object_; }

 private:
  std::shared_ptr<engine::Shape> object_;
};

struct SoundCall {
  std::string name;
  bool noHaptic = false;
  double time = 0;
};

class EventHarness : public RuntimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:  // tables of cases build their fixtures through these

  // A drone at (x, y); the per-frame pass hands it to every event.
  std::shared_ptr<StandInDrone> makeDrone(float x, float y);

  // getEvent in play (into `level`); every object joins the run's list. Null when the
  // factory gives nothing.
  game::events::EventRef place(int type, float x, float y,
                               std::optional<double> data = std::nullopt);
  // getEvent in editor mode (no group); not in the run's list.
  game::events::EventRef placeInEditor(int type, float x, float y);

  // Ends the run's events and empties the world, the level and the records, for tables of
  // cases inside one test.
  void resetRun();

  // Frames of the run: the per-frame pass, the physics step, timers, tweens.
  void frames(int n = 1) { ticks(n); }

  // Level furniture: a static box (terrain by default); a spark and a star orb made by the
  // level builder from a level file's rect.
  std::shared_ptr<engine::Shape> staticBox(float x, float y, float w, float h,
                                           const std::string& type = "static");
  engine::GroupRef spark(float x, float y);
  engine::GroupRef orb(float x, float y);

  int soundCount(const std::string& name) const;

  engine::GroupRef level;  // the play scene's group of level objects
  std::shared_ptr<StandInDrone> drone;
  std::vector<game::events::EventRef> run;  // the play scene's event list
  game::events::EventCreator creator;
  std::vector<SoundCall> sounds;
  bool silhouette = false;
  bool driving = true;  // false stops the per-frame pass
  // false stops handing contact reports to trigger bodies (a test that flies the real
  // drone, whose own listener does it).
  bool forwarding = true;

 private:
  engine::GroupRef pickup(float x, float y, const std::string& type);
  engine::Owner owner_;
  game::events::EventEnvironment savedEnvironment_;
};

// Starts the real drone's module afresh with its hooks silent: no sounds, moods, messages or
// effects, no silhouette, and the top of the screen at `screenTop`.
void quietDroneEnvironment(float screenTop);

}  // namespace testsupport
