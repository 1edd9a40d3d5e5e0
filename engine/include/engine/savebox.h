#pragma once
// A named, persistent store of JSON values: numbers, booleans, texts, and records and lists
// nested to any depth, which come back exactly as stored (an empty record stays a record, an
// empty list a list).
//
// The box lives in memory; save() writes it whole. A save writes a temporary file, flushes it
// to the disk and renames it over the box file, keeping the file it replaces as the backup.
// Opening a box whose file is torn or corrupt recovers from the unfinished save or the backup;
// a file that cannot be read is moved aside, never overwritten.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

using Json = nlohmann::json;

// A stored number as a whole number from `lo` to `hi`: a fraction is cut, a number outside
// the range gives its nearer end, anything that is not a number gives `fallback`. For values
// read back from a box someone may have edited.
std::int64_t wholeWithin(const Json& v, std::int64_t lo, std::int64_t hi,
                         std::int64_t fallback = 0);

class SaveBox {
 public:
  // How opening went.
  enum class Opened {
    Fresh,              // no file yet: an empty box
    Loaded,             // the box file was read
    RecoveredFromTemp,  // the box file was missing or bad; a finished but unrenamed save was read
    RecoveredFromBackup,  // the box file was missing or bad; the previous copy was read
    Unreadable,         // nothing readable: an empty box, the bad files kept aside
  };

  // Opens the box `name` (letters, digits, '_', '-' and '.') in `dir`, or in
  // documentsDirectory() (engine/system.h) when `dir` is empty. The file is <dir>/<name>.json.
  explicit SaveBox(std::string name, std::filesystem::path dir = {});
  SaveBox(const SaveBox&) = delete;
  SaveBox& operator=(const SaveBox&) = delete;

  // Stores the value only when the key holds nothing; returns whether it stored.
  bool setIfAbsent(const std::string& key, Json value);
  // Sets the value in memory; storing null removes the key.
  void store(const std::string& key, Json value);
  // The stored value, or null.
  Json retrieve(const std::string& key) const;
  bool has(const std::string& key) const;
  // Adds `amount` to the stored number (an absent key counts as 0) and returns the new value.
  // Whole numbers stay whole and stop at the ends of the 64-bit range. A value that is not a
  // number is left as it is (and logged).
  Json increment(const std::string& key, Json amount);
  // Writes the whole box; false (and logged) when the disk refused, the box in memory is kept.
  bool save();

  const Json& contents() const { return data_; }  // a record of every key
  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  Opened opened() const { return opened_; }
  // Where an unreadable box file was moved at open; empty when nothing was.
  const std::filesystem::path& setAside() const { return setAside_; }

  // The sibling files a save uses, for tools and tests.
  std::filesystem::path tempFile() const;
  std::filesystem::path backupFile() const;

 private:
  void open();

  std::string name_;
  std::filesystem::path file_;
  Json data_ = Json::object();
  Opened opened_ = Opened::Fresh;
  std::filesystem::path setAside_;
  bool fileIsGood_ = false;  // the box file on disk holds a good copy (read or written by us)
};

}  // namespace engine
