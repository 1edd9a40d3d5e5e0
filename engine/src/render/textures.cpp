// The image textures: decoded when first drawn, made from a recipe when defined so, and let
// go once nothing has drawn them for a while.
#include <SDL_image.h>
#include <engine/assets.h>
#include <engine/log.h>
#include <engine/render.h>
#include <engine/window.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/gl_context.h"
#include "render/image_decoder.h"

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
  ImageDecoder decoder;
  const Group* frameRoot = nullptr;  // the tree being drawn, during a frame
  long prefetchedFrame = -1;
  int readAhead = 0;
  int queued = 0;
  // Decoded ahead and then not drawn for long: not decoded ahead again until drawn.
  std::unordered_set<std::string> unwanted;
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

// Files that a frame's tree shows, not yet drawn: decoded ahead on worker threads once the
// frame first has to read a file (a new screen reads a dozen or more, the background's
// several megabytes each). The walk takes each when it reaches it, in its own order, so the
// textures are made as before. What lies well off the screen is left to be read when it
// comes into view.
struct Gather {
  DisplayObject::Bounds view;
  std::vector<const std::string*> paths;
};

bool nearView(const DisplayObject& o, const DisplayObject::Bounds& view) {
  const DisplayObject::Bounds b = o.contentBounds();
  return b.xMax >= view.xMin && b.xMin <= view.xMax && b.yMax >= view.yMin && b.yMin <= view.yMax;
}

void collectImages(const DisplayObject& o, Gather& g) {
  if (!o.isVisible || o.alpha <= 0) return;
  if (o.kind == Kind::Group) {
    const Group& group = static_cast<const Group&>(o);
    if (!o.maskImage.empty()) g.paths.push_back(&o.maskImage);
    // A group that draws a picture of its children: that picture's images, and the children's
    // only while the picture is still to be made (from the same files). Once it is made the
    // children are not drawn: reading their files again, after their textures were let go,
    // would decode several megabytes for nothing.
    if (&group.drawnChildren() != &group.children()) {
      const size_t first = g.paths.size();
      for (const Ref& child : group.drawnChildren()) collectImages(*child, g);
      const ImageCache& c = cache();
      if (std::all_of(g.paths.begin() + static_cast<std::ptrdiff_t>(first), g.paths.end(),
                      [&](const std::string* p) { return c.entries.count(*p) != 0; }))
        return;
    }
    for (const Ref& child : group.children()) collectImages(*child, g);
    return;
  }
  // Particles lie where they were emitted, not inside their layer's box.
  if (o.kind != Kind::Emitter && !nearView(o, g.view)) return;
  if (!o.maskImage.empty()) g.paths.push_back(&o.maskImage);
  switch (o.kind) {
    case Kind::Sprite:
      g.paths.push_back(&static_cast<const Sprite&>(o).sheet.image);
      return;
    case Kind::Mesh:
      g.paths.push_back(&static_cast<const Mesh&>(o).image);
      return;
    case Kind::Emitter:
      g.paths.push_back(&static_cast<const ParticleLayer&>(o).texture);
      return;
    case Kind::Text:
    case Kind::Line:
      return;
    default:
      if (o.fill.kind == Paint::Kind::Image) g.paths.push_back(&o.fill.image);
      return;
  }
}

void prefetch(const Group& root) {
  ImageCache& c = cache();
  const Viewport v = viewport();
  // The visible content, with a margin: the walk's culling is finer than content bounds.
  const float margin = kContentWidth / 4;
  Gather g;
  g.view = {v.originX - margin, v.originY - margin, kContentWidth - v.originX + margin,
            kContentHeight - v.originY + margin};
  collectImages(root, g);
  const float scale = renderScale();
  for (const std::string* p : g.paths)
    if (!p->empty() && c.entries.count(*p) == 0 && c.recipes.count(*p) == 0 &&
        c.unwanted.count(*p) == 0 && !c.decoder.pending(*p)) {
      c.decoder.submit(*p, scale);
      ++c.queued;
    }
}

