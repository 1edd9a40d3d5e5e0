/*
 * Puts a text line in the main font above an input field in the bold one, both kept as members.
 */
#include "game/textTest.h"

#include <engine/render.h>

#include "main/helpers.h"

namespace game::textTest {

void TextTest::create(const engine::SceneParams&) {
  // Registered before the field is made, because the field's options refer to the font by this
  // name.
  engine::registerFont(kBoldFont, "assets/fonts/HandDrawnShapes-Bold.otf");
  engine::TextOptions o;
  o.text = "Hello World";
  o.font = global::font.main;
  o.fontSize = 24;
  o.x = 150;
  o.y = 80;
  line = engine::newText(&view(), o);
  line->name = "line";
  engine::TextFieldOptions f;
  f.x = 150;
  f.y = 150;
  f.width = 180;
  f.height = 30;
  f.font = kBoldFont;
  f.fontSize = 16;
  field = engine::newTextField(&view(), f);
  field->name = "field";
}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<TextTest>(); });
}

}  // namespace game::textTest
