/*
 * Runs the publish dialog: it sends a level through the level helper, shows progress, then offers
 * the link and sharing, and tells its listeners the level's id when it closes. publishLevel starts
 * a round that ends in publishComplete or publishFail, while the OK button may close the panel at
 * any moment in between. state_ and closedWhileSending_ record which came first, so an id that
 * arrives after closing still reaches the listeners.
 */
#include "game/editor/publishPanel.h"

#include <engine/render.h>
#include <engine/system.h>

#include <cstdio>

#include "game/confettiCannon.h"
#include "game/editor/levelHelper.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::editor::publishPanel {

using global::GAME;

// No separator is added, so the base URL and kLinkPath must supply the slashes between them.
std::string levelLink(const std::string& baseUrl, const std::string& objectId) {
  return baseUrl + kLinkPath + objectId;
}

PublishPanelRef newPublishPanel() {
  auto p = std::make_shared<PublishPanel>();
  p->name = "publishPanel";
  // Children are placed relative to this centre, which is why the share and link buttons sit at x
  // -70 and 70.
  p->x = 240;
  p->y = 160;
  p->isVisible = false;

  auto back = hovixUI::newPanel(480 - 160, 320 - 80, hovixUI::grey(0.4f));
  back->x = 0;
  back->y = 0;
  p->insert(back);
  p->plate = back->plate;
  // Nothing behind the dialog reacts while it shows.
  back->onTouch = [](const engine::TouchEvent&) { return true; };

  p->loadingText = hovixUI::newLabel(p.get(), "SENDING...", 40, 0, -75);
  p->loadingText->name = "loadingText";
  p->loadingText->fill = engine::Paint::solid(global::rgb("#d5fd8f"));
  p->loadingImage = engine::newImage(p.get(), "assets/loader.png", 75, 75);
  p->loadingImage->name = "loadingImage";
  p->loadingImage->y = 0;

  p->wwwButton = engine::newImage(p.get(), "assets/publish_www.png", 100, 100);
  p->wwwButton->name = "wwwButton";
  p->wwwButton->x = 70;
  p->wwwButton->y = 0;
  p->wwwButton->isVisible = false;
  p->shareBtn = engine::newImage(p.get(), "assets/share.png", 100, 100);
  p->shareBtn->name = "shareBtn";
  p->shareBtn->x = -70;
  p->shareBtn->y = 0;
  p->shareBtn->isVisible = false;
  p->shareLabel = hovixUI::newLabel(p.get(), "SHARE", 25, -70, 56);
  p->shareLabel->fill = engine::Paint::solid(global::rgb("#ffa8e1"));
  p->shareLabel->isVisible = false;
  p->linkLabel = hovixUI::newLabel(p.get(), "LINK", 25, 70, 56);
  p->linkLabel->fill = engine::Paint::solid(global::rgb("#97eaee"));
  p->linkLabel->isVisible = false;
  p->linkText = hovixUI::newLabel(p.get(), "", 13, 0, 40);
  p->linkText->fill = engine::Paint::solid(global::rgb(global::color.green3));
  p->linkText->isVisible = false;

  // The callbacks belong to children of the panel, so they hold a raw pointer; a shared one would
  // make the panel own itself.
  PublishPanel* self = p.get();
  p->wwwButton->onTouch = [self](const engine::TouchEvent& e) { return self->clickLink(e); };
  p->shareBtn->onTouch = [self](const engine::TouchEvent& e) { return self->share(e); };
  p->okButton = hovixUI::newMenuButton(p.get(), {"OK", 30, hovixUI::kCyan, 150, 50, 0, 94},
                                       [self] { self->ok(); });
  p->okButton->name = "ok";
  return p;
}

// The owner is tested at each dispatch, so a listener falls silent once its owner is gone, without
// having to unregister.
void PublishPanel::onClose(const engine::Life& owner, std::function<void(const CloseEvent&)> fn) {
  listeners_.push_back({owner, std::move(fn)});
}

// An empty id tells listeners that no published id is known at this close.
void PublishPanel::dispatchClose(const std::optional<std::string>& id) {
  const CloseEvent e{id};
  const auto listeners = listeners_;  // a listener may add another
  for (const Listener& l : listeners)
    if (l.owner && l.fn) l.fn(e);
}

