#pragma once
// Checks a level file against the level format and the limits of terrain geometry.
#include <string>
#include <vector>

namespace levellint {

struct Fault {
  std::string where;  // "rect 3", "path 2 (id path17)", "level", ...
  std::string what;
};

// Every fault of one level file. assetRoot empty: textures are not looked up.
std::vector<Fault> lintFile(const std::string& path, const std::string& assetRoot);

}  // namespace levellint