void loadFile(const std::string& path, CachedImage& entry) {
  ImageCache& c = cache();
  const float scale = renderScale();
  DecodedImage d;
  if (c.decoder.take(path, scale, d)) {
    ++c.readAhead;
  } else {
    const ImageVariant v = chooseImageVariant(path, scale);
    d = decodeImageFile(v, assetPath(v.path));
  }
  c.unwanted.erase(path);
  if (!d.read) {
    if (!d.error.empty())
      logOnce(LogLevel::Warning, "render",
              "image unreadable: " + d.variant.path + " (" + d.error + ")");
    logOnce(LogLevel::Warning, "render", "image missing: " + path);
    return;
  }
  SDL_Surface* s = d.surface.get();
  if (s == nullptr || s->w <= 0 || s->h <= 0) return;
  entry.found = true;
  entry.texture.id = uploadTexture(static_cast<uint8_t*>(s->pixels), s->w, s->h);
  entry.texture.pixelWidth = s->w;
  entry.texture.pixelHeight = s->h;
  entry.texture.factor = d.variant.factor;
  entry.texture.translucent = d.translucent;
  entry.columns = std::move(d.columns);
  entry.columns.factor = d.variant.factor;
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
    if (c.frameRoot != nullptr && c.prefetchedFrame != c.frame) {
      c.prefetchedFrame = c.frame;
      prefetch(*c.frameRoot);
    }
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
  c.decoder.forget(path);
  auto it = c.entries.find(path);
  if (it == c.entries.end()) return;
  if (it->second.found) deleteTexture(it->second.texture.id);
  if (c.last == &it->second) c.last = nullptr;
  c.entries.erase(it);
}

}  // namespace

bool surfaceToRGBA(SDL_Surface* src, std::vector<uint8_t>& out, int& w, int& h, bool& translucent) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (s == nullptr) return false;
  w = s->w;
  h = s->h;
  out.resize(static_cast<size_t>(w) * h * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * w * 4,
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  translucent = scanPixels(out.data(), w, h, true, nullptr);
  return true;
}

bool scanPixels(uint8_t* rgba, int w, int h, bool premultiply, ImageColumns* columns) {
  bool translucent = false;
  // Per column while the rows go by: the opaque run now open (its first row, or -1).
  std::vector<int> runStart;
  uint16_t *top = nullptr, *bottom = nullptr, *opaqueTop = nullptr, *opaqueBottom = nullptr;
  if (columns != nullptr) {
    ImageColumns& c = *columns;
    c.width = w;
    c.height = h;
    c.top.assign(w, static_cast<uint16_t>(h));
    c.bottom.assign(w, 0);
    c.opaqueTop.assign(w, 0);
    c.opaqueBottom.assign(w, 0);
    top = c.top.data();
    bottom = c.bottom.data();
    opaqueTop = c.opaqueTop.data();
    opaqueBottom = c.opaqueBottom.data();
    runStart.assign(w, -1);
  }
  // The longest opaque run of a column so far; the first of equal ones stays.
  auto closeRun = [&](int x, int end) {
    if (end - runStart[x] > opaqueBottom[x] - opaqueTop[x]) {
      opaqueTop[x] = static_cast<uint16_t>(runStart[x]);
      opaqueBottom[x] = static_cast<uint16_t>(end);
    }
    runStart[x] = -1;
  };
  for (int y = 0; y < h; ++y) {
    uint8_t* p = rgba + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, p += 4) {
      const unsigned a = p[3];
      if (a != 255) {
        translucent = true;
        if (premultiply) {
          p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
          p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
          p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
        }
      }
      if (top == nullptr) continue;
      if (a != 0) {
        if (top[x] == h) top[x] = static_cast<uint16_t>(y);
        bottom[x] = static_cast<uint16_t>(y + 1);
      }
      if (a == 255) {
        if (runStart[x] < 0) runStart[x] = y;
      } else if (runStart[x] >= 0) {
        closeRun(x, y);
      }
    }
  }
  if (top != nullptr)
    for (int x = 0; x < w; ++x) {
      if (runStart[x] >= 0) closeRun(x, h);
      if (top[x] == h) bottom[x] = static_cast<uint16_t>(h);
      // A column without an opaque run has an empty one at its top.
      if (opaqueBottom[x] == opaqueTop[x]) opaqueTop[x] = opaqueBottom[x] = top[x];
    }
  return translucent;
}

const Texture* imageTexture(const std::string& path) {
  CachedImage* e = lookUp(path);
  return e != nullptr && e->found ? &e->texture : nullptr;
}

int imagesReadAhead() { return cache().readAhead; }

int imagesQueued() { return cache().queued; }

void ageImageCache() {
  ImageCache& c = cache();
  ++c.frame;
  c.readAhead = 0;
  c.queued = 0;
  for (std::string& path : c.decoder.age(c.frame, kKeepFrames)) c.unwanted.insert(std::move(path));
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

void setFrameRoot(const Group* root) { cache().frameRoot = root; }

void dropImageTextures() {
  ImageCache& c = cache();
  c.decoder.stop();
  c.unwanted.clear();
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
