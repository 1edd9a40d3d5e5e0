/*
 * Resets a remix run in memory and moves it to and from one save-box object, whose field names
 * storeRun and restoreRun must keep alike. The total sparks and speech bubble settings are neither
 * reset nor stored here.
 */
#include "game/gameRemix.h"

#include "game/gameSavedNumbers.h"

namespace game {

using json = nlohmann::json;

void RemixState::startRun() {
  REMIX_SPARKS = 0;
  REMIX_SPARKS_MINUS = 0;
  REMIX_CONTINUE_COST = 100;
  REMIX_ADS = 0;
  REMIX_TIME = 0;
}

void RemixState::storeRun(engine::SaveBox& box, int currentLevel) const {
  box.store("remixGame", {{"REMIX_SPARKS", REMIX_SPARKS.value_or(0)},
                          {"REMIX_SPARKS_MINUS", REMIX_SPARKS_MINUS},
                          {"REMIX_CONTINUE_COST", REMIX_CONTINUE_COST},
                          {"REMIX_ADS", REMIX_ADS},
                          {"currentLevel", currentLevel},
                          {"REMIX_TIME", REMIX_TIME}});
  box.save();
}

void RemixState::forgetRun(engine::SaveBox& box) {
  // Null is not an object, so restoreRun then reports no stored run.
  box.store("remixGame", nullptr);
  box.save();
}

bool RemixState::restoreRun(const engine::SaveBox& box, int& currentLevel) {
  const json r = box.retrieve("remixGame");
  // Leaves before any assignment, so the state and currentLevel stay as they were.
  if (!r.is_object()) return false;
  using saved::count, saved::small, saved::fieldOf;
  REMIX_SPARKS = count(fieldOf(r, "REMIX_SPARKS"));
  REMIX_SPARKS_MINUS = count(fieldOf(r, "REMIX_SPARKS_MINUS"));
  REMIX_CONTINUE_COST = count(fieldOf(r, "REMIX_CONTINUE_COST"), 100);
  REMIX_ADS = small(fieldOf(r, "REMIX_ADS"));
  currentLevel = small(fieldOf(r, "currentLevel"), 1);
  // The reference stays valid because fieldOf returns either a part of r or its own static null.
  const json& time = fieldOf(r, "REMIX_TIME");
  REMIX_TIME = time.is_number() ? time.get<double>() : 0.0;
  return true;
}

}  // namespace game
