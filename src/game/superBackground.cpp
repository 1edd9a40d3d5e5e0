/*
 * Builds a layered background as ordinary children and, where the blends allow it, plans a cheaper
 * drawing of the same scene. The children hold the positions: update moves the strip tiles, and
 * willDraw reads their places back to cut the pictures to what shows. compose decides which layers
 * share one image, and the define functions register those images under names derived from their
 * content. The images are requested at draw time, once the density is known. A set that cannot be
 * folded is drawn straight from its children.
 */
#include "game/superBackground.h"

#include <engine/render.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "main/helpers.h"

namespace game::superBackground {

namespace {

constexpr float kCentreX = 240, kCentreY = 160;
constexpr float kPictureWidth = 693, kPictureHeight = 320;
// The tint is 60 taller than the picture, so it reaches 30 beyond it above and below;
// addTintMargins draws those edges.
constexpr float kTintWidth = 693, kTintHeight = 380;
// Columns the pictures are cut in, in pixels: narrow enough that little is drawn needlessly
// along a hill's outline, wide enough to keep the quads few (half a rasteriser tile).
constexpr float kColumnPixels = 32;

// Fields that are not set leave the shape's own defaults in force.
void applyLook(engine::Shape& s, const BackgroundLayer& layer) {
  if (layer.alpha) s.alpha = *layer.alpha;
  if (layer.blendMode) s.blendMode = blendModeByName(*layer.blendMode);
}

engine::BlendMode blendOf(const BackgroundLayer& layer) {
  return layer.blendMode ? blendModeByName(*layer.blendMode) : engine::BlendMode::Normal;
}

// The tint folds into normal and added layers alike; other blends would need the pixels
// below them, so a set that has one is drawn as it stands.
bool foldable(const BackgroundSet& set) {
  // One layer with another blend, such as multiply, is enough to rule out folding for the whole
  // set.
  for (const BackgroundLayer& l : set.layers) {
    const engine::BlendMode b = blendOf(l);
    if (b != engine::BlendMode::Normal && b != engine::BlendMode::Add) return false;
  }
  return true;
}

// Equal text gives an equal name, which is how a second background with the same look finds the
// image already defined. The hash is good for the current run of the program; std::hash promises
// no stable value between runs.
std::string keyOf(const std::string& text) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(text));
  return hex;
}

// Has to list whatever changes a layer's look. A field left out would let two different layers
// share one baked image.
std::string describe(const BackgroundLayer& l) {
  return l.image + "|" + std::to_string(l.speed) + "|" + l.blendMode.value_or("") + "|" +
         std::to_string(l.alpha.value_or(1)) + "|" + std::to_string(l.height) + "|" +
         std::to_string(l.y) + ";";
}

// The colour text is parsed only when there is a tint to show.
engine::Color tintOf(const BackgroundSet& set) {
  engine::Color c = set.tintAlpha != 0 ? global::rgb(set.tintColor) : engine::Color{};
  c.a = set.tintAlpha;
  return c;
}

