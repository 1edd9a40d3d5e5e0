/*
 * Keeps scenes in memory by name and changes between them through a queue. Public calls such as
 * gotoScene() and showOverlay() only append a Request; detail::runSceneChanges() later takes
 * requests off in order and performs them. A request with an effect and a positive time may start
 * a Transition, which holds back the rest of the queue until its finish function has sent the
 * closing callbacks. All of this state sits in the one Manager behind m().
 */
#include <engine/log.h>
#include <engine/scene.h>
#include <engine/time.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

#include "time/internal.h"

namespace engine {

// Gives the free functions below a way to Scene's own fields, so that the changes they make to a
// scene's name, view, parameters and owners pass through one place.
struct SceneAccess {
  static void setup(Scene& s, const std::string& name, GroupRef view) {
    s.name_ = name;
    s.view_ = std::move(view);
    s.showOwner_.release();  // not showing yet
  }
  static void setParams(Scene& s, const SceneParams& p) { s.params_ = p; }
  static Owner& owner(Scene& s) { return s.owner_; }
  static Owner& showOwner(Scene& s) { return s.showOwner_; }
};

namespace {

using ScenePtr = std::shared_ptr<Scene>;

// One queued change. Remove uses only the name, HideOverlay only the effect and time, and `modal`
// counts for ShowOverlay alone.
struct Request {
  enum class Kind { Goto, Load, Remove, ShowOverlay, HideOverlay } kind;
  std::string name;
  SceneChange change;
  bool modal = false;
};

// A running transition: `in` arrives (or nothing), `out` leaves (or nothing).
struct Transition {
  ScenePtr in, out;
  SceneEffect effect = SceneEffect::None;
  double start = 0, time = 0;
  std::function<void()> finish;
};

// `current` and `overlay` share ownership with `scenes`, so erasing a map entry does not free a
// scene that is still referred to here or held by a transition.
struct Manager {
  std::map<std::string, SceneFactory> factories;
  std::map<std::string, ScenePtr> scenes;  // in memory
  std::deque<Request> queue;
  ScenePtr current, overlay;
  // Kept as a name, not a pointer, so it stays usable after that scene is removed.
  std::string previousName;
  std::optional<Transition> transition;
  Ref barrier;  // under a modal overlay
  GroupRef layer;
  float left = 0, top = 0, right = 480, bottom = 320;
};

// A function-local static is built on first use, so registerScene() works even when called from
// another file's static initialiser.
Manager& m() {
  static Manager manager;
  return manager;
}

bool known(const std::string& name, const char* what) {
  if (m().factories.count(name) != 0) return true;
  logf(LogLevel::Warning, "scene", "%s: no scene is registered as \"%s\"", what, name.c_str());
  return false;
}

// Undoes what applyTransition() may leave behind. A scene that faded out ends with alpha 0 and
// would stay unseen at its next showing without this.
void resetView(Scene& s) {
  Group& v = s.view();
  v.x = 0;
  v.y = 0;
  v.alpha = 1;
}

// Brings the scene into memory, creating it when it is not there.
ScenePtr ensure(const std::string& name, const SceneParams& params) {
  // A scene already in memory is returned as it is: `params` are ignored here and create() does
  // not run again.
  const auto it = m().scenes.find(name);
  if (it != m().scenes.end()) return it->second;
  ScenePtr s = m().factories[name]();
  if (!s) {
    logf(LogLevel::Warning, "scene", "scene \"%s\": its factory made nothing", name.c_str());
    return nullptr;
  }
  GroupRef view = newGroup(sceneLayer().get());
  view->name = name;
  view->isVisible = false;
  SceneAccess::setup(*s, name, view);
  SceneAccess::setParams(*s, params);
  // Entered in the map before create(), so getScene() already finds the scene from inside its own
  // create().
  m().scenes[name] = s;
  s->create(params);
  return s;
}

// The show owner is renewed before show(Will), so whatever the scene ties to it there has a live
// owner.
void beginShow(Scene& s, const SceneParams& params) {
  SceneAccess::showOwner(s).renew();
  SceneAccess::setParams(s, params);
  resetView(s);
  s.view().isVisible = true;
  s.show(ScenePhase::Will, params);
}

// The reverse order of beginShow(): hide(Will) still runs with a live show owner, which is
// released right after.
void beginHide(Scene& s) {
  s.hide(ScenePhase::Will);
  SceneAccess::showOwner(s).release();
}

// The scene stays in memory with its view hidden; only doRemove() takes it out.
void endHide(Scene& s) {
  s.view().isVisible = false;
  resetView(s);
  s.hide(ScenePhase::Did);
}

void removeBarrier() {
  if (m().barrier) m().barrier->removeSelf();
  m().barrier = nullptr;
}

// Hides the overlay at once, without a transition.
void dropOverlay() {
  // The local pointer holds the scene while the manager forgets it. Clearing `overlay` first means
  // the hide callbacks already see no overlay.
  const ScenePtr o = m().overlay;
  if (!o) return;
  m().overlay = nullptr;
  removeBarrier();
  beginHide(*o);
  endHide(*o);
}

// Places both views for progress `p`, from 0 at the start to 1 at the end. Positions are computed
// from `p` alone, not added up, so skipped frames do no harm.
void applyTransition(const Transition& t, double p) {
  const float w = m().right - m().left, h = m().bottom - m().top;
  const float q = static_cast<float>(p);
  Group* in = t.in ? &t.in->view() : nullptr;
  Group* out = t.out ? &t.out->view() : nullptr;
  // With SlideLeft (dx = -1), a width of 480 and q = 0.25, the incoming view stands at x = 360 and
  // the outgoing one at -120. When `outMoves` is false the outgoing view stays put, unless nothing
  // arrives.
  auto slide = [&](float dx, float dy, bool outMoves) {
    // (dx, dy): the way the scenes travel.
    if (in) {
      in->x = -dx * w * (1 - q);
      in->y = -dy * h * (1 - q);
    }
    if (out && (outMoves || !in)) {
      out->x = dx * w * q;
      out->y = dy * h * q;
    }
  };
  switch (t.effect) {
    case SceneEffect::Fade:
      // With two scenes the old one fades out fully before the new one appears: q = 0.25 gives out
      // 0.5 and in 0, q = 0.75 gives out 0 and in 0.5. A single view uses the whole time.
      if (!in || !out) {
        if (in) in->alpha = q;
        if (out) out->alpha = 1 - q;
      } else if (q < 0.5f) {
        out->alpha = 1 - 2 * q;
        in->alpha = 0;
      } else {
        out->alpha = 0;
        in->alpha = 2 * q - 1;
      }
      break;
    case SceneEffect::CrossFade:
      if (in) in->alpha = q;
      if (out) out->alpha = 1 - q;
      break;
    case SceneEffect::SlideLeft:
      slide(-1, 0, true);
      break;
    case SceneEffect::SlideRight:
      slide(1, 0, true);
      break;
    case SceneEffect::SlideUp:
      slide(0, -1, true);
      break;
    case SceneEffect::SlideDown:
      slide(0, 1, true);
      break;
    case SceneEffect::FromLeft:
      // The direction flips when nothing arrives, so an overlay that came in from the left also
      // leaves to the left. The three cases below do the same for their edges.
      slide(in ? 1 : -1, 0, false);
      break;
    case SceneEffect::FromRight:
      slide(in ? -1 : 1, 0, false);
      break;
    case SceneEffect::FromTop:
      slide(0, in ? 1 : -1, false);
      break;
    case SceneEffect::FromBottom:
      slide(0, in ? -1 : 1, false);
      break;
    case SceneEffect::None:
      break;
  }
}

// Without an effect or time, finish runs at once and no transition is stored, so the queue can go
// on in the same call.
void run(Transition t) {
  if (t.effect == SceneEffect::None || t.time <= 0) {
    t.finish();
    return;
  }
  t.start = now();
  // beginShow() has already made the incoming view visible; setting the first position now keeps
  // it from being drawn at its final place.
  applyTransition(t, 0);
  m().transition = std::move(t);
}

void doGoto(const Request& r) {
  // Runs when the request is performed, not when gotoScene() is called.
  if (r.change.before) r.change.before();
  // Done before the scenes are compared, so a scene that is up as the overlay is properly hidden
  // before it is shown as the current one.
  dropOverlay();
  const ScenePtr next = ensure(r.name, r.change.params);
  if (!next) return;
  const ScenePtr old = m().current;
  if (old == next) {  // going to the showing scene shows it again with the new parameters
    beginHide(*old);
    endHide(*old);
    beginShow(*next, r.change.params);
    next->show(ScenePhase::Did, r.change.params);
    return;
  }
  next->viewRef()->toFront();
  if (old) beginHide(*old);
  // Switched between the two callbacks: the old scene gets hide(Will) while getSceneName() still
  // gives its name, and the new one gets show(Will) when it already gives the new name.
  m().current = next;
  m().previousName = old ? old->name() : "";
  beginShow(*next, r.change.params);
  const SceneParams params = r.change.params;
  Transition t{next, old, r.change.effect, 0, r.change.time, nullptr};
  // The captured pointers keep both scenes alive until the end, and the parameters are copied
  // because the request is gone by then. The old scene gets hide(Did) before the new one gets
  // show(Did).
  t.finish = [next, old, params] {
    if (old) endHide(*old);
    resetView(*next);
    next->show(ScenePhase::Did, params);
  };
  run(std::move(t));
}

void doRemove(const std::string& name) {
  const auto it = m().scenes.find(name);
  if (it == m().scenes.end()) return;
  // This copy keeps the scene alive after the map entry is erased below.
  const ScenePtr s = it->second;
  if (s == m().overlay) dropOverlay();
  if (s == m().current) {
    m().current = nullptr;
    m().previousName = name;
    beginHide(*s);
    endHide(*s);
  }
  // Erased before destroy(), so getScene() no longer finds the scene there; its owners are
  // released only after destroy() has run.
  m().scenes.erase(name);
  s->destroy();
  SceneAccess::showOwner(*s).release();
  SceneAccess::owner(*s).release();
  s->viewRef()->removeSelf();
}

void doShowOverlay(const Request& r) {
  dropOverlay();
  const ScenePtr o = ensure(r.name, r.change.params);
  if (!o) return;
  if (o == m().current) {
    logf(LogLevel::Warning, "scene", "showOverlay: \"%s\" is the showing scene", r.name.c_str());
    return;
  }
  // The barrier is unseen but hit-testable and answers true to every touch. It is made before the
  // overlay goes to the front, so it lies beneath it. With the default area it is centred at (240,
  // 160).
  if (r.modal) {
    auto b = newRect(sceneLayer().get(), (m().left + m().right) / 2, (m().top + m().bottom) / 2,
                     m().right - m().left, m().bottom - m().top);
    b->name = "modal barrier";
    b->isVisible = false;
    b->isHitTestable = true;
    b->onTouch = [](const TouchEvent&) { return true; };
    m().barrier = b;
  }
  o->viewRef()->toFront();
  m().overlay = o;
  beginShow(*o, r.change.params);
  const SceneParams params = r.change.params;
  Transition t{o, nullptr, r.change.effect, 0, r.change.time, nullptr};
  t.finish = [o, params] {
    resetView(*o);
    o->show(ScenePhase::Did, params);
  };
  run(std::move(t));
}

void doHideOverlay(const Request& r) {
  const ScenePtr o = m().overlay;
  if (!o) return;
  // The overlay's name and barrier go at the start of the effect, while its view is still leaving.
  m().overlay = nullptr;
  removeBarrier();
  beginHide(*o);
  Transition t{nullptr, o, r.change.effect, 0, r.change.time, nullptr};
  t.finish = [o] { endHide(*o); };
  run(std::move(t));
}

void perform(const Request& r) {
  switch (r.kind) {
    case Request::Kind::Goto:
      doGoto(r);
      break;
    case Request::Kind::Load:
      ensure(r.name, r.change.params);
      break;
    case Request::Kind::Remove:
      doRemove(r.name);
      break;
    case Request::Kind::ShowOverlay:
      doShowOverlay(r);
      break;
    case Request::Kind::HideOverlay:
      doHideOverlay(r);
      break;
  }
}

}  // namespace

std::optional<SceneEffect> sceneEffectByName(const std::string& name) {
  static const std::pair<const char*, SceneEffect> kNames[] = {
      {"none", SceneEffect::None},
      {"fade", SceneEffect::Fade},
      {"crossFade", SceneEffect::CrossFade},
      {"slideLeft", SceneEffect::SlideLeft},
      {"slideRight", SceneEffect::SlideRight},
      {"slideUp", SceneEffect::SlideUp},
      {"slideDown", SceneEffect::SlideDown},
      {"fromLeft", SceneEffect::FromLeft},
      {"fromRight", SceneEffect::FromRight},
      {"fromTop", SceneEffect::FromTop},
      {"fromBottom", SceneEffect::FromBottom},
  };
  for (const auto& [n, e] : kNames)
    if (name == n) return e;
  return std::nullopt;
}

// A second registration under the same name replaces the factory; a scene already in memory stays.
void registerScene(const std::string& name, SceneFactory factory) {
  m().factories[name] = std::move(factory);
}

bool sceneRegistered(const std::string& name) { return m().factories.count(name) != 0; }

// True means only that the request was queued. The factory may still make nothing, in which case
// the current scene stays.
bool gotoScene(const std::string& name, SceneChange change) {
  if (!known(name, "gotoScene")) return false;
  m().queue.push_back({Request::Kind::Goto, name, std::move(change)});
  return true;
}

bool loadScene(const std::string& name, SceneParams params) {
  if (!known(name, "loadScene")) return false;
  SceneChange c;
  c.params = std::move(params);
  m().queue.push_back({Request::Kind::Load, name, std::move(c)});
  return true;
}

// The name is not checked, since doRemove() ignores one that is not in memory.
void removeScene(const std::string& name) {
  m().queue.push_back({Request::Kind::Remove, name, {}});
}

bool showOverlay(const std::string& name, SceneChange change, bool modal) {
  if (!known(name, "showOverlay")) return false;
  m().queue.push_back({Request::Kind::ShowOverlay, name, std::move(change), modal});
  return true;
}

// Load and Remove stay queued. A transition already running is not in the queue and carries on.
void cancelPendingSceneChanges() {
  auto& q = m().queue;
  q.erase(std::remove_if(q.begin(), q.end(),
                         [](const Request& r) {
                           return r.kind != Request::Kind::Load && r.kind != Request::Kind::Remove;
                         }),
          q.end());
}

void hideOverlay(SceneEffect effect, double time) {
  SceneChange c;
  c.effect = effect;
  c.time = time;
  m().queue.push_back({Request::Kind::HideOverlay, "", std::move(c)});
}

std::string getSceneName() { return m().current ? m().current->name() : ""; }
std::string getPreviousSceneName() { return m().previousName; }
std::string getOverlayName() { return m().overlay ? m().overlay->name() : ""; }

// The pointer is borrowed from the map; do not keep it past the scene's removal.
Scene* getScene(const std::string& name) {
  const auto it = m().scenes.find(name);
  return it == m().scenes.end() ? nullptr : it->second.get();
}

bool sceneTransitioning() { return m().transition.has_value(); }

GroupRef sceneLayer() {
  if (!m().layer || m().layer->removed()) {
    m().layer = newGroup(&stage());
    m().layer->name = "scenes";
  }
  return m().layer;
}

// Read afresh at each step of a transition, so a change takes effect midway; a barrier already up
// keeps its size.
void setSceneVisibleArea(float left, float top, float right, float bottom) {
  m().left = left;
  m().top = top;
  m().right = right;
  m().bottom = bottom;
}

namespace detail {

void runSceneChanges() {
  if (m().transition) {
    Transition& t = *m().transition;
    // run() lets only positive times through, so the division is sound. The slack lets a step that
    // falls just short of the end count as the end.
    const double p = std::min(1.0, (now() - t.start + kTimeSlack) / t.time);
    applyTransition(t, p);
    if (p < 1.0) return;
    // `t` refers into the optional, so finish is copied out before the reset. Resetting first also
    // means sceneTransitioning() is false during the closing callbacks.
    const auto finish = t.finish;
    m().transition.reset();
    finish();
  }
  // Goes on until a request starts a transition. Requests queued by callbacks on the way are
  // performed in this same loop.
  while (!m().transition && !m().queue.empty()) {
    const Request r = m().queue.front();
    m().queue.pop_front();
    perform(r);
  }
}

// Releases the owners but calls neither hide() nor destroy() on the scenes. Registrations go too,
// so scenes must be registered again afterwards.
void resetScenes() {
  Manager& mm = m();
  for (auto& [name, s] : mm.scenes) {
    SceneAccess::showOwner(*s).release();
    SceneAccess::owner(*s).release();
  }
  if (mm.layer) mm.layer->removeSelf();
  mm.factories.clear();
  mm.scenes.clear();
  mm.queue.clear();
  mm.current = nullptr;
  mm.overlay = nullptr;
  mm.previousName.clear();
  mm.transition.reset();
  mm.barrier = nullptr;
  mm.layer = nullptr;
  mm.left = 0;
  mm.top = 0;
  mm.right = 480;
  mm.bottom = 320;
}

}  // namespace detail
}  // namespace engine
