// The GL side of the renderer: shader variants, the vertex batch, the scene target.
//
// Texture wrap (repeat, mirrored repeat) is done in the fragment shader with fract/mirror
// on a clamp-to-edge texture, so images of any size wrap on GLES 2 (which only wraps
// power-of-two textures in hardware). The wrap mode travels with each vertex, so clamped
// and repeated images of one texture share a batch and a program.
//
// Opaque draws (normal blend, full alpha, opaque texels, no mask) go without blending: a
// software rasteriser then skips reading the target, which is most of a pixel's cost.
//
// Darken uses GL_MIN (GLES 3, or GLES 2 with EXT_blend_minmax); the fragment is first
// blended towards white by its transparency so that clear pixels leave the target alone.
// Without GL_MIN, darken falls back to multiply, the closest standard blend.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <engine/log.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "render/cover_mask.h"
#include "render/gl_context.h"
#include "render/text.h"

#ifndef GL_MIN_EXT
#define GL_MIN_EXT 0x8007
#endif

namespace engine::render_detail {
namespace {

enum ProgramFlags { kMask1 = 2, kMask2 = 4, kToWhite = 8, kWrap = 16, kTinted = 32 };

struct Program {
  GLuint id = 0;
  GLint proj = -1, tex = -1, depth = -1;
  GLint maskTex[2] = {-1, -1}, maskA[2] = {-1, -1}, maskB[2] = {-1, -1}, maskLum[2] = {-1, -1};
};

struct Target {
  GLuint fbo = 0, tex = 0, depth = 0;  // depth: a depth buffer, the scene target's only
  GLuint bottomFbo = 0;                // the same picture without the depth buffer, or 0
  int w = 0, h = 0;
  // Where the next flush's depths begin (clip space, nearer is smaller): every depth in the
  // buffer lies farther, so the buffer needs a clear only when the range is used up.
  float depthFrom = -2;  // below the range: a clear first
};

struct Batch {
  DrawState state;
  std::vector<Vertex> verts;
  std::vector<uint16_t> idx;
  DrawBox box;  // what its triangles cover, content units
  // Runs of its triangles drawn from a half-size image, sampled nearest (see HalfImage), or
  // from its own (texture 0); none for a batch drawn whole from its own image.
  struct HalfPart {
    size_t first = 0, count = 0;  // indices
    unsigned texture = 0;
  };
  std::vector<HalfPart> halves;
};

// A repeated image drawn at two texels a pixel along both axes, neither turned nor mirrored:
// the pixels step two whole texels, so at every pixel the rasteriser's bilinear read blends
// texels 2x + k and 2x + k + 1 (and likewise down) with one weight f. Those blends, made once
// into an image of half the size, sampled nearest, give the very pixels at about three
// quarters of the cost on the CPU rasteriser.
struct HalfImage {
  Target target;           // the half image and its framebuffer
  int kx = -1, ky = -1;    // the texels of each blend's first pair, modulo the image's size
  float fx = -1, fy = -1;  // and its weights
  unsigned usedIn = 0;     // the flush that last drew from it
};

// How many batches back a draw may join one of its own state, and how many may wait.
constexpr size_t kLookBack = 8, kMaxOpen = 64;

struct GLState {
  bool ready = false;
  bool minBlend = false;
  bool highp = false;
  bool software = false;
  bool bgraTargets = false;  // draw targets stored as BGRA, the order the rasteriser writes fastest
  bool npotRepeat = false;   // images of any size may repeat in the sampler
  std::map<int, Program> programs;
  Program blit;
  GLuint vbo = 0, ibo = 0;
  Target scene;    // what every frame is drawn into
  Target capture;  // the scene scaled to the window, made only when a capture asks for it
  FrameSpec frame;
  bool flipY = false;      // bakes put the content's top on row 0
  bool depthTest = false;  // drawing into the scene target, which has a depth buffer
  // The frame's clear, put off to its first flush: not needed when opaque draws cover it all.
  bool clearPending = false;
  Color clearColor;
  bool blending = true;
  float proj[4] = {1, 1, 0, 0};
  Texture white;
  // Batches not drawn yet, in drawing order; the first `open` of them are in use (the
  // vectors are kept from frame to frame).
  std::vector<Batch> batches;
  size_t open = 0;
  std::vector<char> testedScratch;     // flush: which translucent batches take the depth test
  std::vector<DrawBox> opaqueScratch;  // flush: boxes of the opaque batches after one
  CoverMask cover;                     // flush: what the opaque batches above the bottom ones hide
  // Half images (see HalfImage), by the image they are made from; flushes counts the scene's.
  std::unordered_map<unsigned, std::vector<HalfImage>> halves;
  unsigned flushes = 0;
  BatchStats stats, lastStats;
};

GLState& gs() {
  static GLState s;
  return s;
}

// Every texture made by uploadTexture or a bake, by its id.
struct TextureInfo {
  int w = 0, h = 0;
  bool nearest = false;                                      // its sampler's filter now
  GLint wrapS = GL_CLAMP_TO_EDGE, wrapT = GL_CLAMP_TO_EDGE;  // and its wrap modes
  bool bgra = false;  // stored BGRA, the order of the draw targets
  std::size_t bytes() const { return static_cast<std::size_t>(w) * h * 4; }
};
std::unordered_map<unsigned, TextureInfo>& textures() {
  static std::unordered_map<unsigned, TextureInfo> table;
  return table;
}

// Whether every triangle of the batch puts texel centres on pixel centres, a texel per pixel
// along each axis (either way round): then nearest sampling draws the very pixels bilinear
// sampling would, and a software rasteriser does it in about half the time.
bool texelPerPixel(const Batch& b, const TextureInfo& t, const FrameSpec& f) {
  constexpr float kSlack = 1.0f / 512;  // of a texel: far below what bilinear weights resolve
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < kSlack; };
  const float sx = f.scale, sy = f.yScale();
  for (size_t i = 0; i + 2 < b.idx.size(); i += 3) {
    float along[2], across[2];  // per axis: texel - pixel and texel + pixel at vertex 0
    bool same[2] = {true, true}, mirrored[2] = {true, true};
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = b.verts[b.idx[i + k]];
      const float px[2] = {(v.x - f.originX) * sx, (v.y - f.originY) * sy};
      const float tx[2] = {v.u * t.w, v.v * t.h};
      for (int a = 0; a < 2; ++a) {
        if (k == 0) {
          along[a] = tx[a] - px[a];
          across[a] = tx[a] + px[a];
          continue;
        }
        same[a] = same[a] && std::fabs(tx[a] - px[a] - along[a]) < kSlack;
        mirrored[a] = mirrored[a] && std::fabs(tx[a] + px[a] - across[a]) < kSlack;
      }
    }
    for (int a = 0; a < 2; ++a)
      if (!((same[a] && whole(along[a])) || (mirrored[a] && whole(across[a])))) return false;
  }
  return true;
}

