/*
 * Lets a group follow the finger, working in its parent's coordinates so that position and touch
 * point can be compared directly. The focus taken at the start is released on both end and cancel.
 */
#include "game/editor/editorObject.h"

#include <engine/runtime.h>

namespace game::editor::editorObject {

bool EditorObject::drag(const engine::TouchEvent& e) {
  const engine::Vec2 at = parent() ? parent()->contentToLocal({e.x, e.y}) : engine::Vec2{e.x, e.y};
  switch (e.phase) {
    case engine::TouchPhase::Began:
      toFront();
      engine::setFocus(shared_from_this(), e.id);
      // With the object at 130 and the finger at 100 the offset is 30, so moving the finger to 150
      // puts the object at 180.
      offset_ = {x - at.x, y - at.y};
      break;
    case engine::TouchPhase::Moved:
      x = at.x + offset_.x;
      y = at.y + offset_.y;
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      engine::setFocus(nullptr, e.id);
      break;
  }
  return true;
}

std::shared_ptr<EditorObject> newEditorObject(engine::Group*) {
  auto o = std::make_shared<EditorObject>();
  o->name = "editorObject";
  return o;
}

}  // namespace game::editor::editorObject
