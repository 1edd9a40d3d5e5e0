// An input script (--input) as anyone may write one.
#include <engine/app.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  (void)engine::parseInputScript(in, error);
  return 0;
}
