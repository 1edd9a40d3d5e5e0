#pragma once
// The analytics wrapper. This build tracks nothing through it: its operations are kept
// because the play scene and the editor report to it.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace game {

class GA {
 public:
  bool done = true;
  void init() {}
  void trackEvent(const std::string& /*name*/, const nlohmann::json& /*params*/ = {}) {}
};

std::unique_ptr<GA> initGA();

}  // namespace game