// The static pictures with the light layers that lie on them (at their first place, left
// edge `left`) and the tint: one image of the static picture's size.
std::string defineBase(const BackgroundSet& set, const std::vector<size_t>& statics,
                       const std::vector<size_t>& lights, float left, float density) {
  // The left edge is part of the key because the lights are baked at places that depend on it, and
  // the density because each one needs its own image.
  std::string text = "base|" + std::to_string(left) + "|" + set.tintColor + "|" +
                     std::to_string(set.tintAlpha) + "|" + std::to_string(density) + "|";
  for (size_t i : statics) text += describe(set.layers[i]);
  text += "lights:";
  for (size_t i : lights) text += describe(set.layers[i]);
  const std::string name = "baked/background-" + keyOf(text) + ".png";
  if (engine::imageDefined(name)) return name;
  // The recipe keeps copies of the layers, so building it does not depend on the set still being
  // alive.
  std::vector<BackgroundLayer> still, light;
  for (size_t i : statics) still.push_back(set.layers[i]);
  for (size_t i : lights) light.push_back(set.layers[i]);
  engine::ImageRecipe r;
  r.width = kPictureWidth;
  r.height = kPictureHeight;
  r.tint = tintOf(set);
  r.density = density;
  // The picture's own frame: the static picture centred on the content centre.
  const float dx = kPictureWidth / 2 - kCentreX, dy = kPictureHeight / 2 - kCentreY;
  r.build = [still, light, left, dx, dy] {
    auto g = engine::newGroup();
    for (const BackgroundLayer& l : still) {
      auto p = engine::newImage(g.get(), l.image, kPictureWidth, kPictureHeight);
      p->x = kCentreX + dx;
      p->y = kCentreY + dy;
      applyLook(*p, l);
    }
    // Two copies per light, at the same places newSuperBackground gives the tiles: with left at 0
    // they are centred on 330 and -330 and together cover -660 to 660.
    for (const BackgroundLayer& l : light)
      for (float x : {kTileWidth / 2 + left, -kTileWidth / 2 + left}) {
        auto t = engine::newImage(g.get(), l.image, kTileWidth, l.height);
        t->x = x + dx;
        t->y = kCentreY + l.y + dy;
        applyLook(*t, l);
      }
    return g;
  };
  engine::defineImage(name, std::move(r));
  return name;
}

// A normal strip with the tint folded in.
std::string defineStrip(const BackgroundSet& set, const BackgroundLayer& layer, float density) {
  const std::string name = "baked/strip-" +
                           keyOf(describe(layer) + set.tintColor + std::to_string(set.tintAlpha) +
                                 "|" + std::to_string(density)) +
                           ".png";
  if (engine::imageDefined(name)) return name;
  engine::ImageRecipe r;
  r.width = kTileWidth;
  r.height = layer.height;
  r.tint = tintOf(set);
  r.density = density;
  const std::string image = layer.image;
  const float h = layer.height;
  // The layer's alpha is left out here because compose puts it on the mesh; applying it in both
  // places would fade the strip twice.
  r.build = [image, h] {
    auto g = engine::newGroup();
    auto t = engine::newImage(g.get(), image, kTileWidth, h);
    t->x = kTileWidth / 2;
    t->y = h / 2;
    return g;
  };
  engine::defineImage(name, std::move(r));
  return name;
}

std::shared_ptr<engine::Mesh> meshFor(engine::BlendMode blend, float alpha) {
  auto m = std::make_shared<engine::Mesh>();
  m->blendMode = blend;
  m->alpha = alpha;
  return m;
}

// The parts of the tint's rectangle that the static picture leaves uncovered (taller
// screens see them): the tint over what lies below the background.
void addTintMargins(SuperBackground& back, const BackgroundSet& set, bool overPicture) {
  // The tint spans -30 to 350 and the picture 0 to 320. Over a picture, that leaves the bands -30
  // to 0 and 320 to 350; without one, a single band takes the whole height.
  const float tx0 = kCentreX - kTintWidth / 2, tx1 = kCentreX + kTintWidth / 2;
  const float ty0 = kCentreY - kTintHeight / 2, ty1 = kCentreY + kTintHeight / 2;
  const float py0 = kCentreY - kPictureHeight / 2, py1 = kCentreY + kPictureHeight / 2;
  struct Band {
    float y0, y1;
  };
  std::vector<Band> bands;
  if (overPicture) {
    bands = {{ty0, py0}, {py1, ty1}};
  } else {
    bands = {{ty0, ty1}};
  }
  for (const Band& b : bands) {
    if (b.y1 <= b.y0) continue;
    auto r = engine::newRect(nullptr, (tx0 + tx1) / 2, (b.y0 + b.y1) / 2, tx1 - tx0, b.y1 - b.y0);
    r->fill = engine::Paint::solid(global::rgb(set.tintColor));
    r->alpha = set.tintAlpha;
    back.drawn.push_back(r);
  }
}

