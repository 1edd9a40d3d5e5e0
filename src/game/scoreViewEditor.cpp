/*
 * Shows the outcome of a test play and leads on to publishing, another test or the editor.
 * create() keeps the level and its editor data from the params, slides the controls in and adds a
 * publish panel on top. publish() asks for consent the first time, then sendPublish() turns the
 * data into a document for the panel. When the panel closes with a server id, the id is kept in
 * data_ and serverId_, and back() hands it to the editor.
 */
#include "game/scoreViewEditor.h"

#include <engine/log.h>
#include <engine/random.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/time.h>
#include <engine/tween.h>

#include <algorithm>

#include "game/editor/levelDocument.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"
#include "main/stage.h"

namespace game::scoreViewEditor {

using global::GAME;
using global::screen;
using nlohmann::json;

// A width of 400 gives 0.7; a width of 200 would give 1.4 and is held at 0.9. Zero or negative
// widths, as from an empty text, also give 0.9 and never reach the division.
float titleScale(float width) { return width > 0 ? std::min(280.0f / width, 0.9f) : 0.9f; }

namespace {

void slide(const engine::Ref& o, engine::PropertyTargets to, double time, double delay,
           const engine::Life& owner) {
  engine::TweenOptions t;
  t.time = time;
  t.delay = delay;
  t.easing = engine::Easing::OutExpo;
  t.owner = owner;
  engine::tweenTo(o, std::move(to), t);
}

}  // namespace

void ScoreViewEditor::create(const engine::SceneParams& params) {
  const json& p = params.data;
  bonus_ = p.is_object() ? p.value("bonus", 0) : 0;
  level_ = p.is_object() && p.contains("level") ? p["level"] : json::object();
  // Without data this stays null rather than an empty object; the close handler below writes an id
  // only into an object.
  data_ = p.is_object() && p.contains("data") ? p["data"] : json();
  engine::Group& v = view();

  // Backdrop and the title, whatever the stars.
  global::setBackColor(global::color.mainBack);
  // The pick counts from 1, hence the - 1 for the array index.
  const long pick = engine::random(static_cast<long>(kTitles.size()));
  title_ = hovixUI::newLabel(&v, kTitles[static_cast<std::size_t>(pick - 1)], 70, 240, -500);
  title_->name = "title";
  // The text must be laid out first, because the scale comes from its measured width.
  engine::layoutText(*title_);
  title_->xScale = title_->yScale = titleScale(title_->measuredWidth);
  slide(title_, {{"y", 50}}, 500, 400, life());

  // The controls slide in.
  publish_ = hovixUI::newMenuButton(&v, {"PUBLISH", 30, hovixUI::kViolet, 150, 50, 240 - 600, 140},
                                    [this] { publish(); });
  publish_->name = "publish";
  slide(publish_, {{"x", 240}}, 400, 950, life());
  restart_ = hovixUI::newMenuButton(&v, {"RESTART", 30, hovixUI::kPink, 150, 50, 240 + 600, 205},
                                    [this] { restart(); });
  restart_->name = "restart";
  slide(restart_, {{"x", 240}}, 500, 1050, life());
  back_ = hovixUI::newBackButton(&v, screen.left - 42, screen.top + 22, [this] { back(); });
  back_->name = "back";
  slide(back_, {{"x", screen.left + 32}, {"y", screen.top + 25}}, 500, 1000, life());

  // No advertisement is shown; the reward message is asked for and not used.
  engine::startTimer(life(), 500, [] { GAME->chartBoostInterstitial(); });
  (void)GAME->getRewardMessage(GAME->starsBeforeLastSave, GAME->getAllStars());

  // The publish panel above everything else.
  panel_ = editor::publishPanel::newPublishPanel();
  v.insert(panel_);
  panel_->onClose(life(), [this](const editor::publishPanel::CloseEvent& e) {
    // Closing without an id keeps an earlier one. With an id, data_ is updated too, so publishing
    // again from this screen sends the document with that id.
    if (!e.serverID) return;
    serverId_ = e.serverID;
    if (data_.is_object()) data_["serverID"] = *e.serverID;
  });
}

void ScoreViewEditor::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    hovixUI::showLetterbox(true);
    back_->isVisible = true;
    // The callback uses this, so it is owned by showLife() and ends with the showing.
    GAME->setOnBack(showLife(), [this](const engine::TouchEvent&) { back(); });
    return;
  }
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
}

void ScoreViewEditor::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::Will) {
    back_->isVisible = false;
    hovixUI::showLetterbox(false);
    return;
  }
  engine::removeScene(kSceneName);  // each goal makes it afresh
}

void ScoreViewEditor::destroy() {
  // An alert still open is closed along with the screen it belongs to.
  if (note_) note_->dismiss();
  note_.reset();
}

void ScoreViewEditor::sendPublish() {
  auto doc = editor::documentFromJson(data_);
  // Data that gives no document is logged and nothing is sent; the panel is not touched.
  if (!doc) {
    engine::logf(engine::LogLevel::Info, "scoreViewEditor",
                 "scoreViewEditor: no level document to publish");
    return;
  }
  panel_->publishLevel(*doc);
}

void ScoreViewEditor::publish() {
  if (GAME->getPublished()) {
    sendPublish();
    return;
  }
  // The life is copied into the callback, since the answer may come after the screen is gone. It
  // has to be checked before anything reached through this.
  const engine::Life alive = life();
  note_ = engine::showAlert(kNoteTitle, kNote, {"Cancel", "Ok!"}, [this, alive](int index) {
    if (!alive) return;
    note_.reset();
    // Answers count from 1, so 2 is Ok!. Any other answer saves nothing, and the note appears
    // again at the next PUBLISH.
    if (index != 2) return;
    GAME->savePublished();
    sendPublish();
  });
}

void ScoreViewEditor::restart() {
  GAME->click();
  engine::SceneChange change;
  change.params.data = level_;
  change.params.live = params().live;  // the editor's polygon objects go along
  engine::gotoScene("game.playButtons", std::move(change));
}

void ScoreViewEditor::back() {
  GAME->click();
  GAME->clearOnBack();
  global::stopMusic();
  // The editor takes a server id its level was given here (it stays alive during the test).
  engine::SceneChange change;
  // Without a new id the params stay empty, so the editor is not handed a serverID key.
  if (serverId_) change.params.data = {{"serverID", *serverId_}};
  engine::gotoScene("game.editor.editor", std::move(change));
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;  // keeps a stand-in registered before
  engine::registerScene(kSceneName, [] { return std::make_shared<ScoreViewEditor>(); });
}

}  // namespace game::scoreViewEditor
