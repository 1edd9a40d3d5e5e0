/*
 * Runs the level editor scene: a sideways scrolling canvas where the player places, drags, copies
 * and removes polygons and events, plus a start and a goal marker. create() builds the canvas,
 * controls and panels, then either opens the level passed in or starts a new one. Touches on
 * objects come to objectTouch(), which selects through choose(); the buttons then act on
 * selected_. The live display objects hold the level while it is edited, and toData() reads them
 * back into a document for saving, publishing and test play. Changes of colours go through
 * setLook(), and stack() must follow to put the layers in order again.
 */
#include "game/editor/editor.h"

#include <engine/assets.h>
#include <engine/audio.h>
#include <engine/dump.h>
#include <engine/log.h>
#include <engine/physics.h>
#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/time.h>

#include <algorithm>
#include <ctime>
#include <pugixml.hpp>

#include "game/editor/levelHelper.h"
#include "game/editor/levelValidator.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "game/levelCreator.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::editor::editor {

using editorRules::SelectionKind;
using global::GAME;
using global::screen;
using nlohmann::json;
namespace po = polygonObject;

namespace {

constexpr float kGoalY = 180;  // the content centre's y plus 20

bool chance(double p) { return engine::random() < p; }

// The drawn size of a canvas object: its own bounds, scaled.
engine::Vec2 sizeOf(const engine::DisplayObject& o) {
  // The scale is taken without its sign, so a mirrored object still has a positive size: bounds 20
  // wide at xScale -1.5 give 30.
  const auto b = o.localBounds();
  return {(b.xMax - b.xMin) * std::abs(o.xScale), (b.yMax - b.yMin) * std::abs(o.yScale)};
}

std::shared_ptr<engine::Button> smallButton(engine::Group* parent, const std::string& label,
                                            float size, float w, float h, float x, float y,
                                            engine::Color fill) {
  // The button is made without an action; callers set options.onRelease or options.onPress
  // afterwards. The corner radius is half the height up to 25, so a height of 30 gives 15.
  auto b = hovixUI::newMenuButton(parent, {label, size, fill, w, h, x, y}, nullptr);
  b->face->cornerRadius = std::min(h / 2, 25.0f);
  b->name = label;
  return b;
}

}  // namespace

// ---- making the scene -----------------------------------------------------------------------

void Editor::create(const engine::SceneParams& params) {
  // The order matters. Loading a level calls addEvent(), which needs creator_, and choose(), which
  // needs the canvas layers, the menu and the duplicate button; a new level also shows the overlay
  // and settings panel.
  creator_ = events::newEventCreator();
  makeCanvas();
  makeControls();
  makePanels();
  const json& p = params.data;
  std::optional<LevelDocument> doc;
  // A "level" entry that cannot be turned into a document leaves doc empty, and the scene then
  // starts a new level.
  if (p.is_object() && p.contains("level")) doc = documentFromJson(p["level"]);
  if (doc)
    reopen(*doc);
  else
    startNew();
  settingsPanel_->setInfo(name_, author_, colorConfig_);
  publishPanel_ = publishPanel::newPublishPanel();
  view().insert(publishPanel_);
  publishPanel_->onClose(life(), [this](const publishPanel::CloseEvent& e) { publishClosed(e); });
  // setLook() has by now inserted the water on top of the controls and panels, so the layers are
  // put in order once everything is in the view.
  stack();
  engine::addFrameListener(life(), [this] { frameUpdate(); });
  engine::addDumpProvider("editor", [this] { return dumpState(); });
}