// Plans the pre-composed drawing of `set` over the children just made.
void compose(SuperBackground& back, const BackgroundSet& set,
             const std::vector<std::shared_ptr<engine::Shape>>& statics, float left) {
  // Falling back costs nothing else: the children are complete already, and drawnChildren returns
  // them instead.
  if (!foldable(set)) {
    back.precomposed = false;
    return;
  }
  std::vector<size_t> stillLayers, lights;
  // An added layer can join the base only while no strip lies between it and the static pictures.
  // In the order static, add, normal, add, the first light is folded and the second keeps a
  // picture of its own, since it must also brighten the normal strip.
  bool stripSeen = false;
  for (size_t i = 0; i < set.layers.size(); ++i) {
    const BackgroundLayer& l = set.layers[i];
    if (l.speed == 0) {
      stillLayers.push_back(i);
    } else if (blendOf(l) == engine::BlendMode::Add && !stripSeen && !statics.empty()) {
      lights.push_back(i);
    } else {
      stripSeen = true;
    }
  }
  const bool tinted = set.tintAlpha != 0;
  if (!statics.empty()) {
    Picture base;
    // Captures by value, because the call comes later from willDraw and again whenever the density
    // changes.
    base.imageAt = [set, stillLayers, lights, left](float density) {
      return defineBase(set, stillLayers, lights, left, density);
    };
    // The static pictures share one size and centre, so the first can stand for them all.
    base.places = {statics.front()};
    base.mesh = meshFor(engine::BlendMode::Normal, 1);
    back.pictures.push_back(base);
    back.drawn.push_back(base.mesh);
  }
  if (tinted) addTintMargins(back, set, !statics.empty());
  size_t strip = 0;
  for (size_t i = 0; i < set.layers.size(); ++i) {
    const BackgroundLayer& l = set.layers[i];
    if (l.speed == 0) continue;
    const bool folded = std::find(lights.begin(), lights.end(), i) != lights.end();
    // strip counts the entries of back.layers, which has none for static pictures. It must advance
    // for folded lights too, or the strips after them would be paired with the wrong tiles.
    const Layer& tiles = back.layers[strip++];
    if (folded) continue;
    const float alpha = l.alpha.value_or(1);
    Picture p;
    p.places = {tiles.l1, tiles.l2};
    const std::string file = l.image;
    if (blendOf(l) == engine::BlendMode::Add) {
      // An added light under a tint is the light dimmed by the tint's alpha.
      p.imageAt = [file](float) { return file; };
      // Tinting scales what lies below by 1 - tintAlpha: a light of alpha 0.8 under a tint of 0.25
      // is added at 0.6. The tint's own colour is already in the pictures behind.
      p.mesh = meshFor(engine::BlendMode::Add, alpha * (1 - set.tintAlpha));
      // Added light lets the pictures behind show through, so they must not be cut away under it.
      p.hides = false;
    } else {
      if (tinted) {
        p.imageAt = [set, l](float density) { return defineStrip(set, l, density); };
      } else {
        p.imageAt = [file](float) { return file; };
      }
      p.mesh = meshFor(engine::BlendMode::Normal, alpha);
      // A translucent strip needs the pictures behind it drawn in full, so it counts as a cover
      // only at full alpha.
      p.hides = alpha >= 1;
    }
    back.pictures.push_back(p);
    back.drawn.push_back(p.mesh);
  }
}

}  // namespace

engine::BlendMode blendModeByName(const std::string& name) {
  if (name == "add") return engine::BlendMode::Add;
  if (name == "multiply") return engine::BlendMode::Multiply;
  if (name == "screen") return engine::BlendMode::Screen;
  if (name == "darken") return engine::BlendMode::Darken;
  return engine::BlendMode::Normal;
}

float wrapTile(float x, float left, float width) {
  // With left at 0 and width 660 the limits are -330 and 990 and a turn is 1320. A tile at -400
  // goes to 920, one at 1000 to -320. A long jump to -1800 takes two turns and lands at 840.
  const float low = -width / 2 + left, high = width * 1.5f + left, turn = 2 * width;
  if (x <= low) return x + turn * (std::floor((low - x) / turn) + 1);
  if (x >= high) return x - turn * (std::floor((x - high) / turn) + 1);
  return x;
}

