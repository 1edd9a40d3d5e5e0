#pragma once
// The editor scene over the real start-up: a new level or a stored one, opened directly, with
// taps and drags through the engine's touch dispatch.
#include <engine/dialogs.h>
#include <engine/runtime.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/editor/editor.h"
#include "game/editor/levelHelper.h"
#include "screens/screens_fixture.h"

namespace editortest {

using nlohmann::json;
namespace ed = game::editor::editor;

class EditorTest : public screenstest::ScreensTest {
 protected:
  void TearDown() override {
    for (auto& a : engine::openAlerts()) a->dismiss();
    ScreensTest::TearDown();
  }
  // The game started, then the editor on a new level with its settings closed by OK.
  ed::Editor& newLevel() {
    start();
    ed::Editor& e = open();
    e.settingsPanel().ok();
    return e;
  }
  // The editor entered now (a stored document reopens it).
  ed::Editor& open(const json& level = nullptr) {
    json params = json::object();
    if (!level.is_null()) params["level"] = level;
    enter(ed::kSceneName, params);
    return scene<ed::Editor>(ed::kSceneName);
  }
  // A press at `from`, a move to `to`, then the finger lifts there (content units).
  void drag(engine::Vec2 from, engine::Vec2 to) {
    const long id = ++touchId_;
    engine::postTouch(engine::TouchPhase::Began, id, from.x, from.y);
    engine::tick();
    engine::postTouch(engine::TouchPhase::Moved, id, to.x, to.y);
    engine::tick();
    engine::postTouch(engine::TouchPhase::Ended, id, to.x, to.y);
    engine::tick();
  }
  static engine::Vec2 centre(const engine::DisplayObject& o) {
    const auto b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  // The first catalogue row of that name, bought through the add panel's OK.
  bool buy(ed::Editor& e, const std::string& name) {
    const auto& table = game::editor::addEventPanel::editorItemTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].name != name) continue;
      e.openAddPanel();
      e.addPanel().selectCell(static_cast<int>(i) + 1, true);
      const auto before = e.placedEvents().size() + e.polygons().size();
      e.addPanel().ok();
      return e.placedEvents().size() + e.polygons().size() > before;
    }
    ADD_FAILURE() << "no catalogue row " << name;
    return false;
  }
  // The stored document of the level being edited.
  game::editor::LevelDocument stored(const ed::Editor& e) {
    auto levels = G().levelHelper->getLevels();
    EXPECT_TRUE(levels && levels->count(e.localID())) << "level " << e.localID() << " is stored";
    return levels && levels->count(e.localID()) ? levels->at(e.localID())
                                                : game::editor::LevelDocument{};
  }
};

}  // namespace editortest