void Editor::makeCanvas() {
  engine::ScrollViewOptions o;
  o.left = screen.left;
  o.top = screen.top;
  o.width = screen.width;
  o.height = screen.height;
  o.scrollWidth = 15000;
  o.scrollHeight = 100;
  o.verticalScrollDisabled = true;
  canvas_ = engine::newScrollView(&view(), o);
  canvas_->name = "canvas";
  engine::Group& content = *canvas_->content;
  // Groups made later are drawn above earlier ones: template, polygons, events, then the goal, the
  // start and the selection frame. toFront() on an object inside a layer raises it within that
  // layer only.
  templateLayer_ = engine::newGroup(&content);
  polygonsLayer_ = engine::newGroup(&content);
  polygonsLayer_->name = "polygons";
  eventsLayer_ = engine::newGroup(&content);
  eventsLayer_->name = "events";

  // The template level every player level is built on, drawn under the player's objects.
  std::string text;
  pugi::xml_document file;
  const std::string path = std::string("assets/levels/") + kTemplateLevel + "/level.svg";
  // If the template is missing or is not a level, the editor logs it and carries on with an empty
  // template layer.
  if (engine::readAsset(path, text) && file.load_string(text.c_str()) &&
      file.child("svg").child("level"))
    (void)levelCreator::create(*templateLayer_, file.child("svg"), false, nullptr);
  else
    engine::logf(engine::LogLevel::Error, "editor", "cannot read the template level %s", path.c_str());

  goal_ = engine::newImage(&content, "assets/goal.png", 30, 380);
  goal_->name = "goal";
  goal_->blendMode = engine::BlendMode::Add;
  goal_->x = 700;
  goal_->y = kGoalY;
  start_ = engine::newImage(&content, "assets/editor/start.png", 54, 54);
  start_->name = "start";
  start_->x = 225;
  start_->y = 180;
  for (const auto& marker : {goal_, start_}) {
    // The handler is stored in the marker itself, so it holds a weak reference; a strong one would
    // make the marker keep itself alive.
    std::weak_ptr<engine::Shape> weak = marker;
    marker->onTouch = [this, weak](const engine::TouchEvent& e) {
      auto m = weak.lock();
      return m && objectTouch(m, e);
    };
  }
  frame_ = engine::newRect(&content, 0, 0, 10, 10);
  frame_->name = "selectionFrame";
  frame_->fill = engine::Paint::none();
  frame_->stroke = engine::Paint::solid({1, 1, 1, 1});
  frame_->strokeWidth = 3;
  frame_->alpha = 0.9f;
  frame_->isVisible = false;
}

void Editor::makeControls() {
  engine::Group& v = view();
  play_ =
      smallButton(&v, "PLAY", 30, 105, 40, screen.right - 60, screen.bottom - 28, hovixUI::kCyan);
  play_->options.onRelease = [this](const engine::TouchEvent&) { testPlay(); };
  settings_ =
      smallButton(&v, "SETTINGS", 16, 80, 30, screen.right - 46, screen.top + 45, hovixUI::kViolet);
  settings_->options.onRelease = [this](const engine::TouchEvent&) { openSettings(); };
  publish_ =
      smallButton(&v, "PUBLISH", 16, 80, 30, screen.right - 46, screen.top + 83, hovixUI::kViolet);
  publish_->options.onRelease = [this](const engine::TouchEvent&) { publish(); };

  engine::ButtonOptions plus;
  plus.x = screen.left + 40;
  plus.y = screen.bottom - 35;
  plus.width = plus.height = 60;
  plus.shape = engine::ButtonOptions::Shape::Circle;
  plus.radius = 30;
  plus.fill = {1, 0, 0.5f, 0.5f};
  plus.strokeWidth = 3;
  plus.label = "+";
  plus.font = global::font.main;
  plus.fontSize = 55;
  plus.onRelease = [this](const engine::TouchEvent&) { openAddPanel(); };
  add_ = engine::newButton(&v, plus);
  add_->name = "+";

  engine::ButtonOptions back;
  back.image = "assets/btn_back.png";
  back.width = 100;
  back.height = 63;
  back.x = screen.left + 32;
  back.y = screen.top + 25;
  back.onPress = [this](const engine::TouchEvent&) { leave(); };  // at once, as the touch begins
  back_ = engine::newButton(&v, back);
  back_->name = "back";

  menu_ = engine::newGroup(&v);
  menu_->name = "objectMenu";
  menu_->x = screen.left + 160;
  menu_->y = screen.bottom - 25;
  remove_ = smallButton(menu_.get(), "REMOVE", 12, 70, 30, -45, -10, hovixUI::kPink);
  remove_->options.onPress = [this](const engine::TouchEvent&) { removeSelection(); };
  // The label for a price of 0 is a placeholder: choose() sets the real one before the menu is
  // shown.
  duplicate_ =
      smallButton(menu_.get(), editorRules::duplicateLabel(0), 12, 95, 30, 43, -10, hovixUI::kCyan);
  duplicate_->options.onRelease = [this](const engine::TouchEvent&) { duplicate(); };
  menu_->isVisible = false;
}

