#pragma once
// Text layout and the textures of laid-out texts.
#include <engine/display.h>

namespace engine::render_detail {

struct TextImage {
  unsigned texture = 0;      // 0 when nothing is drawn (empty text, no font, no GL)
  float width = 0, height = 0;   // drawn size of the texture, content units
  float offsetX = 0;         // where the texture starts inside the text's box (alignment)
};

// Lays the text out (storing its measured size) and returns its texture when GL is up.
TextImage prepareText(Text& text, bool wantTexture);
// Frees text textures not drawn for a while; called once per frame.
void ageTextCache();
void dropTextTextures();  // and closes the open fonts

}  // namespace engine::render_detail
