#pragma once
// Character steps over UTF-8 text, shared by the text field and the public helpers.
#include <cstddef>
#include <string>

namespace engine::dialogs_detail {

std::size_t charLength(const std::string& s, std::size_t i);
std::size_t previousChar(const std::string& s, std::size_t i);

}  // namespace engine::dialogs_detail
