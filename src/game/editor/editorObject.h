#pragma once
// An empty canvas object with a drag handler of its own that nothing attaches; nothing in
// the game makes one.
#include <engine/display.h>
#include <engine/input.h>

#include <memory>
#include <vector>

namespace game::editor::editorObject {

class EditorObject : public engine::Group {
 public:
  std::vector<engine::Vec2> points;  // always empty
  // Raises the object, follows the finger keeping the offset, lets go at the end.
  bool drag(const engine::TouchEvent& e);
  void destroy() {}

 private:
  engine::Vec2 offset_;
};

// `parent` is not used.
std::shared_ptr<EditorObject> newEditorObject(engine::Group* parent);

}  // namespace game::editor::editorObject
