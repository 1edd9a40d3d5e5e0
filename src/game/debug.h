#pragma once
// The makers' overlay: a strip across the top of the screen with the frame rate, texture
// memory, audio channels, the terrain polygons and events being processed, and a switch for
// the physics world's outline drawing. Debug builds make one at start-up; the stage's frame
// handler updates it and the play scene writes its counts.
#include <engine/display.h>
#include <engine/widgets.h>

#include <memory>
#include <string>

namespace game::debug {

// The frame rate shown: the window's average, at most 60; a window without frames shows 60.
int shownFrameRate(double totalFPS, int frames);
// A frame's contribution to the average: 1000 / dt, or nothing for a frame without time.
bool frameSample(double dt, double& sample);

class Debug : public engine::Group {
 public:
  int currFrame = 1;
  double totalFPS = 0;
  double prevTime = 0, curTime = 0, dt = 0;
  int debugMode = 0;  // 0: normal drawing; 1: physics bodies drawn over the graphics
  int statics = 0, totalStatics = 0;
  int events = 0, totalEvents = 0;

  std::shared_ptr<engine::Text> fpsText, textureMemory, audioChannels, staticPolysRendered,
      eventsRendered;
  std::shared_ptr<engine::Button> physicsButton;

  void update();
  void togglePhysics();
  // Sets the physics world's drawing to `debugMode` (a run's new world starts without outlines).
  void applyDrawMode() const;
};
using DebugRef = std::shared_ptr<Debug>;

DebugRef newDebug();

}  // namespace game::debug

namespace global {
// The overlay when one is made (debug builds), else null.
extern game::debug::DebugRef global_debug;
}  // namespace global
