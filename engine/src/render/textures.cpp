#include <SDL_image.h>
#include <engine/assets.h>
#include <engine/log.h>
#include <engine/render.h>
#include <engine/window.h>

#include <unordered_map>

#include "render/gl_context.h"

namespace engine::render_detail {
namespace {

struct CachedImage {
  bool found = false;
  Texture texture;
};

std::unordered_map<std::string, CachedImage>& imageCache() {
  static std::unordered_map<std::string, CachedImage> cache;
  return cache;
}

struct LastLookup {
  std::string path;
  const Texture* texture = nullptr;
};

LastLookup& lastLookup() {
  static LastLookup l;
  return l;
}

SDL_Surface* loadSurface(const std::string& relative, float& factor) {
  const ImageVariant v = chooseImageVariant(relative, viewport().scale);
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

const Texture* imageTexture(const std::string& path) {
  if (path.empty() || !glReady()) return nullptr;
  // Sprites and particles ask for the same image many times in a row: skip the hash then.
  std::string& lastPath = lastLookup().path;
  const Texture*& lastTexture = lastLookup().texture;
  if (lastTexture != nullptr && path == lastPath) return lastTexture;
  auto& cache = imageCache();
  auto it = cache.find(path);
  if (it != cache.end()) {
    if (!it->second.found) return nullptr;
    lastPath = path;
    lastTexture = &it->second.texture;
    return lastTexture;
  }
  CachedImage entry;
  float factor = 1;
  if (SDL_Surface* s = loadSurface(path, factor)) {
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
    }
    SDL_FreeSurface(s);
  } else {
    logOnce(LogLevel::Warning, "render", "image missing: " + path);
  }
  auto [pos, _] = cache.emplace(path, entry);
  return pos->second.found ? &pos->second.texture : nullptr;
}

void dropImageTextures() {
  lastLookup() = LastLookup();
  for (auto& [path, entry] : imageCache())
    if (entry.found) deleteTexture(entry.texture.id);
  imageCache().clear();
}

}  // namespace engine::render_detail

namespace engine {

Vec2 imageSize(const std::string& path) {
  using namespace render_detail;
  if (const Texture* t = imageTexture(path))
    return {t->pixelWidth / t->factor, t->pixelHeight / t->factor};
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

}  // namespace engine
