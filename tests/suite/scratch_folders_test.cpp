// The suite's own rule: several checkouts run their suites on this machine at once, so every
// scratch folder under the shared temp folder is made by testsupport::makeTempDir (mkdtemp),
// never named by hand. A fixed name there once let one checkout's test remove the folder that
// another checkout's game was writing its dump and its log into: the run failed with exit 3
// and nothing left to say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ways to reach the shared temp folder without mkdtemp.
const std::vector<std::string> kByHand = {"temp_directory_path(", "testing::TempDir(", "\"/tmp/"};

bool isSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".cpp" || e == ".h";
}

}  // namespace

TEST(Suite, ScratchFoldersAreMadeByMakeTempDir) {
  const fs::path root = HOVIX_SOURCE_DIR;
  const fs::path self = fs::path(__FILE__).filename();
  std::vector<std::string> found;
  for (const char* dir : {"tests", "bench"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const fs::path& p = e.path();
      if (!e.is_regular_file() || !isSource(p)) continue;
      if (p.filename() == self || p == root / "tests" / "support" / "temp_dir.h") continue;
      std::ifstream in(p);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        for (const std::string& k : kByHand)
          if (line.find(k) != std::string::npos)
            found.push_back(fs::relative(p, root).string() + ":" + std::to_string(n) + ": " + line);
    }
  }
  std::string list;
  for (const std::string& f : found) list += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "make these with testsupport::makeTempDir:" << list;
}
