// A save box file someone edited: opened, read the way the game reads its numbers, changed,
// saved and opened again.
#include <engine/savebox.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A folder of this run's own, gone when the run ends.
  static const struct Scratch {
    std::filesystem::path path;
    Scratch() {
      std::string name =
          (std::filesystem::temp_directory_path() / "hovix_fuzz_savebox.XXXXXX").string();
      if (!mkdtemp(name.data())) abort();
      path = name;
    }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } scratch;
  const std::filesystem::path& dir = scratch.path;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "box.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), size);
  {
    engine::SaveBox box("box", dir);
    for (const auto& [key, value] : box.contents().items()) {
      (void)engine::wholeWithin(value, -1000000, 1000000);
      (void)engine::wholeWithin(value, std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max());
      box.increment(key, 1);
      box.increment(key, -0.5);
    }
    box.increment("plays", std::numeric_limits<std::int64_t>::max());
    box.save();
  }
  engine::SaveBox again("box", dir);
  (void)again.contents().dump();
  return 0;
}