// Resets what an earlier round left visible, so the same panel can publish again.
void PublishPanel::showSending() {
  setMessage("SENDING...");
  loadingText->isVisible = true;
  loadingImage->isVisible = true;
  linkText->isVisible = false;
  wwwButton->isVisible = shareBtn->isVisible = false;
  shareLabel->isVisible = linkLabel->isVisible = false;
  // The previous frame listener goes before a new one is added; otherwise two could turn the
  // loader at double speed.
  turning_.remove();
  turning_ = engine::addFrameListener(life(), [this] { updateLoading(); });
}

void PublishPanel::setMessage(const std::string& text) {
  // 40 points, smaller when the line would pass the panel's edges.
  loadingText->text = text;
  // The scale returns to 1 first so an earlier shrink cannot affect the fit. The room is 290
  // units: a line measuring 580 is drawn at scale 0.5, and one of 290 or less keeps full size.
  loadingText->xScale = loadingText->yScale = 1;
  engine::layoutText(*loadingText);
  constexpr float kRoom = 480 - 160 - 30;
  if (loadingText->measuredWidth > kRoom)
    loadingText->xScale = loadingText->yScale = kRoom / loadingText->measuredWidth;
}

void PublishPanel::stopLoader() { turning_.remove(); }

void PublishPanel::updateLoading() { loadingImage->rotation += kLoaderStep; }

void PublishPanel::publishLevel(const LevelDocument& doc) {
  // Cleared at the start so that OK pressed during sending reports no id rather than the previous
  // level's.
  serverID.reset();
  level = doc;
  isVisible = true;
  state_ = State::Sending;
  closedWhileSending_ = false;
  // Only the latest publish answers this panel.
  replies_.release();
  replies_.renew();
  GAME->levelHelper->publishLevel(
      doc, replies_,
      [this](const nlohmann::json& reply, const LevelDocument& published) {
        publishComplete(reply, published);
      },
      [this](const std::string& reported) { publishFail(reported); });
  showSending();
}

// The id is read from the published document, not from the reply, so the level helper must have
// set serverID on it by then.
void PublishPanel::publishComplete(const nlohmann::json&, const LevelDocument& published) {
  stopLoader();
  loadingImage->isVisible = false;
  global::snd("levelPublished");
  if (global::cannon) global::cannon->shoot(100, 4);
  global::charTrigger(2);
  setMessage("LEVEL PUBLISHED!");
  shareBtn->isVisible = wwwButton->isVisible = true;
  shareLabel->isVisible = linkLabel->isVisible = true;
  level = published;
  serverID = published.serverID;
  if (serverID) {
    link = levelLink(GAME->levelHelper->parseSettings().levelPagesUrl, *serverID);
    linkText->text = link;
  }
  if (closedWhileSending_) {
    // OK closed the panel with -1 while this was out: the caller learns the id now, so it
    // never saves the level as unpublished over the id the store has kept.
    closedWhileSending_ = false;
    // Without an id there is nothing to add to the close already reported, so listeners are not
    // called again. On this path the panel stays hidden and state_ stays Closed.
    if (serverID) dispatchClose(serverID);
    return;
  }
  state_ = State::Published;
}

// Also runs when OK has already closed the panel, so listeners must accept a second close with an
// empty id.
void PublishPanel::publishFail(const std::string&) {
  hide();
  closedWhileSending_ = false;
  state_ = State::Closed;
  dispatchClose(std::nullopt);
}

// Leaves state_ and replies_ alone: callers set the state themselves, and a reply still on its way
// can reach publishComplete after the panel is hidden.
void PublishPanel::hide() {
  isVisible = false;
  stopLoader();
}

void PublishPanel::ok() {
  // Must be read before state_ is overwritten below; it is what lets publishComplete send the late
  // id.
  closedWhileSending_ = state_ == State::Sending;
  hide();
  state_ = State::Closed;
  dispatchClose(serverID);
}

bool PublishPanel::clickLink(const engine::TouchEvent& e) {
  // Opens once, on release, and only when a link has been built; other phases are consumed so they
  // do not pass through the button.
  if (e.phase == engine::TouchPhase::Ended && !link.empty()) engine::openUrl(link);
  return true;
}

bool PublishPanel::share(const engine::TouchEvent& e) {
  // This platform's share sheet takes text: the message, then the link.
  if (e.phase == engine::TouchPhase::Ended) engine::shareText(std::string(kShareText) + " " + link);
  return true;
}

}  // namespace game::editor::publishPanel
