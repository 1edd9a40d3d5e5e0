#pragma once
// The play scene's remix branches, kept apart from the scene: the run's drone, the start slogan,
// the silhouette picture behind a level, the ghost paths of earlier flights, and where a remix
// run goes after a goal or a death.
#include <engine/display.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/game.h"

namespace game::playRemix {

// Remix builds: in silhouette mode the remix drone picked by the play count, else the first.
DroneRecord remixDrone(const Game& game);
// A level text "%%title" shows the run's slogan instead (picked by the play count).
std::string levelText(const std::string& text, const Game& game);
// The silhouette picture: level mod 10, the plain sky at level 40; 400 by 580 at the content
// centre, scaled 2 in remix builds and 1.19 by 1.21 otherwise.
std::shared_ptr<engine::Shape> newSilhouetteBackground(int level, bool remixBuild);
// The ghost paths of the level's record (newest first in the record, drawn oldest first, at
// most 11) into `world`, from the start point; `goalX` decides each path's end mark.
int drawGhostPaths(engine::Group& world, const nlohmann::json& record, float startX, float startY,
                   float goalX);
// The run's share done at a death, in percent: 2.5 per level before this one, and the part of
// this one flown in tenths (never below none of it, never above all of it).
double deathProgress(int currentLevel, float droneX, float goalX);

struct Next {
  std::string scene;
  nlohmann::json params;
};
// After a death: the continue offer above level 1, else the run's end.
Next afterDeath(int currentLevel, double progress);
// After a goal (the game's level advanced as the run goes on): the next level, or the end of
// a won run after level 40. Adds the level's sparks to the run's.
Next afterGoal(Game& game, int sparksTaken);

}  // namespace game::playRemix