void Editor::makePanels() {
  engine::Group& v = view();
  // Inserted after the controls, so it dims and blocks them, and before the panels, which stay
  // bright and usable above it. With both anchors at 0, its x and y are the top left corner.
  overlay_ = engine::newRect(&v, screen.left, screen.top, screen.right - screen.left,
                             screen.bottom - screen.top);
  overlay_->name = "overlay";
  overlay_->anchorX = overlay_->anchorY = 0;
  overlay_->fill = engine::Paint::solid({0, 0, 0, 1});
  overlay_->alpha = 0.75f;
  overlay_->onTouch = [](const engine::TouchEvent&) { return true; };  // nothing below reacts
  overlay_->isVisible = false;

  addPanel_ = addEventPanel::newAddEventPanel();
  v.insert(addPanel_);
  addPanel_->onAddObject = [this](const addEventPanel::AddObject& o) { return addObject(o); };
  addPanel_->onCancel = [this] { hideAddPanel(); };
  getSparks_ = hovixUI::newGetSparksButton("#ffffff");
  getSparks_->x = screen.left + 40;
  getSparks_->y = 268;
  getSparks_->isVisible = false;
  v.insert(getSparks_);

  // Above the overlay: the fields are display objects of the game, not native widgets, so the
  // panel lives and goes with the scene.
  settingsPanel_ = levelSettingsPanel::newLevelSettingsPanel();
  v.insert(settingsPanel_);
  settingsPanel_->setShown(false);
  settingsPanel_->onClose = [this](const levelSettingsPanel::CloseEvent& e) { settingsClosed(e); };
}

void Editor::startNew() {
  const auto& colours = GAME->editorColors;
  // engine::random(n) counts from 1, hence the - 1: with three colour sets it gives 1 to 3, and so
  // index 0 to 2. An empty list gives an empty configuration.
  colorConfig_ = colours.empty() ? json::object()
                                 : colours[static_cast<std::size_t>(
                                       engine::random(static_cast<long>(colours.size())) - 1)];
  // The colours have to be settled before the first polygon is made, because addPolygon() passes
  // colorConfig_ to it.
  setLook(colorConfig_);
  localID_ = GAME->levelHelper->createLevel();
  serverID_.reset();
  timeCreated_ = static_cast<std::int64_t>(std::time(nullptr));
  name_.clear();
  author_.clear();
  const editorRules::Place at = editorRules::polygonPlace("box", scrollDistance());
  auto box = addPolygon("box", nullptr, std::nullopt, at.x, at.y);
  box->conveyorBeltForce.reset();  // plain ground, free to copy
  box->x = 200;
  box->y = 5;
  // choose() comes after addPolygon(), which has put the box in polygons_; only then is it
  // recognised as a polygon and given the right controls.
  choose(box);
  overlay_->isVisible = true;
  settingsPanel_->setShown(true);
}

// Rebuilds the live objects from a document. A level stored without colours gets a random set, as
// a new one does. Start and goal are moved, not made again, and the goal takes just an x because
// its height is fixed.
void Editor::reopen(const LevelDocument& doc) {
  localID_ = doc.localID;
  name_ = doc.name;
  author_ = doc.author;
  serverID_ = doc.serverID;
  timeCreated_ = doc.timeCreated;
  if (doc.colorConfig) {
    colorConfig_ = game::editor::toJson(*doc.colorConfig);
  } else {
    const auto& colours = GAME->editorColors;
    colorConfig_ = colours.empty() ? json::object()
                                   : colours[static_cast<std::size_t>(
                                         engine::random(static_cast<long>(colours.size())) - 1)];
  }
  setLook(colorConfig_);
  start_->x = static_cast<float>(doc.player.x);
  start_->y = static_cast<float>(doc.player.y);
  goal_->x = static_cast<float>(doc.goal);
  for (const EventRow& row : doc.events) {
    PlacedEvent* e = addEvent(row.id, static_cast<float>(row.x), static_cast<float>(row.y));
    // A row for which no event can be made is skipped, and the rest of the level still opens.
    if (!e) continue;
    e->type = row.type;
    e->coins = e->event->coins;  // the factory's price, not the stored 10
  }
  for (const PolygonRow& row : doc.polygons) {
    auto p = addPolygon("", &row.vertices, row.conveyorBeltForce, static_cast<float>(row.x),
                        static_cast<float>(row.y));
    p->conveyorBeltForce = row.conveyorBeltForce;
    // Polygon rows are not read for a price, so a belt gets its 10 sparks back here and copying it
    // costs the same after reopening.
    if (row.conveyorBeltForce) p->coins = 10;
    // Selecting each polygon in turn moves it to the end of polygons_, which keeps the stored
    // order, since each one is already the last.
    choose(p);  // the last one ends selected
  }
}

