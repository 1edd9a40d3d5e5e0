/*
 * Builds the widgets that the menus share, each as a fresh display object configured from a spec
 * or a few numbers. The buttons all follow one path: fill in the options, wrap the caller's
 * handler, then hand both to the engine. Menu labels then pass through setMenuLabel and fitLabel,
 * which measure the text and shrink it. Panels and circles take their fill from patternFill, so
 * the pattern keeps one scale across them. Two pieces keep working after they are built, the
 * blinking star by a timer and the counter plate by a frame listener, and both hold their targets
 * weakly.
 */
#include "game/hovixUI.h"

#include <engine/random.h>
#include <engine/render.h>

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"

namespace game::hovixUI {

using engine::Color;
using engine::Paint;

namespace {

Color withAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// The scale is a fraction of the filled box: a plate 280 wide gets 140 / 280 = 0.5, so the pattern
// shows twice across it. A box with no width or height takes scale 1, which avoids dividing by
// zero.
Paint patternFill(float w, float h, const std::optional<std::array<float, 4>>& tint) {
  Paint p = Paint::imageFill("assets/button_pattern.jpg");
  // One repeat covers scale x box: a repeat of 140 units whatever the plate's size.
  p.scaleX = w > 0 ? kPatternTile / w : 1;
  p.scaleY = h > 0 ? kPatternTile / h : 1;
  p.wrapX = p.wrapY = engine::WrapMode::Repeat;
  if (tint) p.color = {(*tint)[0], (*tint)[1], (*tint)[2], (*tint)[3]};
  return p;
}

}  // namespace

std::shared_ptr<engine::Text> newLabel(engine::Group* parent, const std::string& text, float size,
                                       float x, float y, float width, engine::TextAlign align) {
  engine::TextOptions o;
  o.text = text;
  o.font = global::font.main;
  o.fontSize = size;
  o.x = x;
  o.y = y;
  o.width = width;
  o.align = align;
  return engine::newText(parent, o);
}

std::shared_ptr<engine::Button> newPlainButton(engine::Group* parent, const PlainButtonSpec& spec,
                                               std::function<void()> onRelease) {
  engine::ButtonOptions o;
  o.x = spec.x;
  o.y = spec.y;
  o.width = spec.width;
  o.height = spec.height;
  o.label = spec.label;
  o.font = global::font.main;
  o.fontSize = spec.fontSize;
  o.fill = spec.fill;
  o.pressedFill = global::rgb(global::color.green1);
  // The wrapper drops the touch event, because the callers' handlers take no argument. An empty
  // handler leaves onRelease unset; wrapping it regardless would throw std::bad_function_call on
  // the first release.
  if (onRelease) o.onRelease = [fn = std::move(onRelease)](const engine::TouchEvent&) { fn(); };
  return engine::newButton(parent, o);
}

engine::Timer blinkStar(const std::shared_ptr<engine::Shape>& star, double period) {
  // The lambda holds the star weakly, so the timer that owns the lambda does not keep the star
  // alive. If the star is already gone the pulse does nothing.
  auto pulse = [weak = std::weak_ptr<engine::Shape>(star), period] {
    auto s = weak.lock();
    if (!s) return;
    engine::TweenOptions o;
    o.time = period;
    o.easing = engine::Easing::ContinuousLoop;
    engine::tweenTo(s, {{"alpha", 0}}, o);
  };
  // Starts the first fade at once instead of leaving it to the timer; each tick after that starts
  // another fade of the same length.
  pulse();
  return engine::startTimer(star->life(), period, pulse, engine::kForever);
}

void showLetterbox(bool visible) {
  // Either bar may be null and is then skipped, but GAME itself is used without a test, so call
  // this only once the game exists.
  for (const engine::Ref& bar : {global::GAME->topBar, global::GAME->bottomBar})
    if (bar) bar->isVisible = visible;
}

std::shared_ptr<engine::Button> newMenuButton(engine::Group* parent, const MenuButtonSpec& spec,
                                              std::function<void()> onRelease) {
  engine::ButtonOptions o;
  o.x = spec.x;
  o.y = spec.y;
  o.width = spec.width;
  o.height = spec.height;
  o.shape = engine::ButtonOptions::Shape::RoundedRect;
  o.cornerRadius = 25;
  // The caller's own alpha is overwritten here, so a spec needs to choose only the hue.
  o.fill = withAlpha(spec.fill, 0.5f);
  o.pressedFill = {0, 0, 0, 0.5f};
  o.stroke = o.pressedStroke = {1, 1, 1, 1};
  o.strokeWidth = 3;
  o.label = spec.label;
  o.font = global::font.main;
  o.fontSize = spec.fontSize;
  o.labelOffsetX = spec.labelOffsetX;
  if (onRelease) o.onRelease = [fn = std::move(onRelease)](const engine::TouchEvent&) { fn(); };
  auto b = engine::newButton(parent, o);
  // The label is set a second time because fitting needs a text object that exists and can be
  // measured. Without this call a long label would keep the full font size and run over the
  // outline.
  setMenuLabel(*b, spec.label);
  return b;
}

void setMenuLabel(engine::Button& button, const std::string& text) {
  button.setLabel(text);
  if (!button.text) return;
  // Room for the outline and the round ends: a label as tall as this font's capitals meets the
  // round ends about 8 units in from each side; 8 more keep it clear of them.
  constexpr float kInset = 32;
  // The offset is taken off whichever way it points. A button 150 wide with offset 0 leaves 118
  // units for the label, and with offset -10 it leaves 108.
  const float room = button.options.width - kInset - std::abs(button.options.labelOffsetX);
  fitLabel(*button.text, button.options.fontSize, room);
}

// Lays the text out at the full size first, since measuredWidth must belong to that size before it
// can be compared. Width is taken to grow in proportion to size: 236 units at size 30 in a room of
// 118 gives 15. The size is reset on every call, so a short label following a long one grows back.
void fitLabel(engine::Text& label, float size, float room) {
  label.fontSize = size;
  engine::layoutText(label);
  const float w = label.measuredWidth;
  // The test for w > 0 matters when room is negative: an empty label of width 0 would pass the
  // first test and then divide by zero.
  if (w > room && w > 0) label.fontSize = size * room / w;
}

std::shared_ptr<engine::Button> newBackButton(engine::Group* parent, float x, float y,
                                              std::function<void()> onRelease) {
  engine::ButtonOptions o;
  o.image = "assets/btn_back.png";
  o.width = 100;
  o.height = 63;
  // Only the drawn button takes touches, not the clear rest of its frame (see the art).
  o.hitInsetLeft = 22;
  o.hitInsetTop = 10;
  // The insets are what remains of the frame around a touch area 48 by 38 whose corner is at (22,
  // 10): 30 units on the right and 15 at the bottom. Change them together with the picture.
  o.hitInsetRight = 100 - 22 - 48;
  o.hitInsetBottom = 63 - 10 - 38;
  o.x = x;
  o.y = y;
  if (onRelease) o.onRelease = [fn = std::move(onRelease)](const engine::TouchEvent&) { fn(); };
  auto b = engine::newButton(parent, o);
  b->name = "back";
  return b;
}

engine::GroupRef newSparksIcon(engine::Group* parent, float size, float dot) {
  auto g = engine::newGroup(parent);
  g->name = "sparksIcon";
  auto glow = engine::newImage(g.get(), "assets/sparkglow.png", size, size);
  glow->xScale = glow->yScale = 1.5f;
  glow->blendMode = engine::BlendMode::Add;
  glow->alpha = 0.5f;
  auto d = engine::newCircle(g.get(), 0, 0, dot);
  d->fill = Paint::solid({1, 1, 1, 1});
  return g;
}

std::shared_ptr<engine::Shape> newCounterPlate(const std::shared_ptr<engine::Text>& text,
                                               const engine::Ref& icon) {
  // Made without a parent so that the caller can choose its depth. The width of 1 is only a
  // placeholder, replaced by the first follow() below.
  auto plate = engine::newRoundedRect(nullptr, 0, 0, 1, 24, 12);
  plate->name = "counterPlate";
  plate->fill = Paint::solid({0.08f, 0.06f, 0.12f, 1});
  // Weak references keep the frame listener from prolonging the life of the text, the icon or the
  // plate itself. Once one of them is gone, follow() leaves the plate as it was.
  std::weak_ptr<engine::Text> weakText = text;
  std::weak_ptr<engine::DisplayObject> weakIcon = icon, weakPlate = plate;
  auto follow = [weakText, weakIcon, weakPlate] {
    const auto t = weakText.lock();
    const auto i = weakIcon.lock();
    const auto p = weakPlate.lock();
    if (!t || !i || !p) return;
    p->isVisible = t->isVisible && i->isVisible;
    p->alpha = 0.35f * t->alpha;
    // The text ends at its x, so its left edge is x minus the measured width. With the text at
    // 100, 40 wide, and the icon at 115, the plate runs from 53 to 128: width 75, centre 90.5.
    const float left = t->x - t->measuredWidth - 7, right = i->x + 13;
    // The least width equals the plate's height of 24, which leaves room for two round ends of
    // radius 12.
    p->width = std::max(24.0f, right - left);
    p->x = (left + right) / 2;
    p->y = i->y + 1;
  };
  // Runs once by hand so that the plate has its place and width before the first frame event.
  follow();
  engine::addFrameListener(plate->life(), follow);
  return plate;
}

PanelRef newPanel(float width, float height, std::optional<std::array<float, 4>> tint,
                  bool smallScrews) {
  auto p = std::make_shared<Panel>();
  p->name = "panel";
  p->plate = engine::newRoundedRect(p.get(), 0, 0, width, height, 4);
  p->plate->fill = patternFill(width, height, tint);
  const float in = smallScrews ? 5 : 8;
  const float size = smallScrews ? 4.5f : 9;
  const float hx = width / 2 - in, hy = height / 2 - in;
  // The order must match the one documented for Panel::screws, since the index is shared. On a 300
  // by 200 plate with large screws the centres lie at 142 and 92 units from the middle.
  const engine::Vec2 corners[4] = {{-hx, -hy}, {hx, hy}, {-hx, hy}, {hx, -hy}};
  for (int i = 0; i < 4; ++i) {
    auto s = engine::newImage(p.get(), "assets/screw.png", size, size);
    s->x = corners[i].x;
    s->y = corners[i].y;
    s->rotation = static_cast<float>(engine::random() * 360);
    p->screws[i] = s;
  }
  p->x = 200;
  return p;
}

std::shared_ptr<engine::Shape> newCirclePanel(float radius,
                                              std::optional<std::array<float, 4>> tint) {
  auto c = engine::newCircle(nullptr, 0, 0, radius);
  // Passes the diameter as the box, so the pattern comes out at the same scale as on a rectangular
  // panel.
  c->fill = patternFill(2 * radius, 2 * radius, tint);
  return c;
}

// Both tweens share one time and easing, so the cap stays at the end of the stretch while it
// moves. At f = 0.5 the 2-unit picture is scaled by 20 and covers 40 units, from -35 to 5, and the
// cap goes to x 7. The fraction is not clamped, so callers keep it within 0 to 1.
void StatsRect::set(float f) {
  engine::TweenOptions o;
  o.time = kStatTweenMs;
  o.easing = engine::Easing::InOutExpo;
  // A new value may arrive while the last is still running; cancelling the older tween stops the
  // two from pulling at the same property.
  o.cancelOthers = true;
  engine::tweenTo(overMiddle, {{"xScale", statFillScale(f)}}, o);
  engine::tweenTo(overEnd, {{"x", statCapX(f)}}, o);
}

StatsRectRef newStatsRect(const std::string& text) {
  auto r = std::make_shared<StatsRect>();
  r->name = "stats " + text;
  r->text = newLabel(r.get(), text, 12, -60, 2, 60, engine::TextAlign::Left);
  const Color grey{0.3f, 0.3f, 0.3f, 1};

  r->backMiddle = engine::newImage(r.get(), "assets/statsbar.png", 2, 9);
  // Anchored at its left edge, so that scaling stretches it to the right only. Scale 40 on a
  // picture 2 wide gives the full track of 80 units.
  r->backMiddle->anchorX = 0;
  r->backMiddle->x = -35;
  r->backMiddle->xScale = 40;
  r->backMiddle->fill.color = grey;
  auto backEnd = engine::newImage(r.get(), "assets/statsbar_end.png", 4, 9);
  backEnd->xScale = -1;
  backEnd->x = 46;
  backEnd->fill.color = grey;

  r->overMiddle = engine::newImage(r.get(), "assets/statsbar.png", 2, 9);
  r->overMiddle->anchorX = 0;
  r->overMiddle->x = -35;
  // A sliver stands in for an empty bar until set() is called.
  r->overMiddle->xScale = 0.01f;
  r->overEnd = engine::newImage(r.get(), "assets/statsbar_end.png", 4, 9);
  r->overEnd->xScale = -1;
  r->overEnd->x = -35;
  auto start = engine::newImage(r.get(), "assets/statsbar_end.png", 4, 9);
  // The left cap is 4 wide and centred at -37, so it ends at -35 where the fill begins. It never
  // moves, and is therefore not kept in the struct.
  start->x = -37;
  return r;
}

engine::GroupRef newGetSparksButton(const std::optional<std::string>& hexColor) {
  auto g = engine::newGroup();
  g->name = "getSparks";
  engine::newImage(g.get(), "assets/getmoresparks.png", 150, 150);
  // The coin is drawn in the part of the frame that stays on screen (see the art): it alone
  // takes the touches.
  auto coin = engine::newRect(g.get(), 80 - 75, 62 - 75, 76, 76);
  coin->name = "coin";
  coin->alpha = 0;
  // The rectangle is invisible at alpha 0, so hit testing is asked for explicitly to keep it
  // touchable.
  coin->isHitTestable = true;
  coin->onTouch = [](const engine::TouchEvent& e) { return global::GAME->getMoreSparks(e); };
  auto t = newLabel(g.get(), "+ 100", 16, 0, 40);
  t->fill = Paint::solid(hexColor ? global::rgb(*hexColor) : Color{0.1f, 0.1f, 0.1f, 1});
  if (!hexColor) t->alpha = 0.7f;
  return g;
}

std::string playerLevelTheme(int theme, bool cleared) {
  // The file name has a fixed "0" before the digit, so the theme must stay a single digit. Theme 7
  // when cleared gives "theme_04_cleared.png".
  theme = std::clamp(theme, 1, 4);
  return "assets/playerlevelselect/theme_0" + std::to_string(theme) + (cleared ? "_cleared" : "") +
         ".png";
}

PlayerLevelButtonRef newPlayerLevelButton(int theme, bool cleared, const std::string& number,
                                          const std::string& name, std::optional<int> reward) {
  auto b = std::make_shared<PlayerLevelButton>();
  b->cleared = cleared;
  b->back = engine::newImage(b.get(), playerLevelTheme(theme, cleared), 93, 86);
  const Color textColor = cleared ? global::rgb("#4c7412") : Color{1, 1, 1, 1};
  b->number = newLabel(b.get(), number, 22, 0, -28);
  b->number->fill = Paint::solid(textColor);
  b->nameText = newLabel(b.get(), name, 14, 0, -8);
  b->nameText->fill = Paint::solid(textColor);
  // A tile has either a check mark or the two reward texts; the pointers of the other kind stay
  // null, so test them or `cleared` before use. A missing reward is shown as 200.
  if (cleared) {
    b->check = engine::newImage(b.get(), "assets/playerlevelselect/checkmark.png", 30, 30);
    b->check->y = 20;
    b->check->fill.color = textColor;
  } else {
    b->reward = newLabel(b.get(), "REWARD", 11, 0, 19);
    b->rewardAmount = newLabel(b.get(), "+" + std::to_string(reward.value_or(200)), 18, 0, 31);
  }
  b->stroke = engine::newImage(b.get(), "assets/playerlevelselect/stroke.png", 100, 93);
  if (cleared) b->stroke->fill.color = global::rgb("#d6fe90");
  return b;
}

std::shared_ptr<engine::Button> newBuyBtn(const std::string& text) {
  engine::ButtonOptions o;
  o.width = 150;
  o.height = 50;
  o.shape = engine::ButtonOptions::Shape::RoundedRect;
  o.cornerRadius = 25;
  o.label = text;
  o.font = global::font.main;
  o.fontSize = 30;
  o.labelColor = o.pressedLabelColor = global::rgb("#b9f44e");
  o.stroke = global::rgb("#535353");
  o.pressedStroke = {1, 1, 1, 0.5f};
  o.strokeWidth = 3;
  o.fill = {0, 0, 0, 0.05f};
  o.pressedFill = {1, 1, 0.5f, 0.5f};
  // The button has no parent, so the caller inserts it. Its label does not go through setMenuLabel
  // and stays at size 30 whatever its length.
  return engine::newButton(nullptr, o);
}

}  // namespace game::hovixUI
