#pragma once
// Draws headless into a window of the test's size, with an asset root of its own.
#include <engine/assets.h>
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>
#include <support/capture.h>
#include <support/temp_dir.h>

#include <filesystem>
#include <string>

namespace testsupport {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("hovix_render");
    engine::setAssetRoot(dir_.string());
  }
  void TearDown() override {
    engine::closeWindow();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void open(int w = 480, int h = 320) { ASSERT_TRUE(engine::openWindow({true, w, h, "test"})); }
  // Draws the group and returns its capture.
  Capture draw(engine::Group& root) {
    engine::renderFrame(root);
    const std::string png = (dir_ / "capture.png").string();
    EXPECT_TRUE(engine::captureScreen(png));
    return Capture(png);
  }
  std::filesystem::path dir_;
};

}  // namespace testsupport
