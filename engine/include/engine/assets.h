#pragma once
// Where files come from. Every path the game names is relative to the asset root; files are
// read through SDL_RWops so the same code reads from a phone's package.
#include <SDL_rwops.h>

#include <string>

namespace engine {

void setAssetRoot(const std::string& dir);
const std::string& assetRoot();

// The full path of an asset (absolute paths are kept as they are).
std::string assetPath(const std::string& relative);
bool assetExists(const std::string& relative);
// Opens an asset for reading; nullptr when it is missing. The caller closes it.
SDL_RWops* openAsset(const std::string& relative);
// Reads a whole asset; false when it is missing.
bool readAsset(const std::string& relative, std::string& out);

// Image variants: "name@2x.png" from 1 device pixel per content unit, "name@3x.png" from 3,
// falling back to the next smaller variant that exists and then to the plain file.
struct ImageVariant {
  std::string path;    // relative path of the file to load
  float factor = 1;    // its pixels per content unit at natural size (1, 2 or 3)
  bool found = false;  // false when not even the plain file exists
};
ImageVariant chooseImageVariant(const std::string& relative, float pixelsPerUnit);

}  // namespace engine
