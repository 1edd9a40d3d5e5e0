// The command line: the input's lines are the arguments.
#include <engine/app.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"hovix"};
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  // The program name counts towards the cap of 64, so at most 63 input lines become arguments.
  for (std::string line; std::getline(in, line) && args.size() < 64;) args.push_back(line);
  std::vector<const char*> argv;
  // These pointers borrow from args, which must not change until parsing ends.
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::string error;
  (void)engine::parseAppOptions(static_cast<int>(args.size()), argv.data(), error);
  return 0;
}
