#pragma once
// Reading a level's file (assets/levels/<level>/level.svg) before anything is built from it,
// and what the player is told when a level cannot be flown.
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>

namespace game::levelFile {

// The asset path of the level file for these level parameters ("level" names the folder).
std::string pathFor(const nlohmann::json& levelParams);

// Reads and parses the level file into `doc`. Empty when it holds a level, else why not.
std::string read(const nlohmann::json& levelParams, pugi::xml_document& doc);

// Why the level of these parameters cannot be built, or empty when it can.
std::string problem(const nlohmann::json& levelParams);

// The short message over the screen the player goes back to (an alert with OK).
inline constexpr const char* kUnavailableTitle = "LEVEL NOT AVAILABLE";
inline constexpr const char* kUnavailableMessage = "This level cannot be opened. Try another one.";
void tellUnavailable();

}  // namespace game::levelFile
