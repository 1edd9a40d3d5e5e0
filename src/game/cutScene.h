#pragma once
// The drone shop before a level: one drone at a time, live and hovering above a riveted panel
// with its name and stat bars; arrows page through the drones in a carousel; a drone not yet
// owned shows its price and a buy button, or the stars that unlock it. PLAY keeps the chosen
// drone and starts the level. Built afresh on every visit.
#include <engine/scene.h>
#include <engine/widgets.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/hovix.h"
#include "game/hovixUI.h"
#include "game/levelParams.h"

namespace game::cutScene {

inline constexpr const char* kSceneName = "game.cutScene";
inline constexpr double kSwitchGuardMs = 350;

// ---- the rules ----------------------------------------------------------------------------------

struct StatRange {
  float low, high;
};
inline constexpr StatRange kHealthRange{3, 15};
inline constexpr StatRange kSpeedRange{0.065f, 0.12f};
inline constexpr StatRange kBounceRange{0.2f, 0.75f};

// (value - low) / (high - low).
float statFraction(float value, StatRange range);
// HEALTH, SPEED and BOUNCE of a drone.
std::array<float, 3> statsOf(const DroneRecord& r);

// The next index (1-based) after a switch of d (1, -1 or 0), wrapping round `count`.
int wrapIndex(int index, int d, int count);
// A switch (d 1 or -1) within 350 ms of the last accepted change is dropped; a refresh (d 0)
// never is.
bool switchAccepted(int d, double nowMs, double lastChangeMs);

// Frees a drone whose stars are reached (in memory; saveDrones records it later).
void applyStarUnlock(DroneRecord& r, int stageStars);

// What the panel shows for a drone (after applyStarUnlock).
struct PanelView {
  std::string name;                // upper case
  bool stats = true, play = true;  // owned: the bars and PLAY
  bool buy = false, sparksIcon = false;
  bool starRequirement = false;
  std::string buyLabel;  // the price
  float sparksIconX = 0;
  std::string starText;  // "   120"
};
PanelView panelFor(const DroneRecord& r);

// Buying: refused (balance and record unchanged) when the balance is below the price.
struct Purchase {
  bool bought = false;
  long long sparks = 0;  // the balance afterwards
  std::string message;   // "NOT ENOUGH!" or the drone's name in upper case and "!"
};
Purchase buy(long long sparks, DroneRecord& r);

// Where the back image leads, and where PLAY leads.
std::string backTarget(bool speedrun, bool isEditor);
std::string playTarget(const LevelParams& params);
std::string playTarget(const nlohmann::json& params);  // read as the shop reads it

std::string upper(std::string s);

// ---- the hover loop -----------------------------------------------------------------------------

// One frame of the shown drone's hover, in body coordinates (y down): the steering calls to
// make this frame and the downward pull.
struct HoverStep {
  bool lifting = false;         // the phase after this frame
  std::vector<float> steering;  // update() calls, in order
  float pull = 0;               // downward force at the centre (0: none)
};
HoverStep hoverStep(bool lifting, float x, float y, float vy);

// ---- the scene ----------------------------------------------------------------------------------

class CutScene : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  // The arrows (with their sound), the buy button, PLAY and the back image.
  void arrow(int d);
  void switchDrone(int d);
  void buyShown();
  void play();
  void back();

  int shownIndex() const { return index_; }
  const hovix::DroneRef& shownDrone() const { return shown_; }
  const std::vector<hovix::DroneRef>& leavingDrones() const { return leaving_; }
  const nlohmann::json& levelParams() const { return params_; }
  engine::Button& playButton() const { return *play_; }
  engine::Button& buyButton() const { return *buy_; }
  engine::Group& sparksIcon() const { return *sparksIcon_; }
  engine::Text* starRequirement() const { return starReq_.get(); }
  engine::Text& nameText() const { return *name_; }
  engine::Text& starTotalText() const { return *starTotal_; }
  const std::array<hovixUI::StatsRectRef, 3>& bars() const { return bars_; }

 private:
  void frame();
  void showPanel(const DroneRecord& r);
  hovix::DroneRef makeDrone(const DroneRecord& r, float x, float y, float force);
  int stageStars() const;
  void destroyDrones();

  nlohmann::json params_;
  LevelParams typed_;  // params_ as read at creation
  int index_ = 1;
  double lastChange_ = 0;
  bool lifting_ = false;
  hovix::DroneRef shown_;
  std::vector<hovix::DroneRef> leaving_;

  engine::GroupRef stats_, drones_;
  hovixUI::PanelRef panel_;
  std::shared_ptr<engine::Text> name_, starTotal_, starReq_;
  std::shared_ptr<engine::Shape> starReqIcon_;
  std::array<hovixUI::StatsRectRef, 3> bars_;
  std::shared_ptr<engine::Button> buy_, play_, back_, left_, right_;
  engine::GroupRef sparksIcon_, getSparks_;
};

void registerScene();

}  // namespace game::cutScene
