#pragma once
// Built-in backend connection defaults: the local development server of backend/.
// The only place in the game's sources that names a server, an application id or a key;
// a settings file or the environment replaces them (see backendSettings.h).
#include <string_view>

namespace game::editor::backendDefaults {

extern const std::string_view kServerUrl;
extern const std::string_view kApplicationId;
extern const std::string_view kRestApiKey;
// Scheme and host of the published levels' web pages (no trailing "/").
extern const std::string_view kLevelPagesUrl;

}  // namespace game::editor::backendDefaults
