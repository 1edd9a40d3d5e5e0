/*
 * Moves a saved game from an earlier folder to the current one. The move starts only when the old
 * folder holds the box and the new one does not, so a later call leaves an adopted save alone.
 * Files are moved one by one, failures are logged, and the names of the moved files are returned.
 */
#include "game/saveFolder.h"

#include <engine/log.h>

#include <system_error>

#include "game/game.h"

namespace game::saveFolder {

namespace fs = std::filesystem;

std::vector<std::string> boxFiles(const std::string& box) {
  return {box + ".json", box + ".json.bak", box + ".json.tmp"};
}

namespace {

// Any one of the three files is enough, so a lone backup also counts. A folder that cannot be read
// counts as holding none.
bool holdsBox(const fs::path& dir) {
  std::error_code ec;
  for (const std::string& f : boxFiles(saveBoxName()))
    if (fs::exists(dir / f, ec)) return true;
  return false;
}

// A rename, or a copy and a removal across file systems.
bool moveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // A rename can replace an existing target, so the caller checks for one first.
  fs::rename(from, to, ec);
  if (!ec) return true;
  fs::copy_file(from, to, fs::copy_options::none, ec);
  if (ec) return false;
  fs::remove(from, ec);
  return true;
}

}  // namespace

std::vector<std::string> adoptEarlierSaves(const fs::path& from, const fs::path& to) {
  std::vector<std::string> moved;
  std::error_code ec;
  // A new folder that does not exist yet compares as different, so the move goes on.
  if (from.empty() || to.empty() || fs::equivalent(from, to, ec)) return moved;
  if (!holdsBox(from) || holdsBox(to)) return moved;
  fs::create_directories(to, ec);
  if (ec) {
    engine::logf(engine::LogLevel::Error, "saves",
                 "saves: cannot make %s to move the saved game into: %s", to.c_str(),
                 ec.message().c_str());
    return moved;
  }
  // Takes every regular file, not just the box's own; subfolders stay where they are.
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path target = to / entry.path().filename();
    if (fs::exists(target, ec)) continue;  // never over a file of the new folder
    if (moveFile(entry.path(), target)) {
      moved.push_back(entry.path().filename().string());
    } else {
      engine::logf(engine::LogLevel::Error, "saves", "saves: cannot move %s to %s",
                   entry.path().c_str(), to.c_str());
    }
  }
  if (!moved.empty())
    engine::logf(engine::LogLevel::Info, "saves", "saves: moved the saved game from %s to %s",
                 from.c_str(), to.c_str());
  // Leave no empty folder behind (the older organisation's too when nothing else is in it).
  fs::remove(from, ec);
  // Removing a folder fails while something is in it, so the parent is tried only once the old
  // folder is gone.
  if (!ec && from.parent_path().filename() == kEarlierOrganisation)
    fs::remove(from.parent_path(), ec);
  return moved;
}

}  // namespace game::saveFolder
