#include "dialogs/utf8.h"

#include <engine/dialogs.h>

namespace engine {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

namespace dialogs_detail {

// Length of the well-formed character starting at `i`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF count as malformed).
std::size_t charLength(const std::string& s, std::size_t i) {
  const std::size_t n = s.size();
  if (i >= n) return 0;
  const auto c0 = static_cast<unsigned char>(s[i]);
  if (c0 < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    len = 2;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    len = 3;
    if (c0 == 0xE0) lo = 0xA0;
    if (c0 == 0xED) hi = 0x9F;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    len = 4;
    if (c0 == 0xF0) lo = 0x90;
    if (c0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > n) return 0;
  const auto c1 = static_cast<unsigned char>(s[i + 1]);
  if (c1 < lo || c1 > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if (!continuation(static_cast<unsigned char>(s[i + k]))) return 0;
  return len;
}

// The start of the character before byte `i` (0 at the start).
std::size_t previousChar(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && continuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

}  // namespace dialogs_detail

std::string utf8Truncate(const std::string& s, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < s.size()) {
    std::size_t len = dialogs_detail::charLength(s, end);
    if (len == 0) len = 1;  // a stray byte stands for itself
    if (end + len > maxBytes) break;
    end += len;
  }
  return s.substr(0, end);
}

std::string utf8Sanitize(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = dialogs_detail::charLength(s, i);
    if (len == 0) {
      ++i;
      continue;
    }
    out.append(s, i, len);
    i += len;
  }
  return out;
}

bool utf8Valid(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = dialogs_detail::charLength(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace engine
