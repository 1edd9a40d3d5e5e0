#pragma once
// Particle definitions: reads an emitter's parameter file and makes the engine emitter.
//
// Every game effect ships as a ".rg" file under assets/emitters/: a JSON object of
// emitter-designer parameters, with `textureFileName` naming the particle image relative to a
// texture folder the caller gives. The options record is the caller's own and the loaders change
// it: `texturePath` (folder before the texture name) and `altTexture` (a texture used instead of
// the file's) are taken out of it; `noEmitter` (return the parameters only) and `fixNumbers`
// (texts that read as numbers become numbers) are read; every other key overrides the file's
// parameter of the same name (and so do `noEmitter` and `fixNumbers` themselves).
#include <engine/particles.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game::pex {

using json = nlohmann::json;

struct Loaded {
  engine::EmitterRef emitter;  // null when `noEmitter` was asked for, or the file gave nothing
  json params;                 // the parameter table the emitter was made from
};

// Where the shared reader looks for a file.
enum class Folder { Documents, Resource };

// Reads a whole JSON file from the folder (the documents folder when none is given); nothing
// when it cannot be opened or is not valid JSON.
std::optional<json> load(const std::string& name, Folder folder = Folder::Documents);

// The game's loader. The parent is not used: the emitter is made at the top of the stage at
// (x, y), playing, and callers insert it where they want it.
Loaded loadRG(engine::Group* parent, float x, float y, const std::string& path, json& options);
Loaded loadRG(engine::Group* parent, float x, float y, const std::string& path,
              json&& options = json::object());

// As loadRG, and `particleLifespan` becomes a number (0.05 s when absent or not a number) while
// an embedded `textureImageData` is dropped.
Loaded loadPD2(engine::Group* parent, float x, float y, const std::string& path, json& options);

// Reads an XML emitter file: each attribute of each child of the root becomes the parameter
// "<element><attribute>", renamed to the designer name, numbers rounded to two decimals.
// Sets `fixNumbers` in the options record.
Loaded loadStarling(engine::Group* parent, float x, float y, const std::string& path,
                    json& options);

// The value as a number when it is one or is a text that reads as one (surrounding blanks
// allowed); nothing otherwise.
std::optional<double> readNumber(const json& value);

}  // namespace game::pex
