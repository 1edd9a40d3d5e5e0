// The save box: one JSON file written by temp-file-and-rename, with the replaced file kept
// as the backup, so neither a crash mid-save nor a torn file costs the player progress.
#include <SDL.h>
#include <engine/log.h>
#include <engine/savebox.h>
#include <engine/system.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace fs = std::filesystem;
namespace {

bool validName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

// The whole file as a record, or nothing when it is missing, torn or not a record.
std::optional<Json> readBox(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  Json value = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename in `dir` survive a power cut.
void syncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path asidePath(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  fs::path base = file;
  base += std::string(".unreadable-") + stamp;
  fs::path candidate = base;
  for (int i = 2; fs::exists(candidate); ++i) {
    candidate = base;
    candidate += "-" + std::to_string(i);
  }
  return candidate;
}

bool isWhole(const Json& v) { return v.is_number_integer(); }  // signed or unsigned

// The temp file is always made anew: never through a link and never over a file someone put
// in its place. A leftover of an interrupted save goes first (unlink takes a link, not its
// target); should another one appear meanwhile, this save fails rather than follow it.
int createTemp(const fs::path& temp) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), flags, 0600);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
    fd = ::open(temp.c_str(), flags, 0600);
  return fd;
}

// Sums that would leave the 64-bit range stop at its end instead of wrapping.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

std::int64_t asInt64(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(u);
  }
  return v.get<std::int64_t>();
}

}  // namespace

std::int64_t wholeWithin(const Json& v, std::int64_t lo, std::int64_t hi, std::int64_t fallback) {
  if (v.is_number_integer()) return std::clamp(asInt64(v), lo, hi);
  if (!v.is_number_float()) return fallback;
  const double d = v.get<double>();
  if (std::isnan(d)) return fallback;
  if (d <= static_cast<double>(lo)) return lo;
  if (d >= static_cast<double>(hi)) return hi;
  return static_cast<std::int64_t>(d);
}

SaveBox::SaveBox(std::string name, fs::path dir) : name_(std::move(name)) {
  if (!validName(name_)) throw std::invalid_argument("save box name not allowed: " + name_);
  if (dir.empty()) dir = documentsDirectory();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec)
    logf(LogLevel::Warning, "save", "save box %s: cannot make folder %s: %s", name_.c_str(),
         dir.c_str(), ec.message().c_str());
  file_ = dir / (name_ + ".json");
  open();
}

fs::path SaveBox::tempFile() const {
  fs::path p = file_;
  p += ".tmp";
  return p;
}

fs::path SaveBox::backupFile() const {
  fs::path p = file_;
  p += ".bak";
  return p;
}

void SaveBox::open() {
  std::error_code ec;
  const bool mainExists = fs::exists(file_, ec);
  if (auto box = readBox(file_)) {
    data_ = std::move(*box);
    opened_ = Opened::Loaded;
    fileIsGood_ = true;
    return;
  }
  const bool tempExists = fs::exists(tempFile(), ec);
  const bool backupExists = fs::exists(backupFile(), ec);
  if (!mainExists && !tempExists && !backupExists) {
    opened_ = Opened::Fresh;
    return;
  }

  // A finished save that was not yet renamed is newer than the backup; a link in its place is
  // not ours.
  std::optional<Json> temp;
  if (!fs::is_symlink(tempFile(), ec)) temp = readBox(tempFile());
  if (temp) {
    data_ = std::move(*temp);
    opened_ = Opened::RecoveredFromTemp;
  } else if (auto box = readBox(backupFile())) {
    data_ = std::move(*box);
    opened_ = Opened::RecoveredFromBackup;
  } else {
    opened_ = Opened::Unreadable;
  }

  if (mainExists) {
    // Keep the bad file for whoever looks into it; the next save must not land on it.
    setAside_ = asidePath(file_);
    fs::rename(file_, setAside_, ec);
    if (ec) {
      logf(LogLevel::Warning, "save", "save box %s: cannot move the unreadable %s aside: %s",
           name_.c_str(), file_.c_str(), ec.message().c_str());
      setAside_.clear();
    }
  }
  const char* how = opened_ == Opened::RecoveredFromTemp     ? "recovered from the unfinished save"
                    : opened_ == Opened::RecoveredFromBackup ? "recovered from the backup"
                                                             : "nothing readable, starting empty";
  logf(LogLevel::Warning, "save", "save box %s: %s is %s; %s%s%s", name_.c_str(), file_.c_str(),
       mainExists ? "unreadable" : "missing", how, setAside_.empty() ? "" : "; kept aside as ",
       setAside_.c_str());
}

bool SaveBox::setIfAbsent(const std::string& key, Json value) {
  if (has(key) || value.is_null()) return false;
  data_[key] = std::move(value);
  return true;
}

void SaveBox::store(const std::string& key, Json value) {
  if (value.is_null())
    data_.erase(key);
  else
    data_[key] = std::move(value);
}

Json SaveBox::retrieve(const std::string& key) const {
  auto it = data_.find(key);
  return it == data_.end() ? Json() : *it;
}

bool SaveBox::has(const std::string& key) const { return data_.contains(key); }

Json SaveBox::increment(const std::string& key, Json amount) {
  Json current = retrieve(key);
  if (current.is_null()) current = 0;
  if (!current.is_number() || !amount.is_number()) {
    logf(LogLevel::Warning, "save", "save box %s: cannot add %s to %s of %s", name_.c_str(),
         amount.dump().c_str(), key.c_str(), current.dump().c_str());
    return current;
  }
  Json sum;
  if (isWhole(current) && isWhole(amount))
    sum = saturatingAdd(asInt64(current), asInt64(amount));
  else
    sum = current.get<double>() + amount.get<double>();
  data_[key] = sum;
  return sum;
}

bool SaveBox::save() {
  // Texts that are not UTF-8 are written with replacement characters instead of failing.
  const std::string text = data_.dump(-1, ' ', false, Json::error_handler_t::replace);
  const fs::path temp = tempFile();

  int fd = createTemp(temp);
  if (fd < 0) {
    logf(LogLevel::Warning, "save", "save box %s: cannot write %s: %s", name_.c_str(), temp.c_str(),
         std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    logf(LogLevel::Warning, "save", "save box %s: writing %s failed: %s", name_.c_str(),
         temp.c_str(), std::strerror(err));
    ::unlink(temp.c_str());
    return false;
  }

  // The copy being replaced becomes the backup. A hard link keeps the box file in place
  // throughout; where links are refused, a rename leaves a moment without one, which open()
  // covers by reading the finished temp file.
  std::error_code ec;
  if (fileIsGood_ && fs::exists(file_, ec)) {
    const fs::path backup = backupFile();
    ::unlink(backup.c_str());
    if (::link(file_.c_str(), backup.c_str()) != 0) fs::rename(file_, backup, ec);
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    logf(LogLevel::Warning, "save", "save box %s: cannot replace %s: %s", name_.c_str(),
         file_.c_str(), std::strerror(errno));
    return false;
  }
  syncDirectory(file_.parent_path());
  fileIsGood_ = true;
  return true;
}

}  // namespace engine
