#pragma once
// The remix pause panel: RESUME, SELF DESTRUCT, the leaderboards, the switches MUSIC, SOUND,
// HAPTIC FEEDBACK and HUD, and the run's level and progress. A factory of a group that a remix
// play scene places over its level; `update` refreshes the level line and the meter.
#include <engine/input.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/remix/progressMeter.h"
#include "game/settingsButton.h"

namespace game::remix::remixPause {

using ButtonFn = std::function<void(const engine::TouchEvent&)>;
using SwitchFn = std::function<void(const settingsButton::SelectEvent&)>;

struct Callbacks {
  ButtonFn resume;
  SwitchFn hud;
  ButtonFn debugExit;
  ButtonFn selfDestruct;
};

// The switches in their order; HAPTIC FEEDBACK is not offered on Android.
std::vector<std::string> switchLabels(const std::string& platform);

struct RemixPause : engine::Group {
  std::shared_ptr<engine::Text> levelText;
  progressMeter::ProgressMeterRef meter;
  std::shared_ptr<engine::Button> resume, selfDestruct, debugExit, leaderboard;
  std::vector<settingsButton::ToggleBoxRef> switches;  // in the order of switchLabels
  // The level line to the current level, the meter to `percent`.
  void update(double percent);
  settingsButton::ToggleBox* switchNamed(const std::string& label) const;
};
using RemixPauseRef = std::shared_ptr<RemixPause>;

RemixPauseRef newPause(Callbacks callbacks);

// The leaderboard button's tap: on Android the leaderboards once logged in, else a login the
// player asked for; elsewhere the Game Center leaderboards.
void leaderboards();

}  // namespace game::remix::remixPause
