/*
 * Turns level parameters into an asset path, loads that asset's text and hands it to levelCreator
 * to parse and check. Failure travels back as text, so an empty string means the document is ready
 * to use.
 */
#include "game/levelFile.h"

#include <engine/assets.h>
#include <engine/dialogs.h>

#include "game/levelCreator.h"

namespace game::levelFile {

// JSON find gives end() on a value that is not an object, so odd parameters still yield a path and
// do not throw.
std::string pathFor(const nlohmann::json& p) {
  const auto it = p.find("level");
  const std::string level = it != p.end() && it->is_string() ? it->get<std::string>() : "";
  return "assets/levels/" + level + "/level.svg";
}

std::string read(const nlohmann::json& levelParams, pugi::xml_document& doc) {
  const std::string path = pathFor(levelParams);
  std::string text, why;
  if (!engine::readAsset(path, text)) return "no level file " + path;
  if (!levelCreator::readLevelFile(text, doc, why))
    return "cannot read the level file " + path + ": " + why;
  return "";
}

std::string problem(const nlohmann::json& levelParams) {
  pugi::xml_document doc;
  // The parsed document is dropped here; a caller that goes on to build must call read itself.
  return read(levelParams, doc);
}

void tellUnavailable() { engine::showAlert(kUnavailableTitle, kUnavailableMessage, {"OK"}); }

}  // namespace game::levelFile
