/*
 * Measures texts and renders them to textures through SDL_ttf, keeping opened fonts and finished
 * results between frames. prepareText resolves the font name to a file, opens it at the pixel size
 * for the current render scale, then reuses or builds a cache entry and converts its pixels back
 * to content units. layoutText takes the same path without asking for a texture. Each use stamps
 * the entry with the frame counter that ageTextCache advances, which decides what is dropped.
 */
#include "render/text.h"

#include <SDL_ttf.h>
#include <engine/assets.h>
#include <engine/log.h>
#include <engine/render.h>
#include <engine/window.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "render/gl_context.h"

namespace engine::render_detail {
namespace {

struct FontRegistry {
  std::vector<std::pair<std::string, std::string>> fonts;  // name -> file, in order
  // A null font records a failed open, so the file is not tried again until dropTextTextures
  // clears the map.
  std::map<std::pair<std::string, int>, TTF_Font*> open;   // (file, pixel size)
};

FontRegistry& registry() {
  static FontRegistry r;
  return r;
}

// Falls back to the first registered font, silently when the name is empty. The pointer leads into
// the fonts vector, so a later registerFont can invalidate it.
const std::string* fontFile(const std::string& name) {
  const FontRegistry& r = registry();
  for (const auto& [n, file] : r.fonts)
    if (n == name) return &file;
  if (r.fonts.empty()) {
    logOnce(LogLevel::Warning, "text", "text: no font registered");
    return nullptr;
  }
  if (!name.empty())
    logOnce(LogLevel::Warning, "text",
            "text: font not registered: " + name + ", using " + r.fonts[0].first);
  return &r.fonts[0].second;
}

TTF_Font* openFont(const std::string& file, int px) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    logOnce(LogLevel::Warning, "text", std::string("text: TTF_Init failed: ") + TTF_GetError());
    return nullptr;
  }
  FontRegistry& r = registry();
  auto key = std::make_pair(file, px);
  auto it = r.open.find(key);
  if (it != r.open.end()) return it->second;
  TTF_Font* f = nullptr;
  if (SDL_RWops* rw = openAsset(file)) {
    // The 1 hands rw to SDL_ttf, which closes it with the font or when opening fails.
    f = TTF_OpenFontRW(rw, 1, px);
    if (f == nullptr)
      logOnce(LogLevel::Warning, "text",
              "text: font unreadable: " + file + " (" + TTF_GetError() + ")");
  } else {
    logOnce(LogLevel::Warning, "text", "text: font missing: " + file);
  }
  r.open.emplace(key, f);
  return f;
}

struct CachedText {
  unsigned texture = 0;
  int pixelWidth = 0, pixelHeight = 0;
  long lastUsed = 0;
};

struct TextCache {
  std::unordered_map<std::string, CachedText> entries;
  long frame = 0;
};

TextCache& cache() {
  static TextCache c;
  return c;
}

}  // namespace

TextImage prepareText(Text& t, bool wantTexture) {
  TextImage out;
  const float scale = renderScale();
  const std::string* file = fontFile(t.font);
  // Size 16 at scale 1.5 opens the font at 24 pixels; the lower bound keeps tiny sizes from
  // rounding to 0.
  const int px = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
  TTF_Font* font = file ? openFont(*file, px) : nullptr;
  if (font == nullptr) {
    t.measuredWidth = t.wrapWidth > 0 ? t.wrapWidth : 0;
    t.measuredHeight = 0;
    return out;
  }
  const int wrapPx = t.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.wrapWidth * scale))) : 0;
  // The key holds everything that shapes the pixels. The file stands in it rather than the font
  // name, so a name registered anew with another file gets new entries.
  std::string key = *file;
  key += '\x1f' + std::to_string(px) + '\x1f' + std::to_string(wrapPx) + '\x1f' +
         std::to_string(static_cast<int>(t.align)) + '\x1f' + t.text;
  TextCache& c = cache();
  auto it = c.entries.find(key);
  const bool needTexture = wantTexture && glReady();
  // An entry made by measuring alone has texture 0 and is rendered again once a texture is wanted.
  if (it == c.entries.end() || (needTexture && it->second.texture == 0)) {
    CachedText e;
    if (t.text.empty()) {
      // Empty text still takes up one line's height, with zero width.
      e.pixelHeight = TTF_FontHeight(font);
    } else {
      // Alignment is state of the font, which texts share, so it is set before each render.
      TTF_SetFontWrappedAlign(font, t.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                    : t.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), {255, 255, 255, 255},
                                                      static_cast<Uint32>(wrapPx));
      if (s == nullptr) {
        logOnce(LogLevel::Warning, "text", std::string("text: render failed: ") + TTF_GetError());
      } else {
        e.pixelWidth = s->w;
        e.pixelHeight = s->h;
        if (needTexture && s->w > 0 && s->h > 0) {
          std::vector<uint8_t> rgba;
          int w = 0, h = 0;
          bool translucent = false;
          if (surfaceToRGBA(s, rgba, w, h, translucent)) e.texture = uploadTexture(rgba.data(), w, h);
        }
        SDL_FreeSurface(s);
      }
    }
    // The entry replaced here had texture 0, so no texture is lost.
    if (it != c.entries.end()) {
      it->second = e;
    } else {
      it = c.entries.emplace(key, e).first;
    }
  }
  CachedText& e = it->second;
  // Measuring counts as use too, not only drawing.
  e.lastUsed = c.frame;
  out.width = e.pixelWidth / scale;
  out.height = e.pixelHeight / scale;
  out.texture = e.texture;
  // A text with a wrap width is as wide as that width; its lines align inside it.
  const float boxWidth = t.wrapWidth > 0 ? t.wrapWidth : out.width;
  if (t.align == TextAlign::Center) out.offsetX = (boxWidth - out.width) * 0.5f;
  if (t.align == TextAlign::Right) out.offsetX = boxWidth - out.width;
  t.measuredWidth = boxWidth;
  t.measuredHeight = out.height;
  return out;
}

void ageTextCache() {
  TextCache& c = cache();
  ++c.frame;
  // Counters and timers change text every frame: drop what has not been drawn for ~2 s.
  constexpr long kKeepFrames = 120;
  for (auto it = c.entries.begin(); it != c.entries.end();) {
    // An entry last used in frame 10 survives frame 130 and goes in frame 131.
    if (c.frame - it->second.lastUsed > kKeepFrames) {
      deleteTexture(it->second.texture);
      it = c.entries.erase(it);
    } else {
      ++it;
    }
  }
}

void dropTextTextures() {
  TextCache& c = cache();
  for (auto& [k, e] : c.entries) deleteTexture(e.texture);
  c.entries.clear();
  // Fonts go with the window too; measuring without one opens them again.
  for (auto& [key, font] : registry().open)
    if (font != nullptr) TTF_CloseFont(font);
  // Without this, openFont would return closed fonts.
  registry().open.clear();
}

}  // namespace engine::render_detail

namespace engine {

void registerFont(const std::string& name, const std::string& file) {
  auto& fonts = render_detail::registry().fonts;
  for (auto& [n, f] : fonts)
    if (n == name) {
      // Replacing in place keeps the order, and with it the fallback font.
      f = file;
      return;
    }
  fonts.emplace_back(name, file);
}

void layoutText(Text& text) { render_detail::prepareText(text, false); }

}  // namespace engine
