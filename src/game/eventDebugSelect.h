#pragma once
// The event test screen of debug builds: 27 numbered slots that start the event test levels
// (the second stage), a TEST button for the selected slot, the test bed, and back to the
// title. Stays in memory once made.
#include <engine/scene.h>
#include <engine/widgets.h>

#include <array>
#include <memory>
#include <string>

namespace game::eventDebugSelect {

inline constexpr const char* kSceneName = "game.eventDebugSelect";
inline constexpr int kSlots = 27, kPerRow = 9;
inline constexpr float kSlotSize = 38;

// A slot is open while its number is within the event test levels.
bool slotOpen(int slot, int eventTests);
// The centre of slot n (1-based): rows of nine without gaps, the grid's middle 20 above the
// content centre.
float slotX(int slot);
float slotY(int slot);
// "#999999" for even numbers, "#333333" for odd ones; a locked slot at 70 % of that.
engine::Color slotColor(int slot, bool open);
std::string testLabel(int slot);

class EventDebugSelect : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;

  void select(int slot);
  void test();
  void testbed();
  void back();

  int selected() const { return selected_; }
  engine::Button& testButton() const { return *test_; }
  engine::Button& testbedButton() const { return *testbed_; }
  engine::Button& slot(int n) const { return *slots_[n - 1]; }
  engine::Shape& frame() const { return *frame_; }

 private:
  int selected_ = 1;
  std::array<std::shared_ptr<engine::Button>, kSlots> slots_;
  std::shared_ptr<engine::Shape> frame_;
  std::shared_ptr<engine::Button> test_, testbed_, back_;
};

void registerScene();

}  // namespace game::eventDebugSelect
