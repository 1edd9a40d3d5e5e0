#pragma once
// A scratch folder of the caller's own: other checkouts run their suites on this machine at
// the same time, and a process id alone is reused, so each folder gets a name no one else has
// (mkdtemp) and goes with its owner.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// Makes a new empty folder named <prefix>.XXXXXX under the system temp folder.
inline std::filesystem::path makeTempDir(const std::string& prefix) {
  std::string name = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data()))
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
  return std::filesystem::path(buf.data());
}

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "hovix_test") : path_(makeTempDir(prefix)) {}
  ~TempDir() { remove(); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }
  std::string string() const { return path_.string(); }
  void remove() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
