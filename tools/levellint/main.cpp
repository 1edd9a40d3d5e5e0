// levellint: checks level files against the level format and the geometry limits.
//   levellint [--assets DIR] PATH...
// PATH is a level file or a folder searched for "level.svg" files. Every fault is
// printed as "<file>: <where>: <what>". Exit 0: all clean (also when a folder holds no
// level); 1: faults; 2: wrong use.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "lint.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string assets;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "-h" || a == "--help") {
      std::printf("usage: levellint [--assets DIR] LEVEL.svg|FOLDER...\n");
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "levellint: unknown option %s\n", a.c_str());
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: levellint [--assets DIR] LEVEL.svg|FOLDER...\n");
    return 2;
  }
  if (!assets.empty() && !fs::is_directory(assets)) {
    std::fprintf(stderr, "levellint: no asset folder %s\n", assets.c_str());
    return 2;
  }
  std::vector<std::string> files;
  for (const std::string& in : inputs) {
    std::error_code ec;
    if (fs::is_directory(in, ec)) {
      for (const auto& e : fs::recursive_directory_iterator(in, ec))
        if (e.is_regular_file() && e.path().filename() == "level.svg") files.push_back(e.path().string());
    } else if (fs::is_regular_file(in, ec)) {
      files.push_back(in);
    } else {
      std::fprintf(stderr, "levellint: no such file or folder %s\n", in.c_str());
      return 2;
    }
  }
  std::sort(files.begin(), files.end());
  int faulty = 0;
  for (const std::string& f : files) {
    std::vector<levellint::Fault> faults;
    try {
      faults = levellint::lintFile(f, assets);
    } catch (const std::exception& e) {  // a file system refusal, say: a fault, not an abort
      faults.push_back({"file", std::string("cannot be checked: ") + e.what()});
    }
    if (!faults.empty()) ++faulty;
    for (const auto& fault : faults) std::printf("%s: %s: %s\n", f.c_str(), fault.where.c_str(), fault.what.c_str());
  }
  std::printf("levellint: %zu level file(s), %d with faults\n", files.size(), faulty);
  return faulty == 0 ? 0 : 1;
}
