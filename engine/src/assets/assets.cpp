/*
 * Resolves asset names against one process-wide root directory and opens them as SDL streams.
 * Existence checks and whole-file reads share that opening step, and the image chooser probes for
 * denser variants through the existence check. The root starts as the working directory, so set
 * another before the first lookup that depends on it.
 */
#include <engine/assets.h>

#include <SDL.h>

#include <unordered_set>

namespace engine {
namespace {

std::string& rootStorage() {
  static std::string root = ".";
  return root;
}

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

}  // namespace

void setAssetRoot(const std::string& dir) {
  // "data//" is stored as "data", while a lone "/" survives because the loop stops at one
  // character.
  std::string d = dir.empty() ? std::string(".") : dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  rootStorage() = d;
}

const std::string& assetRoot() { return rootStorage(); }

std::string assetPath(const std::string& relative) {
  if (isAbsolute(relative)) return relative;
  return rootStorage() + "/" + relative;
}

SDL_RWops* openAsset(const std::string& relative) {
  if (relative.empty()) return nullptr;
  return SDL_RWFromFile(assetPath(relative).c_str(), "rb");
}

bool assetExists(const std::string& relative) {
  SDL_RWops* rw = openAsset(relative);
  if (rw == nullptr) return false;
  SDL_RWclose(rw);
  return true;
}

bool readAsset(const std::string& relative, std::string& out) {
  SDL_RWops* rw = openAsset(relative);
  if (rw == nullptr) return false;
  // Cleared only once the file is open, so a missing asset leaves the caller's contents untouched.
  out.clear();
  char buf[16384];
  size_t n;
  while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, n);
  SDL_RWclose(rw);
  return true;
}

ImageVariant chooseImageVariant(const std::string& relative, float pixelsPerUnit) {
  const size_t slash = relative.find_last_of('/');
  const size_t dot = relative.find_last_of('.');
  // A dot counts only after the last slash: "v1.2/icon" has no extension and becomes
  // "v1.2/icon@2x".
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? relative.substr(0, dot) : relative;
  const std::string ext = hasExt ? relative.substr(dot) : std::string();
  struct Candidate { const char* suffix; float from; float factor; };
  // Densest first: at 3 pixels per unit a missing @3x falls back to @2x, while at 2 only @2x is
  // tried.
  static const Candidate kVariants[] = {{"@3x", 3.0f, 3.0f}, {"@2x", 1.0f, 2.0f}};
  for (const Candidate& c : kVariants) {
    if (pixelsPerUnit + 1e-4f < c.from) continue;
    const std::string p = stem + c.suffix + ext;
    if (assetExists(p)) return {p, c.factor, true};
  }
  if (assetExists(relative)) return {relative, 1.0f, true};
  return {relative, 1.0f, false};
}

}  // namespace engine
