#pragma once
// The dialog that publishes a level: "SENDING..." with a turning loader while the store sends
// it, then a celebration with the level's web link and the share sheet; it closes with the
// level's objectId (or none) for its caller to keep. One panel serves every publish of the
// screen that made it, and lives as long as that screen.
#include <engine/display.h>
#include <engine/input.h>
#include <engine/lifetime.h>
#include <engine/runtime.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/editor/levelDocument.h"

namespace game::editor::publishPanel {

inline constexpr const char* kLinkPath = "/level/quorpix2/";
inline constexpr const char* kShareText = "Check out my new level for Hovix! #hovix";
inline constexpr float kLoaderStep = 10;  // degrees per frame

// The web page of a published level under the site's base address.
std::string levelLink(const std::string& baseUrl, const std::string& objectId);

// "close": nothing for serverID -1 (no id to keep).
struct CloseEvent {
  std::optional<std::string> serverID;
};

class PublishPanel : public engine::Group {
 public:
  enum class State { Hidden, Sending, Published, Closed };

  std::optional<std::string> serverID;  // -1 (nothing) until a publish succeeds
  std::optional<LevelDocument> level;
  std::shared_ptr<engine::Shape> wwwButton, shareBtn, loadingImage;
  std::shared_ptr<engine::Text> loadingText, linkText, shareLabel, linkLabel;
  std::shared_ptr<engine::Shape> plate;
  std::shared_ptr<engine::Button> okButton;
  std::string link;  // the link picture's `text`

  // Listeners of "close"; each lives while its Life does.
  void onClose(const engine::Life& owner, std::function<void(const CloseEvent&)> fn);

  void publishLevel(const LevelDocument& doc);
  void publishComplete(const nlohmann::json& reply, const LevelDocument& published);
  void publishFail(const std::string& reported);
  void hide();
  void ok();
  bool clickLink(const engine::TouchEvent& e);
  bool share(const engine::TouchEvent& e);
  void updateLoading();

  State state() const { return state_; }
  bool loaderTurning() const { return turning_.active(); }

 private:
  friend std::shared_ptr<PublishPanel> newPublishPanel();
  void dispatchClose(const std::optional<std::string>& id);
  void showSending();
  void setMessage(const std::string& text);
  void stopLoader();

  State state_ = State::Hidden;
  bool closedWhileSending_ = false;
  engine::Subscription turning_;
  engine::Owner replies_;  // a reply for a panel that is gone runs nothing
  struct Listener {
    engine::Life owner;
    std::function<void(const CloseEvent&)> fn;
  };
  std::vector<Listener> listeners_;
};
using PublishPanelRef = std::shared_ptr<PublishPanel>;

// The panel, hidden, centred on the content area; the caller inserts it into its scene.
PublishPanelRef newPublishPanel();

}  // namespace game::editor::publishPanel
