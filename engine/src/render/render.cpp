// Walks the display tree and turns every visible object into batched triangles.
#include <SDL_image.h>
#include <engine/assets.h>
#include <engine/log.h>
#include <engine/render.h>
#include <engine/window.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "render/geometry.h"
#include "render/gl_context.h"
#include "render/text.h"

namespace engine {
namespace render_detail {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The inner map is applied first, so a child's place in content space is parent.m.then(its local
  // transform).
  Affine then(const Affine& inner) const {  // this(inner(p))
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Affine inverse() const {
    const float det = a * d - b * c;
    // A map that flattens everything, such as that of an object scaled to zero, has no inverse.
    // The all-zero map returned sends every point to the origin and keeps later sums finite.
    if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, 0, 0};
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // The square root of the area scale: stretching by 4 across and 1 down counts as 2.
  float pixelScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// Scales, then turns, then moves. With xScale 2 and rotation 90, the local point (1, 0) lands at
// (x, y + 2).
Affine localTransform(const DisplayObject& o) {
  if (o.rotation == 0) return {o.xScale, 0, 0, o.yScale, o.x, o.y};
  const float r = o.rotation * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * o.xScale, sn * o.xScale, -sn * o.yScale, cs * o.yScale, o.x, o.y};
}

// Local point -> texture coordinate, affine.
struct UVMap {
  float ua = 0, ub = 0, uc = 0, va = 0, vb = 0, vc = 0;
  float u(Vec2 p) const { return ua * p.x + ub * p.y + uc; }
  float v(Vec2 p) const { return va * p.x + vb * p.y + vc; }
};

// How a paint lays its texture over a box: one repeat covers scale * box, moved by the
// offset (in repeats) and turned by the rotation about the box's centre.
UVMap paintMap(const Paint& p, float x0, float y0, float w, float h) {
  // The tiny floor keeps the divisions finite for empty boxes or zero scales, while a negative
  // scale keeps its sign and mirrors the image. For a box from 0 to 100 with scaleX 0.5, no offset
  // and no turn, u = 0.02 x - 0.5: it runs from -0.5 to 1.5, two repeats with the middle of one at
  // the box's centre.
  const float sw = std::fabs(p.scaleX * w) > 1e-9f ? p.scaleX * w : 1e-9f;
  const float sh = std::fabs(p.scaleY * h) > 1e-9f ? p.scaleY * h : 1e-9f;
  const float cx = x0 + w * 0.5f, cy = y0 + h * 0.5f;
  const float r = p.rotation * kDegToRad;
  const float cs = p.rotation == 0 ? 1 : std::cos(r), sn = p.rotation == 0 ? 0 : std::sin(r);
  UVMap m;
  m.ua = cs / sw;
  m.ub = sn / sw;
  m.uc = -(cs * cx + sn * cy) / sw + 0.5f - p.x;
  m.va = -sn / sh;
  m.vb = cs / sh;
  m.vc = (sn * cx - cs * cy) / sh + 0.5f - p.y;
  return m;
}

// Maps the rectangle's edges onto the given texture edges: x from 10 to 30 onto u from 0.25 to
// 0.75 gives ua = 0.025 and uc = 0. A side of zero length gives the constant u0 or v0 instead of a
// division by zero.
UVMap rectMap(float x0, float y0, float w, float h, float u0, float v0, float u1, float v1) {
  UVMap m;
  const float iw = w != 0 ? 1.0f / w : 0, ih = h != 0 ? 1.0f / h : 0;
  m.ua = (u1 - u0) * iw;
  m.uc = u0 - x0 * m.ua;
  m.vb = (v1 - v0) * ih;
  m.vc = v0 - y0 * m.vb;
  return m;
}

// What an object inherits from its ancestors. walk copies it at each level, so a mask or clip set
// in one group does not reach its siblings. The scissor cuts pixels, while the cull rectangle just
// decides what is worth sending.
struct Ctx {
  Affine m;
  float alpha = 1;
  BlendMode blend = BlendMode::Normal;
  int maskCount = 0;
  MaskSlot masks[2];
  ScissorRect scissor;
  float cullX0 = 0, cullY0 = 0, cullX1 = 0, cullY1 = 0;  // content rectangle worth drawing
};

// The points are a copy of those last triangulated, compared at the next draw to notice edits;
// lastUsed is the frame number by which renderFrame prunes old entries.
struct PolyCacheEntry {
  std::vector<Vec2> points;
  std::vector<uint32_t> indices;
  long lastUsed = 0;
};

// One shared instance serves frames and bakes alike. The target's scale and origin must match the
// target being drawn, which is why bakeImage saves and restores them.
struct Walker {
  RenderStats stats;
  float pixelsPerUnit = 1;  // of the target being drawn
  float originX = 0, originY = 0;
  float softwareLimit = 0;  // pixels per unit at most on a software rasteriser (0: none)
  long frame = 0;
  // Keyed by address. Should a new shape take the address of one that is gone, the point
  // comparison in drawPath replaces the stale triangles.
  std::unordered_map<const PathShape*, PolyCacheEntry> polyCache;
  // Scratch space reused across objects to avoid allocation per frame.
  std::vector<Vec2> outline;
  std::vector<uint32_t> fan;
  StrokeMesh stroke;
};

Walker& walker() {
  static Walker w;
  return w;
}

// Leaves `opaque` and `atop` false, the choice that blends normally; callers set them when they
// know better.
DrawState stateFor(const Ctx& ctx, unsigned texture, BlendMode blend) {
  DrawState s;
  s.texture = texture;
  s.blend = blend;
  s.maskCount = ctx.maskCount;
  for (int i = 0; i < ctx.maskCount; ++i) s.masks[i] = ctx.masks[i];
  s.scissor = ctx.scissor;
  return s;
}

struct Wrap {
  uint8_t x = 0, y = 0;
};

Wrap wrapOf(const Paint& p) { return {wrapCode(p.wrapX), wrapCode(p.wrapY)}; }

// Opaque pixels need no blending: the normal blend at full alpha, unmasked, over texels (or a
// colour) without transparency.
bool drawsOpaque(const Ctx& ctx, BlendMode blend, uint32_t color, bool texelsOpaque) {
  return blend == BlendMode::Normal && ctx.maskCount == 0 && (color >> 24) == 255 && texelsOpaque;
}

// The content-space box around points placed by `m`.
template <typename Points>
DrawBox boxOf(const Affine& m, const Points& pts) {
  DrawBox b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vec2& lp : pts) {
    const Vec2 p = m.apply(lp);
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Emits an indexed mesh of local points; meshes over the batch limit go in chunks.
void emitMesh(const Ctx& ctx, const DrawState& st, const std::vector<Vec2>& pts,
              const std::vector<uint32_t>& idx, const UVMap& uv, uint32_t color, Wrap wrap = {}) {
  if (pts.empty() || idx.empty()) return;
  Vertex* v = nullptr;
  uint16_t* ix = nullptr;
  const DrawBox box = boxOf(ctx.m, pts);
  if (pts.size() <= kMaxBatchVertices) {
    // The vertices may join a batch that already holds others, so local indices are shifted by its
    // first new vertex: with base 100, the triangle 0, 1, 2 becomes 100, 101, 102.
    const uint16_t base = reserve(st, pts.size(), idx.size(), box, v, ix);
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec2 p = ctx.m.apply(pts[i]);
      v[i] = {p.x, p.y, uv.u(pts[i]), uv.v(pts[i]), color, wrap.x, wrap.y};
    }
    for (size_t i = 0; i < idx.size(); ++i) ix[i] = static_cast<uint16_t>(base + idx[i]);
    return;
  }
  // Over the limit, vertices are no longer shared: every index gets a vertex of its own, so the
  // new indices stay within 16 bits. The chunk size is a multiple of three so that no triangle is
  // split between two reservations.
  constexpr size_t kChunk = (kMaxBatchVertices / 3) * 3;
  for (size_t start = 0; start < idx.size(); start += kChunk) {
    const size_t n = std::min(kChunk, idx.size() - start);
    const uint16_t base = reserve(st, n, n, box, v, ix);
    for (size_t i = 0; i < n; ++i) {
      const Vec2 lp = pts[idx[start + i]];
      const Vec2 p = ctx.m.apply(lp);
      v[i] = {p.x, p.y, uv.u(lp), uv.v(lp), color, wrap.x, wrap.y};
      ix[i] = static_cast<uint16_t>(base + i);
    }
  }
}

// A quad whose corners are already placed in content space.
void emitPlaced(const DrawState& st, const Vec2 (&p)[4], const float (&u)[4], const float (&v)[4],
                uint32_t color, Wrap wrap) {
  Vertex* out = nullptr;
  uint16_t* ix = nullptr;
  const uint16_t base = reserve(st, 4, 6, boxOf(Affine{}, p), out, ix);
  for (int i = 0; i < 4; ++i) out[i] = {p[i].x, p[i].y, u[i], v[i], color, wrap.x, wrap.y};
  // The corners come in order around the quad, and the two triangles share the diagonal from
  // corner 0 to corner 2. The points are already in content space, hence the identity map for the
  // box.
  const uint16_t q[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) ix[i] = static_cast<uint16_t>(base + q[i]);
}

void emitQuad(const Ctx& ctx, const DrawState& st, float x0, float y0, float x1, float y1,
              const UVMap& uv, uint32_t color, Wrap wrap = {}) {
  const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Vec2 p[4];
  float u[4], v[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = ctx.m.apply(corners[i]);
    u[i] = uv.u(corners[i]);
    v[i] = uv.v(corners[i]);
  }
  emitPlaced(st, p, u, v, color, wrap);
}

// Triangles from the first point to each following pair, which suits convex outlines: five points
// give (0,1,2), (0,2,3), (0,3,4), and fewer than three give none. The result is the walker's
// scratch list, overwritten by the next call.
const std::vector<uint32_t>& fanIndices(size_t n) {
  std::vector<uint32_t>& f = walker().fan;
  f.clear();
  for (size_t i = 1; i + 1 < n; ++i) {
    f.push_back(0);
    f.push_back(static_cast<uint32_t>(i));
    f.push_back(static_cast<uint32_t>(i + 1));
  }
  return f;
}

uint32_t paintColor(const Paint& p, float alpha) {
  return packColor(p.color.r, p.color.g, p.color.b, p.color.a * alpha);
}

// Resolves a paint to its texture; false when there is nothing to draw with it.
bool paintState(const Ctx& ctx, const Paint& p, BlendMode blend, uint32_t color, DrawState& st) {
  if (p.kind == Paint::Kind::None) return false;
  if (p.kind == Paint::Kind::Solid) {
    st = stateFor(ctx, whiteTexture().id, blend);
    st.opaque = drawsOpaque(ctx, blend, color, true);
    return true;
  }
  const Texture* t = imageTexture(p.image);
  if (t == nullptr) return false;
  st = stateFor(ctx, t->id, blend);
  st.opaque = drawsOpaque(ctx, blend, color, !t->translucent);
  return true;
}

void fillOutline(const Ctx& ctx, const DisplayObject& o, BlendMode blend,
                 const std::vector<Vec2>& pts, const std::vector<uint32_t>& idx,
                 const DisplayObject::Bounds& box) {
  const uint32_t color = paintColor(o.fill, ctx.alpha);
  if ((color >> 24) == 0 && blend != BlendMode::Multiply) return;
  DrawState st;
  if (!paintState(ctx, o.fill, blend, color, st)) return;
  // The texture is laid over the bounding box, not fitted to the outline, so a circle shows the
  // part of the image that falls inside it.
  const UVMap uv = paintMap(o.fill, box.xMin, box.yMin, box.xMax - box.xMin, box.yMax - box.yMin);
  emitMesh(ctx, st, pts, idx, uv, color, wrapOf(o.fill));
}

void strokePath(const Ctx& ctx, const DisplayObject& o, BlendMode blend,
                const std::vector<Vec2>& pts, bool closed) {
  if (o.strokeWidth <= 0 || o.stroke.kind == Paint::Kind::None) return;
  Walker& w = walker();
  // `pts` may be the walker's own outline scratch, so the stroke mesh is built in a separate
  // buffer. The width is in local units and therefore grows with the object's scale.
  strokeOutline(pts, o.strokeWidth, closed, w.stroke);
  if (w.stroke.indices.empty()) return;
  // Strokes draw in their colour; an image stroke keeps only its tint.
  const uint32_t color = paintColor(o.stroke, ctx.alpha);
  DrawState st = stateFor(ctx, whiteTexture().id, blend);
  st.opaque = drawsOpaque(ctx, blend, color, true);
  emitMesh(ctx, st, w.stroke.points, w.stroke.indices, UVMap{}, color);
}

// ---- Leaves -----------------------------------------------------------------------

void drawBox(const Ctx& ctx, const Shape& s, BlendMode blend) {
  const DisplayObject::Bounds b = s.localBounds();
  Walker& w = walker();
  if (s.kind == Kind::Rect || s.kind == Kind::Image) {
    DrawState st;
    const uint32_t color = paintColor(s.fill, ctx.alpha);
    if (paintState(ctx, s.fill, blend, color, st)) {
      const UVMap uv = paintMap(s.fill, b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin);
      emitQuad(ctx, st, b.xMin, b.yMin, b.xMax, b.yMax, uv, color, wrapOf(s.fill));
    }
    if (s.strokeWidth > 0 && s.stroke.kind != Paint::Kind::None) {
      w.outline = {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
      strokePath(ctx, s, blend, w.outline, true);
    }
    return;
  }
  // Target pixels per local unit, so curves get segments by their size as drawn: radius 10 under
  // an object scale of 2 at 1.5 pixels a unit is treated as 30 pixels.
  const float px = ctx.m.pixelScale() * walker().pixelsPerUnit;
  if (s.kind == Kind::Circle) {
    circleOutline(0, 0, s.radius, segmentsForRadius(s.radius * px), w.outline);
  } else {
    // The segment count is for a whole circle and a corner is a quarter of it: 32 gives 8 a
    // corner, while 4 would give 1 and is raised to 2.
    const int seg = std::max(2, segmentsForRadius(s.cornerRadius * px) / 4);
    roundedRectOutline(b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin, s.cornerRadius, seg,
                       w.outline);
  }
  fillOutline(ctx, s, blend, w.outline, fanIndices(w.outline.size()), b);
  strokePath(ctx, s, blend, w.outline, true);
}

void drawPath(const Ctx& ctx, const PathShape& p, BlendMode blend) {
  Walker& w = walker();
  if (p.kind == Kind::Line) {
    strokePath(ctx, p, blend, p.points, false);
    return;
  }
  if (p.points.size() < 3) return;
  // Points are placed so that the anchor point of their bounds sits on the origin.
  float minX = p.points[0].x, maxX = minX, minY = p.points[0].y, maxY = minY;
  for (const Vec2& q : p.points) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  // With x from 10 to 30 and anchorX 0.5 the offset is 20, so the shape is drawn from -10 to 10.
  // The shift goes into the matrix and not the points, so `box` and the cached points stay in the
  // shape's own coordinates.
  const float offX = minX + p.anchorX * (maxX - minX), offY = minY + p.anchorY * (maxY - minY);
  Ctx local = ctx;
  local.m = ctx.m.then(Affine{1, 0, 0, 1, -offX, -offY});
  const DisplayObject::Bounds box{minX, minY, maxX, maxY};

  PolyCacheEntry& e = w.polyCache[&p];
  // The counts are compared first, so memcmp reads within both arrays. Comparing the contents
  // catches points edited in place without the shape having to report it, and an unchanged shape
  // skips the triangulation.
  if (e.points.size() != p.points.size() ||
      std::memcmp(e.points.data(), p.points.data(), p.points.size() * sizeof(Vec2)) != 0) {
    e.points = p.points;
    e.indices = triangulate(p.points);
  }
  e.lastUsed = w.frame;
  fillOutline(local, p, blend, p.points, e.indices, box);
  strokePath(local, p, blend, p.points, true);
}

void drawText(const Ctx& ctx, Text& t, BlendMode blend) {
  const TextImage img = prepareText(t, true);
  if (img.texture == 0) return;
  const DisplayObject::Bounds b = t.localBounds();
  float x0 = b.xMin + img.offsetX, y0 = b.yMin;
  if (ctx.m.a == 1 && ctx.m.d == 1 && ctx.m.b == 0 && ctx.m.c == 0) {
    // Unscaled, unturned text lands on whole device pixels, so glyphs stay sharp.
    const float k = walker().pixelsPerUnit;
    const Vec2 at = ctx.m.apply({x0, y0});
    const float ox = walker().originX, oy = walker().originY;
    // At 2 pixels a unit and origin 0, a left edge at 10.3 is pixel 20.6, which rounds to 21, or
    // 10.5 units, so x0 moves by 0.2. Adding that to a local coordinate is right because the
    // matrix here does nothing but move.
    x0 += std::round((at.x - ox) * k) / k + ox - at.x;
    y0 += std::round((at.y - oy) * k) / k + oy - at.y;
  }
  const DrawState st = stateFor(ctx, img.texture, blend);
  emitQuad(ctx, st, x0, y0, x0 + img.width, y0 + img.height,
           rectMap(x0, y0, img.width, img.height, 0, 0, 1, 1), paintColor(t.fill, ctx.alpha));
}

void drawSprite(const Ctx& ctx, const Sprite& s, BlendMode blend) {
  const Texture* t = imageTexture(s.sheet.image);
  if (t == nullptr) return;
  const DisplayObject::Bounds b = s.localBounds();
  // Frame sizes are given in pixels of the plain image; a variant scales them.
  const float fw = s.sheet.frameWidth > 0 ? s.sheet.frameWidth * t->factor : t->pixelWidth;
  const float fh = s.sheet.frameHeight > 0 ? s.sheet.frameHeight * t->factor : t->pixelHeight;
  // The half pixel makes up for a sheet whose width was rounded down: 94 pixels of 31.5-pixel
  // frames hold 3 columns, where a plain division would give 2.
  const int cols = std::max(1, static_cast<int>((t->pixelWidth + 0.5f) / fw));
  // Frame numbers start at 1, and lower ones fall back to the first. In a grid of 4 columns, frame
  // 6 has index 5 and sits in column 1, row 1.
  const int f = std::max(0, s.sheetFrame() - 1);
  float u0 = (f % cols) * fw / t->pixelWidth, v0 = (f / cols) * fh / t->pixelHeight;
  float u1 = u0 + fw / t->pixelWidth, v1 = v0 + fh / t->pixelHeight;
  // An explicit frame list replaces the grid. Its rectangles are in plain-image pixels too, and an
  // index past the end shows the last frame.
  if (!s.sheet.frames.empty()) {
    const SheetFrame& r = s.sheet.frames[std::min<size_t>(f, s.sheet.frames.size() - 1)];
    u0 = r.x * t->factor / t->pixelWidth;
    v0 = r.y * t->factor / t->pixelHeight;
    u1 = (r.x + r.width) * t->factor / t->pixelWidth;
    v1 = (r.y + r.height) * t->factor / t->pixelHeight;
  }
  const Paint tint = s.fill.kind == Paint::Kind::None ? Paint::solid({1, 1, 1, 1}) : s.fill;
  const DrawState st = stateFor(ctx, t->id, blend);
  emitQuad(ctx, st, b.xMin, b.yMin, b.xMax, b.yMax,
           rectMap(b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin, u0, v0, u1, v1),
           paintColor(tint, ctx.alpha));
}

// Opaque quads first: they never overlap the mesh's other quads, and go without blending.
void drawMesh(const Ctx& ctx, const Mesh& m, BlendMode blend) {
  const Texture* t = imageTexture(m.image);
  if (t == nullptr || m.quads.empty()) return;
  const uint32_t color =
      paintColor(m.fill.kind == Paint::Kind::None ? Paint::solid({1, 1, 1, 1}) : m.fill, ctx.alpha);
  // Passes true for the texels because each quad carries its own opaque flag. When the colour,
  // mask or blend rules skipping out, the first pass draws nothing and all quads go into the
  // blended one.
  const bool canSkipBlend = drawsOpaque(ctx, blend, color, true);
  for (const bool opaquePass : {true, false}) {
    DrawState st = stateFor(ctx, t->id, blend);
    st.opaque = opaquePass;
    for (const MeshQuad& q : m.quads) {
      if ((q.opaque && canSkipBlend) != opaquePass) continue;
      emitQuad(ctx, st, q.x0, q.y0, q.x1, q.y1,
               rectMap(q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0, q.u0, q.v0, q.u1, q.v1), color);
    }
  }
}

void drawParticles(const Ctx& ctx, const ParticleLayer& layer, BlendMode blend) {
  if (layer.particles.empty()) return;
  unsigned tex = whiteTexture().id;
  if (!layer.texture.empty()) {
    const Texture* t = imageTexture(layer.texture);
    if (t == nullptr) return;
    tex = t->id;
  }
  Ctx pc = ctx;
  // World-space particles already hold content coordinates, so the layer's own transform is
  // dropped; its alpha, masks and scissor still apply.
  if (layer.worldSpace) pc.m = Affine{};
  const DrawState st = stateFor(ctx, tex, blend);
  static const float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
  for (const Particle& p : layer.particles) {
    const float a = p.color.a * ctx.alpha;
    if (a <= 0 || p.size <= 0) continue;
    const Vec2 c = pc.m.apply({p.x, p.y});
    // The whole size is taken as the reach, which covers a quad at any angle under even scaling: a
    // particle of size 10 has corners about 7.1 from its centre.
    const float reach = p.size * pc.m.pixelScale();
    if (c.x + reach < ctx.cullX0 || c.x - reach > ctx.cullX1 || c.y + reach < ctx.cullY0 ||
        c.y - reach > ctx.cullY1)
      continue;
    const float h = p.size * 0.5f;
    // Sine and cosine are already multiplied by the half size, so the sums below are the corners
    // (-h,-h), (h,-h), (h,h) and (-h,h) turned about the centre, in the order of kU and kV.
    const float r = p.rotation * kDegToRad, cs = std::cos(r) * h, sn = std::sin(r) * h;
    const uint32_t color = packColor(p.color.r, p.color.g, p.color.b, a);
    const Vec2 local[4] = {{p.x - cs + sn, p.y - sn - cs},
                           {p.x + cs + sn, p.y + sn - cs},
                           {p.x + cs - sn, p.y + sn + cs},
                           {p.x - cs - sn, p.y - sn + cs}};
    Vec2 placed[4];
    for (int i = 0; i < 4; ++i) placed[i] = pc.m.apply(local[i]);
    emitPlaced(st, placed, kU, kV, color, {});
  }
}

// ---- Tree walk ----------------------------------------------------------------------

// Adds the object's mask (its own transform is `m`) to the context.
void pushMask(Ctx& ctx, const DisplayObject& o, const Affine& m) {
  if (o.maskImage.empty()) return;
  const Texture* t = imageTexture(o.maskImage);
  if (t == nullptr) return;  // logged once; the object shows unmasked
  if (ctx.maskCount >= 2) {
    logOnce(LogLevel::Warning, "render",
            "renderer: more than two nested masks; the innermost ones are ignored");
    return;
  }
  const float mw = t->pixelWidth / t->factor, mh = t->pixelHeight / t->factor;
  const float sx = std::fabs(o.maskScaleX) > 1e-6f ? o.maskScaleX : 1e-6f;
  const float sy = std::fabs(o.maskScaleY) > 1e-6f ? o.maskScaleY : 1e-6f;
  // Local point -> mask uv: the mask image is centred on (maskX, maskY) at its natural size.
  const Affine toMask{
      1 / (mw * sx), 0, 0, 1 / (mh * sy), 0.5f - o.maskX / (mw * sx), 0.5f - o.maskY / (mh * sy)};
  // Vertices are sent in content units, so a point is first taken back to the object's space and
  // from there to the mask.
  const Affine full = toMask.then(m.inverse());
  MaskSlot& slot = ctx.masks[ctx.maskCount++];
  slot.texture = t->id;
  slot.luminance = !t->translucent;
  slot.m[0] = full.a;
  slot.m[1] = full.c;
  slot.m[2] = full.tx;
  slot.m[3] = full.b;
  slot.m[4] = full.d;
  slot.m[5] = full.ty;
}

bool offscreen(const Ctx& ctx, const DisplayObject& o, const Affine& m) {
  DisplayObject::Bounds b = o.localBounds();
  float pad = 0;
  if (o.strokeWidth > 0 && o.stroke.kind != Paint::Kind::None) pad = o.strokeWidth;
  if (o.kind == Kind::Polygon) {
    const float w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    // drawPath puts the anchor point of the bounds on the origin, so the box tested must be placed
    // likewise: a width of 20 with anchorX 0.5 runs from -10 to 10.
    b = {-o.anchorX * w, -o.anchorY * h, (1 - o.anchorX) * w, (1 - o.anchorY) * h};
  }
  if (o.kind == Kind::Text) {
    // The size is known only once laid out; let the first frame through.
    if (static_cast<const Text&>(o).measuredHeight <= 0) return false;
  }
  b.xMin -= pad;
  b.yMin -= pad;
  b.xMax += pad;
  b.yMax += pad;
  // The test uses the upright box around the four placed corners. A turned object near the edge
  // may be kept though nothing of it shows, which costs time but loses no pixels.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p :
       {Vec2{b.xMin, b.yMin}, Vec2{b.xMax, b.yMin}, Vec2{b.xMax, b.yMax}, Vec2{b.xMin, b.yMax}}) {
    const Vec2 q = m.apply(p);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return x1 < ctx.cullX0 || x0 > ctx.cullX1 || y1 < ctx.cullY0 || y0 > ctx.cullY1;
}

// The part of the content rectangle worth drawing, in the space `ctx.m` maps from, and how
// that space lands on the target's pixels.
Group::DrawView viewIn(const Ctx& ctx) {
  // For a turned group the result is the upright box around the turned cull rectangle, so it can
  // be larger than what really shows.
  const Affine inv = ctx.m.inverse();
  Group::DrawView v;
  DisplayObject::Bounds& b = v.visible;
  b = {1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 p : {Vec2{ctx.cullX0, ctx.cullY0}, Vec2{ctx.cullX1, ctx.cullY0},
                 Vec2{ctx.cullX1, ctx.cullY1}, Vec2{ctx.cullX0, ctx.cullY1}}) {
    const Vec2 q = inv.apply(p);
    b.xMin = std::min(b.xMin, q.x);
    b.yMin = std::min(b.yMin, q.y);
    b.xMax = std::max(b.xMax, q.x);
    b.yMax = std::max(b.yMax, q.y);
  }
  const Walker& w = walker();
  // Lengths of the transformed unit axes, so a turn does not change them and a mirrored axis
  // counts as positive: xScale -2 at 1.5 pixels a unit gives 3.
  v.scaleX = std::hypot(ctx.m.a, ctx.m.b) * w.pixelsPerUnit;
  v.scaleY = std::hypot(ctx.m.c, ctx.m.d) * w.pixelsPerUnit;
  // Where the group's own origin lands, in pixels from the target's top-left corner.
  v.offsetX = (ctx.m.tx - w.originX) * w.pixelsPerUnit;
  v.offsetY = (ctx.m.ty - w.originY) * w.pixelsPerUnit;
  return v;
}

void walk(DisplayObject& o, const Ctx& parent) {
  Walker& w = walker();
  // A hidden object ends the walk for its whole subtree, and counts as one culled object however
  // many children it has.
  if (!o.isVisible || o.alpha <= 0) {
    ++w.stats.objectsCulled;
    return;
  }
  Ctx ctx = parent;
  ctx.m = parent.m.then(localTransform(o));
  // Alpha multiplies down the tree, so 0.5 inside 0.5 draws at 0.25, and values above 1 do not
  // brighten a child.
  ctx.alpha = parent.alpha * std::min(o.alpha, 1.0f);
  // Normal stands for inheriting here, so a child cannot return to the normal blend under a parent
  // that uses another.
  const BlendMode blend = o.blendMode != BlendMode::Normal ? o.blendMode : parent.blend;
  ctx.blend = blend;

  if (o.kind == Kind::Group) {
    Group& g = static_cast<Group&>(o);
    if (g.clip) {
      // The clip is an upright rectangle in content units; that of a turned group becomes the box
      // around its four corners.
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (Vec2 p :
           {Vec2{g.clipX, g.clipY}, Vec2{g.clipX + g.clipW, g.clipY},
            Vec2{g.clipX + g.clipW, g.clipY + g.clipH}, Vec2{g.clipX, g.clipY + g.clipH}}) {
        const Vec2 q = ctx.m.apply(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
      }
      // Nested clips intersect: 50 to 150 inside 0 to 100 leaves 50 to 100. When nothing is left,
      // the group returns below without a willDraw call.
      if (ctx.scissor.on) {
        x0 = std::max(x0, ctx.scissor.x0);
        y0 = std::max(y0, ctx.scissor.y0);
        x1 = std::min(x1, ctx.scissor.x1);
        y1 = std::min(y1, ctx.scissor.y1);
      }
      if (x1 <= x0 || y1 <= y0) return;
      ctx.scissor = {true, x0, y0, x1, y1};
      ctx.cullX0 = std::max(ctx.cullX0, x0);
      ctx.cullY0 = std::max(ctx.cullY0, y0);
      ctx.cullX1 = std::min(ctx.cullX1, x1);
      ctx.cullY1 = std::min(ctx.cullY1, y1);
    }
    pushMask(ctx, o, ctx.m);
    // This comes before the child list is read, so whatever the group prepares for this view is
    // drawn in the same frame. The view already takes the group's own clip into account.
    g.willDraw(viewIn(ctx));
    // Drawing runs no callbacks, so the child list cannot change under the walk.
    for (const Ref& child : g.drawnChildren()) walk(*child, ctx);
    return;
  }

  // Tested before the mask is pushed, so an object out of view does not ask for its mask image.
  if (offscreen(ctx, o, ctx.m)) {
    ++w.stats.objectsCulled;
    return;
  }
  pushMask(ctx, o, ctx.m);
  ++w.stats.objectsDrawn;
  switch (o.kind) {
    case Kind::Rect:
    case Kind::Image:
    case Kind::RoundedRect:
    case Kind::Circle:
      drawBox(ctx, static_cast<const Shape&>(o), blend);
      break;
    case Kind::Polygon:
    case Kind::Line:
      drawPath(ctx, static_cast<const PathShape&>(o), blend);
      break;
    case Kind::Text:
      drawText(ctx, static_cast<Text&>(o), blend);
      break;
    case Kind::Sprite:
      drawSprite(ctx, static_cast<const Sprite&>(o), blend);
      break;
    case Kind::Emitter:
      drawParticles(ctx, static_cast<const ParticleLayer&>(o), blend);
      break;
    case Kind::Mesh:
      drawMesh(ctx, static_cast<const Mesh&>(o), blend);
      break;
    case Kind::Group:
      break;
  }
}

}  // namespace
}  // namespace render_detail

void renderFrame(Group& root) {
  using namespace render_detail;
  if (!glReady()) {
    logOnce(LogLevel::Warning, "render", "renderFrame: no window is open");
    return;
  }
  Walker& w = walker();
  w.stats = RenderStats();
  ++w.frame;
  const Viewport v = viewport();
  // A scene drawn at fewer pixels than the window is scaled up once by the present.
  const float scale = renderScale();
  FrameSpec f;
  f.scale = scale;
  f.originX = v.originX;
  f.originY = v.originY;
  // The target covers the same content as the window at the drawing scale: 1600 window pixels at
  // scale 2, drawn at scale 1, make a target 800 wide.
  f.pixelWidth = std::max(1, static_cast<int>(std::lround(v.pixelWidth * scale / v.scale)));
  f.pixelHeight = std::max(1, static_cast<int>(std::lround(v.pixelHeight * scale / v.scale)));
  w.pixelsPerUnit = scale;
  w.originX = v.originX;
  w.originY = v.originY;
  beginFrame(f, {0, 0, 0, 1});
  Ctx ctx;
  ctx.cullX0 = v.originX;
  ctx.cullY0 = v.originY;
  // The margins on both sides are taken as equal: with content 320 wide and the left edge at -20,
  // the right edge is at 340.
  ctx.cullX1 = kContentWidth - v.originX;
  ctx.cullY1 = kContentHeight - v.originY;
  setFrameRoot(&root);
  walk(root, ctx);
  setFrameRoot(nullptr);
  endFrame(!isHeadless(), v.pixelWidth, v.pixelHeight);
  const BatchStats bs = batchStats();
  w.stats.drawCalls = bs.drawCalls;
  w.stats.triangles = bs.triangles;
  w.stats.pixelsLeftOut = bs.pixelsLeftOut;
  w.stats.halfImageDraws = bs.halfImageDraws;
  w.stats.targetWidth = f.pixelWidth;
  w.stats.targetHeight = f.pixelHeight;
  // Both counts run since the last ageImageCache, so they must be read before it is called below;
  // imageBytes is read after it and shows what was kept.
  w.stats.imagesReadAhead = imagesReadAhead();
  w.stats.imagesQueued = imagesQueued();
  ageTextCache();
  ageImageCache();
  w.stats.imageBytes = imageTextureBytes();
  // Triangulations of polygons that are gone (or hidden for long) are let go.
  if (w.frame % 60 == 0)
    for (auto it = w.polyCache.begin(); it != w.polyCache.end();)
      it = w.frame - it->second.lastUsed > 600 ? w.polyCache.erase(it) : std::next(it);
}

bool captureScreen(const std::string& pngPath) {
  std::vector<uint8_t> rgba;
  const Viewport v = viewport();
  const int w = v.pixelWidth, h = v.pixelHeight;
  if (!render_detail::readScene(rgba, w, h)) {
    logf(LogLevel::Warning, "render", "captureScreen: nothing drawn yet");
    return false;
  }
  // The surface borrows the vector's memory, so `rgba` must outlive it and freeing the surface
  // leaves the pixels alone. On little-endian machines this format is the bytes R, G, B, A in
  // memory.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
  if (!ok)
    logf(LogLevel::Warning, "render", "captureScreen: %s: %s", pngPath.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

void setSoftwarePixelLimit(float pixelsPerUnit) {
  // Zero or a negative value turns the limit off.
  render_detail::walker().softwareLimit = std::max(0.0f, pixelsPerUnit);
}

float renderScale() {
  const float scale = viewport().scale;
  const float limit = render_detail::walker().softwareLimit;
  // The limit can lower the scale but not raise it: with a limit of 1.5, a viewport scale of 3
  // gives 1.5 and a scale of 1 stays 1.
  if (limit > 0 && render_detail::glReady() && render_detail::softwareGL())
    return std::min(scale, limit);
  return scale;
}

bool softwareRenderer() { return render_detail::glReady() && render_detail::softwareGL(); }

namespace render_detail {

// Bakes draw at the density of the image variant files would load at now.
float bakeFactor() {
  const float scale = renderScale();
  // Rounds down to 1, 2 or 3, with 1 as the least: 2.5 gives 2 and 0.8 gives 1.
  return scale >= 3 ? 3.0f : scale >= 1 ? 2.0f : 1.0f;
}

void bakeImage(const ImageRecipe& recipe, Texture& texture, ImageColumns& columns) {
  // Reset first, so the early returns leave id 0, the sign of failure.
  texture = Texture();
  if (!recipe.build || recipe.width <= 0 || recipe.height <= 0) return;
  const GroupRef content = recipe.build();
  if (!content) return;
  const float factor = recipe.density > 0 ? recipe.density : bakeFactor();
  // The content fills the texture exactly, so that its edge rows are whole pixels.
  FrameSpec f;
  // Rounding to whole pixels shifts the scale slightly, separately for each axis: a width of 5 at
  // factor 1.5 is 7.5, which becomes 8 pixels at scale 1.6.
  f.pixelWidth = std::max(1, static_cast<int>(std::lround(recipe.width * factor)));
  f.pixelHeight = std::max(1, static_cast<int>(std::lround(recipe.height * factor)));
  f.scale = f.pixelWidth / recipe.width;
  f.scaleY = f.pixelHeight / recipe.height;
  Walker& w = walker();
  // A frame may be under way while this bake runs, and its remaining draws need their own scale
  // and origin back afterwards.
  const float savedScale = w.pixelsPerUnit, savedX = w.originX, savedY = w.originY;
  BakeTarget target;
  if (!beginBake(target, f)) return;
  w.pixelsPerUnit = factor;
  w.originX = 0;
  w.originY = 0;
  // A fresh context keeps the masks, clip, alpha and blend of an interrupted frame out of the
  // baked image. The cull rectangle starts at 0, 0 by default.
  Ctx ctx;
  ctx.cullX1 = recipe.width;
  ctx.cullY1 = recipe.height;
  walk(*content, ctx);
  if (recipe.tint.a > 0) {
    // The tint goes only where something was drawn, in proportion to its coverage.
    DrawState st = stateFor(ctx, whiteTexture().id, BlendMode::Normal);
    st.atop = true;
    const Color& c = recipe.tint;
    emitQuad(ctx, st, 0, 0, recipe.width, recipe.height, UVMap{}, packColor(c.r, c.g, c.b, c.a));
  }
  std::vector<uint8_t> pixels;
  texture.id = endBake(target, &pixels);
  w.pixelsPerUnit = savedScale;
  w.originX = savedX;
  w.originY = savedY;
  texture.pixelWidth = target.width;
  texture.pixelHeight = target.height;
  texture.factor = factor;
  // The pixels read back are already premultiplied, so the scan must not multiply them again; it
  // measures the columns and looks for translucent pixels.
  texture.translucent = scanPixels(pixels.data(), target.width, target.height, false, &columns);
  columns.factor = factor;
}

}  // namespace render_detail

// Returns a copy, so the caller's numbers stay as they are when the next frame resets the counts.
RenderStats lastRenderStats() { return render_detail::walker().stats; }

std::size_t textureMemory() { return render_detail::textureMemoryInUse(); }

}  // namespace engine
