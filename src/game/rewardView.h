#pragma once
// The full-screen reward message (a photo, a message and a small text) between a won level and
// the level result; the older result screen shows the same message over itself. The scene
// stays in memory once made and rebuilds its photo and texts at every showing.
#include <engine/scene.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/game.h"

namespace game::rewardView {

inline constexpr const char* kSceneName = "game.rewardView";

// The message over a panel of 620 by 320: the panel, the photo, the two texts, the black bars
// and the OK bar. `ok` runs when a touch ends on OK.
struct RewardMessage : engine::Group {
  std::shared_ptr<engine::Shape> panel, photo, topBar, bottomBar;
  std::shared_ptr<engine::Text> message, small;
  std::shared_ptr<engine::Button> okBar;
  // Shows a reward record: the panel's colour for the kind of level, the photo flying in (when
  // the record has one), the texts.
  void present(const RewardRecord& record, bool playerLevel, const engine::Life& owner);
};
using RewardMessageRef = std::shared_ptr<RewardMessage>;
RewardMessageRef newRewardMessage(std::function<void()> ok);

// A reward record from the parameters' `message` (photo may be absent).
RewardRecord recordOf(const nlohmann::json& message);
// What OK hands the level result: the result's fields without the message.
nlohmann::json resultParams(const nlohmann::json& params);

class RewardView : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;
  void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
  void hide(engine::ScenePhase phase) override;

  void ok();
  RewardMessage& message() const { return *message_; }

 private:
  nlohmann::json params_;
  RewardMessageRef message_;
};

void registerScene();

}  // namespace game::rewardView