// The sampler's wrap mode for a vertex's wrap code.
GLint samplerWrap(uint8_t code) {
  return code == 1 ? GL_REPEAT : code == 2 ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Sets the texture's filter and wrap modes where they change; binds it to the active unit.
void setSampler(unsigned id, TextureInfo& t, bool nearest, GLint wrapS, GLint wrapT) {
  glBindTexture(GL_TEXTURE_2D, id);
  if (t.nearest != nearest) {
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    t.nearest = nearest;
  }
  if (t.wrapS != wrapS || t.wrapT != wrapT) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
    t.wrapS = wrapS;
    t.wrapT = wrapT;
  }
}

const char* kVertexSource = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
attribute vec2 aWrap;
uniform vec4 uProj;
uniform float uDepth;
// The colour first: Mesa's CPU rasteriser (22.3), filling a tinted BGRA image on its fast
// path, takes the colour from the first varying.
varying vec4 vColor;
varying vec2 vUV;
varying vec2 vWrap;
#ifdef MASK1
uniform vec3 uMaskA0, uMaskB0;
varying vec2 vMask0;
#endif
#ifdef MASK2
uniform vec3 uMaskA1, uMaskB1;
varying vec2 vMask1;
#endif
void main() {
  gl_Position = vec4(aPos * uProj.xy + uProj.zw, uDepth, 1.0);
  vColor = aColor;
  vUV = aUV;
  vWrap = aWrap;
#ifdef MASK1
  vMask0 = vec2(dot(uMaskA0, vec3(aPos, 1.0)), dot(uMaskB0, vec3(aPos, 1.0)));
#endif
#ifdef MASK2
  vMask1 = vec2(dot(uMaskA1, vec3(aPos, 1.0)), dot(uMaskB1, vec3(aPos, 1.0)));
#endif
}
)";

const char* kFragmentSource = R"(
varying vec4 vColor;
varying vec2 vUV;
varying vec2 vWrap;  // per axis: 0 clamp (the sampler's own), 1 repeat, 2 mirrored repeat
uniform SAMPLER uTex;
vec2 wrapped(vec2 t, vec2 mode) {
  vec2 mirror = 1.0 - abs(mod(t, 2.0) - 1.0);
  vec2 w = mix(fract(t), mirror, step(1.5, mode));
  return mix(t, w, step(0.5, mode));
}
#ifdef MASK1
uniform SAMPLER uMaskTex0;
uniform float uMaskLum0;
varying vec2 vMask0;
#endif
#ifdef MASK2
uniform SAMPLER uMaskTex1;
uniform float uMaskLum1;
varying vec2 vMask1;
#endif
float maskValue(vec4 m, float lum) {
  return mix(m.a, dot(m.rgb, vec3(0.299, 0.587, 0.114)), lum);
}
void main() {
#ifdef WRAP
  vec4 c = texture2D(uTex, wrapped(vUV, vWrap));
#else
  vec4 c = texture2D(uTex, vUV);
#endif
#ifdef TINTED
  c *= vColor;
#endif
#ifdef MASK1
  c *= maskValue(texture2D(uMaskTex0, vMask0), uMaskLum0);
#endif
#ifdef MASK2
  c *= maskValue(texture2D(uMaskTex1, vMask1), uMaskLum1);
#endif
#ifdef TOWHITE
  c.rgb += vec3(1.0 - c.a);
#endif
  gl_FragColor = c;
}
)";

const char* kBlitVertex = R"(
attribute vec2 aPos;
varying vec2 vUV;
void main() { vUV = aPos * 0.5 + 0.5; gl_Position = vec4(aPos, 0.0, 1.0); }
)";
// A plain copy: the window has no alpha channel (captures set theirs opaque), so the scene's
// alpha never shows. Mesa's CPU rasteriser scales a plain copy up on its fast path; its fast
// path for "colour, alpha one" swaps red and blue in some blocks.
const char* kBlitFragment = R"(
varying vec2 vUV;
uniform SAMPLER uTex;
void main() { gl_FragColor = texture2D(uTex, vUV); }
)";

