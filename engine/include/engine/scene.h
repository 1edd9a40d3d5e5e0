#pragma once
// Screens as scenes, addressed by module name ("game.titleScreen") and made by a registered
// factory. Every change (go to, load, remove, overlays) is queued and carried out at the safe
// point of the frame (after tweens), never inside the callback that asked for it; while a
// transition runs, later changes wait for it to end.
//
// Going from scene A to scene B:
//   B.create (when B is not in memory), A.hide(Will), B.show(Will), the transition,
//   A.hide(Did), B.show(Did).
// A hidden scene keeps its view and state until it is removed; whether to keep anything is
// the scene's own choice. removeScene hides a showing scene first, then calls destroy and
// removes its view.
#include <engine/display.h>
#include <engine/lifetime.h>

#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// What travels with a scene change: a JSON table, and live objects when a table cannot hold
// them (std::any_cast them back).
struct SceneParams {
  nlohmann::json data = nlohmann::json::object();
  std::any live;
};

enum class ScenePhase { Will, Did };

// Slide*: both scenes move that way (SlideLeft brings the new scene in from the right).
// From*: the new scene comes in from that side over the old one, which stays where it is.
// Fade: the old one fades out, then the new one fades in; CrossFade: both at once.
enum class SceneEffect {
  None,
  Fade,
  CrossFade,
  SlideLeft,
  SlideRight,
  SlideUp,
  SlideDown,
  FromLeft,
  FromRight,
  FromTop,
  FromBottom,
};
// "none" "fade" "crossFade" "slideLeft" ... "fromBottom".
std::optional<SceneEffect> sceneEffectByName(const std::string& name);

class Scene {
 public:
  Scene() = default;
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  virtual void create(const SceneParams& params) { (void)params; }
  virtual void show(ScenePhase phase, const SceneParams& params) { (void)phase, (void)params; }
  virtual void hide(ScenePhase phase) { (void)phase; }
  virtual void destroy() {}

  const std::string& name() const { return name_; }
  Group& view() const { return *view_; }
  const GroupRef& viewRef() const { return view_; }
  // Lives from creation until the scene is removed.
  Life life() const { return owner_.life(); }
  // Lives from show(Will) until hide(Will) has returned: per-frame handlers and listeners.
  Life showLife() const { return showOwner_.life(); }
  // The parameters of the latest creation or show.
  const SceneParams& params() const { return params_; }

 private:
  friend struct SceneAccess;
  std::string name_;
  GroupRef view_;
  Owner owner_;
  Owner showOwner_;
  SceneParams params_;
};

using SceneFactory = std::function<std::shared_ptr<Scene>()>;

void registerScene(const std::string& name, SceneFactory factory);
bool sceneRegistered(const std::string& name);

struct SceneChange {
  SceneParams params;
  SceneEffect effect = SceneEffect::None;
  double time = 500;  // ms of the transition
  // Runs as the change is made, after every change queued before it and before the new scene is
  // made or shown (state the scene reads as it is made).
  std::function<void()> before;
};

// Each returns false (and logs) for a scene name nobody registered; nothing is queued then.
bool gotoScene(const std::string& name, SceneChange change = {});
bool loadScene(const std::string& name, SceneParams params = {});  // create, do not show
void removeScene(const std::string& name);  // a scene that is not in memory: nothing
// One overlay at a time, above the showing scene; a modal one keeps touches from the scene
// below. Going to another scene hides the overlay first.
bool showOverlay(const std::string& name, SceneChange change = {}, bool modal = false);
void hideOverlay(SceneEffect effect = SceneEffect::None, double time = 500);
// Forgets the scene and overlay changes asked for and not made yet (loads and removals stay):
// a launch that names its own first screen replaces the one start-up asked for.
void cancelPendingSceneChanges();

std::string getSceneName();                // the showing scene (the one being entered during a
                                           // transition); "" before the first
std::string getPreviousSceneName();        // the one shown before it
std::string getOverlayName();              // "" when none shows
Scene* getScene(const std::string& name);  // a scene in memory, or nullptr
bool sceneTransitioning();

// The group every scene view lives in; made on first use on top of the stage. The game may
// move it to stack its own layers around it.
GroupRef sceneLayer();
// The visible area (content units) that slides cross; the whole content area by default.
void setSceneVisibleArea(float left, float top, float right, float bottom);

}  // namespace engine