// The background and water of a colour configuration.
void Editor::setLook(const json& cc) {
  if (background_) {
    background_->destroy();
    background_->removeSelf();
    background_.reset();
  }
  const int sceneNo = cc.is_object() ? cc.value("scene", 1) : 1;
  const BackgroundSet* set = GAME->backgroundSet(sceneNo);
  // An unknown scene number falls back to set 1. If that is missing too, the editor runs without a
  // background.
  if (!set) set = GAME->backgroundSet(1);
  if (set) {
    background_ = superBackground::newSuperBackground(*set);
    background_->xScale = 1.1f;
    background_->yScale = 1.15f;
    background_->y = screen.top;
    view().insert(0, background_);
  }
  if (water_) {
    water_->removeSelf();
    water_.reset();
  }
  // Water exists only when the configuration has a numeric "waterLevel"; otherwise the old surface
  // is removed and water_ stays empty. The new one goes in on top of the view until stack() lowers
  // it.
  if (cc.is_object() && cc.contains("waterLevel") && cc["waterLevel"].is_number()) {
    water_ = waterSurface::newWaterSurface(cc.value("toxicWater", false));
    water_->x = -50;
    water_->y = cc["waterLevel"].get<float>();
    view().insert(water_);
  }
}

// Back to front: background, canvas, water, then the controls and panels.
void Editor::stack() {
  engine::Group& v = view();
  // The index moves on only for layers that exist: without a background the canvas goes to 0 and
  // the water to 1. The controls and panels keep their own order above these.
  int at = 0;
  if (background_) v.insert(at++, background_);
  v.insert(at++, canvas_);
  if (water_) v.insert(at++, water_);
}

// ---- showing --------------------------------------------------------------------------------

void Editor::show(engine::ScenePhase phase, const engine::SceneParams& params) {
  if (phase == engine::ScenePhase::Will) {
    const bool musicOn = GAME->getSetting("musicOn") == true;
    if (musicOn) global::playMusic(kMusic, true);
    if (shownBefore_) {
      // On a return to the scene the music jumps to a random spot with the volume at 0, and is
      // turned up again 350 ms later. With music switched off no timer is started and it stays
      // silent.
      engine::seekMusic(engine::random() * kMusicSeekMs / 1000);
      engine::setMusicVolume(0);
      if (musicOn) engine::startTimer(showLife(), 350, [] { engine::setMusicVolume(1); });
    }
    shownBefore_ = true;
    // Back from the result screen with the id a publish there gave the level.
    const json& p = params.data;
    // The id has to be taken over here because the scene object is reused and create() does not
    // run again; without it the next save would still carry the old serverID_.
    if (p.is_object() && p.contains("serverID") && p["serverID"].is_string())
      serverID_ = p["serverID"].get<std::string>();
    return;
  }
  hovixUI::showLetterbox(true);
  engine::physics::world().pause();  // events on the canvas stand still
}

void Editor::destroy() {
  // The alert and the dump provider both hold callbacks into this object, so they are taken down
  // before it goes.
  if (note_) note_->dismiss();
  note_.reset();
  engine::removeDumpProvider("editor");
}

// Keeps the surroundings in step with the scroll position. The content's x falls as the player
// scrolls right, so at x = -300 the background is told 300.
void Editor::frameUpdate() {
  const float x = canvas_->getContentPosition().x;
  if (background_) {
    background_->update(-x);
    background_->y = screen.top;
  }
  // The water moves by the scroll since the last frame plus a steady 0.6: from x = -300 to -310 it
  // gets 10.6, and on a canvas at rest 0.6.
  if (water_) water_->update((x - prevX_) * -1 + 0.6f);
  // The canvas can be scrolled just past the goal and grows as the goal is dragged: a goal at 700
  // on a screen 480 wide gives 1080.
  canvas_->setScrollWidth(goal_->x + screen.width - 100);
  if (selected_) {
    const editorRules::Controls c = editorRules::controlsFor(selectionKind());
    menu_->isVisible = c.menu;
    duplicate_->isVisible = c.duplicate;
  }
  prevX_ = x;
  // choose() and placeFrame() raise other things in the content, so the start marker is put back
  // on top each frame.
  start_->toFront();
}

