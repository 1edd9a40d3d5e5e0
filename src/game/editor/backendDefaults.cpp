#include "game/editor/backendDefaults.h"

namespace game::editor::backendDefaults {

// Must match backend/config/local.json (a test compares them).
const std::string_view kServerUrl = "http://127.0.0.1:47310/1/";
const std::string_view kApplicationId = "fsBulGK3lkvOno3eH5oMMcsZCOCZgc3xtxMfukiH";
const std::string_view kRestApiKey = "juwzT6KBkyvDvn0K6SItEZ0xmhHcRCY5o2UvxZuF";
// The development server has no web pages of its own; a release build's settings name the site.
const std::string_view kLevelPagesUrl = "http://127.0.0.1:47310";

}  // namespace game::editor::backendDefaults
