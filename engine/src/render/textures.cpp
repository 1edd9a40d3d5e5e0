// The image textures: decoded when first drawn, made from a recipe when defined so, and let
// go once nothing has drawn them for a while.
#include <SDL_image.h>
#include <engine/assets.h>
#include <engine/log.h>
#include <engine/render.h>
#include <engine/window.h>

#include <unordered_map>

#include "render/gl_context.h"

namespace engine::render_detail {
namespace {

// Frames an image may go undrawn before its texture is let go (about five seconds).
constexpr long kKeepFrames = 300;

struct CachedImage {
  bool found = false;
  Texture texture;
  ImageColumns columns;
  long lastUsed = 0;
};

struct ImageCache {
  std::unordered_map<std::string, CachedImage> entries;
  std::unordered_map<std::string, ImageRecipe> recipes;
  long frame = 0;
  // Sprites and particles ask for the same image many times in a row: skip the hash then.
  std::string lastPath;
  CachedImage* last = nullptr;
};

ImageCache& cache() {
  static ImageCache c;
  return c;
}

SDL_Surface* loadSurface(const std::string& relative, float& factor) {
  const ImageVariant v = chooseImageVariant(relative, renderScale());
  factor = v.factor;
  if (!v.found) return nullptr;
  SDL_RWops* rw = openAsset(v.path);
  if (rw == nullptr) return nullptr;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (s == nullptr)
    logOnce(LogLevel::Warning, "render",
            "image unreadable: " + v.path + " (" + IMG_GetError() + ")");
  return s;
}

void loadFile(const std::string& path, CachedImage& entry) {
  float factor = 1;
  SDL_Surface* s = loadSurface(path, factor);
  if (s == nullptr) {
    logOnce(LogLevel::Warning, "render", "image missing: " + path);
    return;
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  bool translucent = false;
  if (surfaceToRGBA(s, rgba, w, h, translucent) && w > 0 && h > 0) {
    entry.found = true;
    entry.texture.id = uploadTexture(rgba.data(), w, h);
    entry.texture.pixelWidth = w;
    entry.texture.pixelHeight = h;
    entry.texture.factor = factor;
    entry.texture.translucent = translucent;
    measureColumns(rgba.data(), w, h, entry.columns);
    entry.columns.factor = factor;
  }
  SDL_FreeSurface(s);
}

CachedImage* lookUp(const std::string& path) {
  if (path.empty() || !glReady()) return nullptr;
  ImageCache& c = cache();
  if (c.last != nullptr && path == c.lastPath) {
    c.last->lastUsed = c.frame;
    return c.last;
  }
  auto it = c.entries.find(path);
  if (it == c.entries.end()) {
    CachedImage entry;
    auto recipe = c.recipes.find(path);
    if (recipe != c.recipes.end()) {
      // Copied: baking may define further images.
      const ImageRecipe r = recipe->second;
      bakeImage(r, entry.texture, entry.columns);
      entry.found = entry.texture.id != 0;
    } else {
      loadFile(path, entry);
    }
    it = c.entries.emplace(path, std::move(entry)).first;
  }
  it->second.lastUsed = c.frame;
  c.lastPath = path;
  c.last = &it->second;
  return &it->second;
}

void forget(const std::string& path) {
  ImageCache& c = cache();
  auto it = c.entries.find(path);
  if (it == c.entries.end()) return;
  if (it->second.found) deleteTexture(it->second.texture.id);
  if (c.last == &it->second) c.last = nullptr;
  c.entries.erase(it);
}

}  // namespace

bool surfaceToRGBA(SDL_Surface* src, std::vector<uint8_t>& out, int& w, int& h, bool& translucent) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
  if (s == nullptr) return false;
  w = s->w;
  h = s->h;
  out.resize(static_cast<size_t>(w) * h * 4);
  translucent = false;
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = row + x * 4;
      const unsigned a = p[3];
      if (a != 255) translucent = true;
      dst[x * 4 + 0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
      dst[x * 4 + 1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
      dst[x * 4 + 2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

void measureColumns(const uint8_t* rgba, int w, int h, ImageColumns& out) {
  out.width = w;
  out.height = h;
  out.top.assign(w, static_cast<uint16_t>(h));
  out.bottom.assign(w, 0);
  out.opaqueTop.assign(w, 0);
  out.opaqueBottom.assign(w, 0);
  const size_t row = static_cast<size_t>(w) * 4;
  for (int x = 0; x < w; ++x) {
    const uint8_t* a = rgba + x * 4 + 3;
    int top = 0;
    while (top < h && a[top * row] == 0) ++top;
    int bottom = h;
    while (bottom > top && a[(bottom - 1) * row] == 0) --bottom;
    int bestTop = top, bestBottom = top;
    for (int y = top; y < bottom;) {
      if (a[y * row] != 255) {
        ++y;
        continue;
      }
      const int start = y;
      while (y < bottom && a[y * row] == 255) ++y;
      if (y - start > bestBottom - bestTop) {
        bestTop = start;
        bestBottom = y;
      }
    }
    out.top[x] = static_cast<uint16_t>(top);
    out.bottom[x] = static_cast<uint16_t>(bottom);
    out.opaqueTop[x] = static_cast<uint16_t>(bestTop);
    out.opaqueBottom[x] = static_cast<uint16_t>(bestBottom);
  }
}

const Texture* imageTexture(const std::string& path) {
  CachedImage* e = lookUp(path);
  return e != nullptr && e->found ? &e->texture : nullptr;
}

void ageImageCache() {
  ImageCache& c = cache();
  ++c.frame;
  if (c.frame % 60 != 0) return;
  c.last = nullptr;
  for (auto it = c.entries.begin(); it != c.entries.end();) {
    if (c.frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.found) deleteTexture(it->second.texture.id);
      it = c.entries.erase(it);
    } else {
      ++it;
    }
  }
}

void dropImageTextures() {
  ImageCache& c = cache();
  c.last = nullptr;
  for (auto& [path, entry] : c.entries)
    if (entry.found) deleteTexture(entry.texture.id);
  c.entries.clear();
}

size_t imageTextureBytes() {
  size_t n = 0;
  for (const auto& [path, e] : cache().entries)
    if (e.found) n += static_cast<size_t>(e.texture.pixelWidth) * e.texture.pixelHeight * 4;
  return n;
}

}  // namespace engine::render_detail

namespace engine {

Vec2 imageSize(const std::string& path) {
  using namespace render_detail;
  if (const Texture* t = imageTexture(path))
    return {t->pixelWidth / t->factor, t->pixelHeight / t->factor};
  auto recipe = cache().recipes.find(path);
  if (recipe != cache().recipes.end()) return {recipe->second.width, recipe->second.height};
  // Without a GL context, read the file itself (sizes are wanted before the window opens).
  static std::unordered_map<std::string, Vec2> sizes;
  auto it = sizes.find(path);
  if (it != sizes.end()) return it->second;
  float factor = 1;
  Vec2 size{0, 0};
  if (SDL_Surface* s = loadSurface(path, factor)) {
    size = {s->w / factor, s->h / factor};
    SDL_FreeSurface(s);
  } else {
    logOnce(LogLevel::Warning, "render", "image missing: " + path);
  }
  sizes.emplace(path, size);
  return size;
}

const ImageColumns* imageColumns(const std::string& path) {
  render_detail::CachedImage* e = render_detail::lookUp(path);
  return e != nullptr && e->found ? &e->columns : nullptr;
}

void defineImage(const std::string& name, ImageRecipe recipe) {
  render_detail::forget(name);
  render_detail::cache().recipes[name] = std::move(recipe);
}

bool imageDefined(const std::string& name) {
  return render_detail::cache().recipes.count(name) != 0;
}

void releaseImage(const std::string& name) { render_detail::forget(name); }

}  // namespace engine
