#pragma once
// The makers' text test of debug builds: a line of text and a text field in the game's two
// faces, to see how the font renders on a device.
#include <engine/dialogs.h>
#include <engine/scene.h>

#include <memory>

namespace game::textTest {

inline constexpr const char* kSceneName = "textTest";
// The bold face, registered under this name for the field.
inline constexpr const char* kBoldFont = "Hand Drawn Shapes Bold";

class TextTest : public engine::Scene {
 public:
  void create(const engine::SceneParams& params) override;

  std::shared_ptr<engine::Text> line;
  std::shared_ptr<engine::TextField> field;
};

void registerScene();

}  // namespace game::textTest