// ---- selection and dragging -----------------------------------------------------------------

float Editor::scrollDistance() const { return -canvas_->getContentPosition().x; }

po::PolygonObjectRef Editor::polygonOf(const engine::Ref& object) const {
  for (const auto& p : polygons_)
    if (p == object) return p;
  return nullptr;
}

// The result points into events_, so adding or erasing an event makes it invalid. Use it at once,
// or copy the entry first as duplicate() does.
PlacedEvent* Editor::placedOf(const engine::DisplayObject* sprite) {
  for (PlacedEvent& e : events_)
    if (e.event && e.event->sprite.get() == sprite) return &e;
  return nullptr;
}

// Works the kind out afresh from the two markers and the lists, so there is no stored kind to keep
// up to date. An object found in neither list counts as no selection.
SelectionKind Editor::selectionKind() const {
  if (!selected_) return SelectionKind::None;
  if (selected_ == start_) return SelectionKind::Start;
  if (selected_ == goal_) return SelectionKind::Goal;
  if (polygonOf(selected_)) return SelectionKind::Polygon;
  for (const PlacedEvent& e : events_)
    if (e.event && e.event->sprite == selected_)
      return e.type == "special" ? SelectionKind::Special : SelectionKind::Event;
  return SelectionKind::None;
}

// Makes object the selection and brings the menu, its price label, the drawing order and the frame
// into line. object must not be null. It reorders polygons_, so it must not be called from a loop
// over that list.
void Editor::choose(const engine::Ref& object) {
  // A polygon shows its selection itself, so the old one has to be told. Tapping the same polygon
  // again skips this.
  if (auto old = polygonOf(selected_); old && old != object) old->unSelect();
  selected_ = object;
  const SelectionKind kind = selectionKind();
  const editorRules::Controls c = editorRules::controlsFor(kind);
  menu_->isVisible = c.menu;
  duplicate_->isVisible = c.duplicate;
  std::optional<int> coins;
  if (auto p = polygonOf(object)) coins = p->coins;
  if (PlacedEvent* e = placedOf(object.get())) coins = e->coins;
  hovixUI::setMenuLabel(*duplicate_, editorRules::duplicateLabel(coins));
  object->toFront();
  if (auto p = polygonOf(object)) {
    p->select();
    polygons_.erase(std::find(polygons_.begin(), polygons_.end(), p));
    polygons_.push_back(p);  // the last touched is stored, and played, last
  }
  // Visibility is set first because placeFrame() does nothing for a hidden frame.
  frame_->isVisible = c.frame;
  placeFrame();
}

void Editor::placeFrame() {
  if (!selected_ || !frame_->isVisible) return;
  const engine::Vec2 size = sizeOf(*selected_);
  float dx = 0, dy = 0;
  // Some events carry an offset between the sprite's position and the middle of what should be
  // framed: a sprite at x = 300 with an offset of 5 gets its frame at 305.
  if (PlacedEvent* e = placedOf(selected_.get())) {
    dx = e->event->selectionOffsetX.value_or(0);
    dy = e->event->selectionOffsetY.value_or(0);
  }
  frame_->width = size.x;
  frame_->height = size.y;
  frame_->x = selected_->x + dx;
  frame_->y = selected_->y + dy;
  frame_->toFront();
}