void Layer::update(float step) {
  const float left = global::screen.left;
  for (auto* tile : {l1.get(), l2.get()}) tile->x = wrapTile(tile->x + step * speed, left);
}

void SuperBackground::update(std::optional<float> position) {
  if (!position) return;
  // The sign is reversed so that the tiles move against the view: going from 10 to 14 gives -4,
  // and a strip of speed 0.5 shifts by -2. A call without a position leaves last alone, so the
  // next real one covers the whole distance since. The first is measured from 0.
  diff = last - *position;
  for (Layer& layer : layers) layer.update(diff);
  last = *position;
}

// Takes away the scrolling tiles; the static pictures and the tint stay. The pictures list still
// holds references to the tiles, which is why willDraw tests removed().
void SuperBackground::destroy() {
  for (Layer& layer : layers) {
    layer.l1->removeSelf();
    layer.l2->removeSelf();
  }
  layers.clear();
}

void SuperBackground::willDraw(const DrawView& view) {
  if (!precomposed) return;
  // The images are made at the density they are shown at, so that they are
  // sampled a texel per pixel.
  const float shown = std::max(0.0625f, std::round(view.scaleX * 256) / 256);
  if (shown != density) {
    density = shown;
    for (Picture& p : pictures) p.mesh->image = p.imageAt(density);
  }
  std::vector<engine::StackLayer> stack;
  // The stack keeps the order of pictures, back to front, on which the cutting of covered parts
  // depends.
  for (const Picture& p : pictures) {
    engine::StackLayer s;
    s.mesh = p.mesh;
    s.hides = p.hides;
    s.columns = engine::imageColumns(p.mesh->image);
    for (const auto& place : p.places) {
      if (place->removed()) continue;
      // Bounds are local, so the tile's position is added to reach the background's space; scale
      // and rotation are not taken into account.
      const Bounds b = place->localBounds();
      s.places.push_back(
          {place->x + b.xMin, place->y + b.yMin, place->x + b.xMax, place->y + b.yMax});
    }
    stack.push_back(std::move(s));
  }
  engine::cutLayerStack(stack, view, kColumnPixels);
}

const std::vector<engine::Ref>& SuperBackground::drawnChildren() const {
  return precomposed ? drawn : children();
}

SuperBackgroundRef newSuperBackground(const BackgroundSet& set) {
  auto back = std::make_shared<SuperBackground>();
  // Read once and handed to compose as well, so the baked lights start exactly where their tiles
  // do.
  const float left = global::screen.left;
  std::vector<std::shared_ptr<engine::Shape>> statics;
  // Images are drawn clamped to their edges (the engine's default for image fills).
  for (const BackgroundLayer& layer : set.layers) {
    if (layer.speed == 0) {
      auto picture = engine::newImage(back.get(), layer.image, kPictureWidth, kPictureHeight);
      picture->x = kCentreX;
      picture->y = kCentreY;
      applyLook(*picture, layer);
      statics.push_back(picture);
      continue;
    }
    Layer strip;
    strip.speed = layer.speed;
    strip.l1 = engine::newImage(back.get(), layer.image, kTileWidth, layer.height);
    strip.l2 = engine::newImage(back.get(), layer.image, kTileWidth, layer.height);
    strip.l1->x = kTileWidth / 2 + left;
    strip.l2->x = -kTileWidth / 2 + left;
    for (auto* tile : {strip.l1.get(), strip.l2.get()}) {
      tile->y = kCentreY + layer.y;
      applyLook(*tile, layer);
    }
    // Strips are stored in the set's order, and compose relies on that to match layers to tiles.
    back->layers.push_back(std::move(strip));
  }
  if (set.tintAlpha != 0) {
    back->tint = engine::newRect(back.get(), kCentreX, kCentreY, kTintWidth, kTintHeight);
    back->tint->fill = engine::Paint::solid(global::rgb(set.tintColor));
    back->tint->alpha = set.tintAlpha;
  }
  // Comes last because it needs the finished strips and static pictures.
  compose(*back, set, statics, left);
  return back;
}

}  // namespace game::superBackground
