#pragma once
// Where the saved game lives on a desktop: the user's data folder of "hovix". Builds before
// the game had a folder of its own kept it in the engine's default folder; the first start
// with the new folder moves it over, so no progress is lost.
#include <filesystem>
#include <string>
#include <vector>

namespace game::saveFolder {

// The application's name for the preference folder, and the names older builds used.
inline constexpr const char* kOrganisation = "";
inline constexpr const char* kApplication = "hovix";
inline constexpr const char* kEarlierOrganisation = "engine";
inline constexpr const char* kEarlierApplication = "app";

// When `from` holds a save box and `to` holds none, every file of `from` moves to `to` (made
// when missing); `from` is removed once empty. Returns the names of the files moved; nothing
// moves when `to` already has a save box, so a box is never overwritten.
std::vector<std::string> adoptEarlierSaves(const std::filesystem::path& from,
                                           const std::filesystem::path& to);

// The files that make up the save box `box` in a folder: the box, its backup and its
// finished temporary file.
std::vector<std::string> boxFiles(const std::string& box);

}  // namespace game::saveFolder