GLuint compile(GLenum type, const std::string& src) {
  GLuint sh = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(sh, 1, &p, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(sh, sizeof log, nullptr, log);
    logf(LogLevel::Error, "render", "renderer: shader compile failed: %s", log);
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

GLuint link(const std::string& vs, const std::string& fs) {
  GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  if (v == 0 || f == 0) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glBindAttribLocation(p, 0, "aPos");
  glBindAttribLocation(p, 1, "aUV");
  glBindAttribLocation(p, 2, "aColor");
  glBindAttribLocation(p, 3, "aWrap");
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    logf(LogLevel::Error, "render", "renderer: program link failed: %s", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Wrapped coordinates of long terrain run to large values: keep them precise. A sampler left
// at its default (low) precision has a software rasteriser convert every texel it returns to
// half floats and back; at full precision Mesa's CPU rasteriser also scales the scene up to the
// window on its fast path for plain copies, at about a sixth of the cost a pixel.
std::string fragmentPrecision() {
  return gs().highp ? "precision highp float;\n#define SAMPLER highp sampler2D\n"
                    : "precision mediump float;\n#define SAMPLER sampler2D\n";
}

const Program* program(int flags) {
  GLState& s = gs();
  auto it = s.programs.find(flags);
  if (it != s.programs.end()) return it->second.id ? &it->second : nullptr;
  std::string defs;
  if (flags & (kMask1 | kMask2)) defs += "#define MASK1\n";
  if (flags & kMask2) defs += "#define MASK2\n";
  if (flags & kToWhite) defs += "#define TOWHITE\n";
  if (flags & kWrap) defs += "#define WRAP\n";
  if (flags & kTinted) defs += "#define TINTED\n";
  Program pr;
  pr.id = link(defs + kVertexSource, fragmentPrecision() + defs + kFragmentSource);
  if (pr.id) {
    pr.proj = glGetUniformLocation(pr.id, "uProj");
    pr.tex = glGetUniformLocation(pr.id, "uTex");
    pr.depth = glGetUniformLocation(pr.id, "uDepth");
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i);
      pr.maskTex[i] = glGetUniformLocation(pr.id, ("uMaskTex" + n).c_str());
      pr.maskA[i] = glGetUniformLocation(pr.id, ("uMaskA" + n).c_str());
      pr.maskB[i] = glGetUniformLocation(pr.id, ("uMaskB" + n).c_str());
      pr.maskLum[i] = glGetUniformLocation(pr.id, ("uMaskLum" + n).c_str());
    }
    glUseProgram(pr.id);
    glUniform1i(pr.tex, 0);
    if (pr.maskTex[0] >= 0) glUniform1i(pr.maskTex[0], 1);
    if (pr.maskTex[1] >= 0) glUniform1i(pr.maskTex[1], 2);
  }
  auto [pos, _] = s.programs.emplace(flags, pr);
  return pos->second.id ? &pos->second : nullptr;
}

bool sameMask(const MaskSlot& a, const MaskSlot& b) {
  return a.texture == b.texture && a.luminance == b.luminance &&
         std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

bool sameState(const DrawState& a, const DrawState& b) {
  if (a.texture != b.texture || a.blend != b.blend || a.opaque != b.opaque || a.atop != b.atop ||
      a.maskCount != b.maskCount)
    return false;
  for (int i = 0; i < a.maskCount; ++i)
    if (!sameMask(a.masks[i], b.masks[i])) return false;
  if (a.scissor.on != b.scissor.on) return false;
  if (a.scissor.on && (a.scissor.x0 != b.scissor.x0 || a.scissor.y0 != b.scissor.y0 ||
                       a.scissor.x1 != b.scissor.x1 || a.scissor.y1 != b.scissor.y1))
    return false;
  return true;
}

void setBlending(bool on) {
  GLState& s = gs();
  if (s.blending == on) return;
  if (on)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  s.blending = on;
}

// Colour blends as the blend mode says. Alpha is kept right for bakes, whose textures are
// drawn again later: normal and screen cover, the others leave the coverage as it was (an
// added light has no coverage of its own).
void applyBlend(const DrawState& st, bool& toWhite) {
  GLState& s = gs();
  toWhite = false;
  setBlending(!st.opaque);
  if (st.opaque) return;
  GLenum eq = GL_FUNC_ADD, src = GL_ONE, dst = GL_ONE_MINUS_SRC_ALPHA;
  GLenum srcA = GL_ONE, dstA = GL_ONE_MINUS_SRC_ALPHA;
  if (st.atop) {
    src = GL_DST_ALPHA;
    srcA = GL_ZERO;
    dstA = GL_ONE;
  } else {
    switch (st.blend) {
      case BlendMode::Normal:
        break;
      case BlendMode::Add:
        dst = GL_ONE;
        srcA = GL_ZERO;
        dstA = GL_ONE;
        break;
      case BlendMode::Multiply:
        src = GL_DST_COLOR;
        srcA = GL_ZERO;
        dstA = GL_ONE;
        break;
      case BlendMode::Screen:
        dst = GL_ONE_MINUS_SRC_COLOR;
        break;
      case BlendMode::Darken:
        srcA = GL_ZERO;
        dstA = GL_ONE;
        if (s.minBlend) {
          eq = GL_MIN_EXT;
          toWhite = true;
        } else {
          src = GL_DST_COLOR;
        }
        break;
    }
  }
  glBlendEquationSeparate(eq, GL_FUNC_ADD);
  glBlendFuncSeparate(src, dst, srcA, dstA);
}

// Uploads the triangles and draws them with the program in use.
void submit(const Vertex* verts, size_t nv, const uint16_t* idx, size_t ni) {
  GLState& s = gs();
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, nv * sizeof(Vertex), verts, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, ni * sizeof(uint16_t), idx, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(3, 2, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, wrapX)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ni), GL_UNSIGNED_SHORT, nullptr);
}

// `depth`: the batch's place in the scene target's depth buffer (nearer is smaller).
void draw(Batch& b, float depth) {
  GLState& s = gs();
  if (b.idx.empty()) return;
  const DrawState& st = b.state;
  bool toWhite = false;
  applyBlend(st, toWhite);
  int flags = 0;
  if (st.maskCount >= 1) flags |= kMask1;
  if (st.maskCount >= 2) flags |= kMask2;
  if (toWhite) flags |= kToWhite;
  // Batches drawn in their images' own colours skip the multiply by white, and batches whose
  // images all wrap alike leave the wrapping to the sampler (a software rasteriser pays the
  // shader's arithmetic on every pixel); only a batch that mixes wrap modes does it itself.
  const unsigned texture = st.texture ? st.texture : s.white.id;
  auto info = textures().find(texture);
  bool tinted = false, wraps = false, mixed = false;
  const uint8_t wrapX = b.verts.empty() ? 0 : b.verts[0].wrapX;
  const uint8_t wrapY = b.verts.empty() ? 0 : b.verts[0].wrapY;
  for (const Vertex& v : b.verts) {
    tinted = tinted || v.color != 0xffffffffu;
    wraps = wraps || v.wrapX || v.wrapY;
    mixed = mixed || v.wrapX != wrapX || v.wrapY != wrapY;
  }
  bool shaderWraps = wraps;
  if (info != textures().end()) {
    const TextureInfo& t = info->second;
    shaderWraps = wraps && (mixed || (!s.npotRepeat && ((wrapX != 0 && !powerOfTwo(t.w)) ||
                                                        (wrapY != 0 && !powerOfTwo(t.h)))));
  }
  if (shaderWraps) flags |= kWrap;
  if (tinted) flags |= kTinted;
  const Program* pr = program(flags);
  if (pr == nullptr) return;
  glUseProgram(pr->id);
  glUniform4fv(pr->proj, 1, s.proj);
  glUniform1f(pr->depth, depth);
  for (int i = 0; i < st.maskCount && i < 2; ++i) {
    const MaskSlot& m = st.masks[i];
    glActiveTexture(GL_TEXTURE1 + i);
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glUniform3f(pr->maskA[i], m.m[0], m.m[1], m.m[2]);
    glUniform3f(pr->maskB[i], m.m[3], m.m[4], m.m[5]);
    glUniform1f(pr->maskLum[i], m.luminance ? 1.0f : 0.0f);
  }
  glActiveTexture(GL_TEXTURE0);
  // A one-texel texture (the plain colour fills) samples alike either way: its filter is
  // left. The shader's wrapping arithmetic expects the sampler to clamp.
  auto ownSampler = [&] {
    if (info == textures().end()) {
      glBindTexture(GL_TEXTURE_2D, texture);
      return;
    }
    TextureInfo& t = info->second;
    const bool nearest = t.w * t.h > 1 ? !wraps && texelPerPixel(b, t, s.frame) : t.nearest;
    setSampler(texture, t, nearest, shaderWraps ? GL_CLAMP_TO_EDGE : samplerWrap(wrapX),
               shaderWraps ? GL_CLAMP_TO_EDGE : samplerWrap(wrapY));
  };
  if (b.halves.empty()) ownSampler();
  if (st.scissor.on) {
    // Content rectangle to target pixels (GL's origin is the bottom left, a bake's the top).
    const FrameSpec& f = s.frame;
    const float px0 = (st.scissor.x0 - f.originX) * f.scale,
                px1 = (st.scissor.x1 - f.originX) * f.scale;
    const float py0 = (st.scissor.y0 - f.originY) * f.yScale(),
                py1 = (st.scissor.y1 - f.originY) * f.yScale();
    const int x0 = std::clamp(static_cast<int>(std::floor(px0 + 0.5f)), 0, f.pixelWidth);
    const int x1 = std::clamp(static_cast<int>(std::floor(px1 + 0.5f)), 0, f.pixelWidth);
    const int y0 = std::clamp(static_cast<int>(std::floor(py0 + 0.5f)), 0, f.pixelHeight);
    const int y1 = std::clamp(static_cast<int>(std::floor(py1 + 0.5f)), 0, f.pixelHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, s.flipY ? y0 : f.pixelHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (b.halves.empty()) {
    submit(b.verts.data(), b.verts.size(), b.idx.data(), b.idx.size());
    s.stats.drawCalls += 1;
  }
  for (const Batch::HalfPart& part : b.halves) {
    auto half = textures().find(part.texture);
    if (half == textures().end()) {
      ownSampler();  // a run drawn from the batch's own image
    } else {
      setSampler(part.texture, half->second, true, GL_REPEAT, GL_REPEAT);
      s.stats.halfImageDraws += 1;
    }
    submit(b.verts.data(), b.verts.size(), b.idx.data() + part.first, part.count);
    s.stats.drawCalls += 1;
  }
  s.stats.triangles += static_cast<int>(b.idx.size() / 3);
}

// Whether the CPU rasteriser can fill the batch on its fast path for rectangles of an image
// (when nothing in a tile needs more): a BGRA image, unwrapped, unmasked, unclipped, drawn
// opaque or blended normally.
bool onFastPath(const Batch& b) {
  const DrawState& st = b.state;
  if (st.maskCount > 0 || st.scissor.on || st.atop || (!st.opaque && st.blend != BlendMode::Normal))
    return false;
  auto info = textures().find(st.texture);
  if (info == textures().end() || !info->second.bgra) return false;
  // Only rectangles: a tile that holds any other triangle leaves the fast path, and then its
  // pixels are shaded without the depth test's savings.
  return std::none_of(b.verts.begin(), b.verts.end(),
                      [](const Vertex& v) { return v.wrapX || v.wrapY; }) &&
         onlyAxisQuads(b.verts, b.idx);
}

// Two steps of a 16-bit depth buffer in clip space (its range of 2 holds 65535 steps), so that
// rounding never merges two batches' depths.
constexpr float kDepthStep = 4.0f / 65535;

// Takes the depths of a flush of `open` batches from the scene target's range, starting the
// range again (from 1, the far end, where a clear puts every depth) when it is used up. A clear
// is then due before drawing: that is when the returned start is 1.
float nextDepths(Target& t, size_t open) {
  const float need = static_cast<float>(open + 1) * kDepthStep;
  if (t.depthFrom - need < -1.0f + kDepthStep) t.depthFrom = 1.0f;
  const float from = t.depthFrom;
  t.depthFrom -= need;
  return from;
}

// Where a repeated image drawn at two texels a pixel along both axes, unturned, reads: texels
// = 2 pixels + b per axis (b the offset at a corner), and from b the first texel of each
// blend's pair (modulo the image's size) and its weight (see HalfImage).
struct HalfSteps {
  int kx = 0, ky = 0;
  float fx = 0, fy = 0;
  double bx = 0, by = 0;
};
HalfSteps halfStepsAt(double bx, double by, const TextureInfo& t) {
  // At pixel x the read is at texel 2x + 1 + b, blending 2x + floor(b + 0.5) and the next.
  auto split = [](double offset, int size, int& k, float& w) {
    const double at = offset + 0.5, first = std::floor(at);
    w = static_cast<float>(at - first);
    k = static_cast<int>(std::fmod(first, size));
    if (k < 0) k += size;
  };
  HalfSteps h;
  h.bx = bx;
  h.by = by;
  split(bx, t.w, h.kx, h.fx);
  split(by, t.h, h.ky, h.fy);
  return h;
}

void dropTarget(Target& t);
bool ensureTarget(Target& t, int w, int h, bool withDepth = false);

void dropHalf(HalfImage& h) {
  textures().erase(h.target.tex);
  dropTarget(h.target);
  h = HalfImage();
}

// Makes (or keeps) the half image of `src` for the blends `k`; false when it cannot be had.
// Leaves the scene target bound.
bool makeHalf(HalfImage& h, unsigned src, TextureInfo& t, const HalfSteps& k) {
  GLState& s = gs();
  const int w = t.w / 2, hh = t.h / 2;
  if (h.target.tex == 0) {
    const bool made = ensureTarget(h.target, w, hh);
    glBindFramebuffer(GL_FRAMEBUFFER, s.scene.fbo);
    if (!made) return false;
    TextureInfo info{w, hh};
    info.nearest = true;  // as a draw target's; the draws from it repeat it
    info.bgra = s.bgraTargets;
    textures()[h.target.tex] = info;
  }
  if (h.kx == k.kx && h.ky == k.ky && h.fx == k.fx && h.fy == k.fy) return true;
  const Program* pr = program(0);
  if (pr == nullptr) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, h.target.fbo);
  glViewport(0, 0, w, hh);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  setBlending(false);
  glUseProgram(pr->id);
  const float proj[4] = {2.0f / w, 2.0f / hh, -1, -1};
  glUniform4fv(pr->proj, 1, proj);
  glUniform1f(pr->depth, 0);
  glActiveTexture(GL_TEXTURE0);
  setSampler(src, t, false, GL_REPEAT, GL_REPEAT);
  // Texel j of the half image (centre j + 1/2) reads at 2j + k + f + 1/2: texels 2j + k and
  // the next, blended by f, as the batch's pixels read them.
  auto u = [&](float x) { return (2 * x + k.kx + k.fx - 0.5f) / t.w; };
  auto v = [&](float y) { return (2 * y + k.ky + k.fy - 0.5f) / t.h; };
  const float fw = static_cast<float>(w), fh = static_cast<float>(hh);
  const Vertex q[4] = {{0, 0, u(0), v(0), 0xffffffffu, 1, 1, {0, 0}},
                       {fw, 0, u(fw), v(0), 0xffffffffu, 1, 1, {0, 0}},
                       {fw, fh, u(fw), v(fh), 0xffffffffu, 1, 1, {0, 0}},
                       {0, fh, u(0), v(fh), 0xffffffffu, 1, 1, {0, 0}}};
  const uint16_t qi[6] = {0, 1, 2, 0, 2, 3};
  submit(q, 4, qi, 6);
  glBindFramebuffer(GL_FRAMEBUFFER, s.scene.fbo);
  glViewport(0, 0, s.frame.pixelWidth, s.frame.pixelHeight);
  h.kx = k.kx;
  h.ky = k.ky;
  h.fx = k.fx;
  h.fy = k.fy;
  return true;
}

// The half image of `src` for the blends `k`: one this flush already drew from, else one not
// drawn from in this flush (made again), else a new one (a few at most); nullptr when none.
HalfImage* halfFor(GLState& s, unsigned src, TextureInfo& t, const HalfSteps& k) {
  constexpr size_t kMaxPerImage = 4;
  std::vector<HalfImage>& pool = s.halves[src];
  HalfImage* spare = nullptr;
  for (HalfImage& h : pool)
    if (h.kx == k.kx && h.ky == k.ky && h.fx == k.fx && h.fy == k.fy) spare = &h;
  for (HalfImage& h : pool)
    if (spare == nullptr && h.usedIn != s.flushes) spare = &h;
  if (spare == nullptr) {
    if (pool.size() == kMaxPerImage) return nullptr;
    pool.emplace_back();
    spare = &pool.back();
  }
  if (!makeHalf(*spare, src, t, k)) return nullptr;
  spare->usedIn = s.flushes;
  return spare;
}

// Gives the batches that draw a repeated image at two texels a pixel their half images: each
// run of triangles whose corners read alike (a piece of terrain; pieces placed apart whose
// texels differ by whole pairs read alike too) draws from the half image of its blends, its
// coordinates moved to sample it texel for pixel. The runs keep the batch's order.
void useHalves(GLState& s) {
  constexpr double kSlack = 1.0 / 256;  // of a texel: far below what the blend weights resolve
  constexpr size_t kMaxRuns = 4;
  ++s.flushes;
  const FrameSpec& f = s.frame;
  std::vector<double> ox, oy;
  std::vector<Batch::HalfPart> runs;
  std::vector<HalfSteps> steps;
  for (size_t i = 0; i < s.open; ++i) {
    Batch& b = s.batches[i];
    b.halves.clear();
    auto info = textures().find(b.state.texture);
    if (info == textures().end() || b.verts.empty() || b.state.maskCount > 0) continue;
    TextureInfo& t = info->second;
    if (t.w < 2 || t.h < 2 || t.w % 2 || t.h % 2) continue;
    if (!s.npotRepeat && (!powerOfTwo(t.w) || !powerOfTwo(t.h))) continue;  // shader-wrapped
    bool fits = true;
    ox.resize(b.verts.size());
    oy.resize(b.verts.size());
    for (size_t v = 0; v < b.verts.size() && fits; ++v) {
      const Vertex& c = b.verts[v];
      fits = c.wrapX == 1 && c.wrapY == 1;
      ox[v] = double(c.u) * t.w - 2 * (double(c.x) - f.originX) * f.scale;
      oy[v] = double(c.v) * t.h - 2 * (double(c.y) - f.originY) * f.yScale();
    }
    // A triangle's corners must read at one offset (else its inside steps otherwise than two
    // texels a pixel); runs of triangles at offsets whole pairs of texels apart read alike.
    auto same = [&](uint16_t a, uint16_t c) {
      return std::fabs(ox[a] - ox[c]) <= kSlack && std::fabs(oy[a] - oy[c]) <= kSlack;
    };
    auto alike = [&](uint16_t a, uint16_t c) {
      auto pairs = [](double d) { return std::fabs(d - 2 * std::round(d / 2)) <= kSlack; };
      return pairs(ox[a] - ox[c]) && pairs(oy[a] - oy[c]);
    };
    // Runs of triangles that fit (texture 0 for now) and of those that do not (kOwn).
    constexpr unsigned kOwn = ~0u;
    runs.clear();
    bool anyFits = false;
    for (size_t k = 0; k + 2 < b.idx.size() && fits; k += 3) {
      const uint16_t a = b.idx[k];
      const bool fit = same(a, b.idx[k + 1]) && same(a, b.idx[k + 2]);
      anyFits = anyFits || fit;
      const bool joins =
          !runs.empty() && (fit ? runs.back().texture != kOwn && alike(b.idx[runs.back().first], a)
                                : runs.back().texture == kOwn);
      if (joins)
        runs.back().count += 3;
      else
        runs.push_back({k, 3, fit ? 0u : kOwn});
    }
    if (!fits || !anyFits || runs.size() > kMaxRuns) continue;
    // A corner of both kinds of run would need two coordinates.
    std::vector<char> kind(b.verts.size(), 0);
    for (const Batch::HalfPart& run : runs)
      for (size_t j = run.first; j < run.first + run.count && fits; ++j) {
        char& k = kind[b.idx[j]];
        const char mine = run.texture == kOwn ? 1 : 2;
        fits = k == 0 || k == mine;
        k = mine;
      }
    if (!fits) continue;
    // Every run's half image first: the coordinates move only once all are had.
    steps.assign(runs.size(), HalfSteps());
    for (size_t r = 0; r < runs.size() && fits; ++r) {
      if (runs[r].texture == kOwn) continue;
      const uint16_t first = b.idx[runs[r].first];
      steps[r] = halfStepsAt(ox[first], oy[first], t);
      HalfImage* h = halfFor(s, b.state.texture, t, steps[r]);
      fits = h != nullptr;
      if (fits) runs[r].texture = h->target.tex;
    }
    if (!fits) continue;
    std::vector<char> moved(b.verts.size(), 0);
    for (size_t r = 0; r < runs.size(); ++r) {
      if (runs[r].texture == kOwn) {
        runs[r].texture = 0;
        continue;
      }
      for (size_t j = runs[r].first; j < runs[r].first + runs[r].count; ++j) {
        const uint16_t v = b.idx[j];
        if (moved[v]) continue;
        moved[v] = 1;
        b.verts[v].u = static_cast<float>(double(b.verts[v].u) - steps[r].bx / t.w);
        b.verts[v].v = static_cast<float>(double(b.verts[v].v) - steps[r].by / t.h);
      }
    }
    b.halves = runs;
  }
}

// The fast path has no depth test: it fills every pixel it is given. Rows of the bottom
// batches' rectangles that the opaque batches drawn later in the depth pass hide (the terrain,
// mostly) are left out of it.
// Returns whether the opaque batches of the flush cover every pixel of the target.
bool leaveOutCovered(GLState& s, size_t deepFrom) {
  constexpr int kMinRun = 16;  // rows: a shorter covered run is not worth a quad of its own
  CoverMask& mask = s.cover;
  mask.reset(s.frame.pixelWidth, s.frame.pixelHeight);
  auto covers = [](const Batch& b) {
    return b.state.opaque && !b.state.scissor.on && b.state.maskCount == 0;
  };
  for (size_t j = deepFrom; j < s.open; ++j)
    if (covers(s.batches[j])) coverTriangles(mask, s.frame, s.batches[j].verts, s.batches[j].idx);
  for (size_t i = 0; i < deepFrom; ++i)
    s.stats.pixelsLeftOut +=
        cutCoveredRows(s.batches[i].verts, s.batches[i].idx, mask, s.frame, kMinRun);
  for (size_t i = 0; i < deepFrom; ++i)
    if (covers(s.batches[i])) coverTriangles(mask, s.frame, s.batches[i].verts, s.batches[i].idx);
  return mask.full();
}

// The frame's clear, once, before anything is drawn into it (unless nothing would show it).
void clearScene(GLState& s, bool covered) {
  if (!s.clearPending) return;
  s.clearPending = false;
  if (covered) return;
  glDisable(GL_SCISSOR_TEST);
  glClearColor(s.clearColor.r, s.clearColor.g, s.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

bool overlaps(const DrawBox& a, const DrawBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Draws every waiting batch. Into the scene target, the opaque batches go first, nearest
// first, each at its own depth, and the translucent ones after them in order, tested against
// that depth: a pixel hidden under a later opaque draw is never shaded, and every pixel ends
// as drawing them all in order would leave it (the nearest opaque draw, then each translucent
// draw above it, in order). Within a batch, later triangles win as before (equal depth passes).
void flush() {
  GLState& s = gs();
  if (s.depthTest && s.software) useHalves(s);
  const bool depth = s.depthTest && std::any_of(s.batches.begin(), s.batches.begin() + s.open,
                                                [](const Batch& b) { return b.state.opaque; });
  // Batch i's depth: a step nearer than batch i - 1, below all the buffer holds from earlier
  // flushes (which cannot hide anything then, as a clear would leave it).
  const float from = depth ? nextDepths(s.scene, s.open) : 0.0f;
  auto depthOf = [&](size_t i) {
    return depth ? from - static_cast<float>(i + 1) * kDepthStep : 0.0f;
  };
  // On Mesa's CPU rasteriser an opaque bottom batch (the background, mostly) goes first, into
  // the scene's picture without its depth buffer, and after it, in order, the batches above it
  // that the fast path can fill (images drawn plainly: the hill strips): drawn in the painter's
  // order they need no depth, as everything later is nearer, and without a depth buffer the
  // rasteriser fills rectangles of an image on its fast path, at about a third of the cost a
  // pixel even counting the parts that later opaque draws cover.
  size_t deepFrom = 0;
  if (depth && s.scene.bottomFbo && s.batches[0].state.opaque) {
    deepFrom = 1;
    while (deepFrom < s.open && onFastPath(s.batches[deepFrom])) ++deepFrom;
    clearScene(s, leaveOutCovered(s, deepFrom));
    glBindFramebuffer(GL_FRAMEBUFFER, s.scene.bottomFbo);
    for (size_t i = 0; i < deepFrom; ++i) draw(s.batches[i], depthOf(i));
    glBindFramebuffer(GL_FRAMEBUFFER, s.scene.fbo);
  }
  if (s.depthTest) clearScene(s, false);
  if (depth) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (from == 1.0f) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (size_t i = s.open; i-- > deepFrom;)
      if (s.batches[i].state.opaque) draw(s.batches[i], depthOf(i));
    glDepthMask(GL_FALSE);
  }
  // A translucent batch that no later opaque batch overlaps lies above every depth written
  // where it draws: it passes the test everywhere, so it is drawn without one.
  std::vector<char>& tested = s.testedScratch;
  tested.assign(s.open, 0);
  if (depth) {
    std::vector<DrawBox>& later = s.opaqueScratch;
    later.clear();
    for (size_t i = s.open; i-- > 0;) {
      const Batch& b = s.batches[i];
      if (b.state.opaque) {
        later.push_back(b.box);
        continue;
      }
      tested[i] = std::any_of(later.begin(), later.end(),
                              [&](const DrawBox& o) { return overlaps(o, b.box); });
    }
  }
  bool testing = depth;
  for (size_t i = 0; i < s.open; ++i) {
    if (i >= deepFrom && (!depth || !s.batches[i].state.opaque)) {
      if (depth && testing != static_cast<bool>(tested[i])) {
        testing = tested[i];
        if (testing)
          glEnable(GL_DEPTH_TEST);
        else
          glDisable(GL_DEPTH_TEST);
      }
      draw(s.batches[i], depthOf(i));
    }
    s.batches[i].verts.clear();
    s.batches[i].idx.clear();
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
  }
  s.open = 0;
}

void dropTarget(Target& t) {
  t.depthFrom = -2;  // a new depth buffer holds anything: cleared before its first use
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.bottomFbo) glDeleteFramebuffers(1, &t.bottomFbo);
  if (t.tex) glDeleteTextures(1, &t.tex);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target();
}

bool ensureTarget(Target& t, int w, int h, bool withDepth) {
  if (t.fbo && t.w == w && t.h == h) return true;
  dropTarget(t);
  glGenTextures(1, &t.tex);
  glBindTexture(GL_TEXTURE_2D, t.tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Mesa's CPU rasteriser writes BGRA targets about a third faster, and copies a BGRA scene to
  // the window directly.
  const GLenum format = gs().bgraTargets ? GL_BGRA_EXT : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    dropTarget(t);
    if (format == GL_BGRA_EXT) {
      // A driver that offers the format may still not draw into it: RGBA always works.
      log(LogLevel::Warning, "render", "renderer: BGRA draw targets refused, using RGBA");
      gs().bgraTargets = false;
      return ensureTarget(t, w, h, withDepth);
    }
    logf(LogLevel::Error, "render", "renderer: draw target %d x %d incomplete", w, h);
    return false;
  }
  if (withDepth && gs().bgraTargets) {
    glGenFramebuffers(1, &t.bottomFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.bottomFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glDeleteFramebuffers(1, &t.bottomFbo);
      t.bottomFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  }
  t.w = w;
  t.h = h;
  return true;
}

// Content (x right, y down) to clip space.
void setFrame(const FrameSpec& f, bool flipY) {
  GLState& s = gs();
  s.frame = f;
  s.flipY = flipY;
  s.proj[0] = 2 * f.scale / f.pixelWidth;
  s.proj[1] = (flipY ? 2 : -2) * f.yScale() / f.pixelHeight;
  s.proj[2] = -f.originX * s.proj[0] - 1;
  s.proj[3] = -f.originY * s.proj[1] + (flipY ? -1 : 1);
  glViewport(0, 0, f.pixelWidth, f.pixelHeight);
}

// Draws the scene target over the whole of the bound framebuffer (w x h), scaled smoothly
// when its size differs.
void drawScene(int w, int h) {
  GLState& s = gs();
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  setBlending(false);
  glUseProgram(s.blit.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.scene.tex);
  const GLint filter = (w == s.scene.w && h == s.scene.h) ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glUniform1i(s.blit.tex, 0);
  static const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glDisableVertexAttribArray(1);
  glDisableVertexAttribArray(2);
  glDisableVertexAttribArray(3);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Stored BGRA, the targets' order, the rasteriser can fill the image on its fast path too.
// Swapped in place: a copy of a large image stays in the heap as resident memory.
unsigned upload(uint8_t* rgba, int w, int h, bool bgra) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  TextureInfo info{w, h};
  info.bgra = bgra;
  if (info.bgra) {
    for (size_t i = 0; i < info.bytes(); i += 4) std::swap(rgba[i], rgba[i + 2]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, w, h, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, rgba);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  if (id) textures()[id] = info;
  return id;
}

void readPixels(int w, int h, std::vector<uint8_t>& out, bool bottomUp) {
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (!bottomUp) {
    out = std::move(raw);
    return;
  }
  out.resize(raw.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * row,
                raw.data() + static_cast<size_t>(h - 1 - y) * row, row);
}

}  // namespace

bool glReady() { return gs().ready; }
bool hasMinBlend() { return gs().minBlend; }
bool softwareGL() { return gs().software; }

uint8_t wrapCode(WrapMode m) {
  return m == WrapMode::Repeat ? 1 : m == WrapMode::MirroredRepeat ? 2 : 0;
}

uint32_t packColor(float r, float g, float b, float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return byte(r * a) | (byte(g * a) << 8) | (byte(b * a) << 16) | (byte(a) << 24);
}

bool initGL() {
  GLState& s = gs();
  s = GLState();
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (version == nullptr) {
    logf(LogLevel::Error, "render", "renderer: no GL version string");
    return false;
  }
  const bool es3 = std::strstr(version, "OpenGL ES 3") != nullptr;
  if (const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
    std::string name(r);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    s.software =
        name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
        name.find("swiftshader") != std::string::npos || name.find("software") != std::string::npos;
  }
  s.minBlend = es3 || (ext && std::strstr(ext, "GL_EXT_blend_minmax"));
  // Only Mesa's CPU rasteriser is known to gain from it (and to draw into such a target).
  s.bgraTargets = s.software && ext && std::strstr(ext, "GL_EXT_texture_format_BGRA8888");
  s.npotRepeat = es3 || (ext && std::strstr(ext, "GL_OES_texture_npot"));
  GLint range[2] = {0, 0}, precision = 0;
  glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
  s.highp = precision > 0;
  glGenBuffers(1, &s.vbo);
  glGenBuffers(1, &s.ibo);
  uint8_t white[4] = {255, 255, 255, 255};
  // Plain fills stay RGBA, off the fast path: an opaque shape of one colour then goes to the
  // depth pass, where it hides what lies below it and cuts it out of the fast path.
  s.white.id = upload(white, 1, 1, false);
  s.white.pixelWidth = s.white.pixelHeight = 1;
  s.blit.id = link(kBlitVertex, fragmentPrecision() + kBlitFragment);
  if (s.blit.id == 0 || program(0) == nullptr) return false;
  s.blit.tex = glGetUniformLocation(s.blit.id, "uTex");
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  s.blending = true;
  s.ready = true;
  return true;
}

void shutdownGL() {
  GLState& s = gs();
  if (!s.ready) return;
  dropImageTextures();
  dropTextTextures();
  for (auto& [flags, pr] : s.programs)
    if (pr.id) glDeleteProgram(pr.id);
  if (s.blit.id) glDeleteProgram(s.blit.id);
  glDeleteBuffers(1, &s.vbo);
  glDeleteBuffers(1, &s.ibo);
  dropTarget(s.scene);
  dropTarget(s.capture);
  deleteTexture(s.white.id);
  s = GLState();
}

const Texture& whiteTexture() { return gs().white; }

std::size_t textureMemoryInUse() {
  std::size_t sum = 0;
  for (const auto& [id, t] : textures()) sum += t.bytes();
  GLState& s = gs();
  for (const Target* t : {&s.scene, &s.capture})
    if (t->tex) sum += static_cast<std::size_t>(t->w) * t->h * 4;
  return sum;
}

unsigned uploadTexture(uint8_t* rgba, int w, int h) { return upload(rgba, w, h, gs().bgraTargets); }

void deleteTexture(unsigned id) {
  textures().erase(id);
  if (id == 0 || !gs().ready) return;
  // A waiting batch may still sample it.
  flush();
  GLuint t = id;
  glDeleteTextures(1, &t);
  auto halves = gs().halves.find(id);
  if (halves != gs().halves.end()) {
    for (HalfImage& h : halves->second) dropHalf(h);
    gs().halves.erase(halves);
  }
}

void beginFrame(const FrameSpec& frame, Color clear) {
  GLState& s = gs();
  s.stats = BatchStats();
  for (size_t i = 0; i < s.open; ++i) {
    s.batches[i].verts.clear();
    s.batches[i].idx.clear();
  }
  s.open = 0;
  if (!ensureTarget(s.scene, frame.pixelWidth, frame.pixelHeight, true)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, s.scene.fbo);
  s.depthTest = true;
  setFrame(frame, false);
  s.clearPending = true;
  s.clearColor = clear;
}

uint16_t reserve(const DrawState& state, size_t nv, size_t ni, const DrawBox& box, Vertex*& verts,
                 uint16_t*& idx) {
  GLState& s = gs();
  // A draw may join an earlier batch of its state when nothing drawn after that batch
  // overlaps it: moving it back changes no pixel, and saves a draw call.
  Batch* into = nullptr;
  const size_t stop = s.open > kLookBack ? s.open - kLookBack : 0;
  for (size_t k = s.open; k-- > stop;) {
    Batch& b = s.batches[k];
    if (sameState(b.state, state) && b.verts.size() + nv <= kMaxBatchVertices) {
      into = &b;
      break;
    }
    if (overlaps(b.box, box)) break;
  }
  if (into == nullptr) {
    if (s.open == kMaxOpen) flush();
    if (s.batches.size() == s.open) s.batches.emplace_back();
    into = &s.batches[s.open++];
    into->state = state;
    into->box = box;
    into->halves.clear();
  } else {
    into->box = {std::min(into->box.x0, box.x0), std::min(into->box.y0, box.y0),
                 std::max(into->box.x1, box.x1), std::max(into->box.y1, box.y1)};
  }
  const size_t base = into->verts.size();
  into->verts.resize(base + nv);
  const size_t ib = into->idx.size();
  into->idx.resize(ib + ni);
  verts = into->verts.data() + base;
  idx = into->idx.data() + ib;
  return static_cast<uint16_t>(base);
}

void endFrame(bool present, int windowWidth, int windowHeight) {
  GLState& s = gs();
  flush();
  s.lastStats = s.stats;
  glDisable(GL_SCISSOR_TEST);
  if (present && s.scene.fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawScene(windowWidth, windowHeight);
    SDL_GL_SwapWindow(currentWindow());
  } else {
    glFlush();
  }
}

bool readScene(std::vector<uint8_t>& rgba, int w, int h) {
  GLState& s = gs();
  if (!s.ready || !s.scene.fbo) return false;
  if (w != s.scene.w || h != s.scene.h) {
    if (!ensureTarget(s.capture, w, h)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, s.capture.fbo);
    drawScene(w, h);
    setBlending(true);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, s.scene.fbo);
  }
  readPixels(w, h, rgba, true);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  glBindFramebuffer(GL_FRAMEBUFFER, s.scene.fbo);
  glViewport(0, 0, s.frame.pixelWidth, s.frame.pixelHeight);
  return true;
}

bool beginBake(BakeTarget& t, const FrameSpec& frame) {
  GLState& s = gs();
  if (!s.ready) return false;
  flush();
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  t.savedFbo = static_cast<unsigned>(bound);
  t.saved = s.frame;
  t.savedFlip = s.flipY;
  t.savedDepthTest = s.depthTest;
  Target target;
  if (!ensureTarget(target, frame.pixelWidth, frame.pixelHeight)) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.savedFbo);
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, target.tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  t.fbo = target.fbo;
  t.texture = target.tex;
  t.width = target.w;
  t.height = target.h;
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  setFrame(frame, true);
  s.depthTest = false;
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

unsigned endBake(BakeTarget& t, std::vector<uint8_t>* pixels) {
  flush();
  if (pixels) readPixels(t.width, t.height, *pixels, false);
  glDeleteFramebuffers(1, &t.fbo);
  t.fbo = 0;
  TextureInfo made{t.width, t.height};
  made.bgra = gs().bgraTargets;
  textures()[t.texture] = made;
  glBindFramebuffer(GL_FRAMEBUFFER, t.savedFbo);
  setFrame(t.saved, t.savedFlip);
  gs().depthTest = t.savedDepthTest;
  return t.texture;
}

BatchStats batchStats() { return gs().lastStats; }

}  // namespace engine::render_detail
