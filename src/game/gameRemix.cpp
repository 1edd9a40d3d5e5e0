#include "game/gameRemix.h"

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
  box.store("remixGame", nullptr);
  box.save();
}

bool RemixState::restoreRun(const engine::SaveBox& box, int& currentLevel) {
  const json r = box.retrieve("remixGame");
  if (!r.is_object()) return false;
  REMIX_SPARKS = r.value("REMIX_SPARKS", 0LL);
  REMIX_SPARKS_MINUS = r.value("REMIX_SPARKS_MINUS", 0LL);
  REMIX_CONTINUE_COST = r.value("REMIX_CONTINUE_COST", 100LL);
  REMIX_ADS = r.value("REMIX_ADS", 0);
  currentLevel = r.value("currentLevel", 1);
  REMIX_TIME = r.value("REMIX_TIME", 0.0);
  return true;
}

}  // namespace game
