/*
 * Turns a particle file into a parameter table and, unless told otherwise, into an emitter on the
 * stage. Each loader first takes the texture options out of the caller's record, then reads and
 * adjusts the file's parameters, and finally build lays the remaining options over them. loadRG
 * and loadPD2 share one JSON path and differ only in an adjusting step, while loadStarling fills
 * the same kind of table from XML. Because the record is changed on the way, one that is used
 * again no longer carries its texture folder.
 */
#include "game/pex.h"

#include <engine/assets.h>
#include <engine/display.h>
#include <engine/log.h>
#include <engine/system.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

namespace game::pex {

namespace {

// Starling element-and-attribute keys and the emitter parameters they stand for.
const std::pair<const char*, const char*> kStarlingNames[] = {
    {"FinishParticleSizeVariancevalue", "finishParticleSizeVariance"},
    {"angleVariancevalue", "angleVariance"},
    {"anglevalue", "angle"},
    {"blendFuncDestinationvalue", "blendFuncDestination"},
    {"blendFuncSourcevalue", "blendFuncSource"},
    {"durationvalue", "duration"},
    {"emitterTypevalue", "emitterType"},
    {"finishColorVariancealpha", "finishColorVarianceAlpha"},
    {"finishColorVarianceblue", "finishColorVarianceBlue"},
    {"finishColorVariancegreen", "finishColorVarianceGreen"},
    {"finishColorVariancered", "finishColorVarianceRed"},
    {"finishColoralpha", "finishColorAlpha"},
    {"finishColorblue", "finishColorBlue"},
    {"finishColorgreen", "finishColorGreen"},
    {"finishColorred", "finishColorRed"},
    {"finishParticleSizevalue", "finishParticleSize"},
    {"gravityx", "gravityx"},
    {"gravityy", "gravityy"},
    {"maxParticlesvalue", "maxParticles"},
    {"maxRadiusVariancevalue", "maxRadiusVariance"},
    {"maxRadiusvalue", "maxRadius"},
    {"minRadiusvalue", "minRadius"},
    {"particleLifeSpanvalue", "particleLifespan"},
    {"particleLifespanVariancevalue", "particleLifespanVariance"},
    {"radialAccelVariancevalue", "radialAccelVariance"},
    {"radialAccelerationvalue", "radialAcceleration"},
    {"rotatePerSecondVariancevalue", "rotatePerSecondVariance"},
    {"rotatePerSecondvalue", "rotatePerSecond"},
    {"rotationEndVariancevalue", "rotationEndVariance"},
    {"rotationEndvalue", "rotationEnd"},
    {"rotationStartVariancevalue", "rotationStartVariance"},
    {"rotationStartvalue", "rotationStart"},
    {"sourcePositionVariancex", "sourcePositionVariancex"},
    {"sourcePositionVariancey", "sourcePositionVariancey"},
    {"sourcePositionx", "sourcePositionx"},
    {"sourcePositiony", "sourcePositiony"},
    {"speedVariancevalue", "speedVariance"},
    {"speedvalue", "speed"},
    {"startColorVariancealpha", "startColorVarianceAlpha"},
    {"startColorVarianceblue", "startColorVarianceBlue"},
    {"startColorVariancegreen", "startColorVarianceGreen"},
    {"startColorVariancered", "startColorVarianceRed"},
    {"startColoralpha", "startColorAlpha"},
    {"startColorblue", "startColorBlue"},
    {"startColorgreen", "startColorGreen"},
    {"startColorred", "startColorRed"},
    {"startParticleSizeVariancevalue", "startParticleSizeVariance"},
    {"startParticleSizevalue", "startParticleSize"},
    {"tangentialAccelVariancevalue", "tangentialAccelVariance"},
    {"tangentialAccelerationvalue", "tangentialAcceleration"},
    {"texturename", "textureFileName"},
};

// The key is an element name joined to an attribute name, so a speed element with a value
// attribute arrives as speedvalue and leaves as speed. Matching is exact, including case, and a
// key not in the table passes through unchanged.
std::string renamed(const std::string& key) {
  for (const auto& [from, to] : kStarlingNames)
    if (key == from) return to;
  return key;
}

// What takeOptions found. An absent altTexture differs from an empty one: even an empty text
// replaces the file's texture name.
struct Taken {
  std::string folder;
  std::optional<std::string> altTexture;
  bool noEmitter = false;
};

// Step one of every loader: the texture options leave the caller's record.
Taken takeOptions(json& options) {
  Taken t;
  // Works on the caller's record itself: anything but an object, null included, becomes an empty
  // object there.
  if (!options.is_object()) options = json::object();
  if (auto it = options.find("texturePath"); it != options.end()) {
    if (it->is_string()) t.folder = it->get<std::string>();
    // Erased even when it is not a text, so that build cannot copy it into the emitter's
    // parameters.
    options.erase(it);
  }
  if (auto it = options.find("altTexture"); it != options.end()) {
    if (it->is_string()) t.altTexture = it->get<std::string>();
    options.erase(it);
  }
  // Stays in the record, unlike the two above. Only a real boolean counts; a number 1 is ignored.
  if (auto it = options.find("noEmitter"); it != options.end() && it->is_boolean())
    t.noEmitter = it->get<bool>();
  return t;
}

void prefixTexture(json& params, const Taken& t) {
  if (t.altTexture) {
    params["textureFileName"] = t.folder + *t.altTexture;
  } else if (auto it = params.find("textureFileName"); it != params.end() && it->is_string()) {
    *it = t.folder + it->get<std::string>();
  }
}

bool flag(const json& options, const char* key) {
  auto it = options.find(key);
  return it != options.end() && it->is_boolean() && it->get<bool>();
}

// Shared by the three loaders: the remaining options override, then the emitter is made.
Loaded build(float x, float y, json params, const json& options) {
  // This runs after the texture was prefixed, so a textureFileName given as an option is used as
  // it stands, without the folder.
  for (auto it = options.begin(); it != options.end(); ++it) params[it.key()] = it.value();
  // Comes after the overrides so that texts from the options are converted as well: "0.5" becomes
  // 0.5. Only top-level values are looked at, and texts that are not numbers stay.
  if (flag(options, "fixNumbers"))
    for (auto it = params.begin(); it != params.end(); ++it)
      if (it->is_string())
        if (auto n = readNumber(*it)) *it = *n;
  auto emitter = engine::newEmitter(&engine::stage(), params);
  emitter->x = x;
  emitter->y = y;
  // The table is moved out only after the emitter has been made from it.
  return {emitter, std::move(params)};
}

std::optional<json> readDefinition(const std::string& path) {
  auto params = load(path, Folder::Resource);
  // Valid JSON such as an array is refused too, since the steps that follow work on named keys.
  if (!params || !params->is_object()) {
    engine::logOnce(engine::LogLevel::Warning, "pex", "pex: no particle definition in " + path);
    return std::nullopt;
  }
  return params;
}

// loadRG and loadPD2: a JSON definition, its texture prefixed, then `adjust`.
template <class Adjust>
Loaded loadJson(float x, float y, const std::string& path, json& options, Adjust adjust) {
  // Comes before the read, so the texture options are gone from the record even when the file
  // turns out to be missing.
  const Taken t = takeOptions(options);
  auto params = readDefinition(path);
  if (!params) return {};
  prefixTexture(*params, t);
  adjust(*params);
  // Returning here skips build, so these parameters have the texture prefix and the adjustment but
  // neither the overriding options nor the number conversion.
  if (t.noEmitter) return {nullptr, std::move(*params)};
  return build(x, y, std::move(*params), options);
}

}  // namespace

std::optional<double> readNumber(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  const char* begin = s.c_str();
  while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  // A text that is empty or only blanks is not a number, rather than 0.
  if (*begin == '\0') return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  // The whole text must be used up: " 12 " gives 12 but "12px" gives nothing. strtod also accepts
  // inf and nan, which the finite test turns away.
  if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<json> load(const std::string& name, Folder folder) {
  std::string text;
  if (folder == Folder::Resource) {
    if (!engine::readAsset(name, text)) return std::nullopt;
  } else {
    std::ifstream in(engine::documentsDirectory() / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  // With exceptions off, bad or empty text comes back as a discarded value. A file holding just
  // null is valid and returns a null value, so callers that need an object must check for it.
  json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

Loaded loadRG(engine::Group* /*parent*/, float x, float y, const std::string& path,
              json& options) {
  return loadJson(x, y, path, options, [](json&) {});
}

Loaded loadRG(engine::Group* parent, float x, float y, const std::string& path, json&& options) {
  // The named parameter is an lvalue here, so this picks the overload above and does not call
  // itself. What that takes out of the temporary record is lost with it.
  return loadRG(parent, x, y, path, options);
}

Loaded loadPD2(engine::Group* /*parent*/, float x, float y, const std::string& path,
               json& options) {
  return loadJson(x, y, path, options, [](json& params) {
    const auto lifespan = params.contains("particleLifespan")
                              ? readNumber(params["particleLifespan"])
                              : std::nullopt;
    // A text such as "0.5" is stored as 0.5. This is done before build, so a particleLifespan
    // among the options still replaces it.
    params["particleLifespan"] = lifespan.value_or(0.05);
    params.erase("textureImageData");
  });
}

Loaded loadStarling(engine::Group* /*parent*/, float x, float y, const std::string& path,
                    json& options) {
  // Has to come before the next line, because setting a key on a text or number value would throw.
  if (!options.is_object()) options = json::object();
  // Replaces whatever the caller had there and stays in the record afterwards, so the same record
  // passed to loadRG later converts numbers too.
  options["fixNumbers"] = true;
  const Taken t = takeOptions(options);

  std::string text;
  pugi::xml_document doc;
  if (!engine::readAsset(path, text) || !doc.load_buffer(text.data(), text.size())) {
    engine::logOnce(engine::LogLevel::Warning, "pex", "pex: no emitter file in " + path);
    return {};
  }
  json params = json::object();
  for (const pugi::xml_node& element : doc.document_element().children()) {
    // Comments and loose text between the elements are skipped; elements nested deeper are not
    // visited.
    if (element.type() != pugi::node_element) continue;
    for (const pugi::xml_attribute& a : element.attributes()) {
      const std::string key = renamed(std::string(element.name()) + a.name());
      const json value = a.value();
      // Rounds to hundredths with halves going up: 0.126 becomes 0.13 and -0.125 becomes -0.12. If
      // two attributes lead to the same key, the later one wins.
      if (auto n = readNumber(value))
        params[key] = std::floor(*n * 100 + 0.5) / 100;
      else
        params[key] = value;
    }
  }
  prefixTexture(params, t);
  // Makes sure the key ends up holding a number: a missing value or a text that is no number takes
  // the fallback, so an unreadable maxParticles becomes 100. Options can still override these
  // values in build.
  auto number = [&params](const char* key, double fallback) {
    auto it = params.find(key);
    const auto n = it != params.end() ? readNumber(*it) : std::nullopt;
    params[key] = n.value_or(fallback);
  };
  for (const char* key : {"gravityx", "gravityy", "minRadiusVariance", "sourcePositionVariancex",
                          "sourcePositionVariancey"})
    number(key, 0);
  number("yCoordFlipped", 1);
  number("maxParticles", 100);
  number("particleLifespan", 0.05);
  // As in loadJson, the caller gets the table without the options laid over it.
  if (t.noEmitter) return {nullptr, std::move(params)};
  return build(x, y, std::move(params), options);
}

}  // namespace game::pex
