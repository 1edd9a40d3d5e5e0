/*
 * Collects touches, keys and application events in one queue and hands them out when deliverInput
 * runs. SDL events go first to the raw SDL listeners, which can swallow them, and are then turned
 * into queue entries; the post functions append to the same queue, so posted and device input
 * follow one path from there on. Touch delivery keeps a record per live touch id, which setFocus
 * and focusOf look up, so both work only between a touch's first delivery and its end. The state
 * is file-level and lasts until resetInput empties it.
 */
#include <engine/runtime.h>

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "time/internal.h"
#include "time/listeners.h"

namespace engine {
namespace {

// One queued event. The kind decides which fields count: Touch reads phase, id, x and y, Key reads
// key and platformKey, App reads app.
struct Pending {
  enum class Kind { Touch, Key, App } kind = Kind::Touch;
  TouchPhase phase = TouchPhase::Began;
  long id = 0;
  float x = 0, y = 0;
  KeyEvent key;
  bool platformKey = false;  // a real device key: an unhandled back key closes the app
  AppEvent app;
};

// What is remembered about a touch from its first delivery to Ended or Cancelled.
struct Track {
  float xStart = 0, yStart = 0;
  // Weak, so holding the focus does not keep an object alive; once it is gone, delivery falls back
  // to hit testing.
  std::weak_ptr<DisplayObject> focus;
  bool focused = false;
};

std::deque<Pending> g_queue;
std::map<long, Track> g_touches;
detail::ListenerList<std::function<bool(const TouchEvent&)>> g_touchListeners;
detail::ListenerList<std::function<bool(const KeyEvent&)>> g_keyListeners;
detail::ListenerList<std::function<void(const AppEvent&)>> g_appListeners;
detail::ListenerList<std::function<bool(const SDL_Event&)>> g_sdlListeners;

// SDL's finger ids (per device) and mouse presses, renamed to small ids of our own.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, long> g_fingerIds;
// Shared by fingers and the mouse, so their ids cannot collide. It starts at 1 because 0 means no
// press in g_mouseTouch.
long g_nextId = 1;
long g_mouseTouch = 0;  // 0: the button is up

// Being hit-testable lets an object take touches even while hidden or fully transparent.
bool takesTouches(const DisplayObject& o) {
  return (o.isVisible && o.alpha > 0) || o.isHitTestable;
}

bool inside(const DisplayObject& o, float x, float y) {
  const DisplayObject::Bounds b = o.contentBounds();
  return x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
}

bool insideClip(const Group& g, float x, float y) {
  if (!g.clip) return true;
  // The clip rectangle is in the group's own coordinates, so the point is converted before
  // comparing.
  const Vec2 p = g.contentToLocal({x, y});
  return p.x >= g.clipX && p.x <= g.clipX + g.clipW && p.y >= g.clipY && p.y <= g.clipY + g.clipH;
}

// Objects under the point that would take it, top first.
void collectHits(const Ref& object, float x, float y, std::vector<Ref>& out) {
  // Returning before the children are visited means a group that takes no touches shuts out its
  // whole subtree.
  if (!takesTouches(*object)) return;
  if (object->kind == Kind::Group) {
    const auto& g = static_cast<const Group&>(*object);
    if (insideClip(g, x, y)) {
      // Walked last to first, and the group itself is added after its children, so a child is
      // offered the touch before its parent.
      const std::vector<Ref> kids = g.children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectHits(*it, x, y, out);
    } else {
      // Outside the clip the group's own handler is passed over too, not just its children.
      return;
    }
  }
  if (object->onTouch && inside(*object, x, y)) out.push_back(object);
}

// Returns whether the handler took the touch. Removal is checked here, at the moment of delivery,
// because a handler earlier in the same hit list may have removed this object.
bool deliverTo(const Ref& object, TouchEvent ev) {
  if (object->removed() || !object->onTouch) return false;
  ev.target = object.get();
  const auto handler = object->onTouch;  // the handler may replace itself
  return handler(ev);
}

void deliverTouch(const Pending& p) {
  // Overwrites an existing record, so a reused id gets a new start point and loses its old focus.
  if (p.phase == TouchPhase::Began) g_touches[p.id] = Track{p.x, p.y, {}, false};
  auto it = g_touches.find(p.id);
  if (it == g_touches.end()) {
    // A touch that never began here (it began before a reset): start it where it is.
    it = g_touches.emplace(p.id, Track{p.x, p.y, {}, false}).first;
  }
  TouchEvent ev;
  ev.phase = p.phase;
  ev.id = p.id;
  ev.x = p.x;
  ev.y = p.y;
  // The start point stays fixed for the whole touch: Began at (10, 20) and then Moved to (15, 20)
  // gives xStart 10 and x 15.
  ev.xStart = it->second.xStart;
  ev.yStart = it->second.yStart;

  Ref focus = it->second.focused ? it->second.focus.lock() : nullptr;
  if (focus && !focus->removed()) {
    // The result is ignored: a focused object gets the touch alone, even when the point lies
    // outside it.
    deliverTo(focus, ev);
  } else {
    // The hits are gathered before a handler runs, so handlers may change the tree without
    // upsetting the walk, and the Refs keep the objects alive meanwhile.
    std::vector<Ref> hits;
    collectHits(stageRef(), p.x, p.y, hits);
    for (const Ref& o : hits)
      if (deliverTo(o, ev)) break;
  }
  ev.target = nullptr;
  // General listeners run after the objects and whether or not one took the touch, with no target
  // set.
  g_touchListeners.each([&](const auto& fn) { return fn(ev); });
  // Erased after the handlers, so focusOf and setFocus still find the id while the end of the
  // touch is being handled.
  if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Cancelled) g_touches.erase(p.id);
}

// Only the Down phase of a device back key can exit; one posted with fromDevice false does not.
void deliverKey(const Pending& p) {
  const bool handled = g_keyListeners.each([&](const auto& fn) { return fn(p.key); });
  // What the phone does with a back key nobody takes: it leaves the application.
  if (!handled && p.platformKey && p.key.name == "back" && p.key.phase == KeyPhase::Down)
    requestExit();
}

void deliverApp(const Pending& p) {
  // Application listeners return nothing, so the wrapper reports false, meaning not handled.
  g_appListeners.each([&](const auto& fn) { fn(p.app); return false; });
  if (p.app.type == AppEventType::Exit) requestExit();
}

struct KeyName {
  SDL_Keycode key;
  const char* name;
};

const KeyName kKeys[] = {
    {SDLK_LEFT, "left"},   {SDLK_RIGHT, "right"},   {SDLK_UP, "up"},        {SDLK_DOWN, "down"},
    {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "enter"}, {SDLK_KP_ENTER, "enter"},
};

// Names a key for KeyEvent. Back is recognised by scancode before the table is tried, and a key
// with no name gives an empty text but is still queued.
std::string keyName(const SDL_KeyboardEvent& k) {
  if (k.keysym.scancode == SDL_SCANCODE_AC_BACK) return "back";
  for (const KeyName& n : kKeys)
    if (k.keysym.sym == n.key) return n.name;
  const SDL_Keycode c = k.keysym.sym;
  // SDL's key codes for these letters and digits equal their ASCII codes, so the cast yields the
  // character itself.
  if ((c >= SDLK_a && c <= SDLK_z) || (c >= SDLK_0 && c <= SDLK_9))
    return std::string(1, static_cast<char>(c));
  return "";
}

void postPending(Pending p) { g_queue.push_back(std::move(p)); }

void postSdlTouch(TouchPhase phase, long id, Vec2 at) {
  Pending p;
  p.kind = Pending::Kind::Touch;
  p.phase = phase;
  p.id = id;
  p.x = at.x;
  p.y = at.y;
  postPending(std::move(p));
}

// SDL reports fingers as fractions of the window, so they are scaled to window units before
// toContent: 0.5 across a window 800 wide becomes 400.
void feedFinger(const SDL_TouchFingerEvent& f, const std::function<Vec2(float, float)>& toContent) {
  if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is read as the mouse
  int w = 0, h = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(win, &w, &h);
  // Falls back to the current GL window when the event's own window is not found or has no size.
  if (w == 0 || h == 0) {
    if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(win, &w, &h);
  }
  const Vec2 at = toContent(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
  const auto key = std::make_pair(f.touchId, f.fingerId);
  if (f.type == SDL_FINGERDOWN) {
    // Each press gets a new id, so the same finger put down twice counts as two touches.
    g_fingerIds[key] = g_nextId++;
    postSdlTouch(TouchPhase::Began, g_fingerIds[key], at);
    return;
  }
  const auto it = g_fingerIds.find(key);
  // Motion or release without a known press, as after resetInput, is dropped.
  if (it == g_fingerIds.end()) return;
  if (f.type == SDL_FINGERMOTION) {
    postSdlTouch(TouchPhase::Moved, it->second, at);
  } else {
    postSdlTouch(TouchPhase::Ended, it->second, at);
    g_fingerIds.erase(it);
  }
}

}  // namespace

// ---- touches ------------------------------------------------------------------------------

void postTouch(TouchPhase phase, long id, float x, float y) {
  Pending p;
  p.kind = Pending::Kind::Touch;
  p.phase = phase;
  p.id = id;
  p.x = x;
  p.y = y;
  postPending(std::move(p));
}

Subscription addTouchListener(const Life& owner, std::function<bool(const TouchEvent&)> fn) {
  return g_touchListeners.add(owner, std::move(fn));
}

// Passing null clears the focus. The touch must already have been delivered once, since its record
// is made in deliverTouch and not when it is posted.
void setFocus(const Ref& object, long id) {
  auto it = g_touches.find(id);
  if (it == g_touches.end()) return;  // not a live touch
  it->second.focus = object;
  it->second.focused = object != nullptr;
}

DisplayObject* focusOf(long id) {
  const auto it = g_touches.find(id);
  if (it == g_touches.end() || !it->second.focused) return nullptr;
  const Ref o = it->second.focus.lock();
  return o && !o->removed() ? o.get() : nullptr;
}

// Finds only objects with an onTouch handler, because collectHits gathers no others. The returned
// pointer carries no ownership.
DisplayObject* hitTest(float x, float y) {
  std::vector<Ref> hits;
  collectHits(stageRef(), x, y, hits);
  return hits.empty() ? nullptr : hits.front().get();
}

// ---- keys ---------------------------------------------------------------------------------

int nativeKeyCodeFor(const std::string& name) {
  if (name == "left") return 37;
  if (name == "up") return 38;
  if (name == "right") return 39;
  if (name == "down") return 40;
  if (name == "space") return 32;
  if (name == "escape") return 27;
  if (name == "enter") return 13;
  if (name == "back") return 4;
  if (name.size() == 1) {
    const char c = name[0];
    // Letters count up from 65, so 'c' gives 65 + 2 = 67. Names that match no case end in 0.
    if (c >= 'a' && c <= 'z') return 65 + (c - 'a');
    if (c >= '0' && c <= '9') return 48 + (c - '0');
  }
  return 0;
}

void postKey(KeyPhase phase, const std::string& name, bool fromDevice) {
  KeyEvent k;
  k.phase = phase;
  k.name = name;
  k.nativeKeyCode = nativeKeyCodeFor(name);
  postKey(k, fromDevice);
}

void postKey(const KeyEvent& event, bool fromDevice) {
  Pending p;
  p.kind = Pending::Kind::Key;
  p.key = event;
  p.platformKey = fromDevice;
  postPending(std::move(p));
}

Subscription addKeyListener(const Life& owner, std::function<bool(const KeyEvent&)> fn) {
  return g_keyListeners.add(owner, std::move(fn));
}

// ---- application events -------------------------------------------------------------------

void postAppEvent(const AppEvent& event) {
  Pending p;
  p.kind = Pending::Kind::App;
  p.app = event;
  postPending(std::move(p));
}

Subscription addAppListener(const Life& owner, std::function<void(const AppEvent&)> fn) {
  return g_appListeners.add(owner, std::move(fn));
}

// ---- SDL ----------------------------------------------------------------------------------

Subscription addSdlEventListener(const Life& owner, std::function<bool(const SDL_Event&)> fn) {
  return g_sdlListeners.add(owner, std::move(fn));
}

void feedSdlEvent(const SDL_Event& e, const std::function<Vec2(float, float)>& toContent) {
  // A listener that returns true keeps the event from being queued at all.
  if (g_sdlListeners.each([&](const auto& fn) { return fn(e); })) return;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      feedFinger(e.tfinger, toContent);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; taking them would report each finger twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (g_mouseTouch != 0) break;
      g_mouseTouch = g_nextId++;
      postSdlTouch(TouchPhase::Began, g_mouseTouch, toContent(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Motion counts as a touch only while the left button is held.
      if (e.motion.which == SDL_TOUCH_MOUSEID || g_mouseTouch == 0) break;
      postSdlTouch(TouchPhase::Moved, g_mouseTouch, toContent(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (g_mouseTouch == 0) break;
      postSdlTouch(TouchPhase::Ended, g_mouseTouch, toContent(e.button.x, e.button.y));
      g_mouseTouch = 0;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Dropping repeats makes a held key give one Down and one Up.
      if (e.key.repeat != 0) break;
      Pending p;
      p.kind = Pending::Kind::Key;
      p.key.phase = e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up;
      p.key.name = keyName(e.key);
      p.key.nativeKeyCode = nativeKeyCodeFor(p.key.name);
      p.platformKey = true;
      postPending(std::move(p));
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      postAppEvent({AppEventType::Suspend, ""});
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      postAppEvent({AppEventType::Resume, ""});
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      postAppEvent({AppEventType::Exit, ""});
      break;
    default:
      break;
  }
}

namespace detail {

void deliverInput() {
  // Only what arrived before this tick: events posted by a handler wait for the next one.
  std::deque<Pending> batch;
  // The swap also keeps the walked deque apart from g_queue, so a handler that posts or resets
  // does not disturb the loop.
  batch.swap(g_queue);
  for (const Pending& p : batch) {
    switch (p.kind) {
      case Pending::Kind::Touch: deliverTouch(p); break;
      case Pending::Kind::Key: deliverKey(p); break;
      case Pending::Kind::App: deliverApp(p); break;
    }
  }
}

// Fingers and the button held across a reset are forgotten, so their later events are ignored
// until a new press, whose ids count from 1 again.
void resetInput() {
  g_queue.clear();
  g_touches.clear();
  g_touchListeners.clear();
  g_keyListeners.clear();
  g_appListeners.clear();
  g_sdlListeners.clear();
  g_fingerIds.clear();
  g_nextId = 1;
  g_mouseTouch = 0;
}

}  // namespace detail
}  // namespace engine
