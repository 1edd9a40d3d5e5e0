/*
 * Builds modal alerts out of ordinary display objects and keeps them in one group at the front of
 * the stage. Showing an alert lays out its texts, sizes the box from them, adds the buttons and
 * listeners, and inserts the result last. A released button leads to the choice step, which closes
 * the alert and then reports a 1-based index; dismissing closes it without a report.
 */
#include <SDL_events.h>
#include <engine/dialogs.h>
#include <engine/log.h>
#include <engine/render.h>
#include <engine/window.h>

#include <algorithm>

namespace engine {
namespace {

constexpr float kBoxWidth = 280, kPad = 16, kGap = 8, kButtonHeight = 40, kTextWidth = 250;

float textHeight(Text& t) {
  // Layout has to run first, as it fills in the measured height; the result is at least 1.3 times
  // the font size.
  layoutText(t);
  return std::max(t.measuredHeight, t.fontSize * 1.3f);
}

}  // namespace

GroupRef dialogLayer() {
  static GroupRef layer;
  // A cached layer that was removed or moved off the stage is replaced, so alerts don't land in a
  // group nobody sees.
  if (!layer || layer->removed() || layer->parent() != &stage()) {
    layer = newGroup(&stage());
    layer->name = "dialogs";
  }
  return layer;
}

std::vector<std::shared_ptr<Alert>> openAlerts() {
  std::vector<std::shared_ptr<Alert>> out;
  for (const Ref& child : dialogLayer()->children())
    if (auto a = std::dynamic_pointer_cast<Alert>(child); a && a->open()) out.push_back(a);
  return out;
}

std::shared_ptr<Alert> showAlert(const std::string& title, const std::string& message,
                                 std::vector<std::string> buttons,
                                 std::function<void(int index)> onComplete) {
  if (buttons.empty()) buttons.push_back("OK");
  if (buttons.size() > 3) {
    logf(LogLevel::Warning, "dialogs", "alert: only three buttons are shown (%zu given)",
         buttons.size());
    buttons.resize(3);
  }
  // Typing behind an alert would go on unseen.
  if (TextField* f = editingTextField()) f->endEditing();

  GroupRef layer = dialogLayer();
  layer->toFront();
  auto a = std::make_shared<Alert>();
  a->name = "alert";
  a->onComplete_ = std::move(onComplete);
  a->x = kContentWidth / 2;
  a->y = kContentHeight / 2;

  // The overlay covers the whole visible area and takes every touch that reaches it.
  const ScreenRecord sr = screenRecord();
  // Children are placed relative to the alert, hence the subtraction. With the alert at x 160 and
  // a screen from -20 to 340, the overlay sits at 0 and is 362 wide, one unit over on both sides.
  a->overlay = newRect(a.get(), (sr.left + sr.right) / 2 - a->x, (sr.top + sr.bottom) / 2 - a->y,
                       sr.right - sr.left + 2, sr.bottom - sr.top + 2);
  a->overlay->fill = Paint::solid({0, 0, 0, 0.4f});
  a->overlay->isHitTestable = true;
  a->overlay->onTouch = [](const TouchEvent&) { return true; };

  TextOptions to;
  to.text = title;
  to.fontSize = 17;
  to.width = kTextWidth;
  to.align = TextAlign::Center;
  // Made without a parent because their heights size the box; they are inserted after it so that
  // they draw on top.
  a->title = newText(nullptr, to);
  to.text = message;
  to.fontSize = 13;
  a->message = newText(nullptr, to);
  const float titleH = title.empty() ? 0 : textHeight(*a->title);
  const float messageH = message.empty() ? 0 : textHeight(*a->message);
  // A title 22 high and a message 17 high give 16 + 22 + 8 + 17 + 16 + 40 = 119. The gap counts
  // only when both texts are present.
  const float height = kPad + titleH + (titleH > 0 && messageH > 0 ? kGap : 0) + messageH + kPad +
                       kButtonHeight;
  const float top = -height / 2;

  a->box = newRoundedRect(a.get(), 0, 0, kBoxWidth, height, 10);
  a->box->fill = Paint::solid({0.97f, 0.97f, 0.97f, 1});
  a->box->isHitTestable = true;
  a->box->onTouch = [](const TouchEvent&) { return true; };

  a->title->fill = Paint::solid({0, 0, 0, 1});
  a->title->y = top + kPad + titleH / 2;
  a->title->isVisible = !title.empty();
  a->insert(a->title);
  a->message->fill = Paint::solid({0.2f, 0.2f, 0.2f, 1});
  a->message->y = top + kPad + titleH + (titleH > 0 ? kGap : 0) + messageH / 2;
  a->message->isVisible = !message.empty();
  a->insert(a->message);

  const float rowY = height / 2 - kButtonHeight / 2;
  auto line = newRect(a.get(), 0, rowY - kButtonHeight / 2, kBoxWidth, 1);
  line->fill = Paint::solid({0.8f, 0.8f, 0.8f, 1});
  // Buttons share the width equally: two get 140 each, with centres at -70 and 70.
  const float w = kBoxWidth / static_cast<float>(buttons.size());
  // The alert owns its buttons, so a shared pointer in their handlers would form a cycle and keep
  // it alive.
  std::weak_ptr<Alert> weak = a;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ButtonOptions bo;
    bo.x = -kBoxWidth / 2 + w * (static_cast<float>(i) + 0.5f);
    bo.y = rowY;
    bo.width = w - 2;
    bo.height = kButtonHeight - 2;
    // Clear at rest, so the box's round bottom corners show through; a faint shade while
    // pressed.
    bo.fill = {0.97f, 0.97f, 0.97f, 0};
    bo.pressedFill = {0, 0, 0, 0.08f};
    bo.label = buttons[i];
    bo.fontSize = 16;
    bo.labelColor = bo.pressedLabelColor = {0.1f, 0.45f, 0.95f, 1};
    const int index = static_cast<int>(i) + 1;
    bo.onRelease = [weak, index](const TouchEvent&) {
      if (const auto self = weak.lock()) self->choose(index);
    };
    a->buttons.push_back(newButton(a.get(), bo));
    if (i > 0) {
      auto sep = newRect(a.get(), -kBoxWidth / 2 + w * static_cast<float>(i), rowY, 1,
                         kButtonHeight);
      sep->fill = Paint::solid({0.8f, 0.8f, 0.8f, 1});
    }
  }

  // The keyboard belongs to the alert while it shows.
  a->keys_ = addSdlEventListener(a->life(), [](const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
  });
  // Scenes and layers made later must not cover it.
  std::weak_ptr<Group> weakLayer = layer;
  a->keepOnTop_ = addFrameListener(a->life(), [weakLayer] {
    const auto l = weakLayer.lock();
    // Reorders only when something else has become the last child, not on every frame.
    if (l && l->parent() != nullptr && l->parent()->children().back() != l) l->toFront();
  });
  layer->insert(a);
  return a;
}

void Alert::choose(int index) {
  if (done_) return;
  done_ = true;
  // Removal may drop the last other reference to this alert, so one is held until the callback
  // returns.
  const auto keep = shared_from_this();
  // Moved to a local and called after removal, so the callback can show another alert with this
  // one already gone.
  const auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  removeSelf();
  if (callback) callback(index);
}

// Marking the alert done also makes a later button release do nothing. Calling this again is
// harmless, since removal is skipped once it has happened.
void Alert::dismiss() {
  done_ = true;
  onComplete_ = nullptr;
  if (!removed()) removeSelf();
}

}  // namespace engine