bool Editor::objectTouch(const engine::Ref& object, const engine::TouchEvent& e) {
  // Clamping the finger's height to the screen before converting it stops a drag from following
  // the finger past the top or bottom edge.
  const float y = editorRules::clampToScreen(e.y, screen.top, screen.bottom);
  const engine::Vec2 at = canvas_->content->contentToLocal({e.x, y});
  switch (e.phase) {
    case engine::TouchPhase::Began:
      choose(object);
      // With the focus set, later moves of this finger still come to the object when it slips off
      // it.
      if (e.target) engine::setFocus(e.target->shared_from_this(), e.id);
      // Remembers where the object was gripped so that it does not jump to the finger: an object
      // at 300 touched at 290 has an offset of 10, and a move to 350 puts it at 360.
      dragOffset_ = {object->x - at.x, object->y - at.y};
      break;
    case engine::TouchPhase::Moved:
      // A finger that did not begin on this object, or one whose object is no longer the
      // selection, moves nothing. This keeps a second finger from dragging the first one's object.
      if (e.target && engine::focusOf(e.id) == e.target && object == selected_) {
        object->x = at.x + dragOffset_.x;
        if (object != goal_) object->y = at.y + dragOffset_.y;  // the goal moves only across
        placeFrame();
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      engine::setFocus(nullptr, e.id);
      break;
  }
  return true;
}

// ---- adding, copying, removing --------------------------------------------------------------

po::PolygonObjectRef Editor::addPolygon(const std::string& shape,
                                        const std::vector<double>* vertices,
                                        std::optional<int> force, float x, float y) {
  // New objects come with a shape name and no vertices; reopened and copied ones with vertices and
  // an empty name. The polygon is added to both the layer and polygons_, which must stay in step.
  auto p = po::newPolygonObject(nullptr, shape, 0, vertices, colorConfig_, force);
  p->x = x;
  p->y = y;
  std::weak_ptr<po::PolygonObject> weak = p;
  p->onShapeTouch = [this, weak](const engine::TouchEvent& e) {
    auto self = weak.lock();
    return self && objectTouch(self, e);
  };
  polygonsLayer_->insert(p);
  polygons_.push_back(p);
  return p;
}

PlacedEvent* Editor::addEvent(int typeIndex, float x, float y) {
  auto made = creator_.getEvent(typeIndex, events::EventPosition{x, y, 100, 100}, nullptr);
  // Only the first event made is used, and one without a sprite is refused because there would be
  // nothing to draw, touch or drag. Callers must check for null.
  if (!made || made->empty() || !made->front()->sprite) return nullptr;
  events::EventRef ev = made->front();
  eventsLayer_->insert(ev->sprite);
  std::weak_ptr<engine::DisplayObject> weak = ev->sprite;
  ev->sprite->onTouch = [this, weak](const engine::TouchEvent& t) {
    auto s = weak.lock();
    return s && objectTouch(s, t);
  };
  events_.push_back({ev, typeIndex, "event", ev->coins});
  return &events_.back();
}

// Each refusal returns before anything is placed, and the false tells the add panel not to charge.
// On success the new object is selected, the panel closes and the level is saved.
bool Editor::addObject(const addEventPanel::AddObject& item) {
  const float scroll = scrollDistance();
  engine::Ref placed;
  if (item.type == "polygon") {
    if (polygons_.size() >= LevelLimits::kMaxPolygons) return false;
    const std::string shape = item.shape.value_or("box");
    const editorRules::Place at = editorRules::polygonPlace(shape, scroll);
    auto p = addPolygon(shape, nullptr, item.conveyorBeltForce, at.x, at.y);
    p->conveyorBeltForce = item.conveyorBeltForce;
    p->coins = item.coins;
    placed = p;
  } else {
    if (events_.size() >= LevelLimits::kMaxEvents || !item.index) return false;
    // Events land between 290 and 340 to the right of the scroll position, so at a scroll of 600 x
    // lies from 890 to 940. The random part keeps events added in a row from covering each other
    // exactly.
    const float x = scroll + 240 + 50 + static_cast<float>(engine::random()) * 50;
    PlacedEvent* e = addEvent(*item.index, x, 150);
    if (!e) return false;
    e->coins = item.coins;
    placed = e->event->sprite;
  }
  if (chance(editorRules::kAddCheer)) global::charTrigger(2);
  choose(placed);
  hideAddPanel();
  save();
  return true;
}

void Editor::duplicate() {
  if (!selected_) return;
  auto poly = polygonOf(selected_);
  PlacedEvent* placed = placedOf(selected_.get());
  if (!poly && !placed) return;  // the markers have no copies
  const std::optional<int> coins = poly ? poly->coins : placed->coins;
  // The price is checked before anything is made but taken only after the copy exists, so a full
  // level or a failed event costs nothing. With 25 sparks and a price of 10, 15 are left.
  if (editorRules::duplicateCharge(coins, GAME->SPARKS) == editorRules::Charge::TooDear) {
    global::bigMessage("NOT ENOUGH!", 240, screen.top + 30);
    return;
  }
  engine::Ref copy;
  if (poly) {
    if (polygons_.size() >= LevelLimits::kMaxPolygons) return;
    const PolygonRow row = poly->getData();
    auto p = addPolygon("", &row.vertices, poly->conveyorBeltForce, poly->x + 20, poly->y + 10);
    p->conveyorBeltForce = poly->conveyorBeltForce;
    p->coins = coins;
    copy = p;
  } else {
    if (events_.size() >= LevelLimits::kMaxEvents) return;
    // Copied by value because addEvent() appends to events_, which may move its entries and leave
    // placed dangling.
    const PlacedEvent from = *placed;
    PlacedEvent* e = addEvent(from.typeIndex, selected_->x + 20, selected_->y + 10);
    if (!e) return;
    e->type = from.type;
    e->coins = from.coins;
    copy = e->event->sprite;
  }
  global::snd("editorDuplicate");
  if (chance(editorRules::kCopyCheer)) global::charTrigger(2);
  if (coins) {
    GAME->SPARKS -= *coins;
    GAME->saveSparks();
  }
  choose(copy);
  save();
}

void Editor::removeSelection() {
  if (!selected_) return;
  auto poly = polygonOf(selected_);
  PlacedEvent* placed = placedOf(selected_.get());
  if (!poly && !placed) return;  // the markers stay
  if (chance(editorRules::kRemoveWorry)) global::charTrigger(1);
  if (poly) {
    poly->unSelect();
    polygons_.erase(std::find(polygons_.begin(), polygons_.end(), poly));
    poly->destroy();
    poly->removeSelf();
  } else {
    // The event is held in its own reference before the erase; afterwards placed no longer points
    // to this entry. Its index is the distance from the start of the vector.
    events::EventRef ev = placed->event;
    events_.erase(events_.begin() + (placed - events_.data()));
    ev->destroy();
    if (ev->sprite) ev->sprite->removeSelf();
  }
  // frameUpdate() refreshes the menu only while something is selected, so the menu and the frame
  // are hidden by hand here.
  selected_.reset();
  frame_->isVisible = false;
  menu_->isVisible = false;
  global::snd("editorRemoveObject");
}

// ---- panels ---------------------------------------------------------------------------------

void Editor::openAddPanel() {
  GAME->click();
  overlay_->isVisible = true;
  addPanel_->isVisible = true;
  getSparks_->isVisible = true;
}

void Editor::hideAddPanel() {
  addPanel_->isVisible = false;
  getSparks_->isVisible = false;
  // Both panels share one overlay, so it stays while the settings panel is still open.
  if (!settingsPanel_->isVisible) overlay_->isVisible = false;
}

void Editor::openSettings() {
  overlay_->isVisible = true;
  settingsPanel_->setShown(true);
}

void Editor::settingsClosed(const levelSettingsPanel::CloseEvent& e) {
  name_ = editorRules::levelNameOf(e.levelName, editorRules::kUntitled);
  author_ = editorRules::levelNameOf(e.levelAuthor, editorRules::kNoName);
  colorConfig_ = e.colorConfig;
  setLook(colorConfig_);
  // setLook() has just made a new water surface above the controls and panels, so the layers are
  // ordered again.
  stack();
  for (const auto& p : polygons_) {
    // Each polygon has its own colour configuration and must be given the new one and drawn again.
    // The default tile is filled in on the polygon's copy, and colorConfig_ itself stays as
    // chosen.
    p->colorConfig = colorConfig_;
    if (!p->colorConfig.contains("tile")) p->colorConfig["tile"] = po::kDefaultTile;
    p->render();
  }
  overlay_->isVisible = false;
  settingsPanel_->setShown(false);
  save();
}

void Editor::sendPublish() {
  overlay_->isVisible = true;
  publishPanel_->toFront();
  publishPanel_->publishLevel(toData());
}

// The first time, the player has to accept a note; savePublished() records this, and later calls
// go straight to sendPublish().
void Editor::publish() {
  if (GAME->getPublished()) {
    sendPublish();
    return;
  }
  const engine::Life alive = life();
  note_ = engine::showAlert(kNoteTitle, kNote, {"Cancel", "OK"}, [this, alive](int index) {
    // The answer may arrive after the scene has gone, so this check must come before any member is
    // touched. Button numbers count from 1, which makes OK 2.
    if (!alive) return;
    note_.reset();
    if (index != 2) return;
    GAME->savePublished();
    sendPublish();
  });
}

void Editor::publishClosed(const publishPanel::CloseEvent& e) {
  // A close without an id, such as one where nothing was published, keeps the id the level already
  // had.
  if (e.serverID) serverID_ = e.serverID;
  overlay_->isVisible = false;
}

// ---- leaving --------------------------------------------------------------------------------

void Editor::testPlay() {
  GAME->click();
  save();
  engine::SceneChange change;
  change.params = testPlayParams();
  engine::gotoScene("game.playButtons", std::move(change));
}

void Editor::leave() {
  if (auto p = polygonOf(selected_)) p->unSelect();
  // The level must be saved before the objects are destroyed, because toData() reads positions and
  // vertices from the live ones.
  save();
  for (PlacedEvent& e : events_) e.event->destroy();
  for (const auto& p : polygons_) {
    p->destroy();
    p->removeSelf();
  }
  global::snd("back");
  engine::removeScene(kSceneName);
  engine::gotoScene("game.editor.editorLevelSelect");
}

// ---- the level as data ----------------------------------------------------------------------

LevelDocument Editor::toData() const {
  LevelDocument d;
  d.colorConfig = colorConfigFromJson(colorConfig_);
  d.scene = d.colorConfig ? d.colorConfig->scene : 1;
  d.backColor = d.colorConfig && d.colorConfig->back ? *d.colorConfig->back : "";
  d.localID = localID_;
  d.timeCreated = timeCreated_;
  d.serverID = serverID_;
  d.name = name_;
  d.author = author_;
  d.player = {start_->x, start_->y};
  for (const auto& p : polygons_) d.polygons.push_back(p->getData());
  for (const PlacedEvent& e : events_) {
    const engine::Ref& s = e.event->sprite;
    // Dragging moves the sprite, not the event, so the sprite's position is stored, with the
    // event's own as a fallback. The price is written as 10 whatever it was, which is why reopen()
    // asks the factory for it.
    d.events.push_back({e.typeIndex, s ? s->x : e.event->x, s ? s->y : e.event->y, "event", 10});
  }
  d.goal = goal_->x;
  return d;
}

std::string Editor::toJson() const {
  // Bytes in a name that are not valid UTF-8 are replaced, where the library's default would throw
  // an exception.
  return game::editor::toJson(toData()).dump(2, ' ', false, json::error_handler_t::replace);
}

void Editor::save() const { GAME->levelHelper->saveLevel(toData()); }

// The document goes in whole under "data", while start, goal, events and colours are repeated
// beside it as separate entries.
engine::SceneParams Editor::testPlayParams() const {
  const LevelDocument doc = toData();
  json events = json::array();
  for (const EventRow& r : doc.events) events.push_back({{"id", r.id}, {"x", r.x}, {"y", r.y}});
  engine::SceneParams p;
  p.data = {{"data", game::editor::toJson(doc)},
            {"isEditor", true},
            {"player", {{"x", doc.player.x}, {"y", doc.player.y}}},
            {"goal", doc.goal},
            {"editorEvents", std::move(events)},
            {"level", kTemplateLevel},
            {"id", "editor"},
            {"song", "song_01.mp3"},
            {"colorConfig", colorConfig_},
            {"scene", doc.scene}};
  if (colorConfig_.is_object() && colorConfig_.contains("back"))
    p.data["back"] = colorConfig_["back"];
  // Polygons marked illegal are left out of the live list handed to the game, though the document
  // under "data" still has them.
  po::PolygonList legal;
  for (const auto& poly : polygons_)
    if (!poly->illegal) legal.push_back(poly);
  po::setEditorPolys(p, std::move(legal));
  return p;
}

json Editor::dumpState() const {
  // The names are looked up by the number of the SelectionKind value, so their order must match
  // the enum, and a new kind needs its name added in the same place.
  static const char* kKinds[] = {"none", "polygon", "event", "start", "goal", "special"};
  json polys = json::array();
  for (const auto& p : polygons_) {
    const PolygonRow r = p->getData();
    json one = {{"x", r.x}, {"y", r.y}, {"vertices", r.vertices}, {"illegal", p->illegal}};
    if (r.conveyorBeltForce) one["conveyorBeltForce"] = *r.conveyorBeltForce;
    polys.push_back(std::move(one));
  }
  return {{"localID", localID_},
          {"name", name_},
          {"author", author_},
          {"serverID", serverID_ ? json(*serverID_) : json(kUnpublished)},
          {"selection", kKinds[static_cast<int>(selectionKind())]},
          {"polygons", std::move(polys)},
          {"events", static_cast<int>(events_.size())},
          {"scroll", scrollDistance()}};
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<Editor>(); });
}

}  // namespace game::editor::editor
