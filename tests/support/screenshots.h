#pragma once
// Screenshot tests: a suite's capture folder under the build's screens/, the stage drawn and
// captured into it, and a capture sampled around a point.
#include <engine/display.h>
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>
#include <support/capture.h>

#include <filesystem>
#include <string>

namespace testsupport {

// build/<preset>/screens/<suite>, made if missing. Captures are kept there to be looked at.
inline std::filesystem::path shotFolder(const std::filesystem::path& suite) {
  const std::filesystem::path dir = std::filesystem::path(HOVIX_BUILD_DIR) / "screens" / suite;
  std::filesystem::create_directories(dir);
  return dir;
}

// Draws the stage and captures it as <folder>/<name>.png; returns the file's path.
inline std::string shoot(const std::filesystem::path& folder, const std::string& name) {
  engine::renderFrame(engine::stage());
  const std::string png = (folder / (name + ".png")).string();
  EXPECT_TRUE(engine::captureScreen(png)) << png;
  return png;
}

// The sum and the count of the channels over the square of `half` pixels around (cx, cy),
// the part inside the capture.
struct Around {
  long r = 0, g = 0, b = 0;
  int n = 0;  // pixels summed
};
inline Around around(const Capture& c, int cx, int cy, int half) {
  Around a;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || y < 0 || x >= c.width() || y >= c.height()) continue;
      const Pixel p = c.at(x, y);
      a.r += p.r;
      a.g += p.g;
      a.b += p.b;
      ++a.n;
    }
  return a;
}

}  // namespace testsupport
